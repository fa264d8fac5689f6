#pragma once
// The stored figures of the liquidation that the finishing summary and the
// split among the territories read back (amount k of a section is field
// k + 2 of its SOCDATOS record). The liquidation screens own these
// sections; the figures are read here, never recomputed.
namespace tav::figures {

namespace a1 {
inline constexpr int kAccountingResult = 1;
}  // namespace a1

namespace l1 {
inline constexpr int kTaxBase = 1;
inline constexpr int kTaxRate = 7;  // percent
inline constexpr int kAdjustedGrossTax = 20;
}  // namespace l1

namespace l4 {
inline constexpr int kOpening = 1;
inline constexpr int kNetTax = 25;
}  // namespace l4

namespace l7 {
// The sixteen amounts subtracted: 3 to 10 and 13 to 20.
inline constexpr int kSubtractedRuns[2][2] = {{3, 10}, {13, 20}};
}  // namespace l7

// The split between the State (first column) and the other territories
// (second column).
namespace l5 {
inline constexpr int kStateShare = 3;
inline constexpr int kTerritoriesShare = 4;
inline constexpr int kStateSubtractions[3] = {5, 6, 7};
inline constexpr int kTerritoriesSubtractions[3] = {8, 9, 10};
inline constexpr int kTerritoriesAfterSubtractions = 12;
inline constexpr int kTerritoriesAdditions[3] = {16, 17, 18};
inline constexpr int kStateResult = 19;        // to pay (positive) or refund (negative)
inline constexpr int kTerritoriesResult = 20;  // the same for the other territories
// Carried into the territories' total block with no field of their own.
inline constexpr int kTerritoriesCarried[3] = {24, 25, 27};
}  // namespace l5

}  // namespace tav::figures
