// The cooperative results screen driven by keys: what it shows, when it is
// written and what abandoning it keeps.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "store/cooperative_sections.h"
#include "tax/cooperatives.h"
#include "tax/other_tax_menu.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

constexpr std::string_view kPicture = "99999,999.99";

class CooperativeScreen : public testing::StatementEntry {
protected:
    void SetUp() override {
        StatementEntry::SetUp();
        // What the tax base screen handed over: the totals of the adjustments.
        storeCo({{23, 2000'00}, {24, 800'00}, {25, 600'00}, {26, 50'00}, {27, 90'00}});
    }
    // Stores "CO" with the given elements (in cents); the workspace is
    // reloaded, so the regime and the result of the year are set again.
    void storeCo(const std::vector<std::pair<int, int64_t>>& elements) {
        std::vector<int64_t> record(coop::kAmounts);
        for (auto [k, c] : elements) record[static_cast<size_t>(k - 1)] = c;
        store("CO", {record});
        ws().M_REGTRIBU = "4";
        ws().A_DIST1[1] = cents(10000'00);
    }
    bool screen(const std::string& keys) {
        snapshots.clear();
        completed = false;
        return h.run(keys, [&] { completed = F_SOCCOOPE(p()); });
    }
    OneBased<xb::Amount, 70> co() {
        auto run = stored("CO");
        EXPECT_EQ(run.size(), 1u);
        return run.empty() ? OneBased<xb::Amount, 70>() : run.front();
    }
    std::string figure(size_t n, int row, int col) { return seen(n, row, col, 12); }
    static std::string amount(int64_t c) { return shown(c, kPicture); }

    bool completed = false;
};

TEST_F(CooperativeScreen, OptionFiveSplitsTheResultsAndStoresBothBases) {
    p().MPANTAMENU = p().screen().saveAll();
    // Cooperative income 30,000 less 22,000, other income 5,000 less 1,000;
    // the cooperative part of the increases 1,500 of 2,000.
    ASSERT_TRUE(h.run("5+30000{Enter}5000{Enter}22000{Enter}1000{Enter}{PgDn}1500{Enter}{PgDn}q -",
                      [&] { ENTRASOC(p()); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(snapshots[0][3].find("COOPERATIVAS"), std::string::npos);
    const std::vector<std::tuple<int, int, int64_t>> figures = {
        {6, 53, 30000'00}, {6, 66, 5000'00}, {7, 53, 22000'00}, {7, 66, 1000'00},
        {10, 66, -2000'00},                      // the difference with the result of 10,000
        {11, 53, 8000'00}, {11, 66, 2000'00},    // the other result takes it
        {12, 53, 1500'00}, {12, 66, 500'00},     // 2,000 - 1,500
        {13, 66, 800'00}, {14, 66, 600'00}, {16, 66, 90'00},
        {15, 53, 50'00},                         // the other corrections, whole
        {17, 53, 9550'00}, {17, 66, 1190'00},    // 8,000 + 1,500 + 50; 2,000 + 500 - 800 - 600 + 90
    };
    for (auto [row, col, c] : figures) EXPECT_EQ(figure(0, row, col), amount(c)) << row << "," << col;

    const auto a = co();
    const std::vector<std::pair<int, int64_t>> expected = {
        {1, 30000'00}, {2, 22000'00}, {5, 5000'00}, {6, 1000'00}, {8, -2000'00}, {9, 8000'00},
        {15, 2000'00}, {10, 1500'00}, {16, 500'00}, {17, 800'00}, {18, 600'00}, {20, 90'00},
        {13, 50'00}, {21, 9550'00}, {22, 1190'00},
        {23, 2000'00}, {24, 800'00}, {25, 600'00}, {26, 50'00}, {27, 90'00}};
    for (auto [k, c] : expected) EXPECT_EQ(a[k], cents(c)) << "element " << k;
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(state("CUENTA"), "+ ") << "the accounts do not depend on it";
}

TEST_F(CooperativeScreen, AcceptedAsShownIsWrittenOnlyWhenStaleOrPending) {
    struct Case {
        const char* what;
        int64_t resultOfYear;
        const char* estado;
        bool written;
    };
    const std::vector<Case> cases = {
        {"results adding up to the result of the year, declaration liquidated", 10000'00, "L ", false},
        {"declaration pending", 10000'00, "  ", true},
        {"the result of the year changed since the last save", 12000'00, "L ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Results adding up to 10,000; element 13 and the bases not yet
        // following the totals of the adjustments.
        storeCo({{1, 8000'00}, {5, 2000'00}, {9, 8000'00}, {15, 2000'00}, {23, 2000'00}, {26, 50'00}});
        ws().A_DIST1[1] = cents(c.resultOfYear);
        setState("ESTADO", c.estado);
        ASSERT_TRUE(screen(" "));
        EXPECT_TRUE(completed);
        const auto a = co();
        EXPECT_EQ(a[13], cents(c.written ? 50'00 : 0));
        EXPECT_EQ(a[16], cents(c.written ? 2000'00 : 0));
        EXPECT_EQ(a[21], cents(c.written ? 8000'00 + 50'00 : 0));
        EXPECT_EQ(a[15], cents(c.written ? c.resultOfYear - 8000'00 : 2000'00));
        EXPECT_EQ(state("ESTADO"), c.written ? "  " : c.estado);
    }
}

TEST_F(CooperativeScreen, AbandonedScreenWritesNothing) {
    struct Case {
        const char* what;
        std::string keys;
    };
    for (const Case& c : std::vector<Case>{{"Esc while editing the results", "+30000{Enter}{Esc}"},
                                           {"Esc while editing the adjustments", "+{PgDn}700{Enter}{Esc}"},
                                           {"\"-\" at the confirmation after editing", "+30000{Enter}{PgDn}{PgDn}-"},
                                           {"\"-\" without editing", "-"}}) {
        SCOPED_TRACE(c.what);
        setState("ESTADO", "  ");  // a write would be due
        ASSERT_TRUE(screen(c.keys));
        EXPECT_FALSE(completed);
        const auto a = co();
        EXPECT_EQ(a[1], cents(0));
        EXPECT_EQ(a[10], cents(0));
        EXPECT_EQ(a[21], cents(0)) << "the bases as stored";
        EXPECT_EQ(a[23], cents(2000'00));
        EXPECT_EQ(state("ESTADO"), "  ");
        EXPECT_EQ(state("CUENTA"), "+ ");
    }
}

TEST_F(CooperativeScreen, OnlyACooperativeReachesItFromTheMenu) {
    p().MPANTAMENU = p().screen().saveAll();
    ws().M_REGTRIBU = "0";
    setState("ESTADO", "  ");
    ASSERT_TRUE(h.run("5-", [&] { ENTRASOC(p()); }));
    EXPECT_EQ(co()[13], cents(0)) << "not written";
    EXPECT_EQ(h.row(3).find("COOPERATIVAS"), std::string::npos);
}

TEST_F(CooperativeScreen, EveryLabelStandsOnTheRowOfItsFigures) {
    ASSERT_TRUE(screen("q "));
    ASSERT_EQ(snapshots.size(), 1u);
    for (int row = 6; row <= 17; ++row) {
        const bool label = !xb::isBlank(xb::fromUtf8(seen(0, row, 1, 51)));
        const bool figure = !xb::isBlank(xb::fromUtf8(seen(0, row, 53, 25)));
        EXPECT_TRUE(label && figure) << "row " << row << ": " << seen(0, row, 1, 78);
        EXPECT_TRUE(xb::isBlank(xb::fromUtf8(seen(0, row, 52, 1)))) << "row " << row << ": a label reaches its figure";
    }
}

}  // namespace
}  // namespace tav
