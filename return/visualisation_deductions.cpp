#include "return/visualisation_deductions.h"

#include "return/deduction_figures.h"
#include "return/listing_lines.h"

namespace tav {

namespace {

using rules::LimitedLine;
using rules::LimitedList;

// The research amounts before their deductible part.
constexpr int kResearchAmountCol = kListingPendingCol - 13;

// Lines `from`..`to` (0-based, `to` excluded) of a list, one fixed line
// each.
void showLines(ListingLines& page, const LimitedList& list, size_t from, size_t to) {
    for (size_t i = from; i < to && i < list.lines.size(); ++i) page.next().limited(list.lines[i]);
}

// A group of deductions generated in the year: base, percentage and the
// deduction with its applied and left amounts, line by line, then the
// totals.
void showGenerated(ListingLines& page, const GeneratedGroup& g) {
    for (const GeneratedLine& line : g.lines)
        page.next().at(kListingBaseCol, line.base).percentAt(kListingRateCol, line.percentage).limited(line.deduction);
    page.next().at(kListingBaseCol, g.bases).limited(g.total);
}

}  // namespace

void VISSO15(Program& p, const ReturnData& d) {
    ListingLines page(p);
    if (!page.open("15")) return;
    const Page15Figures f15 = page15Figures(d);
    const Page16Figures f16 = page16Figures(d);

    // Negative tax bases of earlier years under the offset of the year.
    page.next(3);
    showLines(page, f15.negativeBases, 0, 16);
    if (F_CORTAR(p) == "SI") return;
    showLines(page, f15.negativeBases, 16, 21);
    page.next().limited(f15.negativeBases.total);
    page.next().at(kListingLeftCol, f15.negativeBaseOfYear);

    page.next(3);
    showGenerated(page, f15.bonuses);
    page.next().percentAt(kListingRateCol, f15.bonuses.coefficient);
    if (F_CORTAR(p) == "SI") return;

    page.next(2);
    showGenerated(page, f15.doubleTaxation);
    page.next().percentAt(kListingRateCol, f15.doubleTaxation.coefficient);
    page.next().limited(f15.transfers);
    if (F_CORTAR(p) == "SI") return;

    // The donations show what is left of each line, which the file leaves
    // at 0.
    page.next(2);
    showGenerated(page, f16.donations);
    page.next();
    showGenerated(page, f16.reversals);
    if (F_CORTAR(p) == "SI") return;

    page.next(2);
    showLines(page, f16.withoutBase, 0, f16.withoutBase.lines.size());
    page.next().limited(f16.withoutBase.total);
    F_CORTAR(p);
}

void VISSO16(Program& p, const ReturnData& d) {
    ListingLines page(p);
    if (!page.open("16")) return;
    const Page16Figures f16 = page16Figures(d);
    const Page6BFigures f6b = page6BFigures(d);

    page.next(2);
    showLines(page, f16.internationalDoubleTaxation, 0, f16.internationalDoubleTaxation.lines.size());
    page.next().limited(f16.internationalDoubleTaxation.total);
    if (F_CORTAR(p) == "SI") return;

    // The first line of the own-limit group has no amount left on the form.
    page.next(2);
    for (size_t i = 0; i < f6b.ownLimit.lines.size(); ++i) page.next().limited(f6b.ownLimit.lines[i], i > 0);
    page.next().limited(f6b.ownLimit.total);
    page.next(3);
    showLines(page, f6b.canaryAssets, 0, f6b.canaryAssets.lines.size());
    if (F_CORTAR(p) == "SI") return;

    page.next();
    page.next().limited(f6b.canaryYear);
    page.next();
    showLines(page, f6b.canaryGroup, 0, f6b.canaryGroup.lines.size());
    page.next().limited(f6b.canaryTotal);
    F_CORTAR(p);
}

void VISSO17(Program& p, const ReturnData& d) {
    ListingLines page(p);
    if (!page.open("17")) return;
    const GeneralGroupFigures g = generalGroupFigures(d);
    const Page8BFigures f8b = page8BFigures(d);

    // The general group: the D1 lines, whose first has no amount left on
    // the form, then the D2 lines under what the D1 lines left of the
    // limit.
    page.next(2);
    for (size_t i = 0; i < 17; ++i) page.next().limited(g.d1.lines[i], i > 0);
    if (F_CORTAR(p) == "SI") return;
    showLines(page, g.d1, 17, 26);
    page.next().limited(g.d1.total);
    page.next(2);
    showLines(page, g.d2, 0, 7);
    if (F_CORTAR(p) == "SI") return;
    showLines(page, g.d2, 7, 26);
    if (F_CORTAR(p) == "SI") return;
    showLines(page, g.d2, 26, 45);
    if (F_CORTAR(p) == "SI") return;
    showLines(page, g.d2, 45, 51);
    page.next().limited(g.d2.total);
    page.next().limited(g.total);

    // Research at 80 %: the amount, then the deductible part under the
    // amount the liquidation applied to it.
    page.next(2);
    for (size_t i = 0; i < g.research.lines.size(); ++i)
        page.next().at(kResearchAmountCol, g.researchAmounts[i]).limited(g.research.lines[i]);
    page.next().at(kResearchAmountCol, g.researchAmountsTotal).limited(g.research.total);
    if (F_CORTAR(p) == "SI") return;

    // Internal double taxation as the liquidation applied it.
    const LimitedList& internal = f8b.internalDoubleTaxation;
    page.next(2);
    for (size_t i = 0; i < internal.lines.size(); ++i) page.next().limited(internal.lines[i], i > 0);
    page.next().limited(internal.total, false).at(kListingLeftCol, f8b.internalLeftWithoutFirst);
    page.next().at(kListingLeftCol, f8b.generatedInYear);
    if (F_CORTAR(p) == "SI") return;

    const rules::ReserveLines& r = f8b.levelling;
    page.next(2);
    for (int k = 1; k <= 3; ++k) page.next().limited({r.claimed[k], r.applied[k], r.pending[k]});
    page.next().limited({r.claimedTotal, r.appliedTotal, r.pendingTotal});
    page.next(2);
    page.next().at(kListingLeftCol, f8b.previousYearLine5);
    page.next().at(kListingLeftCol, f8b.currentYearLine5);
    page.next().at(kListingLeftCol, f8b.bothYearsLine5);
    F_CORTAR(p);
}

}  // namespace tav
