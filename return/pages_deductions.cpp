// The pages of the offsets and deductions (15, 16, 16 bis, 17, 18 and 18
// bis): amounts pending from earlier years with what the year applies of
// them, each list under its own limit in list order.
#include "return/pages_common.h"
#include "return/deduction_figures.h"

namespace tav {

namespace {

using rules::LimitedLine;
using rules::LimitedList;

// A group of deductions generated in the year: per line the base, the
// percentage × 100 in 4 digits, the deduction with its applied amount and
// what is left; then the totals and the coefficient × 10000 in 7 digits.
// `leftAsZero` writes 0 instead of the amount left, lines and total.
void writeGenerated(PageFields& f, const GeneratedGroup& g, bool leftAsZero = false) {
    for (const GeneratedLine& line : g.lines) {
        f.amount(line.base);
        f.scaled(line.percentage, 2, 4);
        f.amounts({line.deduction.pending, line.deduction.applied, leftAsZero ? xb::Amount() : line.deduction.left});
    }
    f.amounts({g.bases, g.total.pending, g.total.applied, leftAsZero ? xb::Amount() : g.total.left});
    f.scaled(g.coefficient, 4, 7);
}

// A list whose first line has no box for what is left.
void writeWithoutFirstLeft(PageFields& f, const LimitedList& list) {
    for (size_t i = 0; i < list.lines.size(); ++i) {
        if (i == 0)
            f.amounts({list.lines[i].pending, list.lines[i].applied});
        else
            f.line(list.lines[i]);
    }
}

}  // namespace

void IMPSO15(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Page15Figures fig = page15Figures(d);
    // Negative tax bases of earlier years under the offset applied.
    for (const LimitedLine& line : fig.negativeBases.lines) f.line(line);
    f.line(fig.negativeBases.total);
    f.amounts({fig.negativeBaseOfYear, fig.negativeBaseOfYear});
    writeGenerated(f, fig.bonuses);
    writeGenerated(f, fig.doubleTaxation);
    f.line(fig.transfers);
    f.line(fig.transfers);
}

void IMPSO16(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Page16Figures fig = page16Figures(d);
    f.zeros(72);
    writeGenerated(f, fig.donations, true);
    writeGenerated(f, fig.reversals);
    for (const LimitedLine& line : fig.withoutBase.lines) f.line(line);
    f.line(fig.withoutBase.total);

    f.emptyAmounts(2), f.emptyAmounts(3), f.emptyAmounts(3);
    for (const LimitedLine& line : fig.internationalDoubleTaxation.lines) f.line(line);
    f.line(fig.internationalDoubleTaxation.total);
}

void IMPSO6B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Page6BFigures fig = page6BFigures(d);
    // The deductions with their own limit.
    writeWithoutFirstLeft(f, fig.ownLimit);
    f.line(fig.ownLimit.total);

    // The Canary Islands deductions: six lines each with its own limit and
    // a seventh, as stored by the liquidation; then the group under its
    // limit.
    f.emptyAmounts(3);
    for (const LimitedLine& line : fig.canaryAssets.lines) f.line(line);
    f.emptyAmounts(3);
    f.line(fig.canaryYear);
    f.emptyAmounts(2), f.emptyAmounts(3), f.emptyAmounts(3), f.emptyAmounts(3);
    for (size_t i = 0; i < fig.canaryGroup.lines.size(); ++i) {
        if (i + 8 == 21) f.emptyAmounts(3);
        f.line(fig.canaryGroup.lines[i]);
    }
    f.line(fig.canaryTotal);
}

void IMPSO17(Program& p, const ReturnData& d) {
    PageFields f(p);
    const GeneralGroupFigures g = generalGroupFigures(d);
    writeWithoutFirstLeft(f, g.d1);
    for (size_t i = 0; i < 35; ++i) f.line(g.d2.lines[i]);
}

void IMPSO18(Program& p, const ReturnData& d) {
    PageFields f(p);
    const GeneralGroupFigures g = generalGroupFigures(d);
    for (int n = 36; n <= 51; ++n) {
        f.line(g.d2.lines[static_cast<size_t>(n - 1)]);
        if (n == 44) f.emptyAmounts(45);
        if (n == 48) f.emptyAmounts(12);
        if (n == 50) f.line(g.d2Lines13to50);
    }
    f.line(g.total);

    // Research amounts of which 80 % is deductible, under the amount the
    // liquidation applied to them.
    f.emptyAmounts(4), f.emptyAmounts(4);
    for (size_t i = 0; i < g.research.lines.size(); ++i) {
        f.amount(g.researchAmounts[i]);
        f.line(g.research.lines[i]);
    }
    f.amount(g.researchAmountsTotal);
    f.line(g.research.total);
}

void IMPSO8B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const Page8BFigures fig = page8BFigures(d);
    const LimitedList& internal = fig.internalDoubleTaxation;
    f.amounts({internal.lines[0].pending, internal.lines[0].applied});
    for (size_t i = 1; i < internal.lines.size(); ++i) f.line(internal.lines[i]);
    f.amounts({internal.total.pending, internal.total.applied, fig.internalLeftWithoutFirst, fig.generatedInYear});
    f.emptyAmounts(40);

    const rules::ReserveLines& r = fig.levelling;
    f.amounts({r.claimed[1], r.applied[1], r.pending[1], r.claimed[2], r.applied[2], r.pending[2]});
    f.emptyAmounts(3);
    f.amounts({r.claimed[3], r.applied[3], r.pending[3], r.claimedTotal, r.appliedTotal, r.pendingTotal});
    f.emptyAmounts(4);
    f.amounts({fig.previousYearLine5, fig.previousYearLine5});
    f.emptyAmounts(2), f.emptyAmounts(4);
    f.amounts({fig.currentYearLine5, fig.currentYearLine5});
    f.emptyAmounts(2);
    f.amounts({fig.bothYearsLine5, fig.bothYearsLine5});
    f.emptyAmounts(2);
}

}  // namespace tav
