#pragma once
// Where the special regimes keep their figures, for the screens that enter
// them, the liquidation and the return pages:
//
//   "CO"  a cooperative's results split between cooperative results and
//         other results, with the adjustments split the same way and the
//         two tax bases (29 amounts);
//   "T2"  the figures a transparent entity declares for its partners
//         (25 amounts).
//
// Amount k of a section is field k + 2 of its SOCDATOS record (amountField).
// The partners of a transparent entity are the row list "T1"
// (core/list_layouts.h).
#include <array>

#include "store/adjustment_sections.h"
#include "store/one_based.h"

namespace tav::coop {

// --- "CO" -------------------------------------------------------------------
inline constexpr int kAmounts = 29;
using CooperativeLines = OneBased<Amount, kAmounts>;

// The results of the year, in two columns: income less three deductions.
struct ResultColumn {
    int income;
    std::array<int, 3> deductions;
    int result;
};
inline constexpr ResultColumn kCooperativeResults = {1, {2, 3, 28}, 9};
inline constexpr ResultColumn kOtherResults = {5, {6, 7, 29}, 15};
// What the accounting result of the year differs from the two results
// together; the other results take it.
inline constexpr int kResultDifference = 8;

// The adjustments of the tax base screen split between the two columns:
// the operator gives the cooperative part, the other part is the rest of
// the total that the tax base screen wrote.
struct AdjustmentSplit {
    int total;
    int cooperative;
    int other;
};
inline constexpr AdjustmentSplit kIncreases = {adjust::co::kIncreases, 10, 16};
inline constexpr AdjustmentSplit kDecreases = {adjust::co::kDecreases, 11, 17};
inline constexpr AdjustmentSplit kReserveFund = {adjust::co::kReserveFundAllocation, 12, 18};
inline constexpr AdjustmentSplit kLimitedCorrections = {adjust::co::kLimitedCorrections, 14, 20};
inline constexpr std::array<AdjustmentSplit, 4> kSplits = {kIncreases, kDecreases, kReserveFund,
                                                            kLimitedCorrections};
// The other corrections of the tax base screen go whole to the cooperative
// results: the part is a copy of the total.
inline constexpr int kOtherCorrectionsTotal = adjust::co::kOtherCorrections;
inline constexpr int kOtherCorrectionsPart = 13;

// The two tax bases, which the liquidation taxes at their own rates
// (fields 23 and 24).
inline constexpr int kCooperativeBase = 21;
inline constexpr int kOtherBase = 22;

// A cooperative keeps in "D5" the negative tax amounts of earlier years it
// may still offset; their total (element 30, field 32) is what the gross
// tax screen offers to offset.
inline constexpr int kD5PendingNegativeTax = 30;

}  // namespace tav::coop

namespace tav::transparency {

// --- "T2" -------------------------------------------------------------------
inline constexpr int kAmounts = 25;
using TransparencyLines = OneBased<Amount, kAmounts>;

// Eight lines of an amount and the percentage of it imputed: the base,
// deductions, bonuses and withholdings imputed to the partners resident in
// Spain (lines 1 to 4), then the same for the non-residents (lines 5 to 8).
inline constexpr int kLines = 8;
constexpr int percentageOf(int line) { return line; }  // elements 1 to 8
constexpr int amountOf(int line) { return line + kLines; }  // elements 9 to 16
// Two amounts of the entity as a whole.
inline constexpr int kAccountingResult = 17;
inline constexpr int kDistributedProfits = 18;

}  // namespace tav::transparency
