#include "runtime/text_viewer.h"

#include <algorithm>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/text.h"

namespace xb {

using namespace literals;

namespace {

char toCp850(unsigned char byte, TextEncoding encoding) {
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
            line.append(8 - line.size() % 8, ' ');
        } else if (c < 32 || c == 127) {
            line += ' ';
        } else {
            line += toCp850(c, encoding);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void TextViewer::draw(const std::string& title, const std::vector<std::string>& lines) {
    Screen& screen = console_.screen();
    const int count = static_cast<int>(lines.size());
    std::string where = count == 0 ? "(vacío)"_cp
                                   : std::to_string(top_ + 1) + "-" +
                                         std::to_string(std::min(top_ + kTextRows, count)) + " / " +
                                         std::to_string(count);
    std::string head = " " + title;
    head = padRight(head, Screen::kCols - static_cast<int>(where.size()) - 1) + where + " ";
    screen.write(0, 0, padRight(head, Screen::kCols), ColourSlot::Enhanced);
    for (int r = 0; r < kTextRows; ++r) {
        int i = top_ + r;
        std::string text = i < count ? substr(lines[static_cast<size_t>(i)], left_ + 1, Screen::kCols) : "";
        screen.write(1 + r, 0, padRight(text, Screen::kCols));
    }
    screen.write(24, 0,
                 padRight(" Flechas, Re.Pág, Av.Pág, Inicio, Fin : moverse       Esc : salir"_cp,
                          Screen::kCols),
                 ColourSlot::Enhanced);
    screen.setCursor(24, 79);
}

void TextViewer::show(const std::string& title, const std::vector<std::string>& lines) {
    Screen& screen = console_.screen();
    const ScreenImage saved = screen.saveAll();
    const int row = screen.cursorRow(), col = screen.cursorCol();
    const CursorShape shape = screen.setCursorShape(CursorShape::None);

    const int count = static_cast<int>(lines.size());
    const int lastTop = std::max(0, count - kTextRows);
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, static_cast<int>(l.size()));
    const int lastLeft = std::max(0, widest - Screen::kCols);
    top_ = 0;
    left_ = 0;
    for (bool open = true; open;) {
        draw(title, lines);
        switch (console_.keyboard().waitKey()) {
            case key::kUp: top_ = std::max(0, top_ - 1); break;
            case key::kDown: top_ = std::min(lastTop, top_ + 1); break;
            case key::kPgUp: top_ = std::max(0, top_ - kTextRows); break;
            case key::kPgDn: top_ = std::min(lastTop, top_ + kTextRows); break;
            case key::kHome: top_ = 0, left_ = 0; break;
            case key::kEnd: top_ = lastTop; break;
            case key::kLeft: left_ = std::max(0, left_ - 8); break;
            case key::kRight: left_ = std::min(lastLeft, left_ + 8); break;
            case key::kEsc:
            case key::kEnter: open = false; break;
            default: break;
        }
    }
    screen.restore(saved);
    screen.setCursor(row, col);
    screen.setCursorShape(shape);
}

}  // namespace xb
