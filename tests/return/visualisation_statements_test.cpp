// The return's statement pages on screen and printed: the current year's
// figures only, each where the accounts pages put it, the distribution of
// the result after the profit and loss account, and the return's version
// of the statement of changes in equity whatever page the accounts run
// left in MPAGINA.
#include "return/visualisation_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page_format.h"
#include "core/statement_pages.h"
#include "return/visualisation_pages.h"
#include "rules/statement_lines.h"
#include "tests/return/return_fixture.h"
#include "tests/support/listing_runs.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::figuresOf;

std::string shownAmount(xb::Amount a) { return a.isZero() ? "" : xb::trim(pageAmountText(a.toDecimal())); }

class ReturnStatementPages : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }
    Program& p() { return h.program(); }

    std::vector<std::string> printed(std::string_view code, const ReturnData& d) {
        const VisualisationPage page = visualisationPage(code);
        EXPECT_NE(page, nullptr) << code;
        const fs::path file = h.work() / "VISSOCIE.TXT";
        testing::textFileListing(p(), file);
        if (page) page(p(), d);
        testing::endListing(p());
        return testing::listingFileLines(file);
    }

    testing::ProgramHarness h;
};

TEST_F(ReturnStatementPages, StatementCodesHaveTheirPages) {
    EXPECT_EQ(visualisationPage("3 "), &VISSO3);
    EXPECT_EQ(visualisationPage("7 "), &VISSO7);
    EXPECT_EQ(visualisationPage("10"), static_cast<VisualisationPage>(&VISSO10));
    EXPECT_EQ(visualisationPage("3"), nullptr);
}

TEST_F(ReturnStatementPages, EveryLineShowsTheCurrentYearsFigureAndNothingElse) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ReturnData d = testing::filledReturn(seed);
        d.ws.A_ACTI2 = d.ws.A_ACTI1, d.ws.A_PASI2 = d.ws.A_PASI1, d.ws.A_RESU2 = d.ws.A_RESU1;
        const rules::StatementYear year = rules::currentYear(d.ws);
        struct Page {
            std::string_view code;
            std::span<const rules::StatementLine> table;
        };
        for (const Page& page : {Page{"3 ", rules::balanceSheetLines()}, Page{"7 ", rules::profitAndLossLines()}}) {
            const auto lines = printed(page.code, d);
            size_t out = 0;
            for (const rules::StatementLine& line : page.table) {
                if (line.kind == rules::LineKind::Skipped) continue;
                const std::string& shown = lines.at(++out);
                SCOPED_TRACE(std::string(page.code) + " line " + std::to_string(line.line) + ": " + shown);
                if (!line.showsFigure()) {
                    EXPECT_EQ(shown.find("2016"), std::string::npos);  // the headings name the current year only
                    continue;
                }
                std::map<int, std::string> expected;
                const std::string figure = shownAmount(rules::lineFigure(line, year));
                if (!figure.empty()) expected[line.kind == rules::LineKind::SubItem ? 49 : 52] = figure;
                EXPECT_EQ(figuresOf(shown), expected);
            }
        }
    }
}

TEST_F(ReturnStatementPages, ProfitAndLossGoesOnToTheDistributionOfTheResult) {
    ReturnData d;
    d.ws.A_RESU1[1] = xb::Amount::fromWhole(1000);
    d.ws.A_DIST1[1] = xb::Amount::fromWhole(1000);
    d.ws.A_DIST1[4] = xb::Amount::fromWhole(-50);  // counts as 0
    d.ws.A_DIST1[5] = xb::Amount::fromWhole(20);
    d.ws.A_DIST1[7] = xb::Amount::fromWhole(1000);
    d.ws.A_DIST2[1] = xb::Amount::fromWhole(777);  // the previous year: never shown
    testing::screenListing(p());
    EXPECT_FALSE(h.run("{Enter}{Enter}", [&] { VISSO7(p(), d); }));  // waits after the distribution
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}{End}", [&] { VISSO7(p(), d); }));
    EXPECT_EQ(h.row(3), "  DISTRIBUCIÓN DEL RESULTADO");
    struct Shown {
        int row;
        std::map<int, std::string> figures;
    };
    const std::vector<Shown> rows = {
        {5, {{49, "1,000.00"}}},   // the result of the year
        {8, {{49, "1,000.00"}}},   // the base
        {10, {{49, "20.00"}}},     // the reserves
        {11, {}},                  // a negative line shows nothing
        {12, {{46, "20.00"}}},     // a reserve, as a sub-item
        {14, {{49, "1,000.00"}}},  // line 7
        {18, {}},                  // nothing left to distribute
        {20, {{49, "1,000.00"}}},  // the total
    };
    for (const Shown& r : rows) EXPECT_EQ(figuresOf(h.row(r.row)), r.figures) << r.row << ": " << h.row(r.row);
    EXPECT_EQ(h.row(21), "");
}

TEST_F(ReturnStatementPages, EndStopsThePage) {
    ReturnData d;
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{End}", [&] { VISSO3(p(), d); }));
    EXPECT_EQ(p().MCORTAR, "SI");
    EXPECT_EQ(h.row(13), "     VII. Deudores comerciales no corrientes");
    EXPECT_EQ(h.row(15), "");
}

TEST_F(ReturnStatementPages, ChangesInEquityIsTheReturnsVersionAfterAnAccountsRun) {
    ReturnData d;
    p().MPAGINA = "3";  // left by the accounts run
    const auto lines = printed("10", d);
    ASSERT_EQ(lines.size(), 1u + 4 * 19);
    EXPECT_EQ(lines[5], "  C. SALDO, FINAL DEL AÑO 2016");
}

}  // namespace
}  // namespace tav
