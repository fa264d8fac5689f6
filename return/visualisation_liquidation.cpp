// The liquidation as a listing. Corrections show their increase and their
// decrease side by side, results stand in a column of their own; the
// figures the form computes (the result before the income tax, the totals
// of the corrections, the steps of the tax base, the boxes of each regime)
// come from the functions the page writers call.
#include "return/visualisation_liquidation.h"

#include <utility>

#include "core/page_engine.h"
#include "return/liquidation_figures.h"
#include "return/pages_common.h"
#include "return/visualisation_text.h"

namespace tav {

namespace {

// Columns of the corrections (increase, decrease) and of the results.
constexpr int kIncrease = 38;
constexpr int kDecrease = 52;
constexpr int kResult = 66;
// Columns of the pairs of page 14: two columns, or one on the right.
constexpr int kLeftColumn = 52;
constexpr int kRightColumn = 66;

void fixedLines(Program& p, int count) {
    for (int k = 0; k < count; ++k) F_VISSO(p, 1, 1, 1, {});
}

void correction(Program& p, xb::Amount increase, xb::Amount decrease) {
    F_VISSO(p, 1, 1, kIncrease, increase);
    F_VISSO(p, 0, 0, kDecrease, decrease);
}

void result(Program& p, xb::Amount amount) { F_VISSO(p, 1, 1, kResult, amount); }

void pair(Program& p, xb::Amount left, xb::Amount right) {
    F_VISSO(p, 1, 1, kLeftColumn, left);
    F_VISSO(p, 0, 0, kRightColumn, right);
}

// Pages 12 and 13; true when the operator ended the page.
bool showCorrections(Program& p, const ReturnData& d) {
    const SectionFields A1(d, "A1"), A2(d, "A2"), A3(d, "A3"), A4(d, "A4"), A6(d, "A6");
    const xb::Amount accountingResult = d.ws.A_DIST1[1];
    seekPageLines(p, "12");

    // Page 12: the accounting result and the corrections of "A1".
    fixedLines(p, 2);
    result(p, accountingResult);
    correction(p, A1(4), A1(24));
    result(p, rules::resultBeforeIncomeTax(accountingResult, A1.record()));
    for (int n = 5; n <= 16; ++n) correction(p, A1(n), A1(n + 20));
    if (F_CORTAR(p) == "SI") return true;

    // "A2": some lines of the form have a box on one side only.
    fixedLines(p, 2);
    for (int n = 4; n <= 9; ++n) correction(p, A2(n), A2(n + 20));
    correction(p, {}, A2(30));
    correction(p, A2(11), {});
    correction(p, A2(12), A2(32));
    correction(p, A2(13), {});
    correction(p, A2(14), A2(34));
    correction(p, A2(15), {});
    correction(p, A2(16), A2(36));
    correction(p, A2(17), A2(37));
    if (F_CORTAR(p) == "SI") return true;

    // "A3".
    fixedLines(p, 2);
    for (int n = 4; n <= 16; ++n) {
        if (n == 9)
            correction(p, {}, A3(29));
        else if (n == 11)
            correction(p, A3(11), {});
        else
            correction(p, A3(n), A3(n + 20));
    }
    if (F_CORTAR(p) == "SI") return true;

    // Page 13: the last lines of "A3", the limited allowance of "A6" and
    // the first lines of "A4".
    fixedLines(p, 2);
    correction(p, A3(17), A3(37));
    correction(p, A6(20), A6(30));
    correction(p, A3(18), A3(38));
    for (int n = 2; n <= 10; ++n) correction(p, n == 8 ? xb::Amount() : A4(n + 2), A4(n + 22));
    if (F_CORTAR(p) == "SI") return true;

    // The rest of "A4" with the corrections of the base screen, the totals
    // and the tax base step by step.
    const rules::Corrections all =
        rules::correctionsOfTheYear(A1.record(), A2.record(), A3.record(), A4.record(), A6.record());
    const rules::TaxBaseSteps base = rules::taxBaseSteps(A6.record());
    fixedLines(p, 2);
    correction(p, {}, A6(29));
    correction(p, A6(17), A6(18));
    for (int n = 11; n <= 16; ++n) correction(p, A4(n + 2), A4(n + 22));
    correction(p, all.increases, all.decreases);
    for (xb::Amount step : {base.beforeReservesAndOffset, base.capitalisationReserve, base.offsetApplied,
                            base.beforeLevelling, base.levellingAddedBack, base.levellingReduction, base.taxBase})
        result(p, step);
    if (F_CORTAR(p) == "SI") return true;

    // The bases of the cooperatives and of transparency, and the fixed part
    // of the offset limit.
    const Page13RegimeFigures r = page13RegimeFigures(d);
    fixedLines(p, 2);
    for (xb::Amount figure : {r.cooperativeBase, r.extraCooperativeBase, r.residentsBase, r.nonResidentsBase,
                              r.onePercentBase, r.offsetFixedPart, r.cooperativeOffsetFixedPart})
        result(p, figure);
    return F_CORTAR(p) == "SI";
}

}  // namespace

void VISSO12(Program& p, const ReturnData& d) {
    if (showCorrections(p, d)) return;
    VISSO14(p, d);
}

void VISSO14(Program& p, const ReturnData& d) {
    const SectionFields L1(d, "L1"), L2(d, "L2"), L4(d, "L4"), L7(d, "L7"), L5(d, "L5");
    const Page14Figures figures = page14Figures(d);
    auto cooperative = [&](int field) { return figures.cooperative ? L1(field) : xb::Amount(); };
    seekPageLines(p, "14");

    // Page 14: the gross tax ("L1").
    fixedLines(p, 2);
    result(p, figures.taxRate);
    result(p, cooperative(10));
    pair(p, cooperative(16), cooperative(17));
    pair(p, cooperative(18), cooperative(19));
    result(p, cooperative(14));
    pair(p, cooperative(20), cooperative(21));
    result(p, cooperative(22));
    result(p, L1(22));
    result(p, L1(23));
    if (F_CORTAR(p) == "SI") return;

    // The deductions applied in full ("L2"): the amount applied of each.
    fixedLines(p, 2);
    for (int field = 25; field <= 39; ++field) result(p, L2(field));
    if (F_CORTAR(p) == "SI") return;

    // The limited deductions ("L4"), in the order of the form.
    fixedLines(p, 2);
    for (int field : {3, 4, 17, 15, 19, 16, 20, 11, 18, 27}) result(p, L4(field));
    if (F_CORTAR(p) == "SI") return;

    // Page 14 bis: withholdings and payments on account ("L7"), own and
    // imputed.
    fixedLines(p, 2);
    for (int n = 5; n <= 12; ++n) pair(p, L7(n), L7(n + 10));
    if (F_CORTAR(p) == "SI") return;

    // The instalment payments and the result ("L5"), the State's and the
    // territories' side by side.
    fixedLines(p, 2);
    const std::pair<int, int> sides[] = {{5, 6}, {7, 10}, {8, 11}, {9, 12}, {13, 14},
                                         {15, 18}, {16, 19}, {17, 20}, {21, 22}};
    for (const auto& [state, territories] : sides) pair(p, L5(state), L5(territories));
    fixedLines(p, 1);
    result(p, statePercentageOf(d));
    F_CORTAR(p);
}

}  // namespace tav
