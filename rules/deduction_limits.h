#pragma once
// The deductions limited by the tax, as the limited-deductions screen of the
// liquidation ("L4") takes them: how much of each group may be applied
// (F_LIMILIQU), how much is applied against the tax in the fixed order of
// the groups (F_APLIDEDU), and how the amount applied to a group spreads
// over its lines, oldest first (F_CALCUDED).
//
// T is the opening amount of "L4": the tax left after the deductions applied
// in full. The lines of "L4" and the digest elements each group reads:
//   line 3  own-limit group (D1 1-8)         digest 1, 2      applied in 13
//   line 4  D3 1-12, no limit                digest 8         applied in 14
//   line 5  D3 14-27, no limit               (the request)    applied in 15
//   line 6  research at 80 % (D2 63-70)      digest 5         applied in 16
//   line 7  general group (D1 9-34, D2 1-51) digest 3, 6, 7   applied in 17
//   line 8  Canary Islands (D4)              digest 10-18     applied in 18
// Lines 2 and 9 are taken before and after the limited groups.
//
// Under fiscal transparency of a grouping or joint venture (regime "3",
// type "3") only the non-resident partners' share of the general group, of
// the research amounts at 80 % and of the Canary Islands groups counts: the
// amounts are scaled by f before they are limited, and so are the amounts
// compared with 10 % of T.
//
// Every percentage of T and every product by f is rounded to cents.
#include <string_view>

#include "runtime/number.h"
#include "store/deductions.h"
#include "store/one_based.h"

namespace tav::rules {

using xb::Amount;
using xb::Decimal;

using LiquidationLines = OneBased<Amount, 25>;  // the "L4" array
using LimitArray = OneBased<Amount, 8>;         // ALIQU2: element k limits line k + 1

// The order in which the applicable amounts are taken against the tax.
inline constexpr int kApplicationOrder[] = {13, 18, 17, 15, 14, 16};

// --- the named figures -----------------------------------------------------

// The share of the deductions that counts under transparency: the
// non-resident percentage / 100 rounded to 2 decimals for regime "3" of
// type "3", 1 for every other entity.
Decimal transparencyFactor(std::string_view regime, std::string_view type, Decimal nonResidentPercent);

// `rate` percent of T, rounded to cents.
Amount shareOfTax(Amount tax, Decimal rate);

// The amount of a research deduction that is applied without limit: the
// amount less 20 % of it (the 20 % rounded to cents).
Amount deductibleWithoutLimit(Amount amount);

// Line 3: the first line up to 15 % of T, then the rest of the group added,
// the whole not above 25 % of T.
Amount ownGroupLimit(Amount tax, Amount firstLine, Amount otherLines);

// The rate of the general group: 50 % when the raising amount is above 10 %
// of T, 25 % otherwise.
Decimal generalGroupRate(Amount tax, Amount raisingAmount);

// Line 7: the D1 part up to r T, then the D2 part added, the whole not
// above r T (each part and the raising amount scaled by f).
Amount generalGroupLimit(Amount tax, Amount d1Part, Amount d2Part, Amount raisingAmount, Decimal f);

// Line 8: each investment line up to 50 % of T (their sum capped at 50 % of
// T when the cumulative caps apply); plus the group scaled by f up to 60 %
// of T, or 90 % when the raising amount scaled by f is above 10 % of T;
// plus what is held apart, scaled by f, up to a separate 50 % of T.
Amount canaryIslandsLimit(Amount tax, const OneBased<Amount, 6>& lines, Amount group, Amount apart,
                          Amount raisingAmount, Decimal f, bool cumulativeCaps);

// --- the three routines ----------------------------------------------------

// The limit array: a copy of L4 elements 2-9 (the requests as prepared),
// with the limits of lines 3, 4, 6, 7 and 8 put in; lines 2, 5 and 9 keep
// their request.
LimitArray F_LIMILIQU(const LiquidationLines& L4, const DeductionDigest& A_DEDUC, Decimal f, bool cumulativeCaps);

// Fills L4 elements 13-18 and returns their sum. Each line's applicable
// amount is its request up to its limit (never below 0: a deduction never
// raises the tax); they are taken in the order 13, 18, 17, 15, 14, 16
// against line 1 less lines 2 and 9 (0 when negative), each cut to what is
// left and the later ones to 0 once it is exhausted.
Amount F_APLIDEDU(LiquidationLines& L4, const LimitArray& limits);

// The amount applied per line, as the detail pages show it.
struct AppliedPerLine {
    Amount d1FirstLine;        // D1 field 37
    Amount d1OwnGroup;         // D1 field 38: lines 1-8, cumulative
    Amount d1General;          // D1 field 39: lines 9-34, cumulative
    Amount d2General;          // D2 field 64: D1 9-34 and D2 1-51, cumulative
    OneBased<Amount, 12> d3First;   // D3 fields 33-44
    OneBased<Amount, 14> d3Second;  // D3 fields 46-59
    OneBased<Amount, 7> d4Lines;    // D4 fields 27-33
    Amount d4Group;            // D4 field 34: lines 7-22, cumulative
};

// Spreads the amounts applied on L4 (elements 13, 14, 15, 17, 18) over the
// lines of D1 to D4, in their order. A line counts as 0 when not positive,
// takes at most its own cap and its group's cumulative cap, and is always
// cut to what is left of its group's applied amount, so the lines of a
// group never add up to more than L4 applied to it:
//   D1 1     up to 15 % of T; D1 2-8 on, the group up to 35 % of T (L4 13)
//   general  D1 9-34 then D2 1-51, up to 50 % of T when the raising amount
//            (digest 7) is above 10 % of T, else 25 % (L4 17)
//   D3       1-12 against L4 14, 14-27 against L4 15, no cap
//   D4       1-7 each up to 50 % of T (and together up to 60 % when the
//            cumulative caps apply), then 7-22 up to 90 % of T when digest
//            10 is above 10 % of T, else 60 %, against what is left (L4 18)
AppliedPerLine F_CALCUDED(const LiquidationLines& L4, const DeductionDigest& A_DEDUC, bool cumulativeCaps,
                          const DeductionRecord& D1, const DeductionRecord& D2, const DeductionRecord& D3,
                          const DeductionRecord& D4);

}  // namespace tav::rules
