#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/cp850.h"

namespace xb {
namespace {

using namespace xb::literals;

// Rows of a screen region as UTF-8, for readable expectations.
std::vector<std::string> region(const Screen& s, int top, int bottom) {
    std::vector<std::string> rows;
    for (int r = top; r <= bottom; ++r) rows.push_back(rowUtf8(s, r));
    return rows;
}

TEST(Screen, StartsBlankWithTheDefaultColour) {
    Screen s;
    EXPECT_EQ(s.rowText(0), std::string(80, ' '));
    EXPECT_EQ(s.cell(24, 79).attr, 0x07);
    EXPECT_EQ(s.colour(), "W/N,N/W,N/N,N/N,N/W");
    EXPECT_EQ(s.cursorShape(), CursorShape::Underline);
}

TEST(Screen, WritesInTheCurrentColoursAndMovesTheCursor) {
    Screen s;
    s.setColour("N/W,GR+/B+,,,W/B");
    s.write(23, 4, "PROCESANDO");
    s.write(23, 18, "X", ColourSlot::Enhanced);
    EXPECT_EQ(s.text(23, 4, 10), "PROCESANDO");
    EXPECT_EQ(s.cell(23, 4).attr, 0x70);
    EXPECT_EQ(s.cell(23, 18).attr, 0x9E);
    EXPECT_EQ(s.cursorRow(), 23);
    EXPECT_EQ(s.cursorCol(), 19);

    s.setCursor(5, 10);
    s.writeAtCursor("ab");
    s.writeAtCursor("cd");
    EXPECT_EQ(s.text(5, 10, 4), "abcd");
}

TEST(Screen, ClipsAtEveryEdge) {
    Screen s;
    s.write(0, 76, "ABCDEFG");     // runs off the right edge
    s.write(1, -3, "xyzHELLO");    // starts left of the screen
    s.write(-1, 0, "lost");        // above the screen
    s.write(25, 0, "lost");        // below it
    EXPECT_EQ(s.text(0, 76, 4), "ABCD");
    EXPECT_EQ(s.text(1, 0, 5), "HELLO");
    EXPECT_EQ(s.cell(2, 0).ch, ' ');
    EXPECT_EQ(s.cell(99, 99).ch, ' ');  // reading outside gives a blank

    s.box(20, 70, 30, 90, "+-+|+-+|");  // only the top-left part is visible
    EXPECT_EQ(s.cell(20, 70).ch, '+');
    EXPECT_EQ(s.cell(20, 79).ch, '-');
    EXPECT_EQ(s.cell(24, 70).ch, '|');
    s.scroll(-5, -5, 100, 100, 0);     // clears the whole screen
    EXPECT_EQ(s.rowText(0), std::string(80, ' '));
}

TEST(Screen, DrawsBoxesFromFrameStrings) {
    Screen s;
    s.box(1, 2, 4, 8, "╔═╗║╝═╚║"_cpv);
    EXPECT_EQ(region(s, 1, 4), (std::vector<std::string>{
                                   "  ╔═════╗", "  ║     ║", "  ║     ║", "  ╚═════╝"}));
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorCol(), 3);

    // A 9th character, or an explicit fill, fills the inside.
    s.box(6, 0, 8, 4, "╔═╗║╝═╚║░"_cpv);
    s.box(10, 0, 12, 4, "┌─┐│┘─└│"_cpv, 'x');
    EXPECT_EQ(region(s, 6, 8), (std::vector<std::string>{"╔═══╗", "║░░░║", "╚═══╝"}));
    EXPECT_EQ(region(s, 10, 12), (std::vector<std::string>{"┌───┐", "│xxx│", "└───┘"}));

    // Nine blanks blank an area; a one-row box is its top edge.
    s.box(6, 0, 8, 4, std::string(9, ' '));
    EXPECT_EQ(region(s, 6, 8), (std::vector<std::string>{"", "", ""}));
    s.box(14, 0, 14, 3, "<->|>-<|");
    EXPECT_EQ(rowUtf8(s, 14), "<-->");
    // Box colours come from the chosen slot.
    s.setColour("N/W,GR+/B+");
    s.box(16, 0, 18, 2, "╔═╗║╝═╚║"_cpv, ColourSlot::Enhanced);
    EXPECT_EQ(s.cell(16, 0).attr, 0x9E);
    EXPECT_EQ(s.cell(17, 1).ch, ' ');  // no fill: the inside is left alone
    EXPECT_EQ(s.cell(17, 1).attr, 0x07);
}

TEST(Screen, OverlappingSavesRestoredInReverseOrderGiveTheScreenBack) {
    Screen s;
    s.setColour("N/W,GR+/B+,,,W/B");
    for (int r = 0; r < Screen::kRows; ++r)
        s.write(r, 0, std::string(80, static_cast<char>('a' + r % 26)));
    const Screen before = s;

    ScreenImage first = s.save(3, 5, 12, 40);
    s.box(3, 5, 12, 40, "╔═╗║╝═╚║ "_cpv, ColourSlot::Enhanced);
    ScreenImage second = s.save(8, 20, 20, 60);  // overlaps the first window
    s.setColour("B/W");
    s.box(8, 20, 20, 60, "╔═╗║╝═╚║░"_cpv);
    EXPECT_FALSE(s.sameCells(before));

    s.restore(second);
    s.restore(first);
    EXPECT_TRUE(s.sameCells(before));
    EXPECT_EQ(dumpAttributes(s), dumpAttributes(before));

    // The whole screen, and an image put back elsewhere.
    ScreenImage all = s.saveAll();
    s.clear();
    s.restore(all);
    EXPECT_TRUE(s.sameCells(before));
    ScreenImage corner = s.save(0, 0, 1, 2);
    s.restoreAt(10, 10, corner);
    EXPECT_EQ(s.text(10, 10, 3), "aaa");
    EXPECT_EQ(s.text(11, 10, 3), "bbb");
    EXPECT_EQ(s.text(10, 13, 1), "k");
}

TEST(Screen, ScrollsRegionsUpAndDownAndClears) {
    Screen s;
    for (int r = 0; r < 6; ++r) s.write(r, 0, std::string(6, static_cast<char>('0' + r)));
    s.setColour("W/B");

    s.scroll(1, 1, 4, 3, 1);  // up one row, inside columns 1-3 only
    EXPECT_EQ(region(s, 0, 5), (std::vector<std::string>{"000000", "122211", "233322", "344433",
                                                        "4   44", "555555"}));
    EXPECT_EQ(s.cell(4, 1).attr, 0x17);  // the new row comes in the standard colour

    s.scroll(1, 1, 4, 3, -2);  // down two rows
    EXPECT_EQ(region(s, 0, 5), (std::vector<std::string>{"000000", "1   11", "2   22", "322233",
                                                        "433344", "555555"}));
    s.scroll(0, 0, 5, 5, 0);  // n = 0 clears
    EXPECT_EQ(region(s, 0, 5), std::vector<std::string>(6, ""));
    s.write(0, 0, "abc");
    s.scroll(0, 0, 2, 2, 7);  // more rows than the region: cleared as well
    EXPECT_EQ(rowUtf8(s, 0), "");
}

TEST(Screen, CursorShapesAndPosition) {
    Screen s;
    EXPECT_EQ(s.setCursorShape(CursorShape::None), CursorShape::Underline);
    EXPECT_EQ(static_cast<int>(CursorShape::FullBlock), 3);
    EXPECT_EQ(static_cast<int>(CursorShape::UpperHalf), 4);
    s.setCursor(30, -4);  // kept on the screen
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cursorCol(), 0);
}

TEST(Screen, MonochromeChangesOnlyWhatIsShown) {
    Screen s;
    s.setColour("GR+/B");
    s.write(0, 0, "x");
    s.setMonochrome(true);
    EXPECT_EQ(s.cell(0, 0).attr, 0x1E);
    EXPECT_EQ(s.shownAttr(0, 0), 0x78);
}

TEST(ScreenDump, RendersCp850AsUtf8) {
    Screen s;
    s.write(0, 0, "Año ¿ SEGURO ? ░▒▓█ ╔═╗ ─│┼ ÁÉÍÓÚÜ"_cpv);
    s.write(1, 0, std::string("\x01\x7f", 2));  // control bytes show as symbols
    EXPECT_EQ(rowUtf8(s, 0), "Año ¿ SEGURO ? ░▒▓█ ╔═╗ ─│┼ ÁÉÍÓÚÜ");
    EXPECT_EQ(rowUtf8(s, 1), "☺⌂");
    const std::string dump = dumpText(s);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
    EXPECT_EQ(dump.substr(0, dump.find('\n')).size(), rowUtf8(s, 0).size() + 80 - 34);

    const std::string attrs = dumpAttributes(s);
    EXPECT_EQ(attrs.substr(0, 6), "07 07 ");
    EXPECT_EQ(attrs.find('\n'), 80u * 3 - 1);
}

}  // namespace
}  // namespace xb
