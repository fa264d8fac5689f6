#pragma once
// The liquidation of the corporate income tax, from the tax base to the
// amount to pay or refund, over the five sections "L1", "L2", "L4", "L7"
// and "L5" (store/liquidation_sections.h). Each screen's preparation and
// recomputation is a function here over values only: the screens gather
// the figures and show what these make of them, and the return pages read
// the same stored results. All amounts are cents, every rounding half away
// from zero to cents.
#include <string_view>

#include "rules/deduction_limits.h"
#include "runtime/number.h"
#include "store/deductions.h"
#include "store/liquidation_sections.h"
#include "store/one_based.h"

namespace tav::rules {

using liq::L1Lines;
using liq::L2Lines;
using xb::Amount;
using xb::Decimal;

// --- Before the liquidation -------------------------------------------------------
// Whether the assets and the equity and liabilities of one year agree.
bool balanced(const OneBased<Amount, 21>& assets, const OneBased<Amount, 32>& liabilities);

// M_ESTAD: the State's proportion under joint taxation, the stored State
// percentage (× 100) / 10000 to 4 decimals; 1 without joint taxation or
// without its "TR" record.
Decimal stateProportion(bool jointTaxation, const Amount* storedStatePercentage);

// --- "L1": gross tax ----------------------------------------------------------
// The regime of the company as the gross tax reads it.
struct TaxRegime {
    std::string_view regime = "0";            // M_REGTRIBU
    std::string_view transparencyType = "1";  // M_TIPOTRAN
    std::string_view reducedClass = "0";      // M_REDUDIME: "4", "5" new entities
    Amount bracket;                           // M_REDUDIAS (class "5" only, rules/tax_rates.h)
};

// What the screen takes from elsewhere when it opens.
struct GrossTaxInputs {
    bool stored = false;  // whether an "L1" record existed
    Decimal residentPercent{0, 4}, nonResidentPercent{0, 4}, unidentifiedPercent{0, 4};
    Amount cooperativeBase, otherBase;  // "CO" elements 21 and 22
    int cooperativeRate = 0;            // M_TIPOCOOP
    Amount pendingNegativeTax;          // "D5": a cooperative's negative tax amounts
};

// Prepares "L1" over its stored elements and element 1 (the base): the
// rate and the parts of the base that the regime taxes.
void prepareGrossTax(L1Lines& a, const TaxRegime& r, const GrossTaxInputs& in);

// The gross tax of element 8 before a negative one is taken as 0.
// Transparency and cooperatives as rules/transparency.h and
// rules/cooperatives.h compute it.
Amount grossTax(const L1Lines& a, const TaxRegime& r);

// F_LIQUI_1: the gross tax (8), the adjusted gross tax (20) and the result
// (10). A negative gross tax is 0 except for a cooperative, which also
// offsets its negative tax amounts of earlier years on a positive tax and
// adds its three pairs of increase and decrease; the other regimes clear
// those fields. Returns true when the request to offset was above what is
// pending and has been cut to it.
bool recomputeGrossTax(L1Lines& a, const TaxRegime& r);

// --- "L2": deductions applied in full ---------------------------------------------
// The ceilings of lines 9 to 14 from the deduction digest, in line order.
using L2Ceilings = OneBased<Amount, 6>;
L2Ceilings appliedInFullCeilings(const DeductionDigest& A_DEDUC);

// Lines 9 to 14 start as their ceilings.
void prepareAppliedInFull(L2Lines& a, const L2Ceilings& ceilings);

// F_LIQUI_2: a request of lines 9 to 14 above its ceiling is cut to it
// (returns true then); each line applies its request × f up to what the
// lines before it left of the opening amount; the result is what is left,
// not below 0.
bool recomputeAppliedInFull(L2Lines& a, const L2Ceilings& ceilings, Decimal f);

// --- "L4": limited deductions --------------------------------------------------
// Lines 3 to 8 from the digest: the own-limit group, D3 1-12, D3 14-27,
// research at 80 %, the general group and the Canary Islands.
void prepareLimitedDeductions(LiquidationLines& a, const DeductionDigest& A_DEDUC);

// The requests of lines 2 to 9 as prepared: lines 3 to 8 may not go above.
using L4Ceilings = OneBased<Amount, 8>;  // element k: line k + 1
L4Ceilings limitedCeilings(const LiquidationLines& a);

// Cuts the requests of lines 3 to 8 to their ceilings; true when one was.
bool cutLimitedRequests(LiquidationLines& a, const L4Ceilings& ceilings);

// The net tax (25): the opening amount less line 2, the deductions applied
// (F_APLIDEDU) and line 9, not below 0.
Amount netTax(LiquidationLines& a, Amount applied);

// F_LIQUI_4 as a whole: cut, apply against the limits, net tax. Returns
// true when a request was cut.
bool recomputeLimitedDeductions(LiquidationLines& a, const L4Ceilings& ceilings, const LimitArray& limits);

// --- "L7" and "L5": the tax of the year and the amounts to pay -------------
using L7Lines = OneBased<Amount, liq::l7::kAmounts>;
using L5Lines = OneBased<Amount, liq::l5::kAmounts>;

// F_LIQUI_7: the sixteen amounts subtracted, the result and its shares.
void recomputeTaxOfTheYear(L7Lines& a, Decimal stateProportion, bool jointTaxation);

// F_LIQUI_5: the State's and the territories' shares, their results after
// the instalment payments and the amounts to pay or refund.
void recomputeAmountsDue(L5Lines& a, Decimal stateProportion, bool jointTaxation);

}  // namespace tav::rules
