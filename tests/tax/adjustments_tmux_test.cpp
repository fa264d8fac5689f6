// The real program in a pseudo-terminal: an operator enters the profit and
// loss account of one company, then runs the adjustments from option 8 of
// the other-tax-data menu, and the sections land in the amounts table as
// another program reads them.
#include <gtest/gtest.h>

#include "runtime/process.h"
#include "store/adjustment_sections.h"
#include "tests/statements/amounts_table.h"
#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

using AdjustmentsTmux = testing::OneCompanyInTmux;

TEST_F(AdjustmentsTmux, OperatorRunsTheAdjustmentsFromTheResultToTheTaxBase) {
    // Sales 60,000 and the income tax -2,500 (line 50): a result of 57,500.
    t.type("3+60000{Enter}{PgDn}     ");
    ASSERT_TRUE(t.screenHas("PÉRDIDAS Y GANANCIAS (6/6)")) << t.screen();
    t.type("+{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}-2500{Enter}{PgDn}  ");
    ASSERT_TRUE(t.screenHas("[3] Datos de Pérdidas y Ganancias")) << t.screen();

    // The income tax added back on the first screen.
    t.type("58");
    ASSERT_TRUE(t.screenHas("CORRECCIONES AL RESULTADO CONTABLE (1/4)")) << t.screen();
    t.type("+2500{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("Resultado antes de impuestos                                       60,000.00"))
        << t.screen();
    t.type("   ");
    ASSERT_TRUE(t.screenHas("CORRECCIONES AL RESULTADO CONTABLE (4/4)")) << t.screen();
    // The income-tax line stands apart from the corrections carried on.
    EXPECT_TRUE(t.screenHas("Suma anterior                             0.00         0.00        60,000.00")) << t.screen();
    // The tax base: 1,000 more, and a capitalisation reserve of 5,000
    // claimed, within 10 % of 61,000.
    t.type(" +1000{Enter}{Enter}{Enter}{Enter}5000{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("BASE IMPONIBLE                                                     56,000.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("»[8] Liquidación")) << t.screen();
    testing::leaveThrough(t, {"[5] Otros datos", "¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (::testing::Test::HasFatalFailure()) return;

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    const auto a1 = testing::sectionOf(amounts, 1, "A1");
    ASSERT_EQ(a1.size(), 1u);
    EXPECT_EQ(a1[0][0], 57500'00) << "the result of the year";
    EXPECT_EQ(a1[0][1], 2500'00) << "the income tax added back";
    EXPECT_EQ(a1[0][39], 60000'00);
    for (const char* code : {"A2", "A3", "A4"}) {
        const auto s = testing::sectionOf(amounts, 1, code);
        ASSERT_EQ(s.size(), 1u) << code;
        EXPECT_EQ(s[0][39], 60000'00) << code;
    }
    const auto a6 = testing::sectionOf(amounts, 1, "A6");
    ASSERT_EQ(a6.size(), 1u);
    EXPECT_EQ(a6[0][adjust::a6::kCapitalisationApplied[0] - 1], 5000'00);
    EXPECT_EQ(a6[0][adjust::a6::kTaxBase - 1], 56000'00) << "field 42, what the liquidation reads";
}

}  // namespace
}  // namespace tav
