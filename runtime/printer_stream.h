#pragma once
// Positioned output on a character printer: the bytes a line printer needs to
// put text at a given row and column, and the position counters (the
// "printer row" and "printer column") that say where the head is.
//
// Byte rules (rows and columns are 0-based):
//   * later row:        CR LF once per row, then blanks up to the column;
//   * same row, later column:   blanks up to the column;
//   * same row, earlier column: CR, then blanks up to the column (the printer
//                               overprints what is already on the line);
//   * earlier row:      FF CR, the counters restart at row 0, then as for a
//                       later row;
//   * eject:            FF CR, counters to (0, 0);
//   * setPosition:      counters set, nothing written;
//   * page length:      ESC 'C' n (n lines per page); a control sequence
//                       occupies no printed column, so the counters stay.
// Text advances the column by its length in bytes (CP850, one byte each).
#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

class PrinterStream {
public:
    // Moves the head to (row, col). Negative coordinates are treated as 0.
    void moveTo(int row, int col);
    // Writes text at the head and advances the column.
    void write(std::string_view text);
    // Form feed and carriage return; counters back to (0, 0).
    void eject();
    // Sets the counters without writing anything.
    void setPosition(int row, int col);
    // The page-length command ESC "C" n; n must be 1..255.
    void pageLength(int lines);

    int row() const { return row_; }
    int col() const { return col_; }

    // Bytes produced since the last take().
    const std::string& pending() const { return out_; }
    std::string take();

private:
    std::string out_;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace xb
