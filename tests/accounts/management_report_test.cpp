// The management report: its headings and figures from the texts and the
// workspace, the eight lines as stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/accounts/accounts_fixture.h"

namespace tav {
namespace {

using ::testing::StartsWith;

using ManagementReport = testing::AccountsEntry;

TEST_F(ManagementReport, ShowsItsHeadingsAndTheFiguresOfTheYearFirst) {
    p().ws.A_RESU1[1] = cents(1000'00);
    p().ws.A_RESU1[2] = cents(-200'00);
    p().ws.A_RESU1[5] = cents(7777'00);  // not part of the figure
    // Nothing stored yet, still shown before editing; then discarded.
    ASSERT_TRUE(run("q-", [&] { EXPECT_FALSE(F_CUEINFOR(p())); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 3).find(" 1.6.2.- INFORME DE GESTION "), std::string::npos);
    EXPECT_EQ(seenRow(0, 5), " DATOS MAS SIGNIFICATIVOS DEL EJERCICIO");
    EXPECT_EQ(seen(0, 7, 1, 47), "  Cifra de negocios y variación de existencias ");
    EXPECT_EQ(seen(0, 7, 55), shown(800'00));
    EXPECT_EQ(seen(0, 8, 1, 25), "  Resultado del ejercicio");
    EXPECT_EQ(seen(0, 8, 55), blankFigure()) << "a zero result is left blank";
    EXPECT_EQ(seenRow(0, 9).substr(0, 10), " 1. Evoluc");
    EXPECT_EQ(seenRow(0, 12).substr(0, 10), " 2. Aconte");
    EXPECT_EQ(seenRow(0, 15).substr(0, 10), " 3. Evoluc");
    EXPECT_EQ(seenRow(0, 18).substr(0, 10), " 4. Activi");
    EXPECT_THAT(seenRow(0, 23), StartsWith("    ¿ CORRECTO ?"));
    EXPECT_TRUE(storedTexts("IG").empty());
}

TEST_F(ManagementReport, SavesAllEightLinesAppendingTheMissingRecords) {
    storeTexts("IG", {"UNO", "DOS", "TRES"});
    // Lines 4 and 5 typed under the second heading.
    ASSERT_TRUE(run("+{Enter}{Enter}{Enter}LINEA CUATRO{Enter}LINEA CINCO{PgDn}q ", [&] { EXPECT_TRUE(F_CUEINFOR(p())); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seen(0, 14, 5, 12), "LINEA CUATRO") << "the second line under the second heading";
    EXPECT_EQ(seen(0, 16, 5, 11), "LINEA CINCO") << "the first line under the third heading";
    EXPECT_EQ(storedTexts("IG"), (std::vector<std::string>{"UNO", "DOS", "TRES", "LINEA CUATRO", "LINEA CINCO", "", "", ""}));
    EXPECT_EQ(state("MEMORIA"), "  ");
}

TEST_F(ManagementReport, AcceptingWhatWasShownWritesNothing) {
    storeTexts("IG", {"UNO"});
    ASSERT_TRUE(run(" ", [&] { EXPECT_FALSE(F_CUEINFOR(p())); }));
    EXPECT_EQ(storedTexts("IG").size(), 1u);
    EXPECT_EQ(state("MEMORIA"), "+ ");
}

}  // namespace
}  // namespace tav
