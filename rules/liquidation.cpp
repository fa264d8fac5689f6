#include "rules/liquidation.h"

#include <algorithm>

#include "rules/adjustments.h"

namespace tav::rules {

namespace l1 = liq::l1;
namespace l2 = liq::l2;
namespace l4 = liq::l4;
namespace l5 = liq::l5;
namespace l7 = liq::l7;

namespace {

const Amount kZero;

Decimal rate(int whole) { return Decimal(whole, 0); }
Amount rateAmount(Decimal r) { return Amount::fromDecimal(r); }

bool isNewEntity(std::string_view cls) { return cls == "4" || cls == "5"; }

// a × b / c to cents, rounded half away from zero, without rounding a × b
// first.
Amount mulDiv(Amount a, Amount b, Amount c) {
    if (c.isZero()) return kZero;
    const __int128 n = static_cast<__int128>(a.cents()) * b.cents();
    const __int128 d = c.cents();
    __int128 q = n / d;
    const __int128 r = n % d;
    const bool negative = (n < 0) != (d < 0);
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= (d < 0 ? -d : d)) q += negative ? -1 : 1;
    return Amount::fromCents(static_cast<int64_t>(q));
}

// The D.T. 22ª scale on the part `share` of a base: the share of the
// bracket that falls to it at the lower rate, the rest at the upper one.
Amount newEntityScale(Amount share, Amount base, Amount bracket, const LiquidationParameters& p) {
    if (base > bracket) {
        const Amount lower = mulDiv(share, bracket, base);
        return lower.percent(p.newEntityRate) + (share - lower).percent(p.newEntityUpperRate);
    }
    return share.percent(p.newEntityRate);
}

// Whether the D.T. 22ª scale applies: class "5" with the general or the
// reduced rate typed.
bool scaleApplies(const L1Lines& a, const TaxRegime& r, const LiquidationParameters& p) {
    const Amount typed = a[l1::kTaxRate];
    return r.reducedClass == "5" && (typed == rateAmount(p.generalRate) || typed == rateAmount(p.newEntityRate));
}

Amount transparencyGrossTax(const L1Lines& a, const TaxRegime& r, const LiquidationParameters& p) {
    const Amount base = a[l1::kTaxBase];
    const Amount shares = a[l1::kResidentShare] + a[l1::kNonResidentShare];
    const Amount unidentified = a[l1::kUnidentifiedShare].percent(p.unidentifiedPartnersRate);
    const Decimal typed = a[l1::kTaxRate].toDecimal();
    const std::string_view type = r.transparencyType;
    if (type == "1") {
        if (scaleApplies(a, r, p)) return newEntityScale(shares, base, r.bracket, p) + unidentified;
        return shares.percent(typed) + unidentified;
    }
    if (type == "3") return a[l1::kNonResidentShare].percent(typed);
    if (type == "5") {
        const Amount atOnePercent = a[l1::kTaxedAtOnePercent];
        const Amount special = atOnePercent.percent(p.zecReducedRate) + unidentified;
        if (shares <= atOnePercent) return special;
        const Amount rest = shares - atOnePercent;
        if (scaleApplies(a, r, p)) return newEntityScale(rest, base, r.bracket, p) + special;
        return rest.percent(typed) + special;
    }
    // Type "4" (European groupings) pays nothing here; so does a type the
    // characteristics never store.
    return kZero;
}

// Both bases at their rates, rounded once.
Amount cooperativeGrossTax(const L1Lines& a, const LiquidationParameters& p) {
    const Decimal sum = a[l1::kCooperativeBase].toDecimal() * a[l1::kTaxRate].toDecimal() +
                        a[l1::kOtherBase].toDecimal() * p.cooperativeOtherRate;
    return Amount::fromDecimal(sum.dividedBy(Decimal(100, 0), 6));
}

Amount sumOf(const OneBased<Amount, l7::kAmounts>& a, int first, int last) {
    Amount s;
    for (int k = first; k <= last; ++k) s += a[k];
    return s;
}

}  // namespace

const LiquidationParameters& liquidation2017() {
    static const LiquidationParameters p{
        rate(25),  rate(15), rate(20), Amount::fromWhole(300000), rate(10), rate(25), rate(1), rate(25),
        rate(1),   rate(25), 365,      366,
    };
    return p;
}

bool balanced(const OneBased<Amount, 21>& assets, const OneBased<Amount, 32>& liabilities) {
    Amount difference;
    for (Amount x : assets) difference += x;
    for (Amount x : liabilities) difference -= x;
    return difference.isZero();
}

Amount reducedRateBracket(xb::Date first, xb::Date last, const LiquidationParameters& p) {
    const bool reachesLeapDay = last <= xb::Date::fromYmd(2017, 2, 28) && first <= xb::Date::fromYmd(2016, 2, 28);
    const int divisor = reachesLeapDay ? p.daysInLeapYear : p.daysInYear;
    return (p.newEntityBracket * periodDays(first, last)).dividedBy(divisor);
}

Decimal stateProportion(bool jointTaxation, const Amount* storedStatePercentage) {
    if (!jointTaxation || !storedStatePercentage) return Decimal(1, 0);
    return storedStatePercentage->toDecimal().dividedBy(Decimal(10000, 0), 4);
}

// --- "L1" -----------------------------------------------------------------------

void prepareGrossTax(L1Lines& a, const TaxRegime& r, const GrossTaxInputs& in, const LiquidationParameters& p) {
    const Amount base = a[l1::kTaxBase];
    const std::string_view regime = r.regime;
    const bool special = regime == "3" || regime == "4";
    if (!special && base <= kZero) {
        for (int k = l1::kCooperativeBase; k <= l1::kResult; ++k) a[k] = kZero;
        return;
    }
    Amount& taxRate = a[l1::kTaxRate];
    if (regime == "1") {
        taxRate = rateAmount(p.nonProfitRate);
    } else if (regime == "2") {
        taxRate = rateAmount(p.partiallyExemptRate);
    } else if (regime == "5" || regime == "6") {
        taxRate = rateAmount(p.investmentRate);
    } else if (regime == "3") {
        const std::string_view type = r.transparencyType;
        if (type == "4") {
            for (int k = l1::kResidentShare; k <= l1::kGrossTax; ++k) a[k] = kZero;
            return;
        }
        a[l1::kResidentShare] = base.percent(in.residentPercent);
        a[l1::kNonResidentShare] = base.percent(in.nonResidentPercent);
        a[l1::kUnidentifiedShare] = base.percent(in.unidentifiedPercent);
        if (base <= kZero) {
            taxRate = kZero;
            a[l1::kGrossTax] = kZero;
        } else if (type == "1") {
            taxRate = kZero;
        } else if (type == "3") {
            taxRate = rateAmount(p.generalRate);
        } else if (type == "5") {
            taxRate = rateAmount(isNewEntity(r.reducedClass) ? p.newEntityRate : p.generalRate);
        }
    } else if (regime == "4") {
        a[l1::kCooperativeBase] = in.cooperativeBase;
        a[l1::kOtherBase] = in.otherBase;
        for (int k = l1::kResidentShare; k <= l1::kUnidentifiedShare; ++k) a[k] = kZero;
        taxRate = Amount::fromWhole(in.cooperativeRate);
        a[l1::kOffsetRequested] = in.pendingNegativeTax;
        a[l1::kOffsetPending] = in.pendingNegativeTax;
    } else {
        // The general regime never taxes at 0 %: a 0 stored while the base
        // was not positive takes the rate of the year again.
        const bool noRate = !in.stored || (regime == "0" && taxRate.isZero());
        if (noRate) taxRate = rateAmount(isNewEntity(r.reducedClass) ? p.newEntityRate : p.generalRate);
        if (isNewEntity(r.reducedClass) &&
            (taxRate == rateAmount(p.generalRate) || taxRate == rateAmount(p.newEntityUpperRate)))
            taxRate = rateAmount(p.newEntityRate);
    }
}

Amount grossTax(const L1Lines& a, const TaxRegime& r, const LiquidationParameters& p) {
    if (r.regime == "3") return transparencyGrossTax(a, r, p);
    if (r.regime == "4") return cooperativeGrossTax(a, p);
    const Amount base = a[l1::kTaxBase];
    if (scaleApplies(a, r, p)) return newEntityScale(base, base, r.bracket, p);
    return base.percent(a[l1::kTaxRate].toDecimal());
}

bool recomputeGrossTax(L1Lines& a, const TaxRegime& r, const LiquidationParameters& p) {
    const bool cooperative = r.regime == "4";
    Amount gross = grossTax(a, r, p);
    if (gross < kZero && !cooperative) gross = kZero;
    a[l1::kGrossTax] = gross;
    Amount& adjusted = a[l1::kAdjustedGrossTax];
    adjusted = gross;

    bool refused = false;
    if (!cooperative) {
        a[l1::kOffsetRequested] = kZero;
        for (int k = l1::kAdjustmentIncrease[0]; k <= l1::kAdjustmentDecrease[2]; ++k) a[k] = kZero;
    } else {
        Amount& requested = a[l1::kOffsetRequested];
        if (requested > a[l1::kOffsetPending]) {
            requested = a[l1::kOffsetPending];
            refused = true;
        }
        // Negative tax amounts of earlier years are offset only against a
        // positive tax; nothing is offset otherwise.
        Amount offset;
        if (adjusted > kZero) {
            for (int pair : {0, 1}) adjusted += a[l1::kAdjustmentIncrease[pair]] - a[l1::kAdjustmentDecrease[pair]];
            adjusted = std::max(adjusted, kZero);
            if (requested > kZero) offset = std::min(requested, adjusted);
            adjusted = std::max(adjusted - offset, kZero);
        }
        a[l1::kOffsetApplied] = offset;
        adjusted += a[l1::kAdjustmentIncrease[2]] - a[l1::kAdjustmentDecrease[2]];
    }
    a[l1::kResult] = adjusted + a[l1::kAddedToGrossTax];
    return refused;
}

// --- "L2" -----------------------------------------------------------------------

L2Ceilings appliedInFullCeilings(const DeductionDigest& A_DEDUC) {
    L2Ceilings c;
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
        if (left > kZero && a[k] > kZero) applied = std::min(a[k].times(f), left);
        a[l2::appliedOf(k)] = applied;
        left -= applied;
    }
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
    netTax(a, F_APLIDEDU(a, limits));
    return refused;
}

// --- "L7" and "L5" -----------------------------------------------------------------

void recomputeTaxOfTheYear(L7Lines& a, Decimal stateProportion, bool jointTaxation) {
    a[l7::kSubtracted] = sumOf(a, l7::kFirstColumn[0], l7::kFirstColumn[1]) +
                         sumOf(a, l7::kSecondColumn[0], l7::kSecondColumn[1]);
    a[l7::kResult] = a[l7::kOpening] - a[l7::kSubtracted];
    a[l7::kStateShare] = a[l7::kResult].times(stateProportion);
    a[l7::kTerritoriesShare] = jointTaxation ? a[l7::kResult] - a[l7::kStateShare] : kZero;
}

void recomputeAmountsDue(L5Lines& a, Decimal stateProportion, bool jointTaxation) {
    auto total = [&a](const int(&elements)[3]) {
        Amount s;
        for (int k : elements) s += a[k];
        return s;
    };
    a[l5::kStateShare] = a[l5::kOpening].times(stateProportion);
    a[l5::kTerritoriesShare] = jointTaxation ? a[l5::kOpening] - a[l5::kStateShare] : kZero;
    a[l5::kStateDifference] = a[l5::kStateShare] - total(l5::kStateSubtractions);
    a[l5::kTerritoriesDifference] =
        jointTaxation ? a[l5::kTerritoriesShare] - total(l5::kTerritoriesSubtractions) : kZero;
    a[l5::kStateResult] = a[l5::kStateDifference] + total(l5::kStateAdditions);
    a[l5::kTerritoriesResult] = jointTaxation ? a[l5::kTerritoriesDifference] + total(l5::kTerritoriesAdditions) : kZero;
}

}  // namespace tav::rules
