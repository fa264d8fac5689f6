/*
 * Turns the accounting result into the tax base through functions over values and element arrays.
 * On the correction screens, correctionTotals sums the increase and decrease lines and
 * settleCorrections writes the totals back. On the tax base screen, openBase prepares the stored
 * elements once. After that, recomputeBase runs the whole chain on every field check: limited
 * decrease, cooperative allocation, capitalisation reserve, offset of negative bases and levelling
 * reserve. Each step lowers or raises a running base that the next step reads. Rates and ceilings
 * come from an AdjustmentParameters, by default the function-local static of adjustments2017.
 */
#include "rules/adjustments.h"

#include <algorithm>

namespace tav::rules {

namespace a6 = adjust::a6;

// A function-local static, built on the first call; every caller gets a reference to the same
// object for the rest of the program.
const AdjustmentParameters& adjustments2017() {
    static const AdjustmentParameters p{
        .capitalisationReserveRate = Decimal(10, 0),
        .offsetFreeAmount = Amount::fromWhole(1'000'000),
        .fullOffsetPercentage = Decimal(100, 0),
        .levellingReserveRate = Decimal(10, 0),
        .levellingReserveCeiling = Amount::fromWhole(1'000'000),
        .cooperativeAllocationRate = Decimal(50, 0),
        .daysInYear = 365,
    };
    return p;
}

// Both ends count, so a period that starts and ends on the same date has 1 day.
int periodDays(xb::Date first, xb::Date last) { return last - first + 1; }

// Multiplies before dividing so no cents are lost to an early division: 1,000,000.00 over 182 days
// gives 182,000,000.00 / 365 = 498,630.14.
Amount prorated(Amount yearly, int days, const AdjustmentParameters& p) {
    return (yearly * days).dividedBy(p.daysInYear);
}

// --- "A1" to "A4" ---------------------------------------------------------------

namespace {

// Inclusive at both ends; a range with first above last adds nothing and gives the default, zero,
// amount.
Amount sumOf(const CorrectionLines& a, int first, int last) {
    Amount total;
    for (int k = first; k <= last; ++k) total += a[k];
    return total;
}

// The lines screen 1 adds up: its income-tax line stands apart, and its
// lines end at 14.
constexpr int kFirstScreenLastLine = 14;

}  // namespace

Amount resultBeforeTax(const CorrectionLines& a) {
    return a[adjust::kOpeningResult] + a[adjust::kIncomeTaxLine] - a[adjust::decreaseOf(adjust::kIncomeTaxLine)];
}

// Screen 1 starts its sums after the income-tax line because that line already reaches the closing
// result through resultBeforeTax. Counting it in the increases as well would add it twice.
CorrectionTotals correctionTotals(int screen, const CorrectionLines& a) {
    CorrectionTotals t;
    if (screen == 1) {
        const int first = adjust::kIncomeTaxLine + 1;
        t.increases = sumOf(a, first, kFirstScreenLastLine);
        t.decreases = sumOf(a, adjust::decreaseOf(first), adjust::decreaseOf(kFirstScreenLastLine));
        t.closing = resultBeforeTax(a) + t.increases - t.decreases;
    } else {
        t.increases = sumOf(a, adjust::kFirstLine, adjust::kLastLine);
        t.decreases = sumOf(a, adjust::decreaseOf(adjust::kFirstLine), adjust::decreaseOf(adjust::kLastLine));
        t.closing = a[adjust::kOpeningResult] + t.increases - t.decreases;
    }
    return t;
}

// Overwrites the three total elements with freshly computed sums, so it can be called after any
// edit of the lines.
void settleCorrections(int screen, CorrectionLines& a) {
    const CorrectionTotals t = correctionTotals(screen, a);
    a[adjust::kIncreasesTotal] = t.increases;
    a[adjust::kDecreasesTotal] = t.decreases;
    a[adjust::kClosingResult] = t.closing;
}

// --- "A6", figure by figure ------------------------------------------------------------

Amount limitedDecrease(Amount claimed, Amount base) {
    // A claim of 500 on a base of 300 applies 300; a claim or a base of zero or less applies
    // nothing.
    if (claimed > Amount() && base > Amount()) return std::min(claimed, base);
    return Amount();
}

// Claims 40, -5 and 70 against a limit of 100 take 40, 0 and 60, leaving 0. A negative limit is
// read as 0, so nothing is taken.
Three takeInTurn(const Three& claims, Amount limit) {
    Three taken;
    Amount left = std::max(limit, Amount());
    for (size_t i = 0; i < claims.size(); ++i) {
        taken[i] = std::min(std::max(claims[i], Amount()), left);
        left -= taken[i];
    }
    return taken;
}

Three capitalisationReserve(const Three& claims, Amount base, const AdjustmentParameters& p) {
    if (base <= Amount()) return Three{};
    // With a rate of 10, a base of 50,000 allows at most 5,000, shared in turn by the three
    // claims.
    return takeInTurn(claims, base.percent(p.capitalisationReserveRate));
}

Decimal offsetPercentage(Decimal typed, const AdjustmentParameters& p) {
    return typed.isZero() ? p.fullOffsetPercentage : typed;
}

Offset negativeBaseOffset(const OffsetRequest& r, const AdjustmentParameters& p) {
    Offset o;
    o.requested = r.requested;
    // A request may reach what is pending, and nothing can be pending below
    // zero: a typed request of 0 always stands.
    const Amount pending = std::max(r.pending, Amount());
    // Any recomputation not triggered by the request field itself requests the whole pending
    // amount, so the stored request follows the pending figure.
    if (!r.typed) {
        o.requested = r.pending;
    } else if (o.requested > pending) {
        o.requested = pending;
        o.refused = true;
    }
    o.requested = std::max(o.requested, Amount());
    // A base of zero or less applies nothing and requests nothing, even after a typed request; the
    // refused flag set above still stands.
    if (r.base <= Amount()) {
        o.requested = o.applied = Amount();
        return o;
    }
    o.requested = std::min(o.requested, r.base);
    o.applied = o.requested;
    // The free amount is prorated by the period's days. A base of 800,000 in a 365-day year is
    // within 1,000,000, so the whole request applies whatever the percentage.
    const bool withinFreeAmount = r.base <= prorated(p.offsetFreeAmount, r.days, p);
    const Decimal percentage = offsetPercentage(r.percentage, p);
    if (!withinFreeAmount && percentage != p.fullOffsetPercentage) {
        // A base of 2,000,000 with a fixed part of 1,000,000 and a percentage of 70 gives a limit
        // of 700,000 + 1,000,000 = 1,700,000. A request of 1,900,000 is cut to that limit, both as
        // requested and as applied.
        const Amount limit = (r.base - r.fixedPart).percent(percentage) + r.fixedPart;
        if (o.requested > limit) o.requested = o.applied = std::max(limit, Amount());
    }
    // Only the applied amount shrinks by the capitalisation reserve; the request keeps its value
    // after the checks above.
    o.applied = std::min(o.applied, r.base - r.reserveApplied);
    return o;
}

Levelling levellingReserve(const Three& addBacks, const Three& reductions, Amount base, int days,
                           const AdjustmentParameters& p) {
    Levelling l;
    // A base of 20,000,000 at rate 10 gives 2,000,000, but the 365-day ceiling of 1,000,000 wins.
    // A base of -4,000 lets earlier reductions add back up to 4,000; a base of 0 adds back
    // nothing.
    if (base > Amount())
        l.reductions = takeInTurn(reductions, std::min(base.percent(p.levellingReserveRate),
                                                       prorated(p.levellingReserveCeiling, days, p)));
    else
        l.addBacks = takeInTurn(addBacks, -base);
    return l;
}

// --- "A6", as a whole -----------------------------------------------------------------

namespace {

// Element numbers and amounts keep the same position, so claim i and applied amount i line up.
Three amountsAt(const BaseLines& a, const adjust::Three& elements) {
    return {a[elements[0]], a[elements[1]], a[elements[2]]};
}

void putAt(BaseLines& a, const adjust::Three& elements, const Three& values) {
    for (size_t i = 0; i < elements.size(); ++i) a[elements[i]] = values[i];
}

Amount total(const Three& values) { return values[0] + values[1] + values[2]; }

// The steps up to the limited decrease ask for the whole allocation the base
// allows; the allocation's own check takes what was typed.
void allocateToReserveFund(BaseLines& a, BaseStep step, Amount base, const AdjustmentParameters& p) {
    const Amount allowed = base > Amount() ? base.percent(p.cooperativeAllocationRate) : Amount();
    // Every step up to the limited decrease writes the full allowed amount as both claimed and
    // before-cap. The allocation's own step takes the typed claim, with a negative claim as 0.
    // Later steps keep the stored before-cap. With a base of 10,000 at rate 50, a claim of 6,000
    // stays stored but applies 5,000.
    if (step <= BaseStep::LimitedDecrease) {
        a[a6::kCooperativeClaimed] = allowed;
        a[a6::kCooperativeBeforeCap] = allowed;
    } else if (step == BaseStep::CooperativeAllocation) {
        a[a6::kCooperativeBeforeCap] = std::max(a[a6::kCooperativeClaimed], Amount());
    }
    a[a6::kCooperativeApplied] = std::min(a[a6::kCooperativeBeforeCap], allowed);
}

void clear(BaseLines& a, std::initializer_list<int> elements) {
    for (int k : elements) a[k] = Amount();
}

}  // namespace

void openBase(BaseLines& a, Amount opening, Amount pendingNegativeBases, bool cooperative,
              const AdjustmentParameters& p) {
    a[a6::kOpeningResult] = opening;
    if (cooperative) {
        clear(a, {a6::kOffsetRequested, a6::kPendingNegativeBases, a6::kOffsetApplied});
    } else {
        a[a6::kPendingNegativeBases] = pendingNegativeBases;
        clear(a, {a6::kCooperativeClaimed, a6::kCooperativeBeforeCap, a6::kCooperativeApplied});
    }
    // A stored percentage of 0 is shown as the full percentage, the value the offset will use.
    a[a6::kOffsetPercentage] = Amount::fromDecimal(offsetPercentage(a[a6::kOffsetPercentage].toDecimal(), p));
}

BaseFigures recomputeBase(BaseLines& a, BaseStep step, const BaseContext& ctx, const AdjustmentParameters& p) {
    BaseFigures f;
    // 1. The corrections of this screen.
    a[a6::kIncreases] = a[a6::kOtherIncrease] + a[a6::kLimitedIncrease];
    a[a6::kDecreases] = a[a6::kOtherDecrease];
    Amount base = a[a6::kOpeningResult] + a[a6::kIncreases] - a[a6::kDecreases];

    // 2. The decrease the base limits.
    a[a6::kLimitedApplied] = limitedDecrease(a[a6::kLimitedClaimed], base);
    a[a6::kLimitedAppliedCopy] = a[a6::kLimitedApplied];
    a[a6::kDecreases] += a[a6::kLimitedApplied];
    base -= a[a6::kLimitedApplied];

    // 3, 4. A cooperative's allocation to its mandatory reserve fund.
    if (ctx.cooperative)
        allocateToReserveFund(a, step, base, p);
    else
        clear(a, {a6::kCooperativeClaimed, a6::kCooperativeBeforeCap, a6::kCooperativeApplied});
    a[a6::kDecreases] += a[a6::kCooperativeApplied];
    base -= a[a6::kCooperativeApplied];
    // The cumulative figures are taken once the allocation has joined the decreases. The reserves
    // and the offset that follow are not decreases.
    f.cumulativeIncreases = ctx.earlierIncreases + a[a6::kIncreases];
    f.cumulativeDecreases = ctx.earlierDecreases + a[a6::kDecreases];
    f.baseBeforeReserves = base;

    // 5. The capitalisation reserve.
    const Three reserve = capitalisationReserve(amountsAt(a, a6::kCapitalisationClaimed), base, p);
    putAt(a, a6::kCapitalisationApplied, reserve);

    // 6. The offset of negative bases of earlier years.
    a[a6::kOffsetPercentage] = Amount::fromDecimal(offsetPercentage(a[a6::kOffsetPercentage].toDecimal(), p));
    if (ctx.cooperative) {
        clear(a, {a6::kOffsetRequested, a6::kPendingNegativeBases, a6::kOffsetApplied});
    } else {
        // Only the request field's own check counts as typed; every other step resets the request
        // to the whole pending amount.
        const Offset o = negativeBaseOffset({.requested = a[a6::kOffsetRequested],
                                             .typed = step == BaseStep::OffsetRequest,
                                             .pending = a[a6::kPendingNegativeBases],
                                             .base = base,
                                             .reserveApplied = total(reserve),
                                             .fixedPart = a[a6::kOffsetFixedPart],
                                             .percentage = a[a6::kOffsetPercentage].toDecimal(),
                                             .days = ctx.days},
                                            p);
        a[a6::kOffsetRequested] = o.requested;
        a[a6::kOffsetApplied] = o.applied;
        f.offsetRefused = o.refused;
    }

    // 7. Both lower the base.
    base -= total(reserve) + a[a6::kOffsetApplied];
    f.baseAfterOffset = base;

    // 8. The levelling reserve.
    for (const adjust::Three& claims : {a6::kLevellingAddBacks, a6::kLevellingReductions})
        for (int k : claims) a[k] = std::max(a[k], Amount());
    const Levelling l = levellingReserve(amountsAt(a, a6::kLevellingAddBacks),
                                         amountsAt(a, a6::kLevellingReductions), base, ctx.days, p);
    putAt(a, a6::kLevellingAddBacksApplied, l.addBacks);
    putAt(a, a6::kLevellingReductionsApplied, l.reductions);

    // 9. The tax base.
    base += total(l.addBacks) - total(l.reductions);
    a[a6::kTaxBase] = base;
    f.taxBase = base;
    return f;
}

}  // namespace tav::rules
