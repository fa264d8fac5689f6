/*
 * Tests the runtime's text helpers: padding, trimming, case conversion of CP850 text, repetition,
 * and the one-based left, right, substring and search functions. Most tests run a table of cases
 * through a loop, and a failing case is labelled with its input. The case tests compare `_cp`
 * literals, so Spanish letters and box characters are checked as single CP850 bytes.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include "runtime/cp850.h"

namespace {

using namespace xb::literals;

// When the width is no more than the length, the string is cut to its first `width` characters,
// and zero or negative widths give an empty string. Centre padding puts the odd blank on the
// right: "abc" in 6 leaves 3 blanks, 1 before and 2 after.
TEST(Text, Padding) {
    struct Case { const char* in; int width; std::string right, left, centre; };
    const Case cases[] = {
        {"abc", 6, "abc   ", "   abc", " abc  "},
        {"abc", 3, "abc", "abc", "abc"},
        {"abcdef", 3, "abc", "abc", "abc"},
        {"ab", 5, "ab   ", "   ab", " ab  "},
        {"", 2, "  ", "  ", "  "},
        {"abc", 0, "", "", ""},
        {"abc", -4, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xb::padRight(c.in, c.width), c.right) << c.in << c.width;
        EXPECT_EQ(xb::padLeft(c.in, c.width), c.left) << c.in << c.width;
        EXPECT_EQ(xb::padCentre(c.in, c.width), c.centre) << c.in << c.width;
    }
    // The optional third argument replaces the blank as filler, both for an ASCII digit and for a
    // byte above 127.
    EXPECT_EQ(xb::padLeft("7", 3, '0'), "007");
    EXPECT_EQ(xb::padCentre(" TITULO ", 12, '\xB0'), "\xB0\xB0 TITULO \xB0\xB0");
}

// An all-blank string trims to empty from either side, so trimRight and trimLeft agree with trim
// there.
TEST(Text, Trimming) {
    struct Case { const char* in; const char* r; const char* l; const char* all; };
    const Case cases[] = {
        {"  a b  ", "  a b", "a b  ", "a b"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},  // only blanks are trimmed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xb::trimRight(c.in), c.r);
        EXPECT_EQ(xb::trimLeft(c.in), c.l);
        EXPECT_EQ(xb::trim(c.in), c.all);
    }
}

TEST(Text, CaseOfAsciiAndSpanishLetters) {
    EXPECT_EQ(xb::upper("peña, cía. camión ñandú pingüino ç 1-z"_cp),
              "PEÑA, CÍA. CAMIÓN ÑANDÚ PINGÜINO Ç 1-Z"_cp);
    EXPECT_EQ(xb::lower("PEÑA ÁÉÍÓÚ Ü Ç"_cp), "peña áéíóú ü ç"_cp);
    // Letters without a pair, symbols and box characters stay as they are.
    EXPECT_EQ(xb::upper("ß ÿ ¿¡ ░ ╔"_cp), "ß ÿ ¿¡ ░ ╔"_cp);
    // Casting 128 to 255 to char covers the bytes above ASCII, where the Spanish letters lie,
    // whatever the signedness of char.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Case conversion is a bijection on pairs: lowering an upper-cased
        // lower-case letter gives it back.
        if (xb::upperChar(c) != c) {
            EXPECT_EQ(xb::lowerChar(xb::upperChar(c)), c) << b;
        }
    }
}

// Zero and negative counts give an empty string for both replicate and spaces, and the 35-copy
// case checks a result longer than the short ones.
TEST(Text, ReplicateAndSpaces) {
    EXPECT_EQ(xb::replicate("ab", 3), "ababab");
    EXPECT_EQ(xb::replicate("ab", 0), "");
    EXPECT_EQ(xb::replicate("ab", -1), "");
    EXPECT_EQ(xb::replicate("!", 35), std::string(35, '!'));
    EXPECT_EQ(xb::spaces(3), "   ");
    EXPECT_EQ(xb::spaces(-3), "");
}

TEST(Text, LeftRightSubstr) {
    EXPECT_EQ(xb::left("abcdef", 2), "ab");
    EXPECT_EQ(xb::left("abc", 10), "abc");
    EXPECT_EQ(xb::left("abc", 0), "");
    EXPECT_EQ(xb::left("abc", -2), "");
    EXPECT_EQ(xb::right("abcdef", 2), "ef");
    EXPECT_EQ(xb::right("abc", 10), "abc");
    EXPECT_EQ(xb::right("abc", -1), "");

    // Positions are one-based: start 3, count 2 gives "cd". Start 0 acts as 1, a negative start
    // counts from the end (-2 gives "ef"), and one reaching past the front (-9) is clamped to the
    // first character. Starts past the end and counts of zero or less give empty.
    struct Case { const char* s; int start; int count; const char* out; };
    const Case cases[] = {
        {"abcdef", 1, 2, "ab"},   {"abcdef", 3, 2, "cd"},  {"abcdef", 5, 10, "ef"},
        {"abcdef", 6, 1, "f"},    {"abcdef", 7, 1, ""},    {"abcdef", 100, 1, ""},
        {"abcdef", 0, 2, "ab"},   {"abcdef", -2, 5, "ef"}, {"abcdef", -6, 1, "a"},
        {"abcdef", -9, 2, "ab"},  {"abcdef", 2, 0, ""},    {"abcdef", 2, -1, ""},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xb::substr(c.s, c.start, c.count), c.out) << c.start << "," << c.count;
    // Without a count the substring runs to the end of the text.
    EXPECT_EQ(xb::substr("abcdef", 3), "cdef");
    EXPECT_EQ(xb::substr("abcdef", -1), "f");
}

// at gives the one-based position of the first match ("cd" in "abcdcd" is 3, not 5), and 0 for no
// match or an empty needle. isBlank also counts tabs, returns and newlines as blank, unlike the
// trim functions.
TEST(Text, AtAndBlank) {
    EXPECT_EQ(xb::at("cd", "abcdcd"), 3);
    EXPECT_EQ(xb::at("x", "abc"), 0);
    EXPECT_EQ(xb::at("", "abc"), 0);
    EXPECT_TRUE(xb::isBlank(""));
    EXPECT_TRUE(xb::isBlank(" \t\r\n"));
    EXPECT_FALSE(xb::isBlank("  a"));
}

}  // namespace
