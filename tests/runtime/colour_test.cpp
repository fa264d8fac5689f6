#include "runtime/colour.h"

#include <gtest/gtest.h>

namespace xb {
namespace {

struct PairCase {
    const char* text;
    bool parsed;
    int attr;
};

TEST(ColourPair, ParsesLettersModifiersAndNumbers) {
    const PairCase cases[] = {
        {"N/W", true, 0x70},     {"W/N", true, 0x07},     {"GR+/B+", true, 0x9E},
        {"B/W", true, 0x71},     {"R/W", true, 0x74},     {"W/R", true, 0x47},
        {"BG/N", true, 0x03},    {"GB/N", true, 0x03},    {"RB+/G", true, 0x2D},
        {"gr+/b", true, 0x1E},   {" W / B ", true, 0x17}, {"W", true, 0x07},
        {"W*/B", true, 0x97},    {"U", true, 0x01},       {"I", true, 0x70},
        {"X", true, 0x00},       {"15/1", true, 0x1F},    {"7/4", true, 0x47},
        {"", false, 0},          {"  ", false, 0},        {"N/N", true, 0x00},
    };
    for (const PairCase& c : cases) {
        Attr attr = 0xAA;
        EXPECT_EQ(parseColourPair(c.text, attr), c.parsed) << c.text;
        // A text that names no colour leaves the attribute alone.
        EXPECT_EQ(attr, c.parsed ? c.attr : 0xAA) << c.text;
    }
}

TEST(ColourPair, NamesAreCanonical) {
    EXPECT_EQ(colourPairName(0x9E), "GR+/B+");
    EXPECT_EQ(colourPairName(0x70), "N/W");
    EXPECT_EQ(colourPairName(0x53), "BG/RB");
    EXPECT_EQ(colourPairName(0x0C), "R+/N");
}

TEST(ColourSet, DefaultsAndWholeStrings) {
    ColourSet set;
    EXPECT_EQ(set.toString(), "W/N,N/W,N/N,N/N,N/W");

    set.apply("N/W,GR+/B+,,,W/B");
    EXPECT_EQ(set.toString(), "N/W,GR+/B+,N/N,N/N,W/B");
    EXPECT_EQ(set.standard(), 0x70);
    EXPECT_EQ(set.enhanced(), 0x9E);
    EXPECT_EQ(set[ColourSlot::Unselected], 0x17);

    // Empty parts keep what was there; a short string changes only its parts.
    set.apply("B/W");
    EXPECT_EQ(set.toString(), "B/W,GR+/B+,N/N,N/N,W/B");
    set.apply(",W/R");
    EXPECT_EQ(set.toString(), "B/W,W/R,N/N,N/N,W/B");

    // The empty string is the default colour.
    set.apply("");
    EXPECT_EQ(set, ColourSet());

    // The canonical text reads back to the same set.
    set.apply("R/W,GR+/B+,,,W/R");
    ColourSet again;
    again.apply(set.toString());
    EXPECT_EQ(again, set);
}

TEST(Monochrome, MapsToBlackWhiteBrightInverse) {
    const struct {
        Attr in, out;
    } cases[] = {
        {0x07, 0x07},  // white on black stays
        {0x02, 0x07},  // green on black: normal
        {0x0E, 0x0F},  // bright yellow on black: bright
        {0x70, 0x70},  // black on white: inverse
        {0x17, 0x70},  // white on blue: inverse
        {0x9E, 0xF8},  // bright on bright blue: inverse, bright and blink kept
        {0x00, 0x00},  // blank stays blank
        {0x87, 0x87},  // blink kept
    };
    for (const auto& c : cases) EXPECT_EQ(monochromeAttr(c.in), c.out) << std::hex << int{c.in};
}

}  // namespace
}  // namespace xb
