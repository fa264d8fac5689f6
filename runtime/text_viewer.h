#pragma once
// xb::TextViewer: a scrollable view of a text inside the console, for when
// no viewer program can be run.
//
// Layout: row 0 the title (file name and the lines shown), rows 1-23 the
// text, row 24 the keys. Keys: Up/Down one line, PgUp/PgDn a screenful,
// Home/End the first/last screenful, Left/Right eight columns sideways, Esc
// (or Enter) leaves. The screen, cursor position and cursor shape are given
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

    // Where the view stood when it was left (for tests).
    int firstLine() const { return top_; }
    int firstColumn() const { return left_; }

private:
    void draw(const std::string& title, const std::vector<std::string>& lines);

    Console& console_;
    int top_ = 0;
    int left_ = 0;
};

}  // namespace xb
