// The real program in a pseudo-terminal: an operator types a small balanced
// balance sheet, the profit and loss account and one figure of the changes
// in equity of one company, and the records land in the amounts table as
// another program reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "tests/statements/amounts_table.h"
#include "runtime/process.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

using StatementsTmux = testing::OneCompanyInTmux;

TEST_F(StatementsTmux, OperatorEntersTheStatementsOfOneCompany) {
    // Assets: property 50,000 / 40,000 and cash 20,000 / 10,000.
    t.type("2+{Enter}{Enter}{Enter}{Enter}50000{Enter}40000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - ACTIVO (2/3)")) << t.screen();
    t.type(" +{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}20000{Enter}10000{Enter} ");
    // Equity: capital 3,000, reserves 27,000 / 22,000; debts 30,000 / 25,000.
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (1/4)")) << t.screen();
    t.type("+3000{Enter}3000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}27000{Enter}22000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (2/4)")) << t.screen();
    t.type(" +{Enter}{Enter}30000{Enter}25000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (4/4)")) << t.screen();
    EXPECT_TRUE(t.screenHas("DIFERENCIA ACTIVO - PATRIMONIO NETO Y PASIVO       10,000.00            0.00"));
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();

    // Sales 60,000 / 45,000, wages -35,000 / -30,000, other expenses
    // -12,500 / -15,000, tax -2,500: a profit of 10,000.00 this year.
    t.type("3+60000{Enter}45000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("PÉRDIDAS Y GANANCIAS (2/6)")) << t.screen();
    t.type("+-35000{Enter}-30000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
            "-12500{Enter}-15000{Enter}{PgDn}    ");
    ASSERT_TRUE(t.screenHas("PÉRDIDAS Y GANANCIAS (6/6)")) << t.screen();
    t.type("+{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}-2500{Enter}{Enter}");
    ASSERT_TRUE(t.screenHas("D) RESULTADO DEL EJERCICIO                         10,000.00            0.00")) << t.screen();
    t.type(" +{PgDn}1000{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("A remanente (pendiente de aplicación)            9,000.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();

    // The balance sheet now balances: the result is the profit.
    t.type("2    ");
    ASSERT_TRUE(t.screenHas("BALANCE - PATRIMONIO NETO Y PASIVO (2/4)")) << t.screen();
    EXPECT_TRUE(t.screenHas("VII. Resultado del ejercicio                  10,000.00            0.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("DIFERENCIA ACTIVO - PATRIMONIO NETO Y PASIVO            0.00            0.00"));
    t.type("-");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();

    // Changes in equity: the capital of 3,000.00 at the end of 2015 is
    // carried to the opening of 2017's statement; "-" on the second screen.
    t.type("4+3000{Enter}{PgDn} ");
    ASSERT_TRUE(t.screenHas("(HOJA 2 DE 8)")) << t.screen();
    EXPECT_TRUE(t.screenHas("C. SALDO, FINAL DEL AÑO      2016       3,000.00")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("[4] Datos de Estado de Cambios")) << t.screen();
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (::testing::Test::HasFatalFailure()) return;

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    const auto balance = testing::sectionOf(amounts, 1, "B ");
    ASSERT_EQ(balance.size(), 4u);
    EXPECT_EQ(balance[0][2], 50000'00);
    EXPECT_EQ(balance[0][20], 20000'00);
    EXPECT_EQ(balance[1][0], 3000'00);
    EXPECT_EQ(balance[1][4], 27000'00);
    EXPECT_EQ(balance[1][9], 10000'00) << "the result, stored with the profit and loss";
    EXPECT_EQ(balance[1][14], 30000'00);
    EXPECT_EQ(balance[2][20], 10000'00);
    EXPECT_EQ(balance[3][4], 22000'00);
    const auto results = testing::sectionOf(amounts, 1, "PE");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0][0], 60000'00);
    EXPECT_EQ(results[0][49], -2500'00);
    EXPECT_EQ(results[0][50], 10000'00) << "distribution element 1";
    EXPECT_EQ(results[0][53], 1000'00) << "distribution element 4";
    EXPECT_EQ(results[0][61], 9000'00) << "distribution element 12";
    EXPECT_EQ(results[1][19], -15000'00);
    const auto equity = testing::sectionOf(amounts, 1, "EC");
    ASSERT_EQ(equity.size(), 4u);
    EXPECT_EQ(equity[0][0], 3000'00) << "element 1";
    EXPECT_EQ(equity[2][0], 3000'00) << "element 111, the carried balance";
}

}  // namespace
}  // namespace tav
