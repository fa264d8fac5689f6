// The standard tables of the notes: their screens driven with scripted keys,
// the subtotals and computed items on screen and as stored, and when the
// two records of a table are written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/accounts/accounts_fixture.h"
#include "tests/statements/amounts_table.h"

namespace tav {
namespace {

using ::testing::StartsWith;

using NotesTables = testing::AccountsEntry;

// Forty items with item k worth k × `unit` cents.
std::vector<int64_t> items(int64_t unit) {
    std::vector<int64_t> v;
    for (int k = 1; k <= 40; ++k) v.push_back(k * unit);
    return v;
}

TEST_F(NotesTables, NewCompanyOpensTheFirstScreenOfEveryTableForEditing) {
    // Option 1, then Esc in the first field of each of the six tables (a
    // snapshot first); "-" leaves the menu.
    ASSERT_TRUE(run("1q{Esc}q{Esc}q{Esc}q{Esc}q{Esc}q{Esc}-", [&] { ENTRACUE(p()); }));
    ASSERT_EQ(snapshots.size(), 6u) << "every table was reached";
    const char* titles[] = {"MP5 (Pantalla 1/4)", "MP6 (Pantalla 1/5)", "MP7 (Pantalla 1/6)",
                            "MP10/11 (Pantalla 1/2)", "MP12/13 (Pantalla 1/3)", "MP15 (Pantalla 1/1)"};
    for (size_t n = 0; n < 6; ++n) {
        EXPECT_NE(seenRow(n, 3).find(std::string(" 1.6.1.- MEMORIA ANUAL ") + titles[n] + " "), std::string::npos)
            << seenRow(n, 3);
        EXPECT_EQ(seenRow(n, 23), "    [+] Calculadora; [/] Conversor Euros") << "editing at once, table " << n + 1;
    }
    for (const char* code : {"M1", "M2", "M3", "M4", "M5", "M6"}) EXPECT_TRUE(storedAmounts(code).empty()) << code;
    EXPECT_EQ(state("MEMORIA"), "+ ");
}

TEST_F(NotesTables, AcceptingScreensThatWereOnlyShownWritesNothing) {
    storeAmounts("M1", {items(100), items(1)});
    ASSERT_TRUE(run("q    ", [&] { EXPECT_FALSE(F_CUEMEMOR(p(), "M1")); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_THAT(seenRow(0, 23), StartsWith("    ¿ CORRECTO ?")) << "a stored table is shown first";
    EXPECT_EQ(state("MEMORIA"), "+ ");
    EXPECT_EQ(storedAmounts("M1")[0][35], cents(3500));
}

TEST_F(NotesTables, LeavingM2OnScreenThreeSavesTheFirstTwoScreens) {
    // Screen 1 (editing at once): item 1 of the current year 100.00;
    // screen 2 opened and item 7 made 200.00; screen 3 opened, item 13
    // typed, then Esc.
    ASSERT_TRUE(run("100{Enter}{PgDn} +200{Enter}{PgDn} +300{Enter}{Esc}",
                    [&] { EXPECT_TRUE(F_CUEMEMOR(p(), "M2")); }));
    const auto records = testing::sectionOf(testing::amountsInIndexOrder(h.work()), kCompany, "M2");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], 100'00);
    EXPECT_EQ(records[0][6], 200'00);
    EXPECT_EQ(records[0][12], 0) << "screen 3 was abandoned";
    for (int64_t c : records[1]) EXPECT_EQ(c, 0);
    EXPECT_EQ(state("MEMORIA"), "  ");
}

TEST_F(NotesTables, SubtotalsFollowTheEditedColumnAndZerosStayBlank) {
    std::vector<int64_t> current(40), previous(40);
    current[0] = 100'00, current[1] = 200'00, current[2] = 300'00;
    previous[0] = 1'00, previous[1] = 2'00, previous[2] = 3'00;
    storeAmounts("M1", {current, previous});
    // Item 1 of the current year becomes 50.00; the snapshot is taken in
    // the next field, then the screen is abandoned.
    ASSERT_TRUE(run("+50{Enter}q{Esc}", [&] { EXPECT_FALSE(F_CUEMEMOR(p(), "M1")); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seen(0, 10, 49), shown(550'00));
    EXPECT_EQ(seen(0, 10, 65), shown(6'00));
    EXPECT_EQ(seen(0, 15, 49), blankFigure()) << "a zero subtotal is left blank";
    EXPECT_EQ(seen(0, 20, 65), blankFigure());
    EXPECT_EQ(storedAmounts("M1")[0][1], cents(100'00)) << "nothing written";
    EXPECT_EQ(state("MEMORIA"), "+ ");
}

TEST_F(NotesTables, LeasePaymentsAreTheSumOfTheirTwoTermsAndStored) {
    std::vector<int64_t> current(40);
    current[35] = 100'00, current[36] = 50'00, current[34] = 150'00;
    storeAmounts("M1", {current, {}});
    // Screens 1-3 accepted as shown; on screen 4 (current year only) item
    // 36 becomes 200.00, a snapshot in item 37, then accepted.
    ASSERT_TRUE(run("   +{Enter}200{Enter}q{PgDn}q ", [&] { EXPECT_TRUE(F_CUEMEMOR(p(), "M1")); }));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(seen(0, 8, 49), shown(250'00));
    for (int row = 7; row <= 12; ++row) EXPECT_EQ(seen(1, row, 65), blankFigure()) << "current year only, row " << row;
    const auto records = storedAmounts("M1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][35], cents(250'00));
    EXPECT_EQ(records[0][36], cents(200'00));
    EXPECT_EQ(records[1][35], cents(0));
}

TEST_F(NotesTables, FinancialInvestmentsAreRecomputedUntilTypedAndTotalsAlwaysFollow) {
    std::vector<int64_t> previous(40);
    previous[23] = 999'00;  // item 24 of the previous year, its total not stored
    storeAmounts("M2", {{}, previous});
    // Screens 1-3 accepted as shown. Screen 4: items 19 and 20 of the
    // current year 10.00 and 20.00 (snapshot), then item 24 typed as
    // 500.00 (snapshot) and accepted. Screen 5: item 30 5.00, accepted.
    const std::string toItem24 = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
    ASSERT_TRUE(run("   +10{Enter}{Enter}20{Enter}q" + toItem24 + "500{Enter}q{PgDn} +5{Enter}{PgDn} ",
                    [&] { EXPECT_TRUE(F_CUEMEMOR(p(), "M2")); }));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(seen(0, 13, 49), shown(30'00)) << "item 24 repainted in its own field";
    EXPECT_EQ(seen(0, 18, 49), shown(30'00));
    EXPECT_EQ(seen(0, 13, 65), shown(999'00)) << "the other column untouched";
    EXPECT_EQ(seen(0, 18, 65), shown(999'00));
    EXPECT_EQ(seen(1, 13, 49), shown(500'00)) << "typed over";
    EXPECT_EQ(seen(1, 18, 49), shown(500'00));

    const auto r = storedAmounts("M2");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][19], cents(10'00));
    EXPECT_EQ(r[0][20], cents(20'00));
    EXPECT_EQ(r[0][24], cents(500'00));
    EXPECT_EQ(r[0][29], cents(500'00));
    EXPECT_EQ(r[0][35], cents(5'00));
    EXPECT_EQ(r[0][40], cents(5'00));
    EXPECT_EQ(r[1][24], cents(999'00));
    EXPECT_EQ(r[1][29], cents(999'00)) << "the totals follow their items in the stored column too";
}

TEST_F(NotesTables, LabelsComeFromTheTextsOneLinePerRow) {
    // M6, its second line left for the pages; then M1, screens 1 and 2.
    // The right side of the frame stands at column 79 beside the label lines.
    p().screen().write(6, 79, xb::fromUtf8("║"));
    ASSERT_TRUE(run("q{Esc}", [&] { F_CUEMEMOR(p(), "M6"); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 5).find("PERIODO MEDIO DE PAGO"), std::string::npos) << seenRow(0, 5);
    EXPECT_THAT(seenRow(0, 6), StartsWith("  (en días)"));
    EXPECT_EQ(seenRow(0, 7).substr(0, 37), "  Periodo medio de pago a proveedores");
    EXPECT_EQ(seen(0, 6, 79, 1), "║") << "the frame beside the page window stays whole";

    ASSERT_TRUE(run("q{PgDn} q-", [&] { F_CUEMEMOR(p(), "M1"); }));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(seenRow(0, 5), " 5. INMOVILIZADO MATERIAL, INTANGIBLE E INVERSIONES INMOBILIARIAS");
    EXPECT_EQ(seenRow(0, 7).substr(0, 24), "  A) Saldo inicial bruto");
    EXPECT_EQ(seenRow(1, 6).substr(0, 23), "  INMOVILIZADO MATERIAL");
    EXPECT_EQ(seenRow(1, 5), seenRow(0, 5)) << "later screens start on row 6";
    EXPECT_EQ(seenRow(1, 21), "");
}

// Every row with a figure has its label, on every screen of the six tables.
TEST_F(NotesTables, EveryFigureStandsBesideItsLabel) {
    for (const char* code : {"M1", "M2", "M3", "M4", "M5", "M6"}) storeAmounts(code, {items(100), items(7)});
    std::string keys = "1";
    for (int screens : {4, 5, 6, 2, 3, 1})
        for (int n = 0; n < screens; ++n) keys += "q ";
    ASSERT_TRUE(run(keys + "-", [&] { ENTRACUE(p()); }));
    ASSERT_EQ(snapshots.size(), 21u);
    for (size_t n = 0; n < snapshots.size(); ++n)
        for (int row = 5; row <= 21; ++row) {
            const bool figure = !xb::isBlank(xb::fromUtf8(seen(n, row, 48, 14) + seen(n, row, 64, 14)));
            const bool label = !xb::isBlank(xb::fromUtf8(seen(n, row, 1, 47)));
            if (figure) {
                EXPECT_TRUE(label) << "screen " << n + 1 << " row " << row << ": " << seenRow(n, row);
            }
        }
}

TEST_F(NotesTables, SavedTableHasItsTwoRecordsInOrderAndClearsOnlyTheNotesState) {
    ASSERT_TRUE(run("12.5{Enter}3{Enter} ", [&] { EXPECT_TRUE(F_CUEMEMOR(p(), "M6")); }));
    const auto records = testing::sectionOf(testing::amountsInIndexOrder(h.work()), kCompany, "M6");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], 12'50);
    EXPECT_EQ(records[1][0], 3'00);
    EXPECT_EQ(state("MEMORIA"), "  ");
    EXPECT_EQ(state("ESTADO"), "+ ");
    EXPECT_EQ(state("CUENTA"), "+ ");
}

}  // namespace
}  // namespace tav
