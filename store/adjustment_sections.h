#pragma once
// Where the adjustments to the accounting result keep their figures, for
// the screens that enter them and for everything that reads them after
// (the liquidation, the return pages, the workspace load):
//
//   "A1" to "A4"  the four correction screens, 40 amounts each;
//   "A6"          the tax base screen, 46 amounts;
//   "D5"          (owned by the deductions) the negative tax bases pending;
//   "CO"          (owned by the cooperative screens) what the tax base
//                 screen hands over for a cooperative.
//
// Amount k of a section is field k + 2 of its SOCDATOS record (amountField).
#include <array>

#include "store/one_based.h"
#include "store/workspace.h"

namespace tav::adjust {

// --- "A1" to "A4" ---------------------------------------------------------
inline constexpr int kCorrectionAmounts = 40;
using CorrectionLines = OneBased<Amount, kCorrectionAmounts>;

inline constexpr int kOpeningResult = 1;  // "A1": the accounting result; then the result of the screen before
inline constexpr int kFirstLine = 2;      // line k: increase at element k,
inline constexpr int kLastLine = 16;
inline constexpr int kDecreaseOffset = 20;  // decrease at element k + 20
constexpr int decreaseOf(int line) { return line + kDecreaseOffset; }
// "A1" only: line 2 is the income tax on profits, outside the totals.
inline constexpr int kIncomeTaxLine = 2;
inline constexpr int kIncreasesTotal = 38;
inline constexpr int kDecreasesTotal = 39;
inline constexpr int kClosingResult = 40;

// --- "A6" -------------------------------------------------------------------
inline constexpr int kBaseAmounts = 46;
using BaseLines = OneBased<Amount, kBaseAmounts>;
using Three = std::array<int, 3>;

namespace a6 {
inline constexpr int kOpeningResult = 1;       // closing result of "A4"
inline constexpr int kOtherIncrease = 15;
inline constexpr int kOtherDecrease = 16;
inline constexpr int kLimitedIncrease = 18;
inline constexpr int kLimitedClaimed = 20;     // a decrease the base limits
inline constexpr int kLimitedApplied = 28;
inline constexpr int kLimitedAppliedCopy = 24;
inline constexpr int kCooperativeClaimed = 19;  // allocation to the mandatory reserve fund
inline constexpr int kCooperativeBeforeCap = 23;
inline constexpr int kCooperativeApplied = 27;
inline constexpr Three kCapitalisationClaimed = {3, 29, 41};
inline constexpr Three kCapitalisationApplied = {4, 30, 42};
inline constexpr int kOffsetFixedPart = 5;
inline constexpr int kOffsetPercentage = 6;
inline constexpr int kPendingNegativeBases = 21;  // copied from "D5"
inline constexpr int kOffsetRequested = 17;
inline constexpr int kOffsetApplied = 25;
inline constexpr Three kLevellingAddBacks = {7, 31, 43};       // earlier reductions to add back
inline constexpr Three kLevellingReductions = {8, 32, 44};     // reductions claimed
inline constexpr Three kLevellingAddBacksApplied = {9, 33, 45};
inline constexpr Three kLevellingReductionsApplied = {10, 34, 46};
inline constexpr int kIncreases = 38;
inline constexpr int kDecreases = 39;
inline constexpr int kTaxBase = 40;  // field 42: what the liquidation starts from
}  // namespace a6

// --- "D5" -------------------------------------------------------------------
// The total of the negative tax bases of earlier years pending offset.
inline constexpr int kD5PendingNegativeBases = 29;

// --- "CO" -------------------------------------------------------------------
// What the tax base screen writes for a cooperative (elements; fields 25-29).
namespace co {
inline constexpr int kIncreases = 23;            // increases of the corrections, income tax included
inline constexpr int kDecreases = 24;            // decreases, income tax and capitalisation reserve included
inline constexpr int kReserveFundAllocation = 25;  // allocation applied
inline constexpr int kOtherCorrections = 26;     // increase less decrease of the base screen's first line
inline constexpr int kLimitedCorrections = 27;   // increase less the limited decrease applied
}  // namespace co

// The return pages that a stored "A6" selects (flags only ever set here):
// M_REGDEDU6 when levelling add-backs are claimed, M_REGDEDU7 when a
// capitalisation reserve is claimed.
template <int N>
void flagAdjustmentPages(Workspace& ws, const OneBased<Amount, N>& base) {
    auto claimed = [&](const Three& elements) {
        Amount total;
        for (int k : elements) total += base[k];
        return !total.isZero();
    };
    if (claimed(a6::kLevellingAddBacks)) ws.M_REGDEDU[6] = "+";
    if (claimed(a6::kCapitalisationClaimed)) ws.M_REGDEDU[7] = "+";
}

}  // namespace tav::adjust
