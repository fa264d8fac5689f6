#include "utilities/year_shift.h"

#include <array>

#include "runtime/text.h"
#include "store/tables.h"

namespace tav {

namespace {

const xb::Date kLastLeapDayAhead = xb::Date::fromYmd(2016, 2, 28);
const xb::Date kCalendarYearStart = xb::Date::fromYmd(2017, 1, 1);
const xb::Date kCalendarYearEnd = xb::Date::fromYmd(2017, 12, 31);

// Positions first..last (1-based) of a text; blanks past its end.
std::string positions(std::string_view text, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i)
        out += static_cast<size_t>(i) <= text.size() ? text[static_cast<size_t>(i - 1)] : ' ';
    return out;
}

std::string firstCharacteristics(std::string_view old) {
    const auto at = [&](int first, int last = 0) { return positions(old, first, last ? last : first); };
    const char mode = old.size() >= 4 ? old[3] : ' ';
    std::string t;
    t += at(1);
    t += ' ';
    t += at(3);
    t += (mode == '1' || mode == '2') ? '+' : ' ';
    t += at(5);
    t += ' ';
    t += at(7, 14);
    t += at(15, 20);
    t += at(15, 20);
    t += at(27, 32);
    t += at(27, 32);
    t += " 8  ";
    t += at(43, 46);
    t += ' ';
    t += at(48);
    t += ' ';
    t += at(50, 52);
    t += at(53);
    t += "    ";
    t += at(58, 69);
    t += "30-03-18";  // the formulation date of this year's accounts
    return t;
}

// Amount field f of a record is its element f - 2.
constexpr int element(int field) { return field - 2; }
constexpr int kLastField = kAmountsPerRecord + 2;

const std::array<YearShift, 9>& shifts() {
    // Record numbers and field ranges as each section lays out its two
    // years (statements: current year first; notes tables: current year in
    // record 1, previous in record 2).
    static const std::array<YearShift, 9> table = {{
        {"B ", 4,
         {{1, 3, kLastField}, {2, 3, kLastField}, {3, 3, kLastField, 1, 3}, {4, 3, kLastField, 2, 3}}},
        {"EC", 4, {{1, 3, 62, 3, 3}, {2, 3, 62, 4, 3}, {3, 3, 62}, {4, 3, 52}}},
        {"M1", 2, {{2, 3, 35, 1, 3}, {2, 36, 62}, {1, 3, 62}}},
        {"M2", 2,
         {{1, 3, 20},
          {1, 21, 26, 1, 26},
          {1, 27, 31},
          {1, 32, 37, 1, 37},
          {1, 38, 63},
          {2, 3, 20, 1, 3},
          {2, 21, 26, 2, 26},
          {2, 27, 31},
          {2, 32, 37, 2, 37},
          {2, 38, 63}}},
        {"M3", 2, {{2, 3, 14, 1, 3}, {2, 15, 62}, {1, 3, 62}}},
        {"M4", 2, {{2, 3, 62, 1, 3}, {1, 3, 62}}},
        {"M5", 2, {{2, 3, 62, 1, 3}, {1, 3, 62}}},
        {"M6", 2, {{2, 3, 62, 1, 3}, {1, 3, 62}}},
        // Results lines in fields 3-52 and the distribution in 53-65, in both
        // years' tables: last year's record 1 becomes the previous year.
        {"PE", 2, {{2, 3, 52, 1, 3}, {2, 53, 65, 1, 53}, {1, 3, 65}}},
    }};
    return table;
}

}  // namespace

TaxPeriod shiftPeriod(const TaxPeriod& last) {
    TaxPeriod next = last;
    const bool leapDayAhead = !last.start.empty() && last.start <= kLastLeapDayAhead;
    next.start = last.start + (leapDayAhead ? 366 : 365);
    next.end = last.end + 365;
    if (next.start == kCalendarYearStart) {
        next.end = kCalendarYearEnd;
        next.type = "1";
    }
    return next;
}

std::vector<std::string> rewriteCharacteristics(const std::vector<std::string>& last, int width) {
    std::vector<std::string> next;
    for (size_t r = 0; r < last.size(); ++r) {
        std::string text;
        if (r == 0) text = firstCharacteristics(last[r]);
        if (r == 1) text = positions(last[r], 31, 60);
        next.push_back(xb::padRight(text, width));
    }
    return next;
}

const YearShift* yearShift(std::string_view code) {
    for (const YearShift& s : shifts())
        if (s.code == code) return &s;
    return nullptr;
}

std::vector<AmountRecord> shiftAmounts(const YearShift& shift, std::vector<AmountRecord> last) {
    if (last.size() < static_cast<size_t>(shift.records)) last.resize(static_cast<size_t>(shift.records));
    std::vector<AmountRecord> next = last;
    for (const FieldMove& m : shift.moves) {
        AmountRecord& to = next.at(static_cast<size_t>(m.record - 1));
        for (int f = m.first; f <= m.last; ++f)
            to[element(f)] = m.fromRecord == 0
                                 ? xb::Amount()
                                 : last.at(static_cast<size_t>(m.fromRecord - 1))[element(m.fromFirst + f - m.first)];
    }
    return next;
}

}  // namespace tav
