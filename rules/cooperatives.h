#pragma once
// A cooperative's two tax bases (Ley 20/1990, art. 16): the results of the
// year and the adjustments of the tax base are split between cooperative
// results and other results, which the liquidation taxes at different
// rates. Every figure of the "CO" screen is a function here over values
// only, so that the screen, the liquidation and the return page share it.
#include <string_view>

#include "runtime/number.h"
#include "store/cooperative_sections.h"

namespace tav::rules {

using coop::CooperativeLines;
using xb::Amount;

// A column of results: its income less its three deductions.
Amount columnResult(const CooperativeLines& a, const coop::ResultColumn& column);

// What the accounting result of the year differs from the two results
// before it.
Amount resultDifference(Amount accountingResult, Amount cooperativeResult, Amount otherResultBeforeDifference);

// The two bases: each result with its part of the adjustments.
//   [21] = [9] + [10] - [11] - [12] + [13] + [14]
//   [22] = [15] + [16] - [17] - [18] + [20]
Amount cooperativeBase(const CooperativeLines& a);
Amount otherBase(const CooperativeLines& a);

// Which fields' check asks for the recomputation.
enum class CooperativeStep : char {
    Everything = '0',  // when the screen opens
    Results = '1',     // an income or a deduction of either column
    OtherPart = '2',   // the cooperative part of an adjustment
};

// Recomputes the screen after the check of `step`:
//   Everything and Results: the results [9] and [15], the difference [8]
//     from the accounting result, which the other result [15] takes;
//   Everything: the other part of every adjustment, its total less the
//     cooperative part;
//   OtherPart: the other part of the adjustment whose cooperative part is
//     `validated` (10, 11, 12 or 14) only;
//   always: the bases [21] and [22].
void recomputeCooperative(CooperativeLines& a, Amount accountingResult, CooperativeStep step, int validated = 0);

// Opens the screen over the stored figures: the other corrections go whole
// to the cooperative results, then everything is recomputed.
void openCooperative(CooperativeLines& a, Amount accountingResult);

// Whether the screen must be written when it is accepted without edits:
// the results stored no longer add up to the accounting result of the year,
// or the declaration is pending (its state "  "), so that the stored bases
// follow the adjustments written since.
bool cooperativeWriteDue(const CooperativeLines& stored, Amount accountingResult, std::string_view estado);

// --- The cooperative's gross tax ------------------------------------------

// The gross tax of the two bases: the cooperative base at the cooperative
// results rate (M_TIPOCOOP: 20, 25, 30 or 35) and the other base at the
// general rate, rounded once. It may be negative: a cooperative carries
// negative tax amounts forward and offsets them later.
Amount cooperativeGrossTax(Amount cooperativeBase, xb::Decimal cooperativeRate, Amount otherBase);

// What the gross tax screen of a cooperative adjusts its gross tax with
// (elements 9, 11 and 14 to 19).
struct CooperativeTaxAdjustments {
    Amount offsetRequested;  // [9] negative tax amounts of earlier years to offset
    Amount offsetPending;    // [11] what is pending of them ("D5")
    Amount increase1, decrease1;  // [14], [15]
    Amount increase2, decrease2;  // [16], [17]
    Amount increase3, decrease3;  // [18], [19]: applied even to a tax of 0 or less
};

struct CooperativeTax {
    Amount offsetRequested;  // [9], cut to what is pending
    bool requestCut = false; // the request was above what is pending (refused)
    Amount offsetApplied;    // [12]
    Amount adjusted;         // [20]
};

// The adjusted gross tax of a cooperative: a positive gross tax takes the
// first two pairs of increase and decrease (not below 0), then the offset
// of negative tax amounts, as much as requested and as it leaves (not
// below 0); the third pair always applies. No offset is applied to a gross
// tax of 0 or less.
CooperativeTax adjustCooperativeTax(Amount grossTax, const CooperativeTaxAdjustments& in);

}  // namespace tav::rules
