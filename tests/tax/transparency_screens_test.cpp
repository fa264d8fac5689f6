// Option 4 driven by keys: the base imputed by transparency type, the
// amounts the entity declares and the partners list that follows them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/screen_kit.h"
#include "runtime/text.h"
#include "store/adjustment_sections.h"
#include "store/cooperative_sections.h"
#include "tax/other_tax_menu.h"
#include "tax/transparency.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

namespace t2 = transparency;

// A partner row of "T1": NIF, name, province, share (recomputed when the
// list opens), percentage, person type, residence.
std::string partner(const char* nif, const char* name, const char* percent, const char* residence) {
    return xb::padRight(nif, 10) + xb::padRight(name, 29) + "28" + xb::spaces(10) + percent + "J" + residence;
}

class TransparencyScreens : public testing::StatementEntry {
protected:
    void SetUp() override {
        StatementEntry::SetUp();
        storeBase(50000'00);
        ASSERT_TRUE(writeTextSection(p(), kCompany, "T1", {partner("B22222222", "DOS SA", " 30.0000", "X")}));
        setState("ESTADO", "+ ");
    }
    // The tax base the adjustments stored; the workspace is reloaded.
    void storeBase(int64_t base) {
        std::vector<int64_t> a6(adjust::kBaseAmounts);
        a6[adjust::a6::kTaxBase - 1] = base;
        store("A6", {a6});
        ws().M_REGTRIBU = "3";
        ws().M_TIPOTRAN = "3";
    }
    bool option(const std::string& keys) {
        snapshots.clear();
        completed = false;
        return h.run(keys, [&] { completed = F_SOCTRANS(p()); });
    }
    std::string t1Row() {
        const auto rows = TableSections(p()).texts(kCompany, "T1");
        return rows.empty() ? "" : xb::trimRight(rows.front());
    }

    bool completed = false;
};

TEST_F(TransparencyScreens, AmountsThenThePartnersWithTheirShares) {
    p().MPANTAMENU = p().screen().saveAll();
    // Line 1 (residents' base) 1,000.00 at 60 %, line 5 (non-residents'
    // base) 400.00 at 40 %, the entity's result 5.00; then the partners
    // list as stored.
    ASSERT_TRUE(h.run("4+1000{Enter}60{Enter}{PgDn}400{Enter}40{Enter}{PgDn}5{Enter}{PgDn}q q -",
                      [&] { ENTRASOC(p()); }));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_NE(snapshots[0][3].find("AGRUPACIONES DE INTERÉS ECONÓMICO"), std::string::npos);
    EXPECT_EQ(seen(0, 7, 26, 12), shown(1000'00, "99999,999.99"));
    EXPECT_EQ(seen(0, 7, 56, 6), " 60.00");
    EXPECT_EQ(seen(0, 13, 26, 12), shown(400'00, "99999,999.99"));
    EXPECT_EQ(seen(0, 13, 56, 6), " 40.00");
    EXPECT_EQ(seen(0, 20, 66, 12), shown(5'00, "99999,999.99"));

    const auto a = stored("T2");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0][t2::amountOf(1)], cents(1000'00));
    EXPECT_EQ(a[0][t2::percentageOf(1)], cents(60'00));
    EXPECT_EQ(a[0][t2::amountOf(5)], cents(400'00));
    EXPECT_EQ(a[0][t2::percentageOf(5)], cents(40'00));
    EXPECT_EQ(a[0][t2::kAccountingResult], cents(5'00));
    EXPECT_EQ(a[0][t2::kDistributedProfits], cents(0));
    EXPECT_EQ(state("ESTADO"), "  ");

    // The page after "TF": the partner's share of the base of 50,000.00.
    EXPECT_NE(snapshots[1][3].find("SOCIOS A LOS QUE SE IMPUTA"), std::string::npos);
    EXPECT_EQ(seen(1, 8, 57, 12), "   15,000.00");
    EXPECT_EQ(seen(1, 19, 57, 12), "   35,000.00");
    EXPECT_EQ(seen(1, 19, 70, 8), " 70.0000");
    EXPECT_EQ(ws().M_BASETRAN, cents(50000'00));
    EXPECT_EQ(t1Row(), partner("B22222222", "DOS SA", " 30.0000", "X")) << "accepted unedited: not written";
}

TEST_F(TransparencyScreens, TheBaseImputedFollowsTheTransparencyType) {
    struct Case {
        const char* type;
        int64_t base, imputed;
        const char* share;  // of the partner with 30 %
    };
    const std::vector<Case> cases = {
        {"1", -10000'00, 0, "        0.00"},
        {"3", -10000'00, -10000'00, "   -3,000.00"},
        {"4", -10000'00, -10000'00, "   -3,000.00"},
        {"5", -10000'00, 0, "        0.00"},
        {"1", 20000'00, 20000'00, "    6,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + ", base " + std::to_string(c.base));
        storeBase(c.base);
        ws().M_TIPOTRAN = c.type;
        ASSERT_TRUE(option("  "));
        EXPECT_TRUE(completed);
        EXPECT_EQ(ws().M_BASETRAN, cents(c.imputed));
        EXPECT_EQ(xb::toUtf8(p().screen().text(8, 57, 12)), c.share);
    }
}

TEST_F(TransparencyScreens, AcceptedAsShownWritesNothing) {
    ASSERT_TRUE(option("  "));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(stored("T2").empty());
    EXPECT_EQ(state("ESTADO"), "+ ");
}

TEST_F(TransparencyScreens, AbandoningEitherScreenEndsTheOption) {
    // Esc on the amounts: nothing written, the partners never shown.
    ASSERT_TRUE(option("+1000{Enter}{Esc}"));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(stored("T2").empty());
    EXPECT_EQ(h.row(3).find("SOCIOS A LOS QUE SE IMPUTA"), std::string::npos);

    // "-" on the partners after the amounts were accepted: the amounts stay
    // written, the list as it was.
    ASSERT_TRUE(option("+1000{Enter}{PgDn}{PgDn}{PgDn} +{Ctrl-Y}{Enter}--"));
    EXPECT_FALSE(completed);
    ASSERT_EQ(stored("T2").size(), 1u);
    EXPECT_EQ(stored("T2")[0][t2::amountOf(1)], cents(1000'00));
    EXPECT_EQ(t1Row(), partner("B22222222", "DOS SA", " 30.0000", "X"));
}

TEST_F(TransparencyScreens, PartnersOpenedWithTheForcedSaveStoreTheSharesOfTheBase) {
    // As the liquidation opens them: after other pages, with the base of now.
    setTransparencyBase(p());
    F_TITULO(p(), "CO");
    bool accepted = false;
    ASSERT_TRUE(h.run(" ", [&] { accepted = openTransparencyPartners(p(), true); }));
    EXPECT_TRUE(accepted);
    EXPECT_NE(h.row(3).find("SOCIOS A LOS QUE SE IMPUTA"), std::string::npos);
    EXPECT_EQ(t1Row(), partner("B22222222", "DOS SA", " 30.0000", "X").replace(41, 10, "  15000.00"));
    EXPECT_EQ(ws().M_NORETRAN, xb::Decimal(300000, 4));
    EXPECT_EQ(ws().M_NOIDTRAN, xb::Decimal(700000, 4));
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_TRUE(p().area(kAreaCarac).hideDeleted()) << "deleted records hidden again";
}

}  // namespace
}  // namespace tav
