#pragma once
// xb::TextViewer: a scrollable view of a text inside the console, for when
// no viewer program can be run.
//
// Layout: row 0 the title (file name and the lines shown), rows 1-23 the
// text, row 24 the keys. Keys: Up/Down one line, PgUp/PgDn a screenful,
// Home/End the first/last screenful, Left/Right eight columns sideways, Esc
// (or Enter) leaves. "/" (or B, for "buscar") asks for a text on the bottom
// row and brings the next line that holds it, upper or lower case alike, to
// the top of the view (as far as the last screenful allows), marked, with
// the view moved sideways to show it; the search goes on from the line
// after the last one found and starts again from the first line after the
// last; N finds the same text again. A text that no line holds is said on
// the bottom row. The screen, cursor position and cursor shape are given
// back exactly as they were.
#include <string>
#include <string_view>
#include <vector>

namespace xb {

class Console;

// The bytes of a text file: CP850 (the program's own) or ISO 8859-1 (files
// written for Windows programs).
enum class TextEncoding { Cp850, Latin1 };

// Splits file bytes into CP850 lines: LF ends a line (a CR before it is
// dropped), a form feed starts a new line, a tab advances to the next
// multiple of 8, other control bytes show as blanks.
std::vector<std::string> splitLines(std::string_view bytes, TextEncoding encoding);

class TextViewer {
public:
    static constexpr int kTextRows = 23;

    explicit TextViewer(Console& console) : console_(console) {}
    // Shows the lines until the operator leaves.
    void show(const std::string& title, const std::vector<std::string>& lines);

    // Where the view stood when it was left (for tests), and the line the
    // last search found (-1 for none).
    int firstLine() const { return top_; }
    int firstColumn() const { return left_; }
    int foundLine() const { return found_; }

private:
    void draw(const std::string& title, const std::vector<std::string>& lines);
    // The text to look for, typed on the bottom row; empty when abandoned.
    std::string askText();
    // Moves to the next line that holds `wanted_`, or says there is none.
    void findNext(const std::vector<std::string>& lines);

    Console& console_;
    int top_ = 0;
    int left_ = 0;
    int found_ = -1;
    std::string wanted_;   // the text searched for, CP850
    std::string notice_;   // said on the bottom row until the next key
};

}  // namespace xb
