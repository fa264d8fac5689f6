#include "runtime/date.h"

#include <gtest/gtest.h>

namespace {

using xb::Date;
using xb::DateFormat;

const DateFormat kShort{"dd-mm-yy", false, 1920};
const DateFormat kLong{"dd-mm-yy", true, 1920};
const DateFormat kDotted{"dd.mm.yyyy", false, 1920};
const DateFormat kSix{"ddmmyy", false, 1920};
const DateFormat kYmd{"yyyymmdd", false, 1920};

TEST(Date, JulianDayNumbersAndCalendar) {
    EXPECT_EQ(Date::fromYmd(2000, 1, 1).julian(), 2451545);
    EXPECT_EQ(Date::fromYmd(1970, 1, 1).julian(), 2440588);
    EXPECT_EQ(Date::fromYmd(1, 1, 1).julian(), 1721426);
    struct Case { int y, m, d; bool valid; };
    const Case cases[] = {
        {2017, 2, 28, true},  {2017, 2, 29, false}, {2016, 2, 29, true},
        {2000, 2, 29, true},  {1900, 2, 29, false}, {2017, 4, 31, false},
        {2017, 12, 31, true}, {2017, 13, 1, false}, {2017, 0, 1, false},
        {2017, 1, 0, false},  {0, 1, 1, false},     {9999, 12, 31, true},
        {10000, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Date::isValid(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
        if (c.valid) {
            const Date d = Date::fromYmd(c.y, c.m, c.d);
            EXPECT_EQ(d.year(), c.y);
            EXPECT_EQ(d.month(), c.m);
            EXPECT_EQ(d.day(), c.d);
        } else {
            EXPECT_FALSE(Date::tryYmd(c.y, c.m, c.d).has_value());
            EXPECT_THROW(Date::fromYmd(c.y, c.m, c.d), std::invalid_argument);
        }
    }
    EXPECT_EQ(Date::tryJulian(2451545), Date::fromYmd(2000, 1, 1));
    EXPECT_EQ(Date::tryJulian(5373484), Date::fromYmd(9999, 12, 31));
    EXPECT_TRUE(Date::tryJulian(0)->empty());
    for (int64_t bad : {int64_t{-1}, int64_t{1721425}, int64_t{5373485}, int64_t{1} << 40})
        EXPECT_FALSE(Date::tryJulian(bad).has_value()) << bad;
    // Every day of a span of years maps back to itself.
    for (int32_t jd = Date::fromYmd(1899, 1, 1).julian(); jd < Date::fromYmd(2101, 1, 1).julian();
         ++jd) {
        const Date d = Date::fromJulian(jd);
        ASSERT_EQ(Date::fromYmd(d.year(), d.month(), d.day()).julian(), jd);
    }
}

TEST(Date, Today) {
    const Date t = Date::today();
    EXPECT_FALSE(t.empty());
    EXPECT_GE(t.year(), 2017);
}

TEST(Date, EmptyDate) {
    const Date e;
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(e.year(), 0);
    EXPECT_EQ(e.month(), 0);
    EXPECT_EQ(e.day(), 0);
    EXPECT_EQ(e.dayOfWeek(), 0);
    EXPECT_TRUE((e + 5).empty());
    EXPECT_LT(e, Date::fromYmd(1, 1, 1));
}

TEST(Date, ArithmeticAndDayOfWeek) {
    const Date d = Date::fromYmd(2017, 12, 31);
    EXPECT_EQ(d + 1, Date::fromYmd(2018, 1, 1));
    EXPECT_EQ(Date::fromYmd(2016, 3, 1) - 1, Date::fromYmd(2016, 2, 29));
    EXPECT_EQ(d - Date::fromYmd(2017, 1, 1), 364);
    EXPECT_EQ(Date::fromYmd(2017, 1, 1) - d, -364);
    Date x = d;
    x += 31;
    EXPECT_EQ(x, Date::fromYmd(2018, 1, 31));
    x -= 31;
    EXPECT_EQ(x, d);
    EXPECT_THROW(Date::fromYmd(9999, 12, 31) + 1, std::out_of_range);
    EXPECT_THROW(Date::fromYmd(1, 1, 1) - 1, std::out_of_range);
    // 1 = Sunday ... 7 = Saturday.
    EXPECT_EQ(Date::fromYmd(2017, 1, 1).dayOfWeek(), 1);
    EXPECT_EQ(Date::fromYmd(2017, 1, 2).dayOfWeek(), 2);
    EXPECT_EQ(Date::fromYmd(2000, 1, 1).dayOfWeek(), 7);
    EXPECT_EQ(Date::fromYmd(2017, 12, 29).dayOfWeek(), 6);
}

TEST(Date, FormatsRoundTrip) {
    struct Case { DateFormat fmt; int y, m, d; const char* text; };
    const Case cases[] = {
        {kShort, 2017, 1, 31, "31-01-17"},   {kShort, 1920, 5, 1, "01-05-20"},
        {kShort, 2019, 12, 31, "31-12-19"},  {kShort, 1999, 12, 31, "31-12-99"},
        {kShort, 2000, 2, 29, "29-02-00"},   {kShort, 2016, 2, 29, "29-02-16"},
        {kLong, 2017, 1, 31, "31-01-2017"},  {kLong, 1919, 3, 4, "04-03-1919"},
        {kLong, 2050, 7, 8, "08-07-2050"},   {kDotted, 2017, 6, 30, "30.06.2017"},
        {kDotted, 2016, 2, 29, "29.02.2016"}, {kSix, 2017, 6, 30, "300617"},
        {kSix, 1985, 11, 2, "021185"},       {kYmd, 2017, 1, 1, "20170101"},
        {kYmd, 1900, 2, 28, "19000228"},
    };
    for (const Case& c : cases) {
        const Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(xb::dtoc(d, c.fmt), c.text);
        const auto back = xb::parseDate(c.text, c.fmt);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, d) << c.text;
    }
    EXPECT_EQ(xb::dtos(Date::fromYmd(2017, 1, 1)), "20170101");
    EXPECT_EQ(xb::stod("20171231"), Date::fromYmd(2017, 12, 31));
}

TEST(Date, EpochBoundaries) {
    struct Case { int epoch; const char* text; int year; };
    const Case cases[] = {
        {1920, "01-01-19", 2019}, {1920, "01-01-20", 1920}, {1920, "01-01-00", 2000},
        {1920, "01-01-99", 1999}, {1950, "01-01-49", 2049}, {1950, "01-01-50", 1950},
        {1900, "01-01-05", 1905}, {1920, "1-1-17", 2017},   {1920, "01-01-2117", 2117},
    };
    for (const Case& c : cases) {
        const auto d = xb::parseDate(c.text, DateFormat{"dd-mm-yy", false, c.epoch});
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->year(), c.year) << c.text << " epoch " << c.epoch;
    }
    // A two-digit year typed with the century on still follows the epoch.
    EXPECT_EQ(xb::ctod("31-12-17", kLong), Date::fromYmd(2017, 12, 31));
}

TEST(Date, EmptyAndInvalidText) {
    EXPECT_EQ(xb::dtoc(Date(), kShort), "  -  -  ");
    EXPECT_EQ(xb::dtoc(Date(), kLong), "  -  -    ");
    EXPECT_EQ(xb::dtoc(Date(), kDotted), "  .  .    ");
    EXPECT_EQ(xb::dtoc(Date(), kSix), "      ");
    EXPECT_EQ(xb::dtos(Date()), "        ");

    struct Blank { const char* text; DateFormat fmt; };
    const Blank blanks[] = {{"  -  -  ", kShort}, {"", kShort}, {"   ", kLong},
                            {"      ", kSix},     {"  .  .    ", kDotted}};
    for (const Blank& b : blanks) {
        const auto d = xb::parseDate(b.text, b.fmt);
        ASSERT_TRUE(d.has_value()) << '"' << b.text << '"';
        EXPECT_TRUE(d->empty());
    }

    struct Bad { const char* text; DateFormat fmt; };
    const Bad bad[] = {
        {"31-02-17", kShort}, {"29-02-17", kShort}, {"32-01-17", kShort}, {"01-13-17", kShort},
        {"00-01-17", kShort}, {"ab-01-17", kShort}, {"01-01", kShort},    {"01-01-17-1", kShort},
        {"011-01-17", kShort}, {"01/01/17", kShort}, {"290217", kSix},    {"2902", kSix},
        {"29021x", kSix},     {"3102170", kSix},    {"  -xx-  ", kShort}, {"01-01-00000", kShort},
    };
    // Patterns with overlong fields read nothing rather than overflow.
    EXPECT_FALSE(xb::parseDate("99999999999-01-2017", {"dddddddddddd-mm-yyyy", false, 1920}));
    EXPECT_FALSE(xb::parseDate("999999999999012017", {"ddddddddddddmmyyyy", false, 1920}));
    for (const Bad& b : bad) {
        EXPECT_FALSE(xb::parseDate(b.text, b.fmt).has_value()) << b.text;
        EXPECT_TRUE(xb::ctod(b.text, b.fmt).empty()) << b.text;
    }
}

TEST(Date, StoredForm) {
    struct Case { const char* text; bool ok; bool empty; };
    const Case cases[] = {
        {"20170229", false, false}, {"2017013", false, false}, {"2017O101", false, false},
        {"        ", true, true},   {"", true, true},          {"00000000", true, true},
        {"20161231", true, false},  {"201612310", false, false},
    };
    for (const Case& c : cases) {
        const auto d = xb::tryStod(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        if (d) {
            EXPECT_EQ(d->empty(), c.empty) << c.text;
        } else {
            EXPECT_TRUE(xb::stod(c.text).empty());
        }
    }
}

}  // namespace
