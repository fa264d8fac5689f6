/*
 * Holds the text screen as a kRows by kCols grid of cells, each a character with its colour
 * attribute, and draws into it. Writes, fills, boxes and scrolls clip to the grid; write and box
 * take their colour from the current colour set by slot, and write, box and clear also move the
 * cursor, which setCursor keeps on the grid. save copies a clipped rectangle into a ScreenImage in
 * row-major order, and restoreAt reads it back in the same order, at its own place or another. The
 * free functions render the grid as glyph text or as hex attributes.
 */
#include "runtime/screen.h"

#include <algorithm>
#include <cstdio>

#include "runtime/glyph.h"

namespace xb {
namespace {

struct Rect {
    int top, left, bottom, right;
    // A rectangle is empty once clipping leaves no rows or no columns, as with one lying wholly
    // off screen.
    bool empty() const { return top > bottom || left > right; }
};

Rect clip(int top, int left, int bottom, int right) {
    return {std::max(top, 0), std::max(left, 0), std::min(bottom, Screen::kRows - 1),
            std::min(right, Screen::kCols - 1)};
}

}  // namespace

Screen::Screen() : cells_(static_cast<size_t>(kRows * kCols), Cell{}) {}

std::string Screen::setColour(std::string_view colourString) {
    // Returns the colour string in force before, so the caller can put it back with another
    // setColour.
    std::string previous = colours_.toString();
    colours_.apply(colourString);
    return previous;
}

void Screen::writeAttr(int row, int col, std::string_view text, Attr attr) {
    // A row off the screen writes nothing, but the cursor is still moved below.
    if (row >= 0 && row < kRows) {
        for (size_t i = 0; i < text.size(); ++i) {
            // The column is computed as long so col plus the text length cannot overflow int;
            // cells left of column 0 are skipped and the text is cut at the right edge.
            long c = static_cast<long>(col) + static_cast<long>(i);
            if (c >= kCols) break;
            if (c >= 0) at(row, static_cast<int>(c)) = Cell{text[i], attr};
        }
    }
    long end = static_cast<long>(col) + static_cast<long>(text.size());
    // The cursor goes just past the text, held on the grid: text ending beyond the right edge
    // leaves it in the last column.
    setCursor(row, static_cast<int>(std::clamp<long>(end, 0, kCols - 1)));
}

void Screen::write(int row, int col, std::string_view text, ColourSlot slot) {
    writeAttr(row, col, text, colours_[slot]);
}

void Screen::writeAtCursor(std::string_view text, ColourSlot slot) {
    write(cursorRow_, cursorCol_, text, slot);
}

void Screen::fill(int top, int left, int bottom, int right, char ch, Attr attr) {
    Rect r = clip(top, left, bottom, right);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) at(row, col) = Cell{ch, attr};
}

void Screen::clear() {
    // Clears with the standard colour, whatever the caller last used, and homes the cursor.
    fill(0, 0, kRows - 1, kCols - 1, ' ', colours_.standard());
    setCursor(0, 0);
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame, ColourSlot slot) {
    // A ninth frame character is the fill character, drawn by the filling overload.
    if (frame.size() > 8) {
        box(top, left, bottom, right, frame.substr(0, 8), frame[8], slot);
        return;
    }
    if (top > bottom || left > right) return;
    // Frame positions run clockwise from the top-left: 0 corner, 1 top edge, 2 corner, 3 right
    // edge, 4 corner, 5 bottom edge, 6 corner, 7 left edge; a short frame draws the missing parts
    // as spaces.
    auto part = [&](size_t i) { return i < frame.size() ? frame[i] : ' '; };
    const Attr attr = colours_[slot];
    auto put = [&](int row, int col, char ch) {
        // Only cells on the screen are drawn, so a box partly off screen keeps its visible edges.
        if (inside(row, col)) at(row, col) = Cell{ch, attr};
    };
    for (int col = left + 1; col < right; ++col) {
        put(top, col, part(1));
        if (bottom > top) put(bottom, col, part(5));
    }
    for (int row = top + 1; row < bottom; ++row) {
        put(row, left, part(7));
        if (right > left) put(row, right, part(3));
    }
    // Corners last; a one-row box is drawn as its top edge and a one-column
    // box as its left edge.
    put(top, left, part(0));
    if (right > left) put(top, right, part(2));
    if (bottom > top) put(bottom, left, part(6));
    if (bottom > top && right > left) put(bottom, right, part(4));
    setCursor(top + 1, left + 1);
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame, char fillCh,
                 ColourSlot slot) {
    box(top, left, bottom, right, frame.substr(0, std::min<size_t>(frame.size(), 8)), slot);
    // There is an interior to fill only when the box spans at least three rows and three columns.
    if (bottom - top >= 2 && right - left >= 2)
        fill(top + 1, left + 1, bottom - 1, right - 1, fillCh, colours_[slot]);
    setCursor(top + 1, left + 1);
}

void Screen::scroll(int top, int left, int bottom, int right, int n) {
    Rect r = clip(top, left, bottom, right);
    if (r.empty()) return;
    const int height = r.bottom - r.top + 1;
    const Attr blank = colours_.standard();
    // A zero count, or one that moves every row out of the region, blanks the whole region.
    if (n == 0 || n >= height || n <= -height) {
        fill(r.top, r.left, r.bottom, r.right, ' ', blank);
        return;
    }
    auto copyRow = [&](int to, int from) {
        std::copy_n(&at(from, r.left), r.right - r.left + 1, &at(to, r.left));
    };
    // Positive n moves content up: for rows 5 to 9 and n 2, rows 5 to 7 take rows 7 to 9 and rows
    // 8 and 9 are blanked. Copying top down reads each source row before it is overwritten; the
    // negative branch copies bottom up for the same reason.
    if (n > 0) {
        for (int row = r.top; row <= r.bottom - n; ++row) copyRow(row, row + n);
        fill(r.bottom - n + 1, r.left, r.bottom, r.right, ' ', blank);
    } else {
        int m = -n;
        for (int row = r.bottom; row >= r.top + m; --row) copyRow(row, row - m);
        fill(r.top, r.left, r.top + m - 1, r.right, ' ', blank);
    }
}

ScreenImage Screen::save(int top, int left, int bottom, int right) const {
    Rect r = clip(top, left, bottom, right);
    ScreenImage image;
    // A rectangle wholly off screen gives an image with no cells, which restoreAt ignores.
    if (r.empty()) return image;
    image.top_ = r.top;
    image.left_ = r.left;
    image.bottom_ = r.bottom;
    image.right_ = r.right;
    image.cells_.reserve(static_cast<size_t>((r.bottom - r.top + 1) * (r.right - r.left + 1)));
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) image.cells_.push_back(at(row, col));
    return image;
}

void Screen::restore(const ScreenImage& image) { restoreAt(image.top_, image.left_, image); }

void Screen::restoreAt(int top, int left, const ScreenImage& image) {
    const int width = image.right_ - image.left_ + 1;
    const int height = image.bottom_ - image.top_ + 1;
    if (image.cells_.empty() || width <= 0 || height <= 0) return;
    // Cells that land off the screen are skipped, so an image can be restored partly outside it.
    for (int dr = 0; dr < height; ++dr)
        for (int dc = 0; dc < width; ++dc)
            if (inside(top + dr, left + dc))
                at(top + dr, left + dc) = image.cells_[static_cast<size_t>(dr * width + dc)];
}

void Screen::setCursor(int row, int col) {
    cursorRow_ = std::clamp(row, 0, kRows - 1);
    cursorCol_ = std::clamp(col, 0, kCols - 1);
}

CursorShape Screen::setCursorShape(CursorShape shape) {
    CursorShape previous = cursorShape_;
    cursorShape_ = shape;
    return previous;
}

// Off-screen positions read as a default Cell, which lets text() read spans past the edge.
Cell Screen::cell(int row, int col) const { return inside(row, col) ? at(row, col) : Cell{}; }

Attr Screen::shownAttr(int row, int col) const {
    Attr attr = cell(row, col).attr;
    return monochrome_ ? monochromeAttr(attr) : attr;
}

std::string Screen::text(int row, int col, int len) const {
    std::string s;
    for (int i = 0; i < len; ++i) s += cell(row, col + i).ch;
    return s;
}

std::string Screen::rowText(int row) const { return text(row, 0, kCols); }

std::string dumpText(const Screen& screen) {
    std::string out;
    for (int row = 0; row < Screen::kRows; ++row) {
        for (int col = 0; col < Screen::kCols; ++col) appendGlyph(out, screen.cell(row, col).ch);
        out += '\n';
    }
    return out;
}

std::string rowUtf8(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    // Trailing spaces are dropped; on an all-blank row find_last_not_of gives npos, and npos + 1
    // wraps to 0, erasing everything.
    text.erase(text.find_last_not_of(' ') + 1);
    std::string out;
    for (char ch : text) appendGlyph(out, ch);
    return out;
}

std::string dumpAttributes(const Screen& screen) {
    std::string out;
    char hex[4];
    for (int row = 0; row < Screen::kRows; ++row) {
        for (int col = 0; col < Screen::kCols; ++col) {
            // Each attribute is printed in upper-case hex padded to two digits, cells separated by
            // single spaces and rows ended by newlines.
            std::snprintf(hex, sizeof hex, "%02X", screen.cell(row, col).attr);
            if (col) out += ' ';
            out += hex;
        }
        out += '\n';
    }
    return out;
}

}  // namespace xb
