// The real program in a pseudo-terminal: an operator makes a company a
// protected cooperative, keys in its statements and its negative tax
// amounts pending, then runs option 8 of the other tax data from the
// adjustments through the cooperative results screen to the last
// liquidation screen; the declaration ends liquidated, and the company, the
// results split and the gross tax land in the tables as xbtool dumps them.
#include <gtest/gtest.h>

#include "store/cooperative_sections.h"
#include "store/liquidation_sections.h"
#include "tests/support/program_tmux.h"
#include "tests/support/xbtool_dump.h"

namespace tav {
namespace {

using testing::enters;

using CooperativeLiquidationTmux = testing::OneCompanyInTmux;

TEST_F(CooperativeLiquidationTmux, OperatorLiquidatesAProtectedCooperative) {
    // Option 1: regime 4, type 1 (a protected cooperative), its cooperative
    // results taxed at 20 %; the window is answered with a blank.
    testing::enterCharacteristics(t, "4120 ", "4 SOCIEDAD COOPERATIVA COOP.PROTEGIDA");
    if (HasFatalFailure()) return;
    // A result of the year of 10,000.00 after an income tax of 2,500.00.
    testing::enterProfitableStatements(t);
    if (HasFatalFailure()) return;

    // Option 5, then 3: 300.00 of negative tax amounts of 2016 pending; the
    // deductions that follow are left.
    t.type("53");
    ASSERT_TRUE(t.screenHas("Cuota negativa pendiente al inicio del periodo")) << t.screen();
    t.type("+" + enters(17) + "300{Enter}");
    ASSERT_TRUE(t.screenHas("TOTAL CUOTAS NEGATIVAS PENDIENTES DE COMPENSAR ................       300.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("REINVERSIÓN DE BENEFICIOS EXTRAORDINARIOS")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("[8] Liquidación")) << t.screen();

    // Option 8: 12,500.00 before the allocation to the mandatory reserve
    // fund, which a cooperative claims at half of it: 6,250.00 of base.
    testing::addBackTheIncomeTax(t, "6,250.00");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(t.screenHas("Cooperativas: Fondo Reserva Obligatoria            6,250.00         6,250.00"))
        << t.screen();
    t.type(" ");

    // The results screen opens with the whole result of the year as other
    // results and the totals of the adjustments in the other column.
    ASSERT_TRUE(t.screenHas("RÉGIMEN DE COOPERATIVAS: RESULTADOS COOPERATIVOS")) << t.screen();
    EXPECT_TRUE(t.screenHas("Diferencia con el resultado contable del ejercicio                 10,000.00"))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Correcciones al resultado: aumentos                        0.00     2,500.00")) << t.screen();
    // Cooperative income 30,000.00 less 22,000.00 (8,000.00), other income
    // 5,000.00 less 1,000.00 (4,000.00); the 2,000.00 they exceed the result
    // of 10,000.00 by comes off the other results. Of the increases, 2,000.00
    // are cooperative (500.00 other); of the fund, 5,000.00 (1,250.00 other).
    t.type("+30000{Enter}5000{Enter}22000{Enter}1000{Enter}{PgDn}2000{Enter}{Enter}5000{Enter}{PgDn}");
    // Bases: 8,000 + 2,000 - 5,000 = 5,000.00; 2,000 + 500 - 1,250 = 1,250.00.
    ASSERT_TRUE(testing::screenHasAll(
        t, {"BASE IMPONIBLE                                         5,000.00     1,250.00", "¿ CORRECTO ?"}))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Diferencia con el resultado contable del ejercicio                 -2,000.00"))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Resultado                                              8,000.00     2,000.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Correcciones al resultado: aumentos                    2,000.00       500.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Fondo de Reserva Obligatorio (art. 16.5)               5,000.00     1,250.00")) << t.screen();
    t.type(" ");

    // The gross tax of the two bases: 5,000.00 x 20 % + 1,250.00 x 25 % =
    // 1,000.00 + 312.50; the whole 300.00 pending offered for offset.
    ASSERT_TRUE(t.screenHas("LIQUIDACIÓN: CUOTA ÍNTEGRA")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cooperativas: base imponible resultados coop.     5,000.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cooperativas: base resultados extracooperat.      1,250.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Tipo de gravamen (%) ................................... 20.0")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota íntegra ..............................................     1,312.50")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuotas negativas a compensar .................       300.00 Apl.      300.00")) << t.screen();
    // An increase of 100.00 on the first pair, and 900.00 asked for offset:
    // more than is pending, so cut back to 300.00. 1,312.50 + 100.00 - 300.00.
    t.type("+{Enter}100{Enter}{Enter}{Enter}{Enter}900{Enter}{PgDn}");
    ASSERT_TRUE(testing::screenHasAll(
        t, {"Coop.: aumentos/disminuc. (1) ...       100.00         0.00", "¿ CORRECTO ?"}))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Cuotas negativas a compensar .................       300.00 Apl.      300.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota íntegra ajustada .....................................     1,112.50")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA ÍNTEGRA AJUSTADA POSITIVA ............................     1,112.50")) << t.screen();
    t.type(" ");

    // No deductions: the tax passes the next two screens whole.
    ASSERT_TRUE(t.screenHas("BONIFICACIONES Y DEDUCCIONES POR DOBLE IMPOSICIÓN")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota íntegra ajustada minorada ...............................     1,112.50")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("DEDUCCIONES CON LÍMITE SOBRE LA CUOTA")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA LÍQUIDA POSITIVA .....................................     1,112.50")) << t.screen();
    t.type(" ");
    // Withholdings of 100.00, then a first instalment payment of 200.00.
    ASSERT_TRUE(t.screenHas("RETENCIONES E INGRESOS A CUENTA")) << t.screen();
    t.type("+100{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("CUOTA DEL EJERCICIO A INGRESAR O DEVOLVER .....................     1,012.50"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("PAGOS FRACCIONADOS Y RESULTADO")) << t.screen();
    t.type("+200{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("LÍQUIDO A INGRESAR O DEVOLVER ...............       812.50              0.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    testing::leaveThrough(t, {"[5] Otros datos I. Sociedades", "¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (HasFatalFailure()) return;

    const auto companies = testing::xbtoolDump(drive.work(), "SOCEMPRE");
    EXPECT_EQ(testing::dumpedCompany(companies, 1).field("ESTADO"), "L ");

    const auto amounts = testing::xbtoolDump(drive.work(), "SOCDATOS");
    auto only = [&](const char* code) { return testing::dumpedRecord(amounts, 1, code); };
    const auto co = only("CO");
    EXPECT_EQ(co.amount(coop::kCooperativeResults.income), "30000.00");
    EXPECT_EQ(co.amount(coop::kCooperativeResults.deductions[0]), "22000.00");
    EXPECT_EQ(co.amount(coop::kOtherResults.income), "5000.00");
    EXPECT_EQ(co.amount(coop::kOtherResults.deductions[0]), "1000.00");
    EXPECT_EQ(co.amount(coop::kResultDifference), "-2000.00");
    EXPECT_EQ(co.amount(coop::kCooperativeResults.result), "8000.00");
    EXPECT_EQ(co.amount(coop::kOtherResults.result), "2000.00");
    EXPECT_EQ(co.amount(coop::kIncreases.total), "2500.00") << "the income tax added back";
    EXPECT_EQ(co.amount(coop::kIncreases.cooperative), "2000.00");
    EXPECT_EQ(co.amount(coop::kIncreases.other), "500.00");
    EXPECT_EQ(co.amount(coop::kReserveFund.total), "6250.00");
    EXPECT_EQ(co.amount(coop::kReserveFund.cooperative), "5000.00");
    EXPECT_EQ(co.amount(coop::kReserveFund.other), "1250.00");
    EXPECT_EQ(co.amount(coop::kCooperativeBase), "5000.00");
    EXPECT_EQ(co.amount(coop::kOtherBase), "1250.00");

    namespace l1 = liq::l1;
    const auto L1 = only("L1");
    EXPECT_EQ(L1.amount(l1::kTaxBase), "6250.00");
    EXPECT_EQ(L1.amount(l1::kCooperativeBase), "5000.00");
    EXPECT_EQ(L1.amount(l1::kOtherBase), "1250.00");
    EXPECT_EQ(L1.amount(l1::kTaxRate), "20.00");
    EXPECT_EQ(L1.amount(l1::kGrossTax), "1312.50");
    EXPECT_EQ(L1.amount(l1::kAdjustmentIncrease[0]), "100.00");
    EXPECT_EQ(L1.amount(l1::kOffsetRequested), "300.00") << "the 900.00 asked, cut to what is pending";
    EXPECT_EQ(L1.amount(l1::kOffsetPending), "300.00");
    EXPECT_EQ(L1.amount(l1::kOffsetApplied), "300.00");
    EXPECT_EQ(L1.amount(l1::kAdjustedGrossTax), "1112.50");
    EXPECT_EQ(L1.amount(l1::kResult), "1112.50");

    namespace l5 = liq::l5;
    const auto L5 = only("L5");
    EXPECT_EQ(L5.amount(l5::kOpening), "1012.50");
    EXPECT_EQ(L5.amount(l5::kStateShare), "1012.50") << "no joint taxation: all of it the State's";
    EXPECT_EQ(L5.amount(l5::kTerritoriesShare), "0.00");
    EXPECT_EQ(L5.amount(l5::kStateSubtractions[0]), "200.00");
    EXPECT_EQ(L5.amount(l5::kStateResult), "812.50");
}

}  // namespace
}  // namespace tav
