/*
 * Turns file bytes into displayable CP850 lines and runs the viewer's key loop. show() saves the
 * screen and cursor, resets the view, then alternates draw() and a key until Esc or Enter. The
 * fields top_, left_, found_, wanted_ and notice_ carry the view between draw(), askText() and
 * findNext(). A search that finds nothing sets notice_, and the next key only clears it.
 */
#include "runtime/text_viewer.h"

#include <algorithm>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/text.h"

namespace xb {

using namespace literals;

namespace {

char toCp850(unsigned char byte, TextEncoding encoding) {
    // ASCII bytes and CP850 input pass as they are; a Latin-1 byte with no CP850 equivalent shows
    // as '?'.
    if (byte < 0x80 || encoding == TextEncoding::Cp850) return static_cast<char>(byte);
    int cp = unicodeToCp850(char32_t(byte));  // Latin-1 bytes are their code points
    return cp < 0 ? '?' : static_cast<char>(cp);
}

}  // namespace

std::vector<std::string> splitLines(std::string_view bytes, TextEncoding encoding) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n' || c == '\f') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c == '\r') {
            // CR LF ends a line; a bare CR (overprint) is ignored.
        } else if (c == '\t') {
            // Each byte takes one column, so the line's size is its column: at 3, five blanks
            // reach 8; at 8, eight blanks reach 16.
            line.append(8 - line.size() % 8, ' ');
        } else if (c < 32 || c == 127) {
            line += ' ';
        } else {
            line += toCp850(c, encoding);
        }
    }
    // A text that ends in LF adds no empty last line; only a non-empty tail is kept.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void TextViewer::draw(const std::string& title, const std::vector<std::string>& lines) {
    Screen& screen = console_.screen();
    const int count = static_cast<int>(lines.size());
    // With 100 lines and top_ 0 this reads "1-23 / 100"; on the last screenful the second figure
    // stops at count.
    std::string where = count == 0 ? "(vacío)"_cp
                                   : std::to_string(top_ + 1) + "-" +
                                         std::to_string(std::min(top_ + kTextRows, count)) + " / " +
                                         std::to_string(count);
    std::string head = " " + title;
    // The title is padded or cut to leave room for the position and a trailing blank, so the row
    // comes to exactly kCols bytes when the position fits.
    head = padRight(head, Screen::kCols - static_cast<int>(where.size()) - 1) + where + " ";
    screen.write(0, 0, padRight(head, Screen::kCols), ColourSlot::Enhanced);
    for (int r = 0; r < kTextRows; ++r) {
        int i = top_ + r;
        // substr is 1-based, so left_ 0 starts at the first byte; rows past the last line are
        // blank.
        std::string text = i < count ? substr(lines[static_cast<size_t>(i)], left_ + 1, Screen::kCols) : "";
        screen.write(1 + r, 0, padRight(text, Screen::kCols),
                     i == found_ ? ColourSlot::Enhanced : ColourSlot::Standard);
    }
    const std::string keys =
        notice_.empty() ? " Flechas Re.Pág Av.Pág Inicio Fin: moverse  / B: buscar  N: otra vez  Esc: salir"_cp
                        : " " + notice_;
    screen.write(24, 0, padRight(keys, Screen::kCols), ColourSlot::Enhanced);
    screen.setCursor(24, 79);
}

std::string TextViewer::askText() {
    Screen& screen = console_.screen();
    const std::string prompt = " Buscar: ";
    // 80 columns, less the 9-byte prompt and one spare, leave 70 bytes, so the cursor after the
    // text stays on the row.
    const int room = Screen::kCols - static_cast<int>(prompt.size()) - 1;
    std::string text;
    const CursorShape shape = screen.setCursorShape(CursorShape::Underline);
    for (;;) {
        screen.write(24, 0, padRight(prompt + text, Screen::kCols), ColourSlot::Enhanced);
        screen.setCursor(24, static_cast<int>(prompt.size() + text.size()));
        const int k = console_.keyboard().waitKey();
        if (k == key::kEnter) break;
        if (k == key::kEsc) {
            text.clear();
            break;
        }
        if (k == key::kBackspace) {
            if (!text.empty()) text.pop_back();
        } else if (k >= 32 && k <= 255 && static_cast<int>(text.size()) < room) {
            text += static_cast<char>(k);
        }
    }
    screen.setCursorShape(shape);
    return text;
}

namespace {

// The farthest the view moves sideways: the widest line's end at the right.
int lastLeft(const std::vector<std::string>& lines) {
    size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    return std::max(0, static_cast<int>(widest) - Screen::kCols);
}

}  // namespace

void TextViewer::findNext(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    const std::string wanted = upper(wanted_);
    const int from = found_ >= 0 ? found_ + 1 : top_;
    for (int n = 0; n < count; ++n) {
        const int i = (from + n) % count;
        const size_t at = upper(lines[static_cast<size_t>(i)]).find(wanted);
        if (at == std::string::npos) continue;
        found_ = i;
        top_ = std::min(i, std::max(0, count - kTextRows));
        // Sideways in steps of eight when the text is out of sight; the
        // text is shorter than a row, so it then shows whole.
        const int col = static_cast<int>(at), end = col + static_cast<int>(wanted.size());
        // For a match at column 85 with the view at column 0, left_ becomes 80, or lastLeft when
        // that is smaller.
        if (col < left_ || end > left_ + Screen::kCols) left_ = std::min(col / 8 * 8, lastLeft(lines));
        return;
    }
    // Also reached when there are no lines, since the loop does not run; found_ -1 makes the next
    // search start from top_.
    found_ = -1;
    notice_ = "No se encuentra \"" + wanted_ + "\"   (pulse una tecla)";
}

void TextViewer::show(const std::string& title, const std::vector<std::string>& lines) {
    Screen& screen = console_.screen();
    const ScreenImage saved = screen.saveAll();
    const int row = screen.cursorRow(), col = screen.cursorCol();
    const CursorShape shape = screen.setCursorShape(CursorShape::None);

    const int count = static_cast<int>(lines.size());
    const int lastTop = std::max(0, count - kTextRows);
    const int farLeft = lastLeft(lines);
    top_ = 0;
    left_ = 0;
    found_ = -1;
    wanted_.clear();
    notice_.clear();
    for (bool open = true; open;) {
        draw(title, lines);
        const int k = console_.keyboard().waitKey();
        if (!notice_.empty()) {
            notice_.clear();
            continue;  // the key only took the notice away
        }
        switch (k) {
            case key::kUp: top_ = std::max(0, top_ - 1); break;
            case key::kDown: top_ = std::min(lastTop, top_ + 1); break;
            case key::kPgUp: top_ = std::max(0, top_ - kTextRows); break;
            case key::kPgDn: top_ = std::min(lastTop, top_ + kTextRows); break;
            // Home also returns the view to column 0; End leaves the sideways position as it is.
            case key::kHome: top_ = 0, left_ = 0; break;
            case key::kEnd: top_ = lastTop; break;
            case key::kLeft: left_ = std::max(0, left_ - 8); break;
            case key::kRight: left_ = std::min(farLeft, left_ + 8); break;
            case key::kEsc:
            case key::kEnter: open = false; break;
            case '/':
            case 'B':
            case 'b':
                draw(title, lines);
                if (std::string text = askText(); !text.empty()) {
                    wanted_ = std::move(text);
                    // A new text is searched from top_, not from after the previous text's match.
                    found_ = -1;
                    findNext(lines);
                }
                break;
            case 'N':
            case 'n':
                if (!wanted_.empty()) findNext(lines);
                break;
            default: break;
        }
    }
    screen.restore(saved);
    screen.setCursor(row, col);
    screen.setCursorShape(shape);
}

}  // namespace xb
