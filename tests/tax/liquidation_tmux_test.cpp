// The real program in a pseudo-terminal: an operator enters a balanced
// balance sheet with a profit, negative bases pending and two deductions,
// then runs option 8 of the other tax data from the adjustments to the last
// liquidation screen; the declaration ends liquidated and the sections land
// in the amounts table as another program reads them.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dbf.h"
#include "store/adjustment_sections.h"
#include "tests/statements/amounts_table.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

using testing::enters;

using LiquidationTmux = testing::OneCompanyInTmux;

TEST_F(LiquidationTmux, OperatorLiquidatesAGeneralRegimeCompany) {
    testing::enterProfitableStatements(t);
    if (HasFatalFailure()) return;

    // A negative base of 2016 pending, research of 2015 pending (general
    // group) and research of 2013 applied without limit (80 % of 1,000).
    t.type("53");
    ASSERT_TRUE(t.screenHas("COMPENSACIÓN DE BASES IMPONIBLES Y CUOTAS NEGATIVAS")) << t.screen();
    t.type("+" + enters(20) + "2500{Enter} ");
    ASSERT_TRUE(t.screenHas("REINVERSIÓN DE BENEFICIOS EXTRAORDINARIOS")) << t.screen();
    testing::enterTwoDeductions(t);
    if (HasFatalFailure()) return;

    // Option 8: the income tax added back, the other screens as shown; the
    // whole pending base is offset: a tax base of 10,000.00.
    testing::addBackTheIncomeTax(t, "10,000.00");
    if (HasFatalFailure()) return;
    t.type(" ");
    ASSERT_TRUE(t.screenHas("LIQUIDACIÓN: CUOTA ÍNTEGRA")) << t.screen();
    EXPECT_TRUE(t.screenHas("Tipo de gravamen (%) ................................... 25.0")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA ÍNTEGRA AJUSTADA POSITIVA ............................     2,500.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("BONIFICACIONES Y DEDUCCIONES POR DOBLE IMPOSICIÓN")) << t.screen();
    t.type(" ");
    // 25 % of 2,500.00 of the research pending; the research of 2013 whole.
    ASSERT_TRUE(t.screenHas("DEDUCCIONES CON LÍMITE SOBRE LA CUOTA")) << t.screen();
    EXPECT_TRUE(t.screenHas("Deducc. cap. IV título VI LIS (D1, D2) ......     1,200.00            625.00"))
        << t.screen();
    EXPECT_TRUE(t.screenHas("I+D+i sin límite, al 80 % (D2) ..............       800.00            800.00"))
        << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA LÍQUIDA POSITIVA .....................................     1,075.00"))
        << t.screen();
    t.type(" ");
    // Withholdings of 100.00 on the first line.
    ASSERT_TRUE(t.screenHas("RETENCIONES E INGRESOS A CUENTA")) << t.screen();
    t.type("+100{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("CUOTA DEL EJERCICIO A INGRESAR O DEVOLVER .....................       975.00"))
        << t.screen();
    t.type(" ");
    // A first instalment payment of 200.00.
    ASSERT_TRUE(t.screenHas("PAGOS FRACCIONADOS Y RESULTADO")) << t.screen();
    t.type("+200{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("LÍQUIDO A INGRESAR O DEVOLVER ...............       775.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    testing::leaveThrough(t, {"[5] Otros datos I. Sociedades", "¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (::testing::Test::HasFatalFailure()) return;

    xb::Table companies = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
    const xb::Record company = companies.read(1);
    EXPECT_EQ(company.text(company.requireField("ESTADO")), "L ");

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    auto only = [&](const char* code) {
        const auto s = testing::sectionOf(amounts, 1, code);
        EXPECT_EQ(s.size(), 1u) << code;
        return s.empty() ? std::vector<int64_t>(70) : s[0];
    };
    EXPECT_EQ(only("A6")[adjust::a6::kTaxBase - 1], 10000'00);
    const auto L1 = only("L1");
    EXPECT_EQ(L1[0], 10000'00);
    EXPECT_EQ(L1[6], 25'00);
    EXPECT_EQ(L1[7], 2500'00);
    EXPECT_EQ(L1[9], 2500'00);
    EXPECT_EQ(only("L2")[39], 2500'00);
    const auto L4 = only("L4");
    EXPECT_EQ(L4[0], 2500'00);
    EXPECT_EQ(L4[16], 625'00) << "element 17: the general group applied";
    EXPECT_EQ(L4[15], 800'00) << "element 16: research without limit";
    EXPECT_EQ(L4[24], 1075'00);
    const auto L7 = only("L7");
    EXPECT_EQ(L7[2], 100'00);
    EXPECT_EQ(L7[21], 975'00);
    const auto L5 = only("L5");
    EXPECT_EQ(L5[4], 200'00);
    EXPECT_EQ(L5[18], 775'00) << "element 19: the amount to pay";
}

}  // namespace
}  // namespace tav
