/*
 * Applies the liquidation rules in section order. "L1" fixes the rate by regime and turns the base
 * into the gross tax. "L2" and "L4" cut each deduction request to its ceiling before applying it.
 * "L7" and "L5" split a result between the State and the territories by the State's proportion.
 * Each prepare function fills lines from the digest or the inputs. The ceilings have to be
 * captured from the prepared lines before any entry changes them, and then each recompute function
 * works from those lines. The recompute functions change the lines passed in and return whether a
 * request was cut.
 */
#include "rules/liquidation.h"


#include <algorithm>

#include "rules/cooperatives.h"
#include "rules/joint_taxation.h"
#include "rules/tax_rates.h"
#include "rules/transparency.h"
#include "store/tax_regimes.h"

namespace tav::rules {

namespace l1 = liq::l1;
namespace l2 = liq::l2;
namespace l4 = liq::l4;
namespace l5 = liq::l5;
namespace l7 = liq::l7;

namespace {

const Amount kZero;

// Turns a rate into an Amount so that it can be stored in the rate element and compared with the
// rate already there.
Amount rateAmount(Decimal r) { return Amount::fromDecimal(r); }

Amount sumOf(const OneBased<Amount, l7::kAmounts>& a, int first, int last) {
    Amount s;
    for (int k = first; k <= last; ++k) s += a[k];
    return s;
}

bool isTransparency(const TaxRegime& r) { return r.regime == regime::kTransparency; }
bool isCooperative(const TaxRegime& r) { return r.regime == regime::kCooperative; }

}  // namespace

// A zero difference means both sides have equal totals, whatever the single items are.
bool balanced(const OneBased<Amount, 21>& assets, const OneBased<Amount, 32>& liabilities) {
    Amount difference;
    for (Amount x : assets) difference += x;
    for (Amount x : liabilities) difference -= x;
    return difference.isZero();
}

Decimal stateProportion(bool jointTaxation, const Amount* storedStatePercentage) {
    // A null pointer stands for a missing "TR" record, and the State then takes the whole.
    if (!jointTaxation || !storedStatePercentage) return Decimal(1, 0);
    return stateProportion(*storedStatePercentage);
}

// --- "L1" -----------------------------------------------------------------------

void prepareGrossTax(L1Lines& a, const TaxRegime& r, const GrossTaxInputs& in) {
    const Amount base = a[l1::kTaxBase];
    const std::string_view code = r.regime;
    // Here every element from kCooperativeBase to kResult is zeroed, and the rate is left as
    // stored.
    if (!isTransparency(r) && !isCooperative(r) && base <= kZero) {
        for (int k = l1::kCooperativeBase; k <= l1::kResult; ++k) a[k] = kZero;
        return;
    }
    Amount& taxRate = a[l1::kTaxRate];
    if (code == regime::kNonProfit) {
        taxRate = rateAmount(kNonProfitRate);
    } else if (code == regime::kPartiallyExempt) {
        taxRate = rateAmount(kPartiallyExemptRate);
    } else if (code == regime::kInvestmentCompany || code == regime::kInvestmentFund) {
        taxRate = rateAmount(kInvestmentRate);
    } else if (isTransparency(r)) {
        // These transparency types tax no share, so their shares and gross tax are zeroed before
        // any rate is set.
        if (!sharesTaxed(r.transparencyType)) {
            for (int k = l1::kResidentShare; k <= l1::kGrossTax; ++k) a[k] = kZero;
            return;
        }
        const PartnerShares shares =
            partnerShares(base, in.residentPercent, in.nonResidentPercent, in.unidentifiedPercent);
        a[l1::kResidentShare] = shares.resident;
        a[l1::kNonResidentShare] = shares.nonResident;
        a[l1::kUnidentifiedShare] = shares.unidentified;
        if (base <= kZero) a[l1::kGrossTax] = kZero;
        // A type without a rate of its own keeps the rate typed.
        const Decimal typeRate = transparencyRate(r.transparencyType, base, r.reducedClass);
        // With a base that is not positive, the type's rate is taken even when it is 0.
        if (base <= kZero || r.transparencyType == regime::transparency::kSecuritiesCompany || !typeRate.isZero())
            taxRate = rateAmount(typeRate);
    } else if (isCooperative(r)) {
        a[l1::kCooperativeBase] = in.cooperativeBase;
        a[l1::kOtherBase] = in.otherBase;
        for (int k = l1::kResidentShare; k <= l1::kUnidentifiedShare; ++k) a[k] = kZero;
        // M_TIPOCOOP is a whole percentage, so it becomes an amount with no decimals.
        taxRate = Amount::fromWhole(in.cooperativeRate);
        // By default the request is the whole pending amount; recomputeGrossTax may cut the
        // request later.
        a[l1::kOffsetRequested] = in.pendingNegativeTax;
        a[l1::kOffsetPending] = in.pendingNegativeTax;
    } else {
        // The general regime never taxes at 0 %: a 0 stored while the base
        // was not positive takes the rate of the year again.
        const bool noRate = !in.stored || (code == regime::kGeneral && taxRate.isZero());
        // A rate is chosen only when none was stored, or when the general regime has 0.
        if (noRate) taxRate = rateAmount(hasReducedRateClass(r.reducedClass) ? kNewEntityRate : kGeneralRate);
        // A stored general or upper rate is moved to the new-entity rate for a reduced class. Any
        // other typed rate stays.
        if (hasReducedRateClass(r.reducedClass) &&
            (taxRate == rateAmount(kGeneralRate) || taxRate == rateAmount(kNewEntityUpperRate)))
            taxRate = rateAmount(kNewEntityRate);
    }
}

Amount grossTax(const L1Lines& a, const TaxRegime& r) {
    const Decimal typed = a[l1::kTaxRate].toDecimal();
    const Amount base = a[l1::kTaxBase];
    if (isTransparency(r)) {
        TransparencyTaxInput in;
        in.type = r.transparencyType;
        in.base = base;
        in.shares = {a[l1::kResidentShare], a[l1::kNonResidentShare], a[l1::kUnidentifiedShare]};
        in.rate = typed;
        in.zecAmount = a[l1::kTaxedAtOnePercent];
        in.reducedClass = r.reducedClass;
        in.slice = r.bracket;
        return transparencyGrossTax(in);
    }
    if (isCooperative(r)) return cooperativeGrossTax(a[l1::kCooperativeBase], typed, a[l1::kOtherBase]);
    // D.T. 22ª: the slice at 15 %, the rest at 20 %.
    if (hasSliceClass(r.reducedClass) && sliceApplies(typed)) {
        // The bracket is taxed at the lower rate, and only the part above it at the upper rate.
        // With a bracket of 300000.00 and a base of 500000.00, 200000.00 is taxed at the upper
        // rate.
        if (base <= r.bracket) return base.percent(kNewEntityRate);
        return r.bracket.percent(kNewEntityRate) + (base - r.bracket).percent(kNewEntityUpperRate);
    }
    return base.percent(typed);
}

bool recomputeGrossTax(L1Lines& a, const TaxRegime& r) {
    Amount gross = grossTax(a, r);
    // A cooperative keeps a negative gross tax so that adjustCooperativeTax sees it.
    if (gross < kZero && !isCooperative(r)) gross = kZero;
    a[l1::kGrossTax] = gross;
    a[l1::kAdjustedGrossTax] = gross;

    bool refused = false;
    if (!isCooperative(r)) {
        a[l1::kOffsetRequested] = kZero;
        // This clears every element from the first increase to the last decrease.
        for (int k = l1::kAdjustmentIncrease[0]; k <= l1::kAdjustmentDecrease[2]; ++k) a[k] = kZero;
    } else {
        CooperativeTaxAdjustments in;
        in.offsetRequested = a[l1::kOffsetRequested];
        in.offsetPending = a[l1::kOffsetPending];
        in.increase1 = a[l1::kAdjustmentIncrease[0]];
        in.decrease1 = a[l1::kAdjustmentDecrease[0]];
        in.increase2 = a[l1::kAdjustmentIncrease[1]];
        in.decrease2 = a[l1::kAdjustmentDecrease[1]];
        in.increase3 = a[l1::kAdjustmentIncrease[2]];
        in.decrease3 = a[l1::kAdjustmentDecrease[2]];
        const CooperativeTax tax = adjustCooperativeTax(gross, in);
        a[l1::kOffsetRequested] = tax.offsetRequested;
        a[l1::kOffsetApplied] = tax.offsetApplied;
        a[l1::kAdjustedGrossTax] = tax.adjusted;
        refused = tax.requestCut;
    }
    a[l1::kResult] = a[l1::kAdjustedGrossTax] + a[l1::kAddedToGrossTax];
    return refused;
}

// --- "L2" -----------------------------------------------------------------------

L2Ceilings appliedInFullCeilings(const DeductionDigest& A_DEDUC) {
    L2Ceilings c;
    // The digest positions are listed in line order: ceiling 1 comes from digest 28, and ceiling 4
    // from digest 29.
    const int digest[] = {28, 32, 33, 29, 30, 31};
    for (int i = 0; i < 6; ++i) c[i + 1] = A_DEDUC[digest[i]];
    return c;
}

void prepareAppliedInFull(L2Lines& a, const L2Ceilings& ceilings) {
    for (int k = l2::kFirstFromDeductions; k <= l2::kLastFromDeductions; ++k)
        a[k] = ceilings[k - l2::kFirstFromDeductions + 1];
}

bool recomputeAppliedInFull(L2Lines& a, const L2Ceilings& ceilings, Decimal f) {
    bool refused = false;
    for (int k = l2::kFirstFromDeductions; k <= l2::kLastFromDeductions; ++k) {
        const Amount ceiling = ceilings[k - l2::kFirstFromDeductions + 1];
        if (a[k] > ceiling) {
            a[k] = ceiling;
            refused = true;
        }
    }
    Amount left = a[l2::kOpening];
    for (int k = l2::kFirstLine; k <= l2::kLastLine; ++k) {
        Amount applied;
        // With 1000.00 left, a request of 800.00 and an f of 0.5, 400.00 is applied and 600.00 is
        // left. A next request of 2000.00 takes only the 600.00, and any lines after it get 0.
        if (left > kZero && a[k] > kZero) applied = std::min(a[k].times(f), left);
        a[l2::appliedOf(k)] = applied;
        left -= applied;
    }
    // Only a negative opening amount can leave this below zero.
    a[l2::kResult] = std::max(left, kZero);
    return refused;
}

// --- "L4" -----------------------------------------------------------------------

void prepareLimitedDeductions(LiquidationLines& a, const DeductionDigest& A_DEDUC) {
    a[3] = A_DEDUC[1] + A_DEDUC[2];
    a[4] = A_DEDUC[8];
    a[5] = A_DEDUC[24];
    a[6] = A_DEDUC[5];
    a[7] = A_DEDUC[3] + A_DEDUC[6];
    Amount canary;
    for (int k = 11; k <= 18; ++k) canary += A_DEDUC[k];
    a[8] = canary;
}

L4Ceilings limitedCeilings(const LiquidationLines& a) {
    L4Ceilings c;
    // Element k - 1 holds line k. The lines are read as prepared, so this must run before entries
    // change them.
    for (int k = l4::kTakenBefore; k <= l4::kTakenAfter; ++k) c[k - 1] = a[k];
    return c;
}

bool cutLimitedRequests(LiquidationLines& a, const L4Ceilings& ceilings) {
    bool refused = false;
    for (int k = l4::kFirstGroup; k <= l4::kLastGroup; ++k)
        if (a[k] > ceilings[k - 1]) {
            a[k] = ceilings[k - 1];
            refused = true;
        }
    return refused;
}

Amount netTax(LiquidationLines& a, Amount applied) {
    a[l4::kResult] = std::max(a[l4::kOpening] - a[l4::kTakenBefore] - applied - a[l4::kTakenAfter], kZero);
    return a[l4::kResult];
}

bool recomputeLimitedDeductions(LiquidationLines& a, const L4Ceilings& ceilings, const LimitArray& limits) {
    const bool refused = cutLimitedRequests(a, ceilings);
    // The cut comes first, so F_APLIDEDU applies the requests already cut.
    netTax(a, F_APLIDEDU(a, limits));
    return refused;
}

// --- "L7" and "L5" -----------------------------------------------------------------

void recomputeTaxOfTheYear(L7Lines& a, Decimal stateProportion, bool jointTaxation) {
    a[l7::kSubtracted] = sumOf(a, l7::kFirstColumn[0], l7::kFirstColumn[1]) +
                         sumOf(a, l7::kSecondColumn[0], l7::kSecondColumn[1]);
    a[l7::kResult] = a[l7::kOpening] - a[l7::kSubtracted];
    // The territories get the rest, so the two shares always add up to the result. A result of
    // 1000.00 at 0.6000 gives 600.00 and 400.00.
    a[l7::kStateShare] = a[l7::kResult].times(stateProportion);
    a[l7::kTerritoriesShare] = jointTaxation ? a[l7::kResult] - a[l7::kStateShare] : kZero;
}

void recomputeAmountsDue(L5Lines& a, Decimal stateProportion, bool jointTaxation) {
    auto total = [&a](const int(&elements)[3]) {
        Amount s;
        for (int k : elements) s += a[k];
        return s;
    };
    // Without joint taxation the territory fields are 0. The State share is then the opening
    // amount times the proportion passed in.
    a[l5::kStateShare] = a[l5::kOpening].times(stateProportion);
    a[l5::kTerritoriesShare] = jointTaxation ? a[l5::kOpening] - a[l5::kStateShare] : kZero;
    a[l5::kStateDifference] = a[l5::kStateShare] - total(l5::kStateSubtractions);
    a[l5::kTerritoriesDifference] =
        jointTaxation ? a[l5::kTerritoriesShare] - total(l5::kTerritoriesSubtractions) : kZero;
    a[l5::kStateResult] = a[l5::kStateDifference] + total(l5::kStateAdditions);
    a[l5::kTerritoriesResult] = jointTaxation ? a[l5::kTerritoriesDifference] + total(l5::kTerritoriesAdditions) : kZero;
}

}  // namespace tav::rules
