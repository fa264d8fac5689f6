/*
 * Builds the deduction figures of the return pages by reading numbered section fields through
 * SectionFields and handing lists of them to the rules:: functions. applyLimitInOrder is given a
 * list and a limit field. storedApplication is given the requested fields together with the fields
 * where the liquidation stored what it applied. `generated` wraps applyLimitInOrder for the pages
 * whose lines also carry a base and a percentage. plus adds LimitedLines for the totals that span
 * several lists.
 */
#include "return/deduction_figures.h"

#include "return/pages_common.h"
#include "store/adjustment_sections.h"

namespace tav {

using rules::LimitedLine;
using rules::LimitedList;

// Each of the three columns is added separately: pending, applied and left.
LimitedLine plus(const LimitedLine& a, const LimitedLine& b) {
    return {a.pending + b.pending, a.applied + b.applied, a.left + b.left};
}

namespace {

// Lines `first`..`last` of a section generated in the year: base at field
// n + baseOffset, percentage at n + percentageOffset, deduction at n +
// deductionOffset, the deductions under `limit`.
GeneratedGroup generated(const SectionFields& s, int first, int last, int baseOffset, int percentageOffset,
                         int deductionOffset, xb::Amount limit, xb::Amount coefficient) {
    // The count is last - first + 1. For the bonuses (first 1, last 7, offset 13), the deductions
    // are fields 14-20, seven lines, under the limit D7(41).
    const LimitedList applied =
        rules::applyLimitInOrder(s.list(first + deductionOffset, last - first + 1), limit);
    GeneratedGroup g;
    for (int n = first; n <= last; ++n) {
        g.lines.push_back({s(n + baseOffset), s(n + percentageOffset), applied.lines[static_cast<size_t>(n - first)]});
        g.bases += s(n + baseOffset);
    }
    g.total = applied.total;
    g.coefficient = coefficient;
    return g;
}

}  // namespace

Page15Figures page15Figures(const ReturnData& d) {
    const SectionFields D5(d, "D5"), A6(d, "A6"), D7(d, "D7");
    Page15Figures f;
    f.negativeBases = rules::applyLimitInOrder(D5.list(3, 21), A6(27), true);
    f.negativeBaseOfYear = rules::negativePart(A6(42));
    f.bonuses = generated(D7, 1, 7, 2, 24, 13, D7(41), D7(32));
    f.doubleTaxation = generated(D7, 41, 43, 2, 12, 7, D7(57), D7(56));
    // A one-element list under its own limit, from which only its single line is kept.
    f.transfers = rules::applyLimitInOrder({D7(46)}, D7(58)).lines.front();
    return f;
}

Page16Figures page16Figures(const ReturnData& d) {
    const SectionFields D8(d, "D8"), D3(d, "D3");
    Page16Figures f;
    f.donations = generated(D8, 1, 9, 2, 28, 16, D8(41), D8(40));
    f.reversals = generated(D8, 10, 12, 2, 28, 16, D8(42), D8(40));
    f.withoutBase = rules::applyLimitInOrder(D8.list(15, 2), D8(43));
    f.internationalDoubleTaxation = rules::storedApplication(D3.list(16, 14), D3.list(46, 14));
    return f;
}

Page6BFigures page6BFigures(const ReturnData& d) {
    const SectionFields D1(d, "D1"), D4(d, "D4");
    Page6BFigures f;
    f.ownLimit = rules::applyLimitInOrder(D1.list(4, 7), D1(38));
    f.canaryAssets = rules::storedApplication(D4.list(3, 6), D4.list(27, 6));
    // The line of the year goes through storedApplication as one-element lists, so that its total
    // can join canaryTotal.
    const LimitedList year = rules::storedApplication({D4(9)}, {D4(33)});
    f.canaryYear = year.lines.front();
    f.canaryGroup = rules::applyLimitInOrder(D4.list(10, 15), D4(34));
    f.canaryTotal = plus(plus(f.canaryAssets.total, year.total), f.canaryGroup.total);
    return f;
}

GeneralGroupFigures generalGroupFigures(const ReturnData& d) {
    const SectionFields D1(d, "D1"), D2(d, "D2"), L4(d, "L4");
    GeneralGroupFigures g;
    g.d1 = rules::applyLimitInOrder(D1.list(11, 26), D1(39));
    // The D2 limit is field 64 less what the D1 lines applied. That is why g.d1 must be computed
    // first.
    g.d2 = rules::applyLimitInOrder(D2.list(3, 51), D2(64) - g.d1.total.applied);
    for (int n = 13; n <= 50; ++n) g.d2Lines13to50 = plus(g.d2Lines13to50, g.d2.lines[static_cast<size_t>(n - 1)]);
    g.total = plus(g.d1.total, g.d2.total);
    g.researchAmounts = D2.list(56, 8);
    g.researchAmountsTotal = D2.sum(56, 63);
    g.research = rules::applyLimitInOrder(D2.list(65, 8), L4(18));
    return g;
}

Page8BFigures page8BFigures(const ReturnData& d) {
    const SectionFields D3(d, "D3");
    Page8BFigures f;
    f.internalDoubleTaxation = rules::storedApplication(D3.list(3, 12), D3.list(33, 12));
    // Fields 4-14 minus 34-44 leave out field 3 and its applied field 33, the first line, which
    // has no box for what is left.
    f.internalLeftWithoutFirst = D3.sum(4, 14) - D3.sum(34, 44);
    f.generatedInYear = D3(15);
    f.levelling = rules::reserveLines(d.amount("A6").record(), adjust::a6::kLevellingAddBacks,
                                      adjust::a6::kLevellingAddBacksApplied);
    f.previousYearLine5 = d.ws.A_DIST2[5];
    f.currentYearLine5 = d.ws.A_DIST1[5];
    // This is element 5 of the previous year's distribution (A_DIST2) plus element 5 of the
    // current one (A_DIST1).
    f.bothYearsLine5 = f.previousYearLine5 + f.currentYearLine5;
    return f;
}

}  // namespace tav
