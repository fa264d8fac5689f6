#pragma once
// Where the special situations of the declarant keep their data, for the
// screens that enter them and for the return pages that print them:
//
//   "GR"  group data: two text records;
//   "FU"  a merger, division or exchange of securities: two text records;
//   "TR"  joint taxation, the volume of operations by territory: one
//         amounts record;
//   "L6"  the split among the other territories of their share of the tax
//         under joint taxation: one amounts record.
//
// Text positions are 1-based within TEXTO; amount k of an amounts record is
// field k + 2 (amountField).
#include <string>
#include <string_view>

#include "runtime/cp850.h"

namespace tav {

// --- "GR" ------------------------------------------------------------------
// Record 1: identifiers 1-7, three blanks, amount 1.
// Record 2: identifiers 8-14, the number, amount 2.
namespace grupo {
inline constexpr int kIdentifiers = 14;
inline constexpr int kIdentifiersPerRecord = 7;
inline constexpr int kIdentifierWidth = 9;
inline constexpr int kNumberFrom = 64;  // record 2, right-aligned
inline constexpr int kNumberWidth = 3;
inline constexpr int kAmountFrom = 67;  // both records, right-aligned, 2 decimals
inline constexpr int kAmountWidth = 12;
}  // namespace grupo

// --- "FU" ------------------------------------------------------------------
// Record 1: type, first party, date, amount 1.
// Record 2: type (repeated), second party, amounts 2 and 3.
namespace fusion {
inline constexpr char kTypes[] = "ABC";  // merger, division, exchange of securities
inline constexpr int kTypeFrom = 1;
inline constexpr int kPartyIdFrom = 2;
inline constexpr int kPartyIdWidth = 9;
inline constexpr int kPartyNameFrom = 11;
inline constexpr int kPartyNameWidth = 45;
inline constexpr int kDateFrom = 56;  // record 1: dd-mm-yy
inline constexpr int kDateWidth = 8;
inline constexpr int kAmount1From = 64;  // record 1
inline constexpr int kAmount2From = 56;  // record 2
inline constexpr int kAmount3From = 68;  // record 2
inline constexpr int kAmountWidth = 12;  // right-aligned, 2 decimals
// The name of an operation type, as the screen and the pages show it;
// empty for any other letter.
inline std::string typeName(std::string_view type) {
    using namespace xb::literals;
    if (type == "A") return "Fusión"_cp;
    if (type == "B") return "Escisión"_cp;
    if (type == "C") return "Canje de valores"_cp;
    return {};
}
}  // namespace fusion

// --- "TR" ------------------------------------------------------------------
// Percentages are stored multiplied by 100 (60.00 % is 6000).
namespace conju {
inline constexpr int kElements = 13;
inline constexpr int kTerritories = 4;
inline constexpr int kFirstAmount = 1;
inline constexpr int kSecondAmount = 2;
inline constexpr int kVolume = 3;  // first less second
inline constexpr int kFirstTerritoryVolume = 4;   // territory t at 3 + t
inline constexpr int kStateVolume = 8;
inline constexpr int kFirstTerritoryPercent = 9;  // territory t at 8 + t
inline constexpr int kStatePercent = 13;
inline constexpr int kPercentStoredScale = 100;
constexpr int territoryVolume(int t) { return kFirstTerritoryVolume + t - 1; }
constexpr int territoryPercent(int t) { return kFirstTerritoryPercent + t - 1; }
}  // namespace conju

// --- "L6" ------------------------------------------------------------------
// Territories 1 to 3 keep offsets 0-5 and 7-10 of their blocks (the share,
// three subtractions, two carried amounts, one carried amount and three
// additions); their results, territory 4 and the totals are recomputed.
namespace l6 {
inline constexpr int kStoredTerritories = 3;
inline constexpr int kStoredPerTerritory = 10;
// The element of the record that keeps `offset` of territory t (1-3); 0 for
// the offsets never stored (6 and 11).
constexpr int storedElement(int t, int offset) {
    const int base = (t - 1) * kStoredPerTerritory;
    if (offset >= 0 && offset <= 5) return base + 1 + offset;
    if (offset >= 7 && offset <= 10) return base + offset;
    return 0;
}
}  // namespace l6

}  // namespace tav
