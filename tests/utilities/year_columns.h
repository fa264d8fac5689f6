#pragma once
// The year-column shift of every amounts section, as cases: last year's
// record r holds in field f the value lastYear(r, f); after the transfer
// field f of record r holds the value of another field of last year, zero,
// or its own old value. The cases sit on the edges of every range the
// shift moves, and just past them.
#include <string>
#include <vector>

#include "runtime/number.h"

namespace tav::testing {

inline xb::Amount lastYear(int record, int field) { return xb::Amount::fromCents((record * 1000 + field) * 100 + 25); }

struct ColumnCase {
    std::string code;
    int record, field;
    int fromRecord, fromField;  // 0, 0: zero
};

// Records per company of each code, as last year left them.
inline int lastYearRecords(const std::string& code) { return code == "B " || code == "EC" ? 4 : 2; }

inline xb::Amount expected(const ColumnCase& c) {
    return c.fromRecord == 0 ? xb::Amount() : lastYear(c.fromRecord, c.fromField);
}

inline const std::vector<ColumnCase>& columnCases() {
    static const std::vector<ColumnCase> cases = {
        // Balance sheet: last year's current columns become the previous ones.
        {"B ", 1, 3, 0, 0}, {"B ", 1, 23, 0, 0}, {"B ", 1, 72, 0, 0},
        {"B ", 2, 3, 0, 0}, {"B ", 2, 34, 0, 0},
        {"B ", 3, 3, 1, 3}, {"B ", 3, 23, 1, 23},
        {"B ", 4, 3, 2, 3}, {"B ", 4, 34, 2, 34},
        // Changes in equity: last year's second half becomes the first.
        {"EC", 1, 3, 3, 3}, {"EC", 1, 62, 3, 62}, {"EC", 1, 63, 1, 63},
        {"EC", 2, 3, 4, 3}, {"EC", 2, 62, 4, 62},
        {"EC", 3, 3, 0, 0}, {"EC", 3, 62, 0, 0},
        {"EC", 4, 3, 0, 0}, {"EC", 4, 52, 0, 0}, {"EC", 4, 53, 4, 53},
        // Notes tables: record 1 is this year, record 2 the previous one.
        {"M1", 2, 3, 1, 3}, {"M1", 2, 35, 1, 35}, {"M1", 2, 36, 0, 0}, {"M1", 2, 62, 0, 0}, {"M1", 2, 63, 2, 63},
        {"M1", 1, 3, 0, 0}, {"M1", 1, 62, 0, 0}, {"M1", 1, 63, 1, 63},
        {"M2", 1, 3, 0, 0}, {"M2", 1, 20, 0, 0}, {"M2", 1, 21, 1, 26}, {"M2", 1, 26, 1, 31},
        {"M2", 1, 27, 0, 0}, {"M2", 1, 31, 0, 0}, {"M2", 1, 32, 1, 37}, {"M2", 1, 37, 1, 42},
        {"M2", 1, 38, 0, 0}, {"M2", 1, 63, 0, 0}, {"M2", 1, 64, 1, 64},
        {"M2", 2, 3, 1, 3}, {"M2", 2, 20, 1, 20}, {"M2", 2, 21, 2, 26}, {"M2", 2, 26, 2, 31},
        {"M2", 2, 27, 0, 0}, {"M2", 2, 31, 0, 0}, {"M2", 2, 32, 2, 37}, {"M2", 2, 37, 2, 42},
        {"M2", 2, 38, 0, 0}, {"M2", 2, 63, 0, 0}, {"M2", 2, 64, 2, 64},
        {"M3", 2, 3, 1, 3}, {"M3", 2, 14, 1, 14}, {"M3", 2, 15, 0, 0}, {"M3", 2, 62, 0, 0},
        {"M3", 1, 3, 0, 0}, {"M3", 1, 62, 0, 0},
        {"M4", 2, 3, 1, 3}, {"M4", 2, 62, 1, 62}, {"M4", 2, 63, 2, 63}, {"M4", 1, 3, 0, 0}, {"M4", 1, 62, 0, 0},
        {"M5", 2, 3, 1, 3}, {"M5", 2, 62, 1, 62}, {"M5", 1, 3, 0, 0}, {"M5", 1, 62, 0, 0},
        {"M6", 2, 3, 1, 3}, {"M6", 2, 62, 1, 62}, {"M6", 1, 3, 0, 0}, {"M6", 1, 62, 0, 0},
        // Profit and loss: the 50 lines and the 13 of the distribution.
        {"PE", 2, 3, 1, 3}, {"PE", 2, 52, 1, 52}, {"PE", 2, 53, 1, 53}, {"PE", 2, 65, 1, 65}, {"PE", 2, 66, 2, 66},
        {"PE", 1, 3, 0, 0}, {"PE", 1, 52, 0, 0}, {"PE", 1, 53, 0, 0}, {"PE", 1, 65, 0, 0}, {"PE", 1, 66, 1, 66},
    };
    return cases;
}

inline std::vector<std::string> shiftedCodes() {
    return {"B ", "EC", "M1", "M2", "M3", "M4", "M5", "M6", "PE"};
}

}  // namespace tav::testing
