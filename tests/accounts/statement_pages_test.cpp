// The balance sheet and the profit and loss account of the accounts run:
// both years at their columns, the sub-items a little to the left, the
// lines the small-company model lists but the pages pass over, the pager
// after each screenful, and End stopping the page.
#include "accounts/statement_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/page_format.h"
#include "rules/statement_lines.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "tests/support/harness.h"
#include "tests/support/listing_runs.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::figureAt;
using testing::figuresOf;

// Where line `n` of a section lands in a printed listing: one output line
// per line shown, the lines passed over taking none.
size_t outputLine(std::span<const rules::StatementLine> lines, int n) {
    size_t shown = 0;
    for (const rules::StatementLine& l : lines)
        if (l.line <= n && l.kind != rules::LineKind::Skipped) ++shown;
    return shown;
}

class AccountsStatementPages : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }
    Program& p() { return h.program(); }

    std::vector<std::string> printed(void (*page)(Program&)) {
        const fs::path file = h.work() / "VISSOCIE.TXT";
        testing::textFileListing(p(), file);
        page(p());
        testing::endListing(p());
        return testing::listingFileLines(file);
    }

    testing::ProgramHarness h;
};

TEST_F(AccountsStatementPages, TradeDebtorsReachEveryLineThatAddsThemUp) {
    p().ws.A_ACTI1[12] = xb::Amount::fromWhole(100);
    testing::screenListing(p());
    // The second screenful: lines 19 to 36 of the balance sheet.
    EXPECT_TRUE(h.run("{Enter}{End}", [&] { VISCU1(p()); }));
    EXPECT_EQ(h.row(3), xb::padRight("  B) ACTIVO CORRIENTE", 52) + "       100.00");
    struct Shown {
        int row, line, col;
    };
    // Line 19 current assets, 21 trade debtors, 22 customers, 23 long term,
    // 35 total assets; the two customers' lines as sub-items.
    const std::vector<Shown> with100 = {{3, 19, 52}, {5, 21, 52}, {6, 22, 49}, {7, 23, 49}, {15, 35, 52}};
    for (int row = 3; row <= 21; ++row) {
        std::map<int, std::string> expected;
        for (const Shown& s : with100)
            if (s.row == row) expected[s.col] = "100.00";
        EXPECT_EQ(figuresOf(h.row(row)), expected) << "row " << row << ": " << h.row(row);
    }
    EXPECT_EQ(h.row(16), "");  // line 36, text only, blank
    EXPECT_EQ(p().MCORTAR, "SI");
}

TEST_F(AccountsStatementPages, BalanceSheetPagesAfterEachScreenful) {
    testing::screenListing(p());
    EXPECT_FALSE(h.run("{Enter}{Enter}{Enter}{Enter}", [&] { VISCU1(p()); }));  // still at the fifth break
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}{Enter}{Enter}{Enter}", [&] { VISCU1(p()); }));
    EXPECT_EQ(p().MCORTAR, "NO");
    // The last screenful: lines 66 to 80.
    EXPECT_EQ(h.row(3), "  C) PASIVO CORRIENTE");
    EXPECT_EQ(h.row(17), "  TOTAL PATRIMONIO NETO Y PASIVO (A + B + C)");

    // The third screenful opens with the heading of equity and liabilities,
    // both years named.
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}{End}", [&] { VISCU1(p()); }));
    EXPECT_EQ(h.row(3), "  PATRIMONIO NETO Y PASIVO" + std::string(28, ' ') + "EJERCI.2017  EJERCI.2016");

    // End at the first break stops the page: nothing after line 18 shown.
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{End}", [&] { VISCU1(p()); }));
    EXPECT_EQ(h.row(5), "  ACTIVO" + std::string(46, ' ') + "EJERCI.2017  EJERCI.2016");
    EXPECT_EQ(h.row(13), "     VII. Deudores comerciales no corrientes");
    EXPECT_EQ(h.row(15), "");
}

TEST_F(AccountsStatementPages, BalanceSheetPrintedWithBothYears) {
    Workspace& ws = p().ws;
    ws.A_ACTI1[14] = xb::Amount::fromCents(7'00);
    ws.A_ACTI2[14] = xb::Amount::fromCents(3'00);
    ws.A_PASI1[5] = xb::Amount::fromCents(1'234'567'89);
    ws.A_PASI2[6] = xb::Amount::fromCents(-2'00);
    const auto lines = printed(VISCU1);
    const auto table = rules::balanceSheetLines();
    ASSERT_EQ(lines.size(), 1 + outputLine(table, 80));  // 70 lines shown
    auto line = [&](int n) { return lines[outputLine(table, n)]; };
    EXPECT_EQ(xb::substr(line(3), 68, 11), "EJERCI.2016");
    EXPECT_EQ(xb::substr(line(37), 68, 11), "EJERCI.2016");
    // Shareholders' called-up capital: a sub-item of both years.
    EXPECT_EQ(figureAt(line(25), 49), "7.00");
    EXPECT_EQ(figureAt(line(25), 62), "3.00");
    for (int n : {19, 21, 35}) {
        EXPECT_EQ(figureAt(line(n), 52), "7.00") << n;
        EXPECT_EQ(figureAt(line(n), 65), "3.00") << n;
    }
    // The reserves: each of its three items in the main columns.
    EXPECT_EQ(figureAt(line(44), 52), "1,234,567.89");
    EXPECT_EQ(figureAt(line(46), 52), "1,234,567.89");
    EXPECT_EQ(figureAt(line(47), 65), "-2.00");
    EXPECT_EQ(figureAt(line(44), 65), "-2.00");
    EXPECT_EQ(figureAt(line(80), 52), "1,234,567.89");
    // The lines passed over never show.
    for (const std::string& l : lines) EXPECT_EQ(l.find("Fondo de comercio"), std::string::npos);
}

TEST_F(AccountsStatementPages, ProfitAndLossPrintedWithItsSubItemsAndResult) {
    Workspace& ws = p().ws;
    ws.A_RESU1[29] = xb::Amount::fromWhole(5);
    ws.A_RESU1[33] = xb::Amount::fromWhole(10);
    ws.A_RESU1[50] = xb::Amount::fromWhole(-3);
    ws.A_RESU2[1] = xb::Amount::fromWhole(1000);
    ws.A_RESU2[13] = xb::Amount::fromWhole(-400);
    const auto lines = printed(VISCU2);
    const auto table = rules::profitAndLossLines();
    ASSERT_EQ(lines.size(), 1 + outputLine(table, 78));  // 33 lines shown
    auto line = [&](int n) { return lines[outputLine(table, n)]; };
    EXPECT_EQ(xb::substr(line(3), 68, 11), "EJERCI.2016");
    EXPECT_EQ(figureAt(line(43), 52), "15.00");
    EXPECT_EQ(figureAt(line(51), 49), "10.00");
    EXPECT_EQ(figureAt(line(52), 49), "5.00");
    EXPECT_EQ(figureAt(line(74), 52), "15.00");
    EXPECT_EQ(figureAt(line(76), 52), "-3.00");
    EXPECT_EQ(figureAt(line(77), 52), "12.00");
    EXPECT_EQ(figureAt(line(5), 65), "1,000.00");
    EXPECT_EQ(figureAt(line(22), 65), "-400.00");
    EXPECT_EQ(figureAt(line(42), 65), "600.00");
    EXPECT_EQ(figureAt(line(77), 65), "600.00");
    // The distribution after the account is not part of this page.
    for (const std::string& l : lines) EXPECT_EQ(l.find("DISTRIBUCI"), std::string::npos) << l;

    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}", [&] { VISCU2(p()); }));
    EXPECT_EQ(h.row(3), xb::padRight("  13. Ingresos financieros", 52) + "        15.00");
}

}  // namespace
}  // namespace tav
