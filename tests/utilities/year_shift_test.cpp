#include "utilities/year_shift.h"

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "tests/utilities/year_columns.h"

namespace tav {
namespace {

using testing::columnCases;
using testing::lastYear;
using testing::lastYearRecords;
using xb::Date;

TEST(YearShift, PeriodsMoveOnOneYear) {
    struct Case {
        Date start, end;
        std::string type;
        Date newStart, newEnd;
        std::string newType;
    };
    const Case cases[] = {
        // The calendar year 2016 becomes 2017, period type "1".
        {Date::fromYmd(2016, 1, 1), Date::fromYmd(2016, 12, 31), "1", Date::fromYmd(2017, 1, 1),
         Date::fromYmd(2017, 12, 31), "1"},
        // A split year keeps its days and its type.
        {Date::fromYmd(2016, 7, 1), Date::fromYmd(2017, 6, 30), "2", Date::fromYmd(2017, 7, 1),
         Date::fromYmd(2018, 6, 30), "2"},
        // A start before the leap day moves 366 days, its end 365.
        {Date::fromYmd(2016, 2, 1), Date::fromYmd(2017, 1, 31), "2", Date::fromYmd(2017, 2, 1),
         Date::fromYmd(2018, 1, 31), "2"},
        {Date::fromYmd(2016, 2, 28), Date::fromYmd(2016, 12, 31), "3", Date::fromYmd(2017, 2, 28),
         Date::fromYmd(2017, 12, 31), "3"},
        // A short period that now starts on the first of January is the
        // calendar year.
        {Date::fromYmd(2016, 1, 1), Date::fromYmd(2016, 6, 30), "3", Date::fromYmd(2017, 1, 1),
         Date::fromYmd(2017, 12, 31), "1"},
        {Date::fromYmd(2016, 3, 1), Date::fromYmd(2016, 12, 31), "3", Date::fromYmd(2017, 3, 1),
         Date::fromYmd(2017, 12, 31), "3"},
        // A company whose period was never entered keeps empty dates.
        {Date(), Date(), " ", Date(), Date(), " "},
    };
    for (const Case& c : cases) {
        const TaxPeriod next = shiftPeriod({c.start, c.end, c.type});
        EXPECT_EQ(next.start, c.newStart) << c.start.year() << "-" << c.start.month() << "-" << c.start.day();
        EXPECT_EQ(next.end, c.newEnd) << c.start.year() << "-" << c.start.month() << "-" << c.start.day();
        EXPECT_EQ(next.type, c.newType);
    }
}

TEST(YearShift, CharacteristicsTakeThisYearsLayout) {
    // Last year's position p holds its own letter, so each position of the
    // result shows where it came from.
    std::string old = "abc2efghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>()[]{}=?";
    const std::vector<std::string> next = rewriteCharacteristics({old, old, old, old}, 80);
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0], xb::padRight("a c+e ghijklmnopqrstopqrstABCDEFABCDEF 8  QRST V XYZ0    56789<>()[]{30-03-18", 80));
    EXPECT_EQ(next[1], xb::padRight("EFGHIJKLMNOPQRSTUVWXYZ01234567", 80));
    EXPECT_EQ(next[2], xb::spaces(80));
    EXPECT_EQ(next[3], xb::spaces(80));

    // The first record field by field: the positions of this year's layout
    // and the positions of last year's text they take, or what they hold
    // whatever last year said.
    struct Field {
        int first, last;  // this year's positions
        int oldFirst;     // last year's first position; 0: `fixed`
        const char* fixed;
    };
    const Field fields[] = {
        {1, 1, 1, ""},    {2, 2, 0, " "},   {3, 3, 3, ""},    {4, 4, 0, "+"},   {5, 5, 5, ""},
        {6, 6, 0, " "},   {7, 14, 7, ""},   {15, 20, 15, ""}, {21, 26, 15, ""}, {27, 32, 27, ""},
        {33, 38, 27, ""}, {39, 42, 0, " 8  "}, {43, 46, 43, ""}, {47, 47, 0, " "}, {48, 48, 48, ""},
        {49, 49, 0, " "}, {50, 52, 50, ""}, {53, 53, 53, ""}, {54, 57, 0, "    "}, {58, 69, 58, ""},
        {70, 77, 0, "30-03-18"}, {78, 80, 0, "   "},
    };
    for (const Field& f : fields) {
        const size_t length = static_cast<size_t>(f.last - f.first + 1);
        const std::string want = f.oldFirst ? old.substr(static_cast<size_t>(f.oldFirst - 1), length) : f.fixed;
        EXPECT_EQ(next[0].substr(static_cast<size_t>(f.first - 1), length), want)
            << "positions " << f.first << "-" << f.last;
    }

    // Position 4 becomes "+" for the modes 1 and 2 only.
    for (const auto& [mode, flag] : {std::pair{'1', '+'}, {'2', '+'}, {'3', ' '}, {' ', ' '}}) {
        old[3] = mode;
        EXPECT_EQ(rewriteCharacteristics({old}, 80)[0][3], flag) << mode;
    }
    // A short text reads as blanks past its end.
    EXPECT_EQ(rewriteCharacteristics({"X"}, 80)[0],
              xb::padRight("X" + xb::spaces(37) + " 8  " + xb::spaces(27) + "30-03-18", 80));
}

std::vector<AmountRecord> lastYearSection(int records) {
    std::vector<AmountRecord> section(static_cast<size_t>(records));
    for (int r = 1; r <= records; ++r)
        for (int f = 3; f <= 72; ++f) section[static_cast<size_t>(r - 1)][f - 2] = lastYear(r, f);
    return section;
}

TEST(YearShift, YearColumnsMoveFieldByField) {
    for (const testing::ColumnCase& c : columnCases()) {
        const YearShift* shift = yearShift(c.code);
        ASSERT_NE(shift, nullptr) << c.code;
        const std::vector<AmountRecord> next = shiftAmounts(*shift, lastYearSection(lastYearRecords(c.code)));
        EXPECT_EQ(next.at(static_cast<size_t>(c.record - 1))[c.field - 2], expected(c))
            << c.code << " record " << c.record << " field " << c.field;
    }
    for (const char* code : {"A1", "D1", "L5", "BA", "ME", "I3"}) EXPECT_EQ(yearShift(code), nullptr) << code;
}

TEST(YearShift, MissingRecordsAreAddedAndExtraOnesKept) {
    // Two balance sheet records only: the previous year still gets them.
    std::vector<AmountRecord> next = shiftAmounts(*yearShift("B "), lastYearSection(2));
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[2][1], lastYear(1, 3));
    EXPECT_EQ(next[3][32], lastYear(2, 34));
    EXPECT_EQ(next[0][1], xb::Amount());

    // A third profit and loss record is nobody's: it stays as it was.
    next = shiftAmounts(*yearShift("PE"), lastYearSection(3));
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[2][1], lastYear(3, 3));
    EXPECT_EQ(next[1][1], lastYear(1, 3));
}

}  // namespace
}  // namespace tav
