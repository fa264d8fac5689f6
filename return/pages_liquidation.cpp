// The pages of the tax computation: from the accounting result through
// the corrections (pages 12 and 13) to the tax base, the liquidation
// (14 and 14 bis) and the capitalisation reserve (20 bis).
#include "return/liquidation_figures.h"
#include "return/pages_common.h"
#include "store/adjustment_sections.h"

namespace tav {

namespace a6 = adjust::a6;

// Walks A1, A2 and A3 in box order, mostly writing field n beside field n + 20, with zeros for the
// boxes the system leaves empty.
void IMPSO12(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields A1(d, "A1"), A2(d, "A2"), A3(d, "A3");
    // A_DIST1[1] is the result the page starts from; rules::resultBeforeIncomeTax derives the
    // fourth box from it and A1.
    const xb::Amount result = d.ws.A_DIST1[1];

    f.amounts({result, A1(4), A1(24), rules::resultBeforeIncomeTax(result, A1.record())});
    f.emptyAmounts(2);
    for (int n = 5; n <= 16; ++n) {
        f.amounts({A1(n), A1(n + 20)});
        if (n == 7) f.emptyAmounts(2);
        if (n == 10) f.emptyAmounts(1);
    }
    f.amounts({A2(4), A2(24)}), f.emptyAmounts(4);
    f.amounts({A2(5), A2(25)}), f.emptyAmounts(6);
    for (int n = 6; n <= 9; ++n) f.amounts({A2(n), A2(n + 20)});
    f.amount(A2(30)), f.emptyAmounts(1);
    f.amount(A2(11));
    f.amounts({A2(12), A2(32)});
    f.amount(A2(13));
    f.amounts({A2(14), A2(34)}), f.emptyAmounts(2);
    f.amount(A2(15)), f.emptyAmounts(2);
    f.amounts({A2(16), A2(36)}), f.emptyAmounts(1);
    f.amounts({A2(17), A2(37)});
    for (int n = 4; n <= 16; ++n) {
        // At n = 9 only A3 field 29 is written, followed by two empty boxes, and at n = 11 only A3
        // field 11: those rows carry a single figure.
        if (n == 9) {
            f.amount(A3(29)), f.emptyAmounts(2);
        } else if (n == 11) {
            f.amount(A3(11));
        } else {
            f.amounts({A3(n), A3(n + 20)});
        }
    }
    f.emptyAmounts(4);
}

void IMPSO13(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields A1(d, "A1"), A2(d, "A2"), A3(d, "A3"), A4(d, "A4"), A6(d, "A6");
    const rules::Corrections all =
        rules::correctionsOfTheYear(A1.record(), A2.record(), A3.record(), A4.record(), A6.record());
    const rules::TaxBaseSteps base = rules::taxBaseSteps(A6.record());

    f.amounts({A3(17), A3(37), A6(20), A6(30)});
    f.emptyAmounts(2);
    f.amounts({A3(18), A3(38)});
    // Interleaves A4 pairs with fixed inserts. Before n = 11 three A6 fields come first, at n = 8
    // field 10 is skipped and two empty boxes follow its partner, and after n = 15 four empty
    // boxes are added.
    for (int n = 2; n <= 16; ++n) {
        if (n == 11) f.amounts({A6(29), A6(17), A6(18)});
        if (n != 8) f.amount(A4(n + 2));
        f.amount(A4(n + 22));
        if (n == 8) f.emptyAmounts(2);
        if (n == 15) f.emptyAmounts(4);
    }
    // Totals of the year's corrections over all five sections, computed by
    // rules::correctionsOfTheYear.
    f.amounts({all.increases, all.decreases});
    f.emptyAmounts(5);
    f.amounts({base.beforeReservesAndOffset, base.capitalisationReserve, base.offsetApplied, base.beforeLevelling,
               base.levellingAddedBack, base.levellingReduction, base.taxBase});
    // The boxes of a regime other than the return's are written as zeros.
    const Page13RegimeFigures r = page13RegimeFigures(d);
    f.amounts({r.cooperativeBase, r.extraCooperativeBase});
    f.amounts({r.residentsBase, r.nonResidentsBase, r.onePercentBase});
    f.emptyAmounts(2);
    f.amounts({r.offsetFixedPart, r.cooperativeOffsetFixedPart});
    f.emptyAmounts(2);
}

void IMPSO14(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields L1(d, "L1"), L2(d, "L2"), L4(d, "L4");
    const Page14Figures figures = page14Figures(d);

    // The rate with 2 decimals in four digits, so 25.00 becomes 2500; a European grouping gets a
    // zero rate.
    f.scaled(figures.taxRate, 2, 4);
    if (figures.cooperative)
        for (int field : {10, 16, 17, 18, 19, 14, 20, 21, 22}) f.amount(L1(field));
    else
        f.emptyAmounts(9);
    f.amounts({L1(22), L1(23)});
    // L2 fields 25 to 39, as fifteen consecutive boxes.
    f.amounts(L2.list(25, 15));
    f.amounts({L4(3), L4(4), L4(17), L4(15), L4(19)});
    f.emptyAmounts(1);
    f.amounts({L4(16), L4(20), L4(11), L4(18)});
    f.emptyAmounts(2);
    f.amount(L4(27));
}

void IMPSO4B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const SectionFields L7(d, "L7"), L5(d, "L5");
    // Each L7 field from 5 to 12 is paired with the field ten places on.
    for (int n = 5; n <= 12; ++n) f.amounts({L7(n), L7(n + 10)});
    f.amounts({L5(5), L5(6), L5(7), L5(10), L5(8), L5(11), L5(9), L5(12), L5(13), L5(14), L5(15), L5(18)});
    f.emptyAmounts(2);
    f.amounts({L5(16), L5(19), L5(17), L5(20)});
    f.emptyAmounts(6);
    f.amounts({L5(21), L5(22)});
    f.emptyAmounts(6);
}

void IMPSO2B(Program& p, const ReturnData& d) {
    PageFields f(p);
    const rules::ReserveLines r =
        rules::reserveLines(d.amount("A6").record(), a6::kCapitalisationClaimed, a6::kCapitalisationApplied);
    f.amounts({r.claimed[1], r.applied[1], r.claimed[2], r.applied[2], r.pending[2]});
    f.emptyAmounts(3);
    f.amounts({r.claimed[3], r.applied[3], r.pending[3]});
    // The total of the differences the page shows (the first line has no
    // box for its own).
    f.amounts({r.claimedTotal, r.appliedTotal, r.pending[2] + r.pending[3]});
    // A_DIST1[4] follows the reserve lines, and 630 zeros close the page.
    f.amount(d.ws.A_DIST1[4]);
    f.zeros(630);
}

}  // namespace tav
