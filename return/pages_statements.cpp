// The pages of the accounts: the balance sheet (pages 3 to 6), the profit
// and loss account (7 and 8), the statement of changes in equity (10 and
// 11) and the distribution of the result (19), all from the workspace and
// the "EC" section.
#include "return/pages_common.h"

namespace tav {

void IMPSO3(Program& p, const ReturnData& d) { PageFields(p).amounts(rules::figuresInFormOrder(rules::kAssetsPage1, d.ws.A_ACTI1)); }
void IMPSO4(Program& p, const ReturnData& d) { PageFields(p).amounts(rules::figuresInFormOrder(rules::kAssetsPage2, d.ws.A_ACTI1)); }
void IMPSO5(Program& p, const ReturnData& d) {
    PageFields(p).amounts(rules::figuresInFormOrder(rules::kEquityAndLiabilitiesPage1, d.ws.A_PASI1));
}
void IMPSO6(Program& p, const ReturnData& d) {
    PageFields(p).amounts(rules::figuresInFormOrder(rules::kEquityAndLiabilitiesPage2, d.ws.A_PASI1));
}
void IMPSO7(Program& p, const ReturnData& d) {
    PageFields(p).amounts(rules::figuresInFormOrder(rules::kProfitAndLossPage1, d.ws.A_RESU1));
}
void IMPSO8(Program& p, const ReturnData& d) {
    PageFields(p).amounts(rules::figuresInFormOrder(rules::kProfitAndLossPage2, d.ws.A_RESU1));
}

// --- changes in equity --------------------------------------------------------

namespace {

// Pages 10 and 11 show the same rows: columns 1 to 7 on the first, columns
// 8 to 11 and the row total on the second. Rows 4 to 6 have no boxes under
// the middle of the second page.
void changesInEquityPage(Program& p, const ReturnData& d, int part) {
    PageFields f(p);
    const AmountSection& ec = d.amount("EC");
    const rules::ChangesInEquity t = rules::ChangesInEquity::currentYear(ec.record(3), ec.record(4));
    const bool first = part == 1;
    // A row, or a group of rows added up column by column.
    auto cells = [&](int fromRow, int toRow, bool middleBoxes) {
        if (first) {
            for (int c = 1; c <= 7; ++c) f.amount(t.group(fromRow, toRow, c));
            return;
        }
        f.amount(t.group(fromRow, toRow, 8));
        f.amount(t.group(fromRow, toRow, 9));
        if (middleBoxes) f.emptyAmounts(2);
        f.amount(t.group(fromRow, toRow, 10));
        f.amount(t.group(fromRow, toRow, 11));
        f.amount(t.groupTotal(fromRow, toRow));
    };
    auto row = [&](int r) { cells(r, r, r < 4 || r > 6); };
    auto group = [&](int a, int b) { cells(a, b, !(a == 5 && b == 6)); };
    auto zeroRun = [&] { f.zeros(first ? 119 : 102); };

    row(1), row(2), row(3);
    group(1, 3);
    zeroRun();
    row(4);
    group(5, 6);
    row(5), row(6);
    group(7, 9);
    row(7), row(8);
    for (int k = 0; k < 4; ++k) zeroRun();
    row(9), row(10);
    f.zeros(119);
    row(10);
    group(1, 10);
}

}  // namespace

void IMPSO10(Program& p, const ReturnData& d) { changesInEquityPage(p, d, 1); }
void IMPSO11(Program& p, const ReturnData& d) { changesInEquityPage(p, d, 2); }

// --- distribution of the result -------------------------------------------

void IMPSO19(Program& p, const ReturnData& d) {
    PageFields f(p);
    const rules::Distribution dist = rules::distributionOfResult(d.ws.A_DIST1);
    const auto& line = dist.line;
    f.amounts({line[1], line[2], line[3], dist.toDistribute, dist.toReserves, line[4], line[5], line[6], line[7],
               line[8]});
    f.emptyAmounts(1);
    f.amounts({line[9], line[10]});
    f.emptyAmounts(1);
    f.amounts({dist.undistributed, line[11], dist.toDistribute});
    f.emptyAmounts(2);
    f.emptyAmounts(52);
    f.blanks(66), f.blanks(26);
}

}  // namespace tav
