/*
 * Checks the exact bytes PrinterStream queues for each head movement and the row and column it
 * tracks afterwards. Rows advance with one CR LF each and columns with blanks. Moving left sends
 * CR and spaces out again. Moving up sends FF CR, which counts as row 0, and then moves down
 * again. eject() does the same and zeroes the counters, and setPosition() changes the counters
 * without writing anything. take() hands over the queued bytes and leaves the position as it is,
 * and pageLength() sends ESC 'C' plus one byte, limited to 1 to 255.
 */
#include "runtime/printer_stream.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using xb::PrinterStream;

// One table row: a label for SCOPED_TRACE, the actions to run, the bytes expected in pending(),
// and the row and column expected afterwards.
struct Case {
    const char* name;
    std::function<void(PrinterStream&)> run;
    std::string bytes;
    int row, col;
};

TEST(PrinterStream, GoldenBytesOfThePositionRules) {
    const Case cases[] = {
        {"same place writes nothing", [](PrinterStream& p) { p.moveTo(0, 0); }, "", 0, 0},
        {"later column: blanks", [](PrinterStream& p) { p.moveTo(0, 3); p.write("AB"); },
         "   AB", 0, 5},
        {"later row: CR LF per row then blanks",
         [](PrinterStream& p) { p.write("X"); p.moveTo(2, 2); p.write("Y"); },
         "X\r\n\r\n  Y", 2, 3},
        {"earlier column: CR then blanks (overprint)",
         [](PrinterStream& p) { p.moveTo(1, 0); p.write("ABCDEF"); p.moveTo(1, 2); p.write("="); },
         "\r\nABCDEF\r  =", 1, 3},
        {"earlier column 0: bare CR",
         [](PrinterStream& p) { p.write("ABC"); p.moveTo(0, 0); p.write("_"); }, "ABC\r_", 0, 1},
        {"earlier row: FF CR then down again",
         [](PrinterStream& p) { p.moveTo(3, 0); p.write("A"); p.moveTo(1, 4); p.write("B"); },
         "\r\n\r\n\r\nA\f\r\r\n    B", 1, 5},
        {"earlier row 0: FF CR then blanks",
         [](PrinterStream& p) { p.moveTo(2, 0); p.moveTo(0, 1); p.write("Z"); },
         "\r\n\r\n\f\r Z", 0, 2},
        {"eject: FF CR and counters to 0",
         [](PrinterStream& p) { p.moveTo(5, 7); p.eject(); p.moveTo(1, 0); },
         "\r\n\r\n\r\n\r\n\r\n       \f\r\r\n", 1, 0},
        {"setPosition writes nothing, next move counts from it",
         [](PrinterStream& p) { p.moveTo(0, 5); p.setPosition(0, 0); p.moveTo(1, 1); },
         "     \r\n ", 1, 1},
        {"page length command leaves the counters",
         [](PrinterStream& p) { p.pageLength(66); p.moveTo(0, 2); p.write("T"); },
         std::string("\x1b" "C") + char(66) + "  T", 0, 3},
        {"negative coordinates are row/column 0",
         [](PrinterStream& p) { p.moveTo(-1, -5); p.write("Q"); }, "Q", 0, 1},
    };
    // Each case gets a fresh stream at 0,0, so one case's position never carries into the next. In
    // the "earlier row" case, going from row 3 to row 1, column 4 gives FF CR (row 0), then one CR
    // LF and four blanks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterStream p;
        c.run(p);
        EXPECT_EQ(p.pending(), c.bytes);
        EXPECT_EQ(p.row(), c.row);
        EXPECT_EQ(p.col(), c.col);
    }
}

// After take() empties the queue the stream is still at 1,2, so moving to 1,4 yields only the two
// blanks in between.
TEST(PrinterStream, TakeHandsOverBytesAndKeepsPosition) {
    PrinterStream p;
    p.moveTo(1, 2);
    EXPECT_EQ(p.take(), "\r\n  ");
    EXPECT_EQ(p.pending(), "");
    p.moveTo(1, 4);
    EXPECT_EQ(p.take(), "  ");
}

// The length travels as a single byte, so 0 and 256 throw before anything is queued, and 255 is
// the largest that gives ESC 'C' 0xFF.
TEST(PrinterStream, PageLengthOutOfRangeIsRefused) {
    PrinterStream p;
    EXPECT_THROW(p.pageLength(0), std::invalid_argument);
    EXPECT_THROW(p.pageLength(256), std::invalid_argument);
    p.pageLength(255);
    EXPECT_EQ(p.pending(), std::string("\x1b" "C\xff"));
}

}  // namespace
