// The real program in a pseudo-terminal: an operator puts a company under
// joint taxation, gives its volume of operations in two territories, runs
// option 8 of the other tax data to the split of the territories' share,
// then finishes the declaration through option 7 with a bank account; the
// states, the volumes, the split and the account land in the tables as
// xbtool dumps them.
#include <gtest/gtest.h>

#include "store/special_sections.h"
#include "tests/support/program_tmux.h"
#include "tests/support/xbtool_dump.h"

namespace tav {
namespace {

using testing::enters;

using JointTaxationTmux = testing::OneCompanyInTmux;

TEST_F(JointTaxationTmux, OperatorSplitsTheTaxAmongTheTerritoriesAndFinishesWithAnAccount) {
    // Option 1: the general regime, and "+" for joint taxation, the sixth
    // field after the regime.
    testing::enterCharacteristics(t, "0" + enters(5) + "+", "Tributación conjunta: +");
    if (HasFatalFailure()) return;
    // A result of the year of 10,000.00 after an income tax of 2,500.00.
    testing::enterProfitableStatements(t);
    if (HasFatalFailure()) return;

    // Option 5, then 6: of 1,000,000.00 of operations, 300,000.00 in Álava
    // and 100,000.00 in Vizcaya; the State keeps 60 %.
    t.type("5");
    ASSERT_TRUE(t.screenHas("»[6] Tributación Conjunta")) << t.screen();
    t.type("6");
    ASSERT_TRUE(t.screenHas("TRIBUTACIÓN CONJUNTA: VOLUMEN DE OPERACIONES")) << t.screen();
    t.type("+1000000{Enter}{Enter}300000{Enter}{Enter}100000{Enter}{Enter}");
    ASSERT_TRUE(testing::screenHasAll(
        t, {"Territorio común (Estado) ....................    600,000.00  60.00 %", "¿ CORRECTO ?"}))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Álava ........................................    300,000.00  30.00 %")) << t.screen();
    EXPECT_TRUE(t.screenHas("Vizcaya ......................................    100,000.00  10.00 %")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[8] Liquidación")) << t.screen();

    // Option 8: the income tax added back, 25 % of 12,500.00 and no
    // deductions: 3,125.00 of net tax.
    testing::addBackTheIncomeTax(t, "12,500.00");
    if (HasFatalFailure()) return;
    t.type(" ");
    ASSERT_TRUE(t.screenHas("LIQUIDACIÓN: CUOTA ÍNTEGRA")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA ÍNTEGRA AJUSTADA POSITIVA ............................     3,125.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("BONIFICACIONES Y DEDUCCIONES POR DOBLE IMPOSICIÓN")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("DEDUCCIONES CON LÍMITE SOBRE LA CUOTA")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA LÍQUIDA POSITIVA .....................................     3,125.00")) << t.screen();
    t.type(" ");
    // 100.00 withheld: 3,025.00, of which the State's 60 % is 1,815.00 and
    // the territories' 1,210.00.
    ASSERT_TRUE(t.screenHas("RETENCIONES E INGRESOS A CUENTA")) << t.screen();
    EXPECT_TRUE(t.screenHas("% Estado / territorios ......  60.00     30.00      0.00     10.00      0.00")) << t.screen();
    t.type("+100{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("CUOTA DEL EJERCICIO A INGRESAR O DEVOLVER .....................     3,025.00"))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota del ejercicio por administración ......     1,815.00          1,210.00")) << t.screen();
    t.type(" ");
    // First instalment payments: 200.00 to the State, 100.00 to the
    // territories.
    ASSERT_TRUE(t.screenHas("PAGOS FRACCIONADOS Y RESULTADO")) << t.screen();
    t.type("+200{Enter}100{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("LÍQUIDO A INGRESAR O DEVOLVER ...............     1,615.00          1,110.00"))
        << t.screen();
    t.type(" ");

    // The split: 1,210.00 x 30 / 40 = 907.50 to Álava, x 10 / 40 = 302.50 to
    // Vizcaya; Navarra, the fourth, takes what the other three leave, so the
    // territories' 100.00 of payments is all its own until shared out.
    ASSERT_TRUE(t.screenHas("TRIBUTACIÓN CONJUNTA: CUOTA DE LOS TERRITORIOS")) << t.screen();
    EXPECT_TRUE(t.screenHas("Porcentaje   30.00         0.00        10.00         0.00        40.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota             907.50         0.00       302.50         0.00     1,210.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Pago frac.1         0.00         0.00         0.00       100.00       100.00")) << t.screen();
    // 75.00 of it paid in Álava and 25.00 in Vizcaya (down each column:
    // three payments of Álava, three of Guipúzcoa, then Vizcaya's first).
    t.type("+75" + enters(6) + "25{Enter}{PgDn}");
    ASSERT_TRUE(testing::screenHasAll(
        t, {"Pago frac.1        75.00         0.00        25.00         0.00       100.00", "¿ CORRECTO ?"}))
        << t.screen();
    EXPECT_TRUE(t.screenHas("Resultado         832.50         0.00       277.50         0.00     1,110.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("A ingresar        832.50         0.00       277.50         0.00     1,110.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    // Liquidated by the last screen of the five; the split leaves it so.
    const auto liquidated = testing::dumpedCompany(testing::xbtoolDump(drive.work(), "SOCEMPRE"), 1);
    EXPECT_EQ(liquidated.field("ESTADO"), "L ");
    EXPECT_EQ(liquidated.field("CARACTER"), "R ") << "reserved while it is open";
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();

    // Option 7: the summary of what the liquidation stored, by administration.
    t.type("7");
    ASSERT_TRUE(t.screenHas("¿ ACABAR ?")) << t.screen();
    EXPECT_TRUE(t.screenHas("Cuota del periodo ..........................      1,815.00       1,210.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("Pago fraccionado 1 .........................        200.00         100.00")) << t.screen();
    EXPECT_TRUE(t.screenHas("A ingresar (+) / a devolver (-) ............      1,615.00       1,110.00")) << t.screen();
    // Finished, not yet printed.
    testing::finishNotPrinted(t);
    // An amount to pay: cash is offered; paid by direct debit from an
    // account, the cash flag left blank.
    EXPECT_TRUE(t.screenHas("Ingreso en Efectivo   :   En Internet pago con NRC")) << t.screen();
    t.type("+2100491234567890123456{Enter}");
    ASSERT_TRUE(testing::screenHasAll(
        t, {"Código bancario IBAN  : ES21 0049 1234 5678 9012 3456", "¿ CORRECTO ?"}))
        << t.screen();
    t.type(" ");
    // The annual accounts are not finished yet.
    ASSERT_TRUE(t.screenHas("ACABAR CUENTAS ANUALES")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (HasFatalFailure()) return;

    const auto company = testing::dumpedCompany(testing::xbtoolDump(drive.work(), "SOCEMPRE"), 1);
    EXPECT_EQ(company.field("ESTADO"), "- ") << "finished, pending printing";
    EXPECT_EQ(company.field("CUENTA"), "  ");
    EXPECT_EQ(company.field("MEMORIA"), "  ");
    EXPECT_EQ(company.field("CARACTER"), "  ") << "no longer reserved";

    // The account: check digits and twenty digits; no previous return, no
    // cash, no renouncement.
    const auto payment = testing::dumpedRecord(testing::xbtoolDump(drive.work(), "SOCCARAC"), 1, "BA");
    EXPECT_EQ(payment.field("TEXTO").substr(0, 37), "2100491234567890123456               ");

    const auto amounts = testing::xbtoolDump(drive.work(), "SOCDATOS");
    auto only = [&](const char* code) { return testing::dumpedRecord(amounts, 1, code); };
    // The percentages stored multiplied by 100.
    const auto tr = only("TR");
    EXPECT_EQ(tr.amount(conju::kVolume), "1000000.00");
    EXPECT_EQ(tr.amount(conju::territoryVolume(1)), "300000.00");
    EXPECT_EQ(tr.amount(conju::territoryVolume(3)), "100000.00");
    EXPECT_EQ(tr.amount(conju::kStateVolume), "600000.00");
    EXPECT_EQ(tr.amount(conju::territoryPercent(1)), "3000.00");
    EXPECT_EQ(tr.amount(conju::territoryPercent(2)), "0.00");
    EXPECT_EQ(tr.amount(conju::territoryPercent(3)), "1000.00");
    EXPECT_EQ(tr.amount(conju::kStatePercent), "6000.00");
    // Territories 1 to 3 keep their share and what was entered; results,
    // Navarra and the totals are not stored.
    const auto split = only("L6");
    EXPECT_EQ(split.amount(l6::storedElement(1, 0)), "907.50");
    EXPECT_EQ(split.amount(l6::storedElement(1, 1)), "75.00");
    EXPECT_EQ(split.amount(l6::storedElement(2, 0)), "0.00");
    EXPECT_EQ(split.amount(l6::storedElement(3, 0)), "302.50");
    EXPECT_EQ(split.amount(l6::storedElement(3, 1)), "25.00");
}

}  // namespace
}  // namespace tav
