/*
 * Checks the fixed-point number runtime. Decimal holds a mantissa with a scale, Amount holds whole
 * cents, and there are text helpers (str, toFixed, strZero, val) and a fixed-width numeric field
 * encoder and decoder. Most tests are tables that pair an input with its expected text, so the
 * rounding rules show up as data. Halves round away from zero, a result that rounds to zero prints
 * with no minus sign, and values out of range throw overflow_error, domain_error, invalid_argument
 * or DataWidthError instead of wrapping.
 */
#include "runtime/number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using xb::Amount;
using xb::Decimal;

// Dereferences the optional without checking it, so it must only be given literals that parse; it
// is never called with a refused string.
Decimal dec(const char* text) { return *Decimal::parse(text); }

TEST(Number, DoublesRoundHalfAwayFromZeroAsWritten) {
    struct Case { double in; int scale; const char* out; };
    // 1.005 is stored as a binary value just below 1.005, yet the expected result is "1.01", so
    // rounding must follow the shortest decimal form of the double. 0.49999999999999994 stays
    // below one half and rounds to 0, and -0.004 at scale 2 rounds to "0.00" with no sign.
    const Case cases[] = {
        {1.005, 2, "1.01"},   {2.675, 2, "2.68"},     {-1.005, 2, "-1.01"},
        {0.125, 2, "0.13"},   {-0.004, 2, "0.00"},    {-0.005, 2, "-0.01"},
        {1.0049999, 2, "1.00"}, {0.285, 2, "0.29"},   {1.115, 2, "1.12"},
        {8.345, 2, "8.35"},   {-2.5, 0, "-3"},        {2.5, 0, "3"},
        {0.49999999999999994, 0, "0"}, {99999999.995, 2, "100000000.00"},
        {12.34565, 4, "12.3457"}, {0.0, 2, "0.00"},   {-0.0, 2, "0.00"},
        {1e-300, 2, "0.00"},  {123456789012.34, 2, "123456789012.34"},
        {166.386, 3, "166.386"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decimal::fromDouble(c.in, c.scale).toString(), c.out) << c.in;
    }
    // Amount::fromDouble rounds to cents by the same rule: 1.005 gives 101 cents, -1.005 gives
    // -101 and -0.004 gives 0.
    EXPECT_EQ(Amount::fromDouble(1.005).cents(), 101);
    EXPECT_EQ(Amount::fromDouble(-0.004).cents(), 0);
    EXPECT_EQ(Amount::fromDouble(-1.005).cents(), -101);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2),
                 std::invalid_argument);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity(), 2),
                 std::invalid_argument);
    // 1e300 is finite, but its mantissa at scale 2 cannot fit in int64, so it throws
    // overflow_error rather than invalid_argument.
    EXPECT_THROW(Decimal::fromDouble(1e300, 2), std::overflow_error);
    // A scale of 7 or -1 is refused at construction; scale 6 is accepted by the other tests.
    EXPECT_THROW(Decimal(1, 7), std::invalid_argument);
    EXPECT_THROW(Decimal(1, -1), std::invalid_argument);
}

TEST(Number, DecimalArithmetic) {
    // Equality and ordering compare values, not representations, so operands of different scales
    // compare correctly: 1.5 equals 1.50.
    EXPECT_EQ(dec("1.5"), dec("1.50"));
    EXPECT_LT(dec("-0.01"), dec("0"));
    EXPECT_GT(dec("10"), dec("9.999999"));
    EXPECT_EQ((dec("1.25") + dec("2.5")).toString(), "3.75");
    EXPECT_EQ((dec("1.25") - dec("2.5")).toString(), "-1.25");
    // A product carries the sum of the operand scales (1.25 * 2.5 has scale 2+1 = 3). Past six
    // places it is rounded to 6: 1.2345² = 1.52399025 becomes 1.523990, and 0.0000025 rounds away
    // from zero to 0.000003.
    EXPECT_EQ((dec("1.25") * dec("2.5")).toString(), "3.125");
    EXPECT_EQ((dec("1.2345") * dec("1.2345")).toString(), "1.523990");  // 1.52399025
    EXPECT_EQ((dec("0.000005") * dec("0.5")).toString(), "0.000003");
    // dividedBy takes the result scale as an argument and rounds half away from zero: -2/3 =
    // -0.666… gives -0.67.
    EXPECT_EQ(dec("10").dividedBy(dec("3"), 4).toString(), "3.3333");
    EXPECT_EQ(dec("-2").dividedBy(dec("3"), 2).toString(), "-0.67");
    EXPECT_EQ(dec("1").dividedBy(dec("166.386"), 6).toString(), "0.006010");
    // A zero divisor throws domain_error whatever its scale.
    EXPECT_THROW(dec("1").dividedBy(dec("0.00"), 2), std::domain_error);
    EXPECT_EQ(dec("2.675").rounded(2).toString(), "2.68");
    EXPECT_EQ(dec("-2.675").rounded(2).toString(), "-2.68");
    EXPECT_EQ(dec("-0.4").rounded(0).toString(), "0");
    // wholePart truncates toward zero: -7.9 gives -7, not -8.
    EXPECT_EQ(dec("-7.9").wholePart(), -7);
    EXPECT_EQ(dec("3").rescaled(4).toString(), "3.0000");
    EXPECT_EQ(dec("-0.05").toString(), "-0.05");
    EXPECT_EQ(dec("-0.05").abs().toString(), "0.05");
    EXPECT_DOUBLE_EQ(dec("123.45").toDouble(), 123.45);
    // rescaled(1) multiplies the mantissa by 10, so INT64_MAX/10 + 1 goes past the int64 limit and
    // must throw.
    EXPECT_THROW(Decimal(INT64_MAX, 0) + Decimal(1, 0), std::overflow_error);
    EXPECT_THROW(Decimal(INT64_MAX / 10 + 1, 0).rescaled(1), std::overflow_error);
}

TEST(Number, DecimalParse) {
    // parse accepts surrounding spaces, a leading sign, and a missing integer or fraction part,
    // and rounds beyond six places (1.23456789 becomes 1.234568). Empty text, a lone sign or dot,
    // inner spaces or letters, and 20 digits beyond int64 all give nullopt.
    struct Case { const char* in; const char* out; };  // out nullptr: refused
    const Case cases[] = {
        {"12", "12"},          {" -12.50 ", "-12.50"}, {"+3.1", "3.1"},
        {".5", "0.5"},         {"5.", "5"},             {"1.23456789", "1.234568"},
        {"", nullptr},         {"-", nullptr},          {".", nullptr},
        {"1.2.3", nullptr},    {"1 2", nullptr},        {"12a", nullptr},
        {"99999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        const auto d = Decimal::parse(c.in);
        if (c.out) {
            // ASSERT ends the test here, so d-> is never used on an empty optional.
            ASSERT_TRUE(d.has_value()) << c.in;
            EXPECT_EQ(d->toString(), c.out);
        } else {
            EXPECT_FALSE(d.has_value()) << c.in;
        }
    }
}

TEST(Number, AmountArithmetic) {
    const Amount a = Amount::fromCents(12345);
    EXPECT_EQ((a + Amount::fromCents(55)).cents(), 12400);
    EXPECT_EQ((a - Amount::fromWhole(200)).cents(), -7655);
    EXPECT_EQ((a * 3).cents(), 37035);
    EXPECT_EQ((-a).cents(), -12345);
    EXPECT_EQ(Amount::fromCents(-5).abs().cents(), 5);
    Amount sum;
    // Each 0.1 becomes exactly 10 cents, so ten additions give 100 cents with no binary drift.
    for (int i = 0; i < 10; ++i) sum += Amount::fromDouble(0.1);
    EXPECT_EQ(sum, Amount::fromWhole(1));  // sums of cents are exact

    // times rounds the product to cents, percent computes x*factor/100, and dividedBy computes
    // x/factor, each rounded half away from zero. For example, 250 cents / 1.5 = 1.666… gives 167,
    // and 250 * 1.5 / 100 = 3.75 cents gives 4.
    struct Case { int64_t cents; const char* factor; int64_t times, percent, divided; };
    const Case cases[] = {
        // 123.45 * 0.25 = 30.8625; 0.25% = 0.308625; 123.45 / 0.25 = 493.80
        {12345, "0.25", 3086, 31, 49380},
        // half cents round away from zero in both directions
        {1, "0.5", 1, 0, 2},
        {-1, "0.5", -1, 0, -2},
        {-12345, "25", -308625, -3086, -494},
        {100000, "166.386", 16638600, 166386, 601},
        {250, "1.5", 375, 4, 167},
    };
    for (const Case& c : cases) {
        const Amount x = Amount::fromCents(c.cents);
        EXPECT_EQ(x.times(dec(c.factor)).cents(), c.times) << c.cents << " * " << c.factor;
        EXPECT_EQ(x.percent(dec(c.factor)).cents(), c.percent) << c.cents << " % " << c.factor;
        EXPECT_EQ(x.dividedBy(dec(c.factor)).cents(), c.divided) << c.cents << " / " << c.factor;
    }
    // An integer divisor rounds the same way: 100/3 = 33.33 gives 33, and -5/2 = -2.5 gives -3.
    EXPECT_EQ(Amount::fromCents(100).dividedBy(int64_t{3}).cents(), 33);
    EXPECT_EQ(Amount::fromCents(-5).dividedBy(int64_t{2}).cents(), -3);
    EXPECT_THROW(Amount::fromCents(1).dividedBy(int64_t{0}), std::domain_error);
    EXPECT_THROW(Amount::fromCents(1).dividedBy(dec("0")), std::domain_error);
    EXPECT_THROW(Amount::fromCents(INT64_MAX) + Amount::fromCents(1), std::overflow_error);
    // (INT64_MAX/2) * 3 exceeds int64, so Amount multiplication must report overflow.
    EXPECT_THROW(Amount::fromCents(INT64_MAX / 2) * 3, std::overflow_error);
    // fromDecimal rounds to cents (-2.675 gives -268), and toDecimal returns scale 2, shown by
    // "-1.50".
    EXPECT_EQ(Amount::fromDecimal(dec("-2.675")).cents(), -268);
    EXPECT_EQ(Amount::fromCents(-150).toDecimal().toString(), "-1.50");
}

TEST(Number, Str) {
    // str rounds to the given decimals and right-aligns within width. When the digits and sign do
    // not fit, the whole width is filled with '*': "0" with 2 decimals needs "0.00", so width 3
    // gives "***". Width 0 gives an empty string.
    struct Case { const char* value; int width; int decimals; const char* out; };
    const Case cases[] = {
        {"12", 10, 0, "        12"}, {"12", 3, 0, " 12"},      {"123", 3, 0, "123"},
        {"1234", 3, 0, "***"},        {"-12", 3, 0, "-12"},     {"-123", 3, 0, "***"},
        {"1.5", 10, 0, "         2"}, {"-1.5", 5, 0, "   -2"},  {"2.675", 8, 2, "    2.68"},
        {"-0.004", 6, 2, "  0.00"},   {"0", 1, 0, "0"},         {"0", 4, 2, "0.00"},
        {"0", 3, 2, "***"},           {"1.5", 12, 8, "  1.50000000"}, {"5", 0, 0, ""},
        {"99.995", 5, 2, "*****"},    {"-99.995", 7, 2, "-100.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xb::str(dec(c.value), c.width, c.decimals), c.out)
            << c.value << " " << c.width << "," << c.decimals;
    // Values near the int64 limit are shown, not refused, with many decimals.
    EXPECT_EQ(xb::str(Decimal(INT64_MAX, 0), 30, 6), "    9223372036854775807.000000");
    // -INT64_MAX at scale 6 is shown with 8 decimals by appending zeros, with no overflow even
    // though the mantissa could not be widened.
    EXPECT_EQ(xb::str(Decimal(-INT64_MAX, 6), 30, 8), "       -9223372036854.77580700");
    // toFixed has no width; it only rounds and drops the sign of a result that rounds to zero.
    EXPECT_EQ(xb::toFixed(dec("2.675"), 2), "2.68");
    EXPECT_EQ(xb::toFixed(dec("-0.004"), 2), "0.00");
    EXPECT_EQ(xb::toFixed(dec("7"), 3), "7.000");
    EXPECT_EQ(xb::toFixed(dec("-7.25"), 0), "-7");
    // strZero puts zeros between the sign and the digits: -5 in width 4 gives "-005", and -0.004
    // loses its sign and becomes "00.00".
    struct Zero { const char* value; int width, decimals; const char* out; };
    const Zero zeros[] = {
        {"5", 4, 0, "0005"},   {"-5", 4, 0, "-005"},     {"12.5", 7, 2, "0012.50"},
        {"0", 3, 0, "000"},    {"1234", 3, 0, "***"},    {"-0.004", 5, 2, "00.00"},
        {"-12", 3, 0, "-12"},  {"7", 1, 0, "7"},
    };
    for (const Zero& z : zeros)
        EXPECT_EQ(xb::strZero(dec(z.value), z.width, z.decimals), z.out) << z.value;
    // Without a width, as a settings file's numbers are displayed.
    EXPECT_EQ(xb::str(dec("66")), "        66");
    // With no width, whole values take width 10 and values with a fraction take 10 plus the point
    // and their decimals (2.50 gives 13 characters). Eleven digits overflow the 10 into asterisks.
    EXPECT_EQ(xb::str(dec("2.50")), "         2.50");
    EXPECT_EQ(xb::str(dec("123.45")), "       123.45");
    EXPECT_EQ(xb::str(dec("-42")), "       -42");
    EXPECT_EQ(xb::str(dec("12345678901")), "**********");
    EXPECT_EQ(xb::str(Amount::fromCents(-5)), "        -0.05");
    EXPECT_EQ(xb::str(int64_t{5}), "         5");
    EXPECT_EQ(xb::str(int64_t{12}, 3), " 12");
    EXPECT_EQ(xb::str(Amount::fromCents(-12345), 10, 2), "   -123.45");
}

TEST(Number, Val) {
    // val reads the longest leading number and ignores the rest, giving 0 when there is none. A
    // comma, a second dot, a space or a space after the sign ends the number, so "1,234.5" gives 1
    // and "- 5" gives 0. "-0.00" keeps its scale but not its sign.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", "0"},           {"   ", "0"},        {"12", "12"},         {"  -12.5", "-12.5"},
        {"+7", "7"},         {"12abc", "12"},     {"1.2.3", "1.2"},     {"abc", "0"},
        {"-", "0"},          {".", "0"},          {"- 5", "0"},         {".25", "0.25"},
        {"12 34", "12"},     {"3.14159265", "3.141593"}, {"007", "7"},  {"1,234.5", "1"},
        {"-0.00", "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(xb::val(c.in).toString(), c.out) << '"' << c.in << '"';
}

TEST(Number, NumericFieldText) {
    // formatNumericField right-aligns within len bytes at dec decimals. Instead of filling with
    // stars it throws DataWidthError, so "0.5" at 2 decimals needs four bytes and fails in three.
    struct Out { const char* value; int len, dec; const char* text; };
    const Out outs[] = {
        {"5", 3, 0, "  5"},        {"-5", 3, 0, " -5"},        {"999", 3, 0, "999"},
        {"-99", 3, 0, "-99"},      {"1234.5", 12, 2, "     1234.50"},
        {"-0.004", 12, 2, "        0.00"}, {"0.5", 4, 2, "0.50"}, {"2.675", 6, 2, "  2.68"},
        {"1.5", 3, 0, "  2"},
    };
    for (const Out& o : outs)
        EXPECT_EQ(xb::formatNumericField(dec(o.value), o.len, o.dec), o.text) << o.value;
    EXPECT_THROW(xb::formatNumericField(dec("1000"), 3, 0), xb::DataWidthError);
    EXPECT_THROW(xb::formatNumericField(dec("-100"), 3, 0), xb::DataWidthError);
    EXPECT_THROW(xb::formatNumericField(dec("1000000000"), 12, 2), xb::DataWidthError);
    EXPECT_THROW(xb::formatNumericField(dec("0.5"), 3, 2), xb::DataWidthError);

    // parseNumericField treats all blanks as zero and accepts leading and trailing spaces. It
    // rounds to dec decimals ("0.125" gives 0.13), and the result's scale always equals dec, which
    // the check below confirms. Stars, inner spaces, a trailing sign, the escaped bytes, a lone
    // sign and an exponent are all refused.
    struct In { const char* bytes; int dec; const char* value; };  // nullptr: damaged
    const In ins[] = {
        {"   ", 0, "0"},          {"            ", 2, "0.00"},  {"  5", 0, "5"},
        {" -5", 0, "-5"},         {"     1234.50", 2, "1234.50"}, {"   12", 2, "12.00"},
        {"0.125", 2, "0.13"},     {"007", 0, "7"},            {"1.5  ", 1, "1.5"},
        {"*****", 0, nullptr},    {" 1 2", 0, nullptr},       {"1-", 0, nullptr},
        {"\x01\x02", 0, nullptr}, {"-", 0, nullptr},          {"1e5", 0, nullptr},
    };
    for (const In& i : ins) {
        const auto v = xb::parseNumericField(i.bytes, i.dec);
        if (i.value) {
            ASSERT_TRUE(v.has_value()) << i.bytes;
            EXPECT_EQ(v->toString(), i.value);
            EXPECT_EQ(v->scale(), i.dec);
        } else {
            EXPECT_FALSE(v.has_value()) << i.bytes;
        }
    }
}

}  // namespace
