#pragma once
// Where the liquidation keeps the figures that later screens and the return
// pages name (amount k of a section is field k + 2 of its SOCDATOS
// record). Only the figures read by name are here; the pages of the return
// read the other amounts of these sections in the order of the form.
namespace tav::liq {

// --- "L1": gross tax ------------------------------------------------------
namespace l1 {
inline constexpr int kTaxBase = 1;          // from "A6"
inline constexpr int kTaxRate = 7;          // percent
inline constexpr int kResult = 10;          // what the screen hands on
inline constexpr int kAdjustedGrossTax = 20;
}  // namespace l1

// --- "L5": the split between the State and the other territories -----------
namespace l5 {
inline constexpr int kOpening = 1;
inline constexpr int kTerritoriesShare = 4;
// The amounts to pay (positive) or to refund (negative): the State's is
// the result of the return.
inline constexpr int kStateResult = 19;
inline constexpr int kTerritoriesResult = 20;
}  // namespace l5

}  // namespace tav::liq
