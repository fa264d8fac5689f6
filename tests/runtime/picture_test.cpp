/*
 * Tests Picture, the parsed form of an edit mask with optional @ functions, together with the
 * functions that apply a picture to numbers, text, dates and logicals. Numeric masks round,
 * right-align, print commas only between digits, and fill the whole width with '*' on overflow.
 * Text masks pad or cut to the mask width and convert case per slot. Other tests cover the slot
 * kinds and editable-position navigation used for input, and the per-slot keystroke rules of
 * accepts and convert.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include "runtime/cp850.h"

namespace {

using namespace xb::literals;
using xb::Picture;

xb::Decimal dec(const char* text) { return *xb::Decimal::parse(text); }

std::string stars(int n) { return std::string(n, '*'); }

// Every numeric picture in use, with positive, negative, zero, rounding and
// overflow cases.
TEST(Picture, Numbers) {
    // A minus sign takes a digit slot, so "999" holds -99 but not -100, and ".99" cannot show -0.5
    // at all. 99999999.995 rounds to 100000000.00 and overflows. A comma with no digit before it
    // prints as a space, so 1000 in "99999,999.99" gives "    1,000.00". @Z blanks anything that
    // rounds to zero, @B aligns left, and an empty picture uses str's default widths.
    struct Case { const char* picture; const char* value; std::string out; };
    const Case cases[] = {
        {"999", "5", "  5"},          {"999", "-5", " -5"},        {"999", "0", "  0"},
        {"999", "999", "999"},        {"999", "1000", stars(3)},   {"999", "-99", "-99"},
        {"999", "-100", stars(3)},    {"999", "12.5", " 13"},      {"999", "-0.4", "  0"},
        {"9999", "12", "  12"},       {"9999", "-999", "-999"},    {"9999", "10000", stars(4)},
        {"99999", "12345", "12345"},  {"999999999", "-12345678", "-12345678"},
        {"99,999,999.99", "1234567.89", " 1,234,567.89"},
        {"99,999,999.99", "99999999.99", "99,999,999.99"},
        {"99,999,999.99", "99999999.995", stars(13)},
        {"99,999,999.99", "100000000", stars(13)},
        {"99,999,999.99", "-9999999.99", "-9,999,999.99"},
        {"99,999,999.99", "-10000000", stars(13)},
        {"99,999,999.99", "0", "         0.00"},
        {"99,999,999.99", "-0.5", "        -0.50"},
        {"99,999,999.99", "-123456", "  -123,456.00"},
        {"99,999,999.99", "1234.5", "     1,234.50"},
        {"99,999,999.99", "2.675", "         2.68"},
        {"99,999,999.99", "-0.004", "         0.00"},
        {"99,999,999.99", "-2.675", "        -2.68"},
        {"999,999,999.99", "999999999.99", "999,999,999.99"},
        {"999,999,999.99", "1000000000", stars(14)},
        {"999,999,999.99", "-1234.5", "     -1,234.50"},
        {"999,999,999.99", "0", "          0.00"},
        {"999,999,999,999", "166386", "        166,386"},
        {"999,999,999,999", "-1", "             -1"},
        {"999,999,999,999", "999999999999", "999,999,999,999"},
        {"999,999,999,999", "1000000000000", stars(15)},
        {"99999,999.99", "12345678.9", "12345,678.90"},
        {"99999,999.99", "-1234567.5", "-1234,567.50"},
        {"99999,999.99", "100000000", stars(12)},
        {"99999,999.99", "-12345678", stars(12)},
        {"99999,999.99", "0", "        0.00"},
        {"99999,999.99", "999", "      999.00"},
        {"99999,999.99", "1000", "    1,000.00"},
        {"999999,999.99", "100000000", "100000,000.00"},
        {"999999,999.99", "-10000000", "-10000,000.00"},
        {"999999,999.99", "-99999999.99", "-99999,999.99"},
        {"999999,999.99", "-100000000", stars(13)},
        {"999999,999.99", "1000000000", stars(13)},
        {"999.99", "12.5", " 12.50"},  {"999.99", "-12.5", "-12.50"}, {"999.99", "0", "  0.00"},
        {"999.99", "999.995", stars(6)}, {"999.99", "-0.01", " -0.01"},
        {"999.9999", "1.23456", "  1.2346"}, {"999.9999", "-25", "-25.0000"},
        {"999.9999", "1000", stars(8)},
        {"99.99", "25", "25.00"},     {"99.99", "-1.5", "-1.50"},  {"99.99", "100", stars(5)},
        {"99.99", "-10", stars(5)},   {"99.99", "0", " 0.00"},
        {"99.9", "25.25", "25.3"},    {"99.9", "25.24", "25.2"},   {"99.9", "-2.25", "-2.3"},
        {"99", "35", "35"},           {"99", "5", " 5"},           {"99", "-5", "-5"},
        {"99", "100", stars(2)},      {"99", "-10", stars(2)},     {"99", "0", " 0"},
        {"9", "7", "7"},              {"9", "0", "0"},             {"9", "10", "*"},
        {"9", "-1", "*"},             {"#", "5", "5"},             {"####", "-12", " -12"},
        {".99", "0.5", ".50"},        {".99", "-0.5", stars(3)},
        {"@Z 99,999,999.99", "0", std::string(13, ' ')},
        {"@Z 99,999,999.99", "0.001", std::string(13, ' ')},
        {"@Z 999", "7", "  7"},
        {"@B 99,999.99", "-1.5", "-1.50    "},
        {"@R 999-99", "12345", "123-45"},
        {"", "12", "        12"},         {"", "-1.50", "        -1.50"},
        {"", "12345678901", stars(10)},   {"@Z", "0.00", std::string(13, ' ')},
        {"@B", "7", "7         "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xb::formatNumber(dec(c.value), Picture(c.picture)), c.out)
            << "picture \"" << c.picture << "\" value " << c.value;
    }
    // A value whose mantissa cannot widen to the picture's decimals.
    EXPECT_EQ(xb::formatNumber(xb::Decimal(INT64_MAX, 0), Picture(std::string(20, '9') + ".999")),
              " 9223372036854775807.000");
    // INT64_MAX needs more than three integer digits, so even though it cannot be widened it
    // overflows to seven asterisks.
    EXPECT_EQ(xb::formatNumber(xb::Decimal(INT64_MAX, 0), Picture("999.999")), stars(7));
    // The Amount overloads format cents like a scale-2 Decimal.
    EXPECT_EQ(xb::formatNumber(xb::Amount::fromCents(-999999999), Picture("99,999,999.99")),
              "-9,999,999.99");
    EXPECT_EQ(xb::formatNumber(xb::Amount::fromCents(10000000000), Picture("999999,999.99")),
              "100000,000.00");
}

TEST(Picture, Text) {
    // Without @R, a mask literal overwrites the input character at its position: "99-99" on "1234"
    // loses the '3' and gives "12-4 ". With @R, literals are inserted, and they are still emitted
    // after the input runs out. @! upper-cases CP850 letters, and @S does not cut the text.
    struct Case { const char* picture; std::string in; std::string out; };
    const Case cases[] = {
        {"!", "abc", "A"},
        {"!!", "ab", "AB"},
        {"!!!!!!", "ab c", "AB C  "},
        {"!!!!!!!!!", "b12345678z", "B12345678"},
        {"@!", "peña y cía"_cp, "PEÑA Y CÍA"_cp},
        {"@! XXX", "abcd", "ABC"},
        {"X", "q", "q"},
        {"XXXX", "Año"_cp, "Año "_cp},
        {"#", "+", "+"},
        {"##", "08", "08"},
        {"9", "7", "7"},
        {"", "sin picture", "sin picture"},
        {"99-99", "1234", "12-4 "},
        {"@R 99-99", "1234", "12-34"},
        {"@R (999)", "12345", "(123)"},
        {"@R 999.99.99.9999", "12345", "123.45.  .    "},
        {"!!!!", "ab", "AB  "},
        {"!!", "", "  "},
        {"@S10", "texto largo de verdad", "texto largo de verdad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xb::formatText(c.in, Picture(c.picture)), c.out) << c.picture << " " << c.in;
}

TEST(Picture, OtherTypes) {
    // The second field switches years to four digits, as the forDate test shows. An empty Date
    // prints the template with blanks in place of digits.
    const xb::DateFormat fmt{"dd-mm-yy", false, 1920};
    const xb::Date d = xb::Date::fromYmd(2017, 12, 31);
    EXPECT_EQ(xb::formatDate(d, fmt), "31-12-17");
    EXPECT_EQ(xb::transform(xb::Value(d), Picture(""), fmt), "31-12-17");
    EXPECT_EQ(xb::transform(xb::Value(xb::Date()), Picture(""), fmt), "  -  -  ");
    EXPECT_EQ(xb::transform(xb::Value(true), Picture(""), fmt), "T");
    EXPECT_EQ(xb::transform(xb::Value(false), Picture("L"), fmt), "F");
    EXPECT_EQ(xb::transform(xb::Value(true), Picture("Y"), fmt), "Y");
    EXPECT_EQ(xb::transform(xb::Value(false), Picture("Y"), fmt), "N");
    EXPECT_EQ(xb::transform(xb::Value("abc"), Picture("@!"), fmt), "ABC");
    EXPECT_EQ(xb::transform(xb::Value(dec("-1.5")), Picture("99.99"), fmt), "-1.50");
}

TEST(Picture, ParsedForm) {
    // In "99,999,999.99" the commas at 2 and 6, the point at 10, and positions 13 and -1 are not
    // editable. nextEditable skips them (from 1 to 3, from 9 to 11) and returns -1 past the last
    // slot; previousEditable mirrors this. '-' is accepted in a digit slot only for type 'N'.
    const Picture amount("99,999,999.99");
    EXPECT_EQ(amount.width(), 13);
    EXPECT_TRUE(amount.isNumeric());
    EXPECT_EQ(amount.decimalPoint(), 10);
    EXPECT_EQ(amount.decimals(), 2);
    EXPECT_FALSE(amount.isEditable(2));
    EXPECT_FALSE(amount.isEditable(10));
    EXPECT_FALSE(amount.isEditable(13));
    EXPECT_FALSE(amount.isEditable(-1));
    EXPECT_EQ(amount.slot(0), Picture::Slot::Digit);
    EXPECT_EQ(amount.firstEditable(), 0);
    EXPECT_EQ(amount.nextEditable(1), 3);
    EXPECT_EQ(amount.nextEditable(9), 11);
    EXPECT_EQ(amount.nextEditable(12), -1);
    EXPECT_EQ(amount.previousEditable(3), 1);
    EXPECT_EQ(amount.previousEditable(11), 9);
    EXPECT_EQ(amount.previousEditable(0), -1);
    EXPECT_TRUE(amount.accepts(0, '-', 'N'));
    EXPECT_FALSE(amount.accepts(0, '-', 'C'));
    EXPECT_FALSE(amount.accepts(0, 'a', 'N'));
    EXPECT_FALSE(amount.accepts(2, '5', 'N'));

    const Picture whole("999");
    EXPECT_TRUE(whole.isNumeric());
    EXPECT_EQ(whole.decimalPoint(), -1);
    EXPECT_EQ(whole.decimals(), 0);

    const Picture upper("@! XXX");
    EXPECT_TRUE(upper.upperCase());
    EXPECT_EQ(upper.mask(), "XXX");
    EXPECT_FALSE(upper.isNumeric());
    EXPECT_EQ(upper.slot(1), Picture::Slot::Upper);
    EXPECT_EQ(upper.convert(0, "ñ"_cp[0]), "Ñ"_cp[0]);

    // The K, R, Z, B and S12 functions are read as one group, and the mask starts after the space.
    const Picture flags("@KRZBs12 !!");
    EXPECT_TRUE(flags.clearOnFirstKey());
    EXPECT_TRUE(flags.insertLiterals());
    EXPECT_TRUE(flags.blankWhenZero());
    EXPECT_TRUE(flags.leftAlign());
    EXPECT_EQ(flags.scrollWidth(), 12);
    EXPECT_EQ(flags.mask(), "!!");

    // With no mask every position is Any and editable, with no upper end.
    const Picture none("");
    EXPECT_FALSE(none.hasMask());
    EXPECT_EQ(none.slot(40), Picture::Slot::Any);
    EXPECT_EQ(none.nextEditable(3), 4);
    EXPECT_EQ(Picture("@!").slot(0), Picture::Slot::Upper);
    EXPECT_EQ(Picture("@S35").scrollWidth(), 35);
    EXPECT_FALSE(Picture("@S35").hasMask());
}

TEST(Picture, WhatEachSlotAccepts) {
    // What a slot accepts can depend on the field type: '9' takes a sign only for 'N', while '#'
    // also takes spaces and signs. 'X' and '!' take CP850 letters, 'A' only letters, 'N' letters
    // and digits, 'L' T/F/Y/N in either case, 'Y' only Y/N, and a literal '-' nothing.
    struct Case { const char* picture; std::string yes, no; char type; };
    const Case cases[] = {
        {"9", "0123456789", "a -+.", 'C'},
        {"9", "0123456789-+", "a .", 'N'},
        {"#", "0123456789 +-", "a.x", 'C'},
        {"X", "aZ9 -ñ"_cp, "\x01\x7f", 'C'},
        {"!", "aZ9 -ñ"_cp, "\t", 'C'},
        {"A", "aZñÑáÇ"_cp, "19 -", 'C'},
        {"N", "aZ09ñ"_cp, " -.", 'C'},
        {"L", "TFYNtfyn", "SX1 ", 'L'},
        {"Y", "YNyn", "TF1 ", 'L'},
        {"-", "", "-a9 ", 'C'},
    };
    for (const Case& c : cases) {
        const Picture p(c.picture);
        for (char ch : c.yes) EXPECT_TRUE(p.accepts(0, ch, c.type)) << c.picture << " '" << ch << "'";
        for (char ch : c.no) EXPECT_FALSE(p.accepts(0, ch, c.type)) << c.picture << " '" << ch << "'";
    }
    // convert upper-cases in '!' and 'L' slots, and in every slot when @! is set; 'X' and 'A' keep
    // the case as typed.
    EXPECT_EQ(Picture("!").convert(0, 'a'), 'A');
    EXPECT_EQ(Picture("X").convert(0, 'a'), 'a');
    EXPECT_EQ(Picture("L").convert(0, 'y'), 'Y');
    EXPECT_EQ(Picture("A").convert(0, 'a'), 'a');
    EXPECT_EQ(Picture("@! A").convert(0, 'a'), 'A');
}

TEST(Picture, TemplatesForDatesAndPlainNumbers) {
    // forDate turns the pattern's letters into '9' and uses four year digits when the flag is set
    // or the pattern has yyyy. forNumber(len, dec) keeps dec decimals within len characters: (10,
    // 2) gives 7 digits, a point and 2 decimals, and (3, 5) drops the decimals that cannot fit.
    EXPECT_EQ(Picture::forDate({"dd-mm-yy", false, 1920}).mask(), "99-99-99");
    EXPECT_EQ(Picture::forDate({"dd-mm-yy", true, 1920}).mask(), "99-99-9999");
    EXPECT_EQ(Picture::forDate({"dd.mm.yyyy", false, 1920}).mask(), "99.99.9999");
    EXPECT_EQ(Picture::forNumber(10, 2).mask(), "9999999.99");
    EXPECT_EQ(Picture::forNumber(3, 0).mask(), "999");
    EXPECT_EQ(Picture::forNumber(3, 5).mask(), "999");
}

}  // namespace
