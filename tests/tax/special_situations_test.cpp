// The group, restructuring and joint-taxation screens driven by keys: what
// they show and what they write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/section_io.h"
#include "core/section_writer.h"
#include "runtime/text.h"
#include "store/liquidation_sections.h"
#include "store/special_sections.h"
#include "tax/groups.h"
#include "tax/joint_taxation.h"
#include "tax/other_tax_menu.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

namespace fig = liq;

// Drives one screen function at a time with scripted keys over the statements already entered,
// then checks the saved screens through seen() and snapshots, and the stored sections through
// texts(), recnos() and stored().
class SpecialSituations : public testing::StatementEntry {
protected:
    void SetUp() override {
        StatementEntry::SetUp();
        // The whole screen is saved into MPANTAMENU before any test runs a screen or the menu.
        p().MPANTAMENU = p().screen().saveAll();
    }
    bool screen(bool (*fn)(Program&), const std::string& keys) {
        // Clearing first makes snapshot index 0 the first one taken in this run, which every
        // seen(0, ...) check below relies on.
        snapshots.clear();
        // The screen's own return value goes to result; what screen() returns is h.run's outcome,
        // so a test can see both that the keys ran and whether the screen accepted.
        return h.run(keys, [&] { result = fn(p()); });
    }
    std::vector<std::string> texts(const char* code) {
        std::vector<std::string> run = TableSections(p()).texts(kCompany, code);
        // Padding to 80 lets at() slice fixed columns even when a stored record is shorter than
        // the full line.
        for (std::string& t : run) t = xb::padRight(t, 80);
        return run;
    }
    // The records of a text section with their record numbers.
    std::vector<uint32_t> recnos(const char* code) {
        std::vector<uint32_t> out;
        xb::WorkArea& carac = p().areas.select(kAreaCarac);
        const std::string key = sectionKey(kCompany, code);
        // An empty result when the key is not found; otherwise the walk stops at the first record
        // whose company number, as 3 characters, plus APARTADO differs from the key, so only that
        // section's records are listed in index order.
        if (carac.seek(key))
            for (; !carac.eof() && xb::str(carac.decimal("EMPRESA"), 3) + carac.text("APARTADO") == key; carac.skip(1))
                out.push_back(carac.recNo());
        return out;
    }
    // Counts from 1: at(r[0], 1, 9) reads the first nine characters.
    static std::string at(const std::string& record, int from, int width) { return xb::substr(record, from, width); }
    void storeAmounts(const char* code, const std::vector<std::pair<int, int64_t>>& elements) {
        std::vector<int64_t> record(70);
        // Element numbers count from 1, so element k lands at index k - 1; elements not listed
        // stay zero in the 70-element record.
        for (auto [k, c] : elements) record[static_cast<size_t>(k - 1)] = c;
        store(code, {record});
    }

    bool result = false;
};

// --- "GR" -----------------------------------------------------------------------

// Amount 1, identifier 1 and the rest of its block, identifiers 6-9, amount 2
// and the number, identifiers 10-14; then accepted.
std::string enters(int n) {
    std::string keys;
    // enters(0) gives an empty string.
    for (int i = 0; i < n; ++i) keys += "{Enter}";
    return keys;
}
const std::string kGroupKeys = "+1000{Enter}A11111111" + enters(8) + "2000{Enter}7{Enter}" + enters(4) + "B22222222 ";

TEST_F(SpecialSituations, GroupWrittenOnlyAfterAnEdit) {
    ASSERT_TRUE(screen(F_SOCGRUPO, "q "));
    EXPECT_TRUE(result);
    EXPECT_NE(snapshots.at(0)[3].find("GRUPOS DE SOCIEDADES"), std::string::npos);
    // Pressing "q" and then space leaves the stored section empty and the state "+ " unchanged.
    EXPECT_TRUE(texts("GR").empty()) << "accepted as shown";
    EXPECT_EQ(state("ESTADO"), "+ ");

    ASSERT_TRUE(screen(F_SOCGRUPO, kGroupKeys));
    EXPECT_TRUE(result);
    const auto r = texts("GR");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(at(r[0], 1, 9), "A11111111");
    EXPECT_EQ(at(r[0], 64, 15), "        1000.00");
    // The number 7 and amount 2 share one 15-character field of the second record, with the number
    // at its left and the amount right-aligned.
    EXPECT_EQ(at(r[1], 64, 15), "  7     2000.00");
    EXPECT_EQ(at(r[1], 55, 9), "B22222222") << "identifier 14 is the last of the second record";
    // ESTADO is blanked by the edit, while CUENTA keeps "+ ".
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(state("CUENTA"), "+ ") << "only the return depends on it";
}

TEST_F(SpecialSituations, GroupRecordsRewrittenInPlaceAndTheMissingOneAppended) {
    // One stored record with 500.00 right-aligned in a 12-character field from column 67, with
    // nothing else filled in.
    ASSERT_TRUE(writeTextSection(p(), kCompany, "GR", {std::string(66, ' ') + "      500.00"}));
    const auto before = recnos("GR");
    ASSERT_EQ(before.size(), 1u);
    // Past amount 1, identifiers 1-9 and amount 2 to the number.
    ASSERT_TRUE(screen(F_SOCGRUPO, "q+" + enters(11) + "3{Enter}" + enters(5) + " "));
    EXPECT_EQ(seen(0, 6, 64, 14), "        500.00") << "the stored amount is shown";
    const auto after = recnos("GR");
    ASSERT_EQ(after.size(), 2u);
    // The existing record keeps its record number, and only the second record is appended.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(at(texts("GR")[0], 67, 12), "      500.00");
    EXPECT_EQ(at(texts("GR")[1], 64, 3), "  3");

    ASSERT_TRUE(screen(F_SOCGRUPO, kGroupKeys));
    // A second full edit appends nothing: both record numbers stay the same.
    EXPECT_EQ(recnos("GR"), after) << "both records reused";
}

TEST_F(SpecialSituations, GroupAbandonedWithEscWritesNothing) {
    ASSERT_TRUE(screen(F_SOCGRUPO, "+1000{Esc}"));
    // Esc in the middle of entry makes the screen return false, and no record is written.
    EXPECT_FALSE(result);
    EXPECT_TRUE(texts("GR").empty());
}

// --- "FU" -----------------------------------------------------------------------

TEST_F(SpecialSituations, RestructuringTypeNamePartiesDateAndAmounts) {
    // Bells are counted before the run so that only this run's bells are compared.
    const int bells = h.keys().bellCount();
    ASSERT_TRUE(screen(F_SOCFUSIO,
                       "+Xq{Home}Aq"
                       "B12345678EMPRESA UNO{Enter}C87654321EMPRESA DOS{Enter}150617"
                       "100{Enter}200{Enter}300{Enter} "));
    EXPECT_TRUE(result);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_GT(h.keys().bellCount(), bells + 1) << "the type X is refused";
    EXPECT_EQ(seen(0, 23, 4, 46), "[A] Fusión /[B] Escesión /[C] Canje de valores");
    EXPECT_EQ(seen(1, 6, 50, 6), "Fusión");
    const auto r = texts("FU");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(at(r[0], 1, 21), "AB12345678EMPRESA UNO");
    // The date keyed as 150617 is stored as 15-06-17, followed by the first amount.
    EXPECT_EQ(at(r[0], 56, 20), "15-06-17      100.00");
    EXPECT_EQ(at(r[1], 1, 21), "AC87654321EMPRESA DOS");
    EXPECT_EQ(at(r[1], 56, 24), "      200.00      300.00");
    EXPECT_EQ(state("ESTADO"), "  ");

    // Read back as stored.
    ASSERT_TRUE(screen(F_SOCFUSIO, "q "));
    EXPECT_EQ(seen(0, 6, 48, 8), "A Fusión");
    EXPECT_EQ(seen(0, 14, 48, 8), "15-06-17");
    EXPECT_EQ(seen(0, 18, 63, 14), "        300.00");
}

// --- "TR" -----------------------------------------------------------------------

TEST_F(SpecialSituations, VolumesShowPercentagesAndStoreThemTimesAHundred) {
    ASSERT_TRUE(screen(F_SOCCONJU, "q+1000000{Enter}{Enter}400000{Enter}{Enter}{Enter}{Enter}q "));
    ASSERT_EQ(snapshots.size(), 2u);
    // With no volume entered, the State shows 100.00 and the territory shows 0.00.
    EXPECT_EQ(seen(0, 14, 63, 6), "100.00") << "no volume: all for the State";
    EXPECT_EQ(seen(0, 10, 63, 6), "  0.00");
    EXPECT_EQ(seen(1, 8, 49, 13), " 1,000,000.00");
    // 400,000 of a 1,000,000 volume shows 40.00; the remaining 600,000 goes to the State as 60.00.
    EXPECT_EQ(seen(1, 10, 63, 6), " 40.00");
    EXPECT_EQ(seen(1, 14, 49, 13), "   600,000.00");
    EXPECT_EQ(seen(1, 14, 63, 6), " 60.00");
    const auto tr = stored("TR");
    ASSERT_EQ(tr.size(), 1u);
    EXPECT_EQ(tr[0][conju::kVolume], cents(1000000'00));
    // Percentages are stored times a hundred: 40.00 % becomes 4000'00 in cents.
    EXPECT_EQ(tr[0][conju::territoryPercent(1)], cents(4000'00));
    EXPECT_EQ(tr[0][conju::kStatePercent], cents(6000'00));
    EXPECT_EQ(state("ESTADO"), "  ");

    // Shown again as percentages.
    ASSERT_TRUE(screen(F_SOCCONJU, "q "));
    EXPECT_EQ(seen(0, 10, 63, 6), " 40.00");
    EXPECT_EQ(seen(0, 14, 63, 6), " 60.00");
}

// --- "L6" -----------------------------------------------------------------------

class TerritoriesSplit : public SpecialSituations {
protected:
    void SetUp() override {
        SpecialSituations::SetUp();
        // The L5 figures are a share of 10,000.00 and a subtraction of 600.00, which leave a
        // difference and a result of 9,400.00 each.
        storeAmounts("L5", {{fig::l5::kTerritoriesShare, 10000'00},
                            {fig::l5::kTerritoriesSubtractions[0], 600'00},
                            {fig::l5::kTerritoriesDifference, 9400'00},
                            {fig::l5::kTerritoriesResult, 9400'00}});
        // The territories get 40 % and 10 %, and the fourth shows the remaining 50 %; ESTADO "L "
        // marks the liquidation as confirmed.
        storeAmounts("TR", {{conju::territoryPercent(1), 4000'00}, {conju::territoryPercent(2), 1000'00}});
        setState("ESTADO", "L ");
    }
};

TEST_F(TerritoriesSplit, SharesFromThePercentagesAndTheFourthTerritoryRecomputed) {
    ASSERT_TRUE(screen(F_LIQCONJU, "q "));
    EXPECT_TRUE(result);
    EXPECT_EQ(seen(0, 8, 14, 6), " 40.00");
    EXPECT_EQ(seen(0, 8, 27, 6), " 10.00");
    EXPECT_EQ(seen(0, 8, 66, 6), " 50.00");
    // Each share is its percentage of 10,000.00: 40 % gives 8,000.00 and 10 % gives 2,000.00.
    EXPECT_EQ(seen(0, 9, 14, 12), "    8,000.00");
    EXPECT_EQ(seen(0, 9, 27, 12), "    2,000.00");
    EXPECT_EQ(seen(0, 9, 40, 12), "        0.00");
    EXPECT_EQ(seen(0, 9, 53, 12), "        0.00");
    EXPECT_EQ(seen(0, 9, 66, 12), "   10,000.00");
    EXPECT_EQ(seen(0, 10, 53, 12), "      600.00") << "the subtraction nobody took yet";
    EXPECT_EQ(seen(0, 13, 53, 12), "     -600.00");
    EXPECT_TRUE(stored("L6").empty()) << "accepted as shown";

    // Territory 1 takes 400.00 of the subtraction, territory 2 the rest.
    ASSERT_TRUE(screen(F_LIQCONJU, "+400" + enters(3) + "200" + enters(15) + "q "));
    // 8,000.00 - 400.00 = 7,600.00; territory 2's 2,000.00 - 200.00 gives the 1,800.00 checked
    // below.
    EXPECT_EQ(seen(0, 13, 14, 12), "    7,600.00");
    EXPECT_EQ(seen(0, 10, 53, 12), "        0.00");
    EXPECT_EQ(seen(0, 13, 53, 12), "        0.00");
    EXPECT_EQ(seen(0, 17, 27, 12), "    1,800.00");
    const auto l6 = stored("L6");
    ASSERT_EQ(l6.size(), 1u);
    // The stored L6 keeps the computed share of territory 1 next to the subtraction each territory
    // took.
    EXPECT_EQ(l6[0][l6::storedElement(1, 0)], cents(8000'00));
    EXPECT_EQ(l6[0][l6::storedElement(1, 1)], cents(400'00));
    EXPECT_EQ(l6[0][l6::storedElement(2, 1)], cents(200'00));
    EXPECT_TRUE(l6[0][31].isZero()) << "territory 4 is never stored";
    EXPECT_EQ(state("ESTADO"), "L ") << "the liquidation stays confirmed";
}

// --- the other-tax-data menu ------------------------------------------------------

TEST_F(SpecialSituations, OptionSixOpensTheVolumesWhateverTheRegime) {
    // After "6", the "q" accepts the volumes screen as shown and the dashes leave the menu.
    ASSERT_TRUE(h.run("6q--", [&] { ENTRASOC(p()); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(snapshots[0][3].find("VOLUMEN DE OPERACIONES"), std::string::npos);
}

TEST_F(SpecialSituations, OptionOneFollowsTheHoldingsWithTheGroupAndTheRestructuring) {
    // With both flags set to "+", option 1 goes on from the holdings to the group screen and then
    // to the restructuring screen.
    ws().M_REGGRUPO = "+";
    ws().M_REGFUSIO = "+";
    // Both lists ended at once and kept; the group accepted as shown; the
    // restructuring abandoned; the menu left.
    ASSERT_TRUE(h.run("1-{Enter}{Enter} -{Enter}q q--", [&] { ENTRASOC(p()); }));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_NE(snapshots[0][3].find("GRUPOS DE SOCIEDADES"), std::string::npos) << snapshots[0][3];
    EXPECT_NE(snapshots[1][3].find("REESTRUCTURACIÓN"), std::string::npos) << snapshots[1][3];

    // Without the flags the option ends with the holdings.
    ws().M_REGGRUPO = " ";
    ws().M_REGFUSIO = " ";
    snapshots.clear();
    // Same keys with the flags blank: only the menu's snapshot is taken after the holdings.
    ASSERT_TRUE(h.run("1-{Enter}{Enter} -{Enter}q-", [&] { ENTRASOC(p()); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(snapshots[0][3].find("OTROS DATOS"), std::string::npos) << snapshots[0][3];
}

}  // namespace
}  // namespace tav
