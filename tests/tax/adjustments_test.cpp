// The adjustments chain driven by keys: four correction screens and the tax
// base screen, what they show and what they write.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/adjustment_sections.h"
#include "tax/adjustments.h"
#include "tax/other_tax_menu.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

namespace a6 = adjust::a6;

constexpr std::string_view kPicture = "99999,999.99";
// Enters from the first field of the tax base screen to the offset request,
// for the other regimes (the cooperative allocation is skipped).
const std::string kToOffsetRequest = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
// The four correction screens accepted as shown.
const std::string kCorrectionsAsShown = "    ";

class Adjustments : public testing::StatementEntry {
protected:
    void SetUp() override {
        StatementEntry::SetUp();
        ws().A_DIST1[1] = cents(10000'00);
    }
    // Runs the chain; false when it was still waiting for keys.
    bool chain(const std::string& keys) {
        snapshots.clear();
        completed = false;
        return h.run(keys, [&] { completed = F_SOCAJUST(p()); });
    }
    // Stores a one-record section with the given elements (in cents).
    // Storing reloads the workspace from the tables.
    void storeElements(const char* code, const std::vector<std::pair<int, int64_t>>& elements) {
        std::vector<int64_t> record(kAmountsPerRecord);
        for (auto [k, c] : elements) record[static_cast<size_t>(k - 1)] = c;
        store(code, {record});
    }
    // The figure at (row, col) of snapshot n.
    std::string figure(size_t n, int row, int col) { return seen(n, row, col, 12); }
    static std::string amount(int64_t c) { return shown(c, kPicture); }
    OneBased<xb::Amount, 70> section(const char* code) {
        auto run = stored(code);
        EXPECT_EQ(run.size(), 1u) << code;
        return run.empty() ? OneBased<xb::Amount, 70>() : run.front();
    }
    bool exists(const char* code) { return !stored(code).empty(); }

    bool completed = false;
};

TEST_F(Adjustments, MainPathThroughTheFiveScreens) {
    // A1: income tax 2,500 added back, line 3 +1,000 / -400; A2 as shown;
    // A3 line 2 +100; A4 as shown; the tax base screen as shown.
    ASSERT_TRUE(chain("+2500{Enter}{Enter}1000{Enter}400{Enter}{PgDn}q q +100{Enter}{PgDn}  q "));
    EXPECT_TRUE(completed);
    ASSERT_EQ(snapshots.size(), 3u);

    // A1: the accounting result, the result before tax, the totals without
    // the income-tax line.
    EXPECT_EQ(figure(0, 5, 66), amount(10000'00));
    EXPECT_EQ(figure(0, 7, 36), amount(2500'00));
    EXPECT_EQ(figure(0, 8, 66), amount(12500'00));
    EXPECT_EQ(figure(0, 21, 36), amount(1000'00));
    EXPECT_EQ(figure(0, 21, 49), amount(400'00));
    EXPECT_EQ(figure(0, 21, 66), amount(13100'00));
    // A2: row 5 carries what A1 left, row 21 adds this screen to it.
    EXPECT_EQ(figure(1, 5, 36), amount(1000'00));
    EXPECT_EQ(figure(1, 5, 49), amount(400'00));
    EXPECT_EQ(figure(1, 5, 66), amount(13100'00));
    EXPECT_EQ(figure(1, 21, 36), amount(1000'00));
    EXPECT_EQ(figure(1, 21, 66), amount(13100'00));
    // The tax base screen: all increases and decreases of the chain.
    EXPECT_EQ(figure(2, 5, 66), amount(13200'00));
    EXPECT_EQ(figure(2, 9, 36), amount(1100'00));
    EXPECT_EQ(figure(2, 9, 49), amount(400'00));
    EXPECT_EQ(figure(2, 10, 66), amount(13200'00));
    EXPECT_EQ(figure(2, 20, 66), amount(13200'00));
    EXPECT_EQ(seen(2, 15, 44, 3), "100") << "the offset percentage of a new declaration";

    const auto a1 = section("A1");
    EXPECT_EQ(a1[1], cents(10000'00));
    EXPECT_EQ(a1[2], cents(2500'00));
    EXPECT_EQ(a1[3], cents(1000'00));
    EXPECT_EQ(a1[23], cents(400'00));
    EXPECT_EQ(a1[38], cents(1000'00));
    EXPECT_EQ(a1[39], cents(400'00));
    EXPECT_EQ(a1[40], cents(13100'00));
    EXPECT_EQ(section("A2")[40], cents(13100'00)) << "written although accepted as shown";
    EXPECT_EQ(section("A3")[2], cents(100'00));
    EXPECT_EQ(section("A3")[40], cents(13200'00));
    EXPECT_EQ(section("A4")[1], cents(13200'00));
    const auto base = section("A6");
    EXPECT_EQ(base[a6::kOpeningResult], cents(13200'00));
    EXPECT_EQ(base[a6::kOffsetPercentage], cents(100'00));
    EXPECT_EQ(base[a6::kTaxBase], cents(13200'00));
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(state("CUENTA"), "+ ") << "the accounts do not depend on the adjustments";
    EXPECT_EQ(state("MEMORIA"), "+ ");
}

TEST_F(Adjustments, ScreensAcceptedAsShownAreWrittenWithTheResultOfTheYear) {
    // A1 stored with an older result of the year and one correction.
    storeElements("A1", {{1, 5000'00}, {4, 300'00}, {40, 5300'00}});
    ws().A_DIST1[1] = cents(10000'00);
    ASSERT_TRUE(chain(kCorrectionsAsShown + " "));
    EXPECT_TRUE(completed);
    const auto a1 = section("A1");
    EXPECT_EQ(a1[1], cents(10000'00));
    EXPECT_EQ(a1[38], cents(300'00));
    EXPECT_EQ(a1[40], cents(10300'00));
    for (const char* code : {"A2", "A3", "A4"}) EXPECT_EQ(section(code)[40], cents(10300'00)) << code;
    EXPECT_EQ(section("A6")[a6::kTaxBase], cents(10300'00));
    EXPECT_EQ(state("ESTADO"), "  ");
}

TEST_F(Adjustments, AbandonedScreenEndsTheChainAndKeepsTheScreensBefore) {
    struct Case {
        const char* what;
        std::string onThird;
    };
    for (const Case& c : std::vector<Case>{{"Esc while editing", "+77{Enter}{Esc}"},
                                           {"\"-\" at the confirmation", "+77{Enter}{PgDn}-"},
                                           {"\"-\" without editing", "-"}}) {
        SCOPED_TRACE(c.what);
        storeElements("A3", {{2, 5'00}});  // as an earlier run left it
        for (const char* code : {"A1", "A2", "A4", "A6"}) deleteSection(p(), kCompany, code);
        ws().A_DIST1[1] = cents(10000'00);
        ASSERT_TRUE(chain(" +50{Enter}{PgDn} " + c.onThird));
        EXPECT_FALSE(completed);
        EXPECT_EQ(section("A1")[40], cents(10000'00));
        EXPECT_EQ(section("A2")[2], cents(50'00));
        EXPECT_EQ(section("A3")[2], cents(5'00)) << "the abandoned screen keeps what it had";
        EXPECT_FALSE(exists("A4"));
        EXPECT_FALSE(exists("A6"));
        EXPECT_EQ(state("ESTADO"), "  ") << "cleared by the screens written";
    }
}

TEST_F(Adjustments, OffsetRequestAbovePendingIsRefusedWithTheCursorKept) {
    storeElements("D5", {{adjust::kD5PendingNegativeBases, 30000'00}});
    ws().A_DIST1[1] = cents(100000'00);
    // Both runs are still reading when the keys run out.
    int bells = h.keys().bellCount();
    EXPECT_FALSE(chain(kCorrectionsAsShown + "+" + kToOffsetRequest + "50000{Enter}"));
    const int refusedBells = h.keys().bellCount() - bells;
    EXPECT_EQ(p().screen().cursorRow(), 16);
    EXPECT_EQ(xb::toUtf8(p().screen().text(16, 49, 12)), amount(30000'00)) << "cut to what is pending";

    // A request within the pending amount moves on to the levelling reserve.
    bells = h.keys().bellCount();
    ASSERT_FALSE(chain(kCorrectionsAsShown + "+" + kToOffsetRequest + "20000{Enter}"));
    EXPECT_EQ(refusedBells, h.keys().bellCount() - bells + 1) << "one bell more for the refusal";
    EXPECT_EQ(p().screen().cursorRow(), 17);
    EXPECT_EQ(xb::toUtf8(p().screen().text(15, 66, 12)), amount(20000'00)) << "applied";
    EXPECT_EQ(xb::toUtf8(p().screen().text(16, 66, 12)), amount(80000'00)) << "the base after it";
}

TEST_F(Adjustments, EditingAFieldAfterTheRequestAsksForTheWholePendingAmount) {
    storeElements("D5", {{adjust::kD5PendingNegativeBases, 30000'00}});
    ws().A_DIST1[1] = cents(100000'00);
    ASSERT_TRUE(chain(kCorrectionsAsShown + "+" + kToOffsetRequest + "10000{Enter}q{Enter}q{PgDn} "));
    EXPECT_TRUE(completed);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(figure(0, 16, 49), amount(10000'00)) << "the request as typed";
    EXPECT_EQ(figure(0, 15, 66), amount(10000'00));
    EXPECT_EQ(figure(1, 16, 49), amount(30000'00)) << "after the levelling add-back was checked";
    EXPECT_EQ(figure(1, 15, 49), amount(30000'00));
    EXPECT_EQ(figure(1, 15, 66), amount(30000'00));
    const auto base = section("A6");
    EXPECT_EQ(base[a6::kPendingNegativeBases], cents(30000'00));
    EXPECT_EQ(base[a6::kOffsetRequested], cents(30000'00));
    EXPECT_EQ(base[a6::kOffsetApplied], cents(30000'00));
    EXPECT_EQ(base[a6::kTaxBase], cents(70000'00));
}

TEST_F(Adjustments, CooperativeClearsItsOffsetLinesAndHandsItsFiguresOver) {
    storeElements("D5", {{adjust::kD5PendingNegativeBases, 7000'00}});
    storeElements("A1", {{2, 2000'00}, {22, 500'00}, {3, 1000'00}, {23, 300'00}});
    storeElements("A6", {{a6::kOtherIncrease, 400'00},
                         {a6::kOtherDecrease, 100'00},
                         {a6::kOffsetRequested, 5000'00},
                         {a6::kPendingNegativeBases, 7000'00},
                         {a6::kOffsetApplied, 5000'00},
                         {a6::kCapitalisationClaimed[0], 1000'00}});
    ws().M_REGTRIBU = "4";  // the stores above reloaded the workspace
    ws().A_DIST1[1] = cents(10000'00);
    ASSERT_TRUE(chain(kCorrectionsAsShown + " "));
    EXPECT_TRUE(completed);

    // 10,000 + 2,000 - 500 + 1,000 - 300 = 12,200, then +400 -100 = 12,500:
    // half of it to the reserve fund, 10 % of what is left as capitalisation
    // reserve.
    const auto base = section("A6");
    for (int k : {a6::kOffsetRequested, a6::kPendingNegativeBases, a6::kOffsetApplied})
        EXPECT_EQ(base[k], cents(0)) << "element " << k;
    EXPECT_EQ(base[a6::kCooperativeApplied], cents(6250'00));
    EXPECT_EQ(base[a6::kCapitalisationApplied[0]], cents(625'00));
    EXPECT_EQ(base[a6::kTaxBase], cents(5625'00));

    const auto co = section("CO");
    EXPECT_EQ(co[adjust::co::kIncreases], cents(1000'00 + 2000'00));
    EXPECT_EQ(co[adjust::co::kDecreases], cents(300'00 + 500'00 + 625'00));
    EXPECT_EQ(co[adjust::co::kReserveFundAllocation], cents(6250'00));
    EXPECT_EQ(co[adjust::co::kOtherCorrections], cents(300'00));
    EXPECT_EQ(co[adjust::co::kLimitedCorrections], cents(0));
    EXPECT_EQ(ws().M_REGDEDU[7], "+") << "a capitalisation reserve claimed";
}

TEST_F(Adjustments, PageFlagsFollowTheWrittenRecordAndAreNeverCleared) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int64_t>> elements;
        const char* before6;
        const char* after6;
        const char* after7;
    };
    const std::vector<Case> cases = {
        {"nothing claimed leaves the flags as they were", {}, "+", "+", " "},
        {"levelling add-backs claimed", {{a6::kLevellingAddBacks[1], 10'00}}, " ", "+", " "},
        {"a capitalisation reserve claimed", {{a6::kCapitalisationClaimed[2], 10'00}}, " ", " ", "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeElements("A6", c.elements);
        ws().A_DIST1[1] = cents(10000'00);
        ws().M_REGDEDU[6] = c.before6;
        ws().M_REGDEDU[7] = " ";
        ASSERT_TRUE(chain(kCorrectionsAsShown + " "));
        EXPECT_EQ(ws().M_REGDEDU[6], c.after6);
        EXPECT_EQ(ws().M_REGDEDU[7], c.after7);
    }
}

TEST_F(Adjustments, OptionEightOfTheMenuRunsTheChain) {
    p().MPANTAMENU = p().screen().saveAll();
    ASSERT_TRUE(h.run("8" + kCorrectionsAsShown + " -", [&] { ENTRASOC(p()); }));
    EXPECT_EQ(section("A6")[a6::kTaxBase], cents(10000'00));
}

TEST_F(Adjustments, LabelsStandOnTheRowsOfTheirFigures) {
    ASSERT_TRUE(chain("q q q q q "));
    ASSERT_EQ(snapshots.size(), 5u);
    // Each page starts where the one before ended: a page of the wrong
    // length shows the wrong title after it.
    const char* titles[] = {"(1/4)", "(2/4)", "(3/4)", "(4/4)", "BASE IMPONIBLE"};
    for (size_t n = 0; n < 5; ++n)
        EXPECT_NE(snapshots.seenRow(n, 3).find(titles[n]), std::string::npos) << snapshots.seenRow(n, 3);
    // Column headings stand alone on row 6 of the first screen.
    const std::vector<std::set<int>> headings = {{6}, {}, {}, {}, {}};
    auto hasDigit = [](const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; };
    for (size_t n = 0; n < snapshots.size(); ++n)
        for (int row = 5; row <= 21; ++row) {
            const bool label = !xb::isBlank(xb::fromUtf8(seen(n, row, 1, 34)));
            const bool figures = hasDigit(seen(n, row, 36, 42));
            if (headings[n].count(row)) {
                EXPECT_TRUE(label && !figures) << "screen " << n + 1 << " row " << row;
                continue;
            }
            EXPECT_EQ(label, figures) << "screen " << n + 1 << " row " << row << ": " << seen(n, row, 1, 78);
        }
}

}  // namespace
}  // namespace tav
