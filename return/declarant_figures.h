#pragma once
// What the pages about the declarant read from its sections, taken apart
// once for the page writer and the visualisation page alike: the regime
// flags and average staff of the first page, the persons who sign, the
// three lists of page 2 with the boxes of their entries, the group of page
// 21 and the restructuring of page 23. The writers give each box its width
// in the file; the visualisation pages show the same values.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"
#include "return/return_data.h"

namespace tav {

// --- page 1 -------------------------------------------------------------------

// The regime of the return, and a type within it.
bool regimeIs(const Workspace& ws, std::string_view regime);
bool regimeIs(const Workspace& ws, std::string_view regime, std::string_view type);

// The flag of a tax base of 0 or less: "L1" exists and its tax base (field
// 3) is not above 0.
bool taxBaseNilOrNegative(const ReturnData& d);

// The average staff of the year, fixed ("I3" 15-20) and not fixed (27-32),
// as numbers with their decimals.
struct AverageStaff {
    xb::Decimal fixed, notFixed;
};
AverageStaff averageStaffOf(const ReturnData& d);

// The person who signs the certificate: the first of "I4" marked so.
std::optional<Person> certificateSignatoryOf(const ReturnData& d);

// The representatives who sign the return, at most three, in list order.
inline constexpr int kRepresentatives = 3;
std::vector<Person> representativesOf(const ReturnData& d);

// --- page 2 -------------------------------------------------------------------

// The administrators: persons of "I4" with a post "1" to "9" or the
// representative "R" (not the auditor "0" nor a mere partner).
std::vector<Person> administratorsOf(const ReturnData& d);

// A holding in another entity ("P1").
struct Holding {
    std::string nif;       // 1-10
    std::string name;      // 11-45
    std::string province;  // 46-47
    xb::Amount amount;     // 48-57
    xb::Decimal percentage;  // 58-63
};
std::vector<Holding> holdingsOf(const ReturnData& d);
// The total of the holdings' amounts as page 2 carries it: only while the
// list ends before the third slot of the first sheet; 0 with three or more.
xb::Amount holdingsTotalOf(const std::vector<Holding>& holdings);

// A shareholder ("P2").
struct Shareholder {
    std::string nif;         // 1-10
    std::string name;        // 11-39
    std::string province;    // 40-41
    xb::Amount amount;       // 42-51
    xb::Decimal percentage;  // 52-57
    std::string personType;  // 58: F or J
    bool representative = false;  // 59 "X"
};
std::vector<Shareholder> shareholdersOf(const ReturnData& d);

// The two percentages of the shareholders' list as a whole, kept with its
// first row (60-65 and 66-71); absent without shareholders.
struct ShareholderPercentages {
    bool present = false;
    xb::Decimal residents, nonResidents;
};
ShareholderPercentages shareholderPercentagesOf(const ReturnData& d);

// --- page 21 ------------------------------------------------------------------

// The group of companies ("GR", two records).
struct GroupData {
    xb::Amount groupTurnover;     // first record 67-78
    std::array<std::string, 14> nifs;  // 1-9: the group's entities; 10-14: the dominant ones
    xb::Amount dominantTurnover;  // second record 67-78
    int64_t entities = 0;         // second record 64-66
};
GroupData groupOf(const ReturnData& d);

// --- page 23 ------------------------------------------------------------------

// The restructuring operation ("FU", two records), present when the flag
// of restructurings is on and the section exists.
struct Restructuring {
    bool present = false;
    std::string type;                   // "A" merger, "B" split-off, "C" exchange
    std::string firstNif, firstName;    // first record 2-10, 11-55
    std::string secondNif, secondName;  // second record 2-10, 11-55
    xb::Date date;                      // first record 56-63
    std::array<xb::Amount, 3> amounts;  // first 64-75, second 56-67 and 68-79
};
Restructuring restructuringOf(const ReturnData& d);

}  // namespace tav
