// The real program in a pseudo-terminal: an operator enters negative bases
// pending offset and two deductions of one company through option 3 of the
// other tax data, and finds them again after choosing the company anew; the
// sections land in the amounts table as another program reads them.
#include <gtest/gtest.h>

#include <string>

#include "tests/statements/amounts_table.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

using testing::enters;

using DeductionsTmux = testing::OneCompanyInTmux;

TEST_F(DeductionsTmux, OperatorEntersPendingBasesAndTwoDeductions) {
    t.type("5");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    t.type("3");
    ASSERT_TRUE(t.screenHas("COMPENSACIÓN DE BASES IMPONIBLES Y CUOTAS NEGATIVAS")) << t.screen();
    // Negative bases of 2014 (element 19) and 2016 (element 21).
    t.type("+" + enters(18) + "8000{Enter}{Enter}2500{Enter}");
    ASSERT_TRUE(t.screenHas("TOTAL BASES NEGATIVAS PENDIENTES DE COMPENSAR .................    10,500.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("REINVERSIÓN DE BENEFICIOS EXTRAORDINARIOS")) << t.screen();
    testing::enterTwoDeductions(t);
    if (HasFatalFailure()) return;

    // The company chosen again shows what was stored.
    t.type("--");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
    t.type("1{Enter}");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
    t.type("53");
    ASSERT_TRUE(t.screenHas("Ejerc. 2016.     2,500.00")) << t.screen();
    t.type("-");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    testing::leaveThrough(t, {"[5] Otros datos I. Sociedades", "¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (::testing::Test::HasFatalFailure()) return;

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    const auto d5 = testing::sectionOf(amounts, 1, "D5");
    ASSERT_EQ(d5.size(), 1u);
    EXPECT_EQ(d5[0][18], 8000'00) << "element 19";
    EXPECT_EQ(d5[0][20], 2500'00) << "element 21";
    EXPECT_EQ(d5[0][28], 10500'00) << "element 29, the pending total";
    const auto d1 = testing::sectionOf(amounts, 1, "D1");
    ASSERT_EQ(d1.size(), 1u);
    EXPECT_EQ(d1[0][20], 1200'00) << "element 21";
    const auto d2 = testing::sectionOf(amounts, 1, "D2");
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2[0][53], 1000'00) << "element 54";
    EXPECT_EQ(d2[0][62], 800'00) << "element 63";
    for (const char* untouched : {"D3", "D4", "D6", "D7", "D8"})
        EXPECT_TRUE(testing::sectionOf(amounts, 1, untouched).empty()) << untouched;
}

}  // namespace
}  // namespace tav
