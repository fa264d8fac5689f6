#pragma once
// xb::Screen: the 25 x 80 text screen of the program, held in memory.
//
// Each cell is one CP850 byte and one colour attribute (see colour.h).
// Rows and columns are 0-based, as in the xBase runtime: row 0 is the top
// line, row 24 the bottom one, column 0 the leftmost. The program's own
// layout (company line on row 1, title band on rows 2-4, message line on
// row 23) uses these numbers directly.
//
// The Screen only holds cells, colours and the cursor. A back end shows it
// (Console::refresh, or any wait for a key); drawing never touches the
// terminal, so a screen can be drawn in pieces and shown once.
//
// Every drawing operation clips at the screen edges: text that runs past
// column 79 is cut, coordinates outside the screen draw nothing, and
// rectangles are intersected with the screen. Nothing here throws for
// coordinates.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/colour.h"

namespace xb {

struct Cell {
    char ch = ' ';
    Attr attr = makeAttr(7, 0);
    bool operator==(const Cell&) const = default;
};

// The cursor shapes, numbered as the cursor setting stores them (0 = hidden).
enum class CursorShape {
    None = 0,
    Underline = 1,   // "_"
    LowerHalf = 2,   // lower half block
    FullBlock = 3,   // full block
    UpperHalf = 4,   // upper half block
};

// A saved rectangle of cells with the corners it was taken from. Opaque: it
// can only be given back to Screen::restore.
class ScreenImage {
public:
    ScreenImage() = default;
    int top() const { return top_; }
    int left() const { return left_; }
    int bottom() const { return bottom_; }
    int right() const { return right_; }
    bool empty() const { return cells_.empty(); }
    bool operator==(const ScreenImage&) const = default;

private:
    friend class Screen;
    int top_ = 0, left_ = 0, bottom_ = -1, right_ = -1;
    std::vector<Cell> cells_;
};

class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

    Screen();

    // --- colours -------------------------------------------------------
    // Applies a colour string (SETCOLOR); returns the previous whole string.
    std::string setColour(std::string_view colourString);
    std::string colour() const { return colours_.toString(); }
    const ColourSet& colours() const { return colours_; }
    // Monochrome display: the cells keep their attributes, the back end
    // shows monochromeAttr() of them (see shownAttr).
    void setMonochrome(bool on) { monochrome_ = on; }
    bool monochrome() const { return monochrome_; }

    // --- writing -------------------------------------------------------
    // Writes CP850 text at (row, col) in the given colour of the current
    // set and leaves the cursor just after it (clipped to the screen).
    void write(int row, int col, std::string_view text, ColourSlot slot = ColourSlot::Standard);
    // The same with an explicit attribute.
    void writeAttr(int row, int col, std::string_view text, Attr attr);
    // Writes at the cursor and advances it (DEVOUT on the console).
    void writeAtCursor(std::string_view text, ColourSlot slot = ColourSlot::Standard);

    // Clears the whole screen to blanks in the standard colour and puts the
    // cursor at (0, 0).
    void clear();

    // Draws a box from an 8-character frame string (corners and sides
    // clockwise from the top-left: top-left, top, top-right, right,
    // bottom-right, bottom, bottom-left, left), e.g. "╔═╗║╝═╚║" in CP850;
    // a 9th character, or `fill`, fills the inside. A frame string of any
    // other length is treated as the xBase runtimes do: missing characters
    // are blanks. The cursor ends at (top + 1, left + 1).
    void box(int top, int left, int bottom, int right, std::string_view frame,
             ColourSlot slot = ColourSlot::Standard);
    void box(int top, int left, int bottom, int right, std::string_view frame, char fill,
             ColourSlot slot = ColourSlot::Standard);

    // Scrolls the rectangle up (n > 0) or down (n < 0) by |n| rows, blanking
    // the rows that come in with the standard colour; n = 0, or |n| at least
    // the height, clears the rectangle.
    void scroll(int top, int left, int bottom, int right, int n);

    // Fills a rectangle with one character in one attribute.
    void fill(int top, int left, int bottom, int right, char ch, Attr attr);

    // --- save / restore ------------------------------------------------
    ScreenImage save(int top, int left, int bottom, int right) const;
    ScreenImage saveAll() const { return save(0, 0, kRows - 1, kCols - 1); }
    // Puts an image back where it was taken from.
    void restore(const ScreenImage& image);
    // Puts an image back with its top-left corner at (top, left).
    void restoreAt(int top, int left, const ScreenImage& image);

    // --- cursor --------------------------------------------------------
    void setCursor(int row, int col);
    int cursorRow() const { return cursorRow_; }
    int cursorCol() const { return cursorCol_; }
    // Returns the previous shape.
    CursorShape setCursorShape(CursorShape shape);
    CursorShape cursorShape() const { return cursorShape_; }

    // --- reading back --------------------------------------------------
    // Out-of-range coordinates give a blank cell in the default colour.
    Cell cell(int row, int col) const;
    // The attribute a display shows (monochrome mapping applied).
    Attr shownAttr(int row, int col) const;
    // The CP850 text of a row (80 bytes), or of columns [col, col + len).
    std::string rowText(int row) const;
    std::string text(int row, int col, int len) const;

    bool sameCells(const Screen& other) const { return cells_ == other.cells_; }

private:
    static bool inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    Cell& at(int row, int col) { return cells_[static_cast<size_t>(row * kCols + col)]; }
    const Cell& at(int row, int col) const { return cells_[static_cast<size_t>(row * kCols + col)]; }

    std::vector<Cell> cells_;
    ColourSet colours_;
    bool monochrome_ = false;
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    CursorShape cursorShape_ = CursorShape::Underline;
};

// A readable dump of a screen: 25 lines of UTF-8 text (each 80 characters,
// trailing blanks kept), each ending in '\n'.
std::string dumpText(const Screen& screen);
// One row as UTF-8, trailing blanks removed.
std::string rowUtf8(const Screen& screen, int row);
// The attributes: 25 lines of 80 entries, each attribute as two hex digits
// separated by blanks ("70 70 1E ..."), each line ending in '\n'.
std::string dumpAttributes(const Screen& screen);

}  // namespace xb
