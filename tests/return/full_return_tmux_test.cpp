// The real program in a pseudo-terminal, the whole way an operator takes a
// return: a general-regime company's balanced balance sheet with a profit,
// liquidated through option 8 of the other tax data, finished through
// option 7, and its submission file prepared through option 8 and "P ";
// the state after each step as another program reads it, and the file as
// xbtool check200 reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "runtime/dbf.h"
#include "runtime/process.h"
#include "tests/statements/amounts_table.h"
#include "tests/return/filing_company.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

TEST(FullReturnTmux, LiquidatedFinishedAndFiledTheCheckFindsTheFileSound) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    testing::storeFilingCompany(drive);
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
    testing::openCompany(t, drive.work(), 1);
    if (HasFatalFailure()) return;

    testing::enterProfitableStatements(t);
    if (HasFatalFailure()) return;
    EXPECT_EQ(testing::estadoOfFirstCompany(drive.work()), "  ");

    // Option 8 of the other tax data: the income tax added back, no pending
    // bases nor deductions; 100.00 withheld and 200.00 paid in instalments.
    t.type("5");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    testing::addBackTheIncomeTax(t, "12,500.00");
    if (HasFatalFailure()) return;
    t.type(" ");
    ASSERT_TRUE(t.screenHas("LIQUIDACIÓN: CUOTA ÍNTEGRA")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA ÍNTEGRA AJUSTADA POSITIVA ............................     3,125.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("BONIFICACIONES Y DEDUCCIONES POR DOBLE IMPOSICIÓN")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("DEDUCCIONES CON LÍMITE SOBRE LA CUOTA")) << t.screen();
    EXPECT_TRUE(t.screenHas("CUOTA LÍQUIDA POSITIVA .....................................     3,125.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("RETENCIONES E INGRESOS A CUENTA")) << t.screen();
    t.type("+100{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("CUOTA DEL EJERCICIO A INGRESAR O DEVOLVER .....................     3,025.00"))
        << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("PAGOS FRACCIONADOS Y RESULTADO")) << t.screen();
    t.type("+200{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("LÍQUIDO A INGRESAR O DEVOLVER ...............     2,825.00")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("OTROS DATOS I.SOCIEDADES")) << t.screen();
    EXPECT_EQ(testing::estadoOfFirstCompany(drive.work()), "L ");
    t.type("-");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();

    // Option 7: finished, not printed, paid in cash; the annual accounts
    // finished and printed.
    t.type("7");
    ASSERT_TRUE(t.screenHas("¿ ACABAR ?")) << t.screen();
    EXPECT_TRUE(t.screenHas("2,825.00")) << t.screen();
    testing::finishNotPrinted(t);
    ASSERT_TRUE(t.screenHas("Ingreso en Efectivo")) << t.screen();
    t.type("+" + testing::enters(6) + "+");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("ACABAR CUENTAS ANUALES")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("¿ IMPRESION BALANCE/P.y G. ?")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("¿ IMPRESION MEM./I.G./CER. ?")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("[7] Acabar Declaraciones")) << t.screen();
    EXPECT_EQ(testing::estadoOfFirstCompany(drive.work()), "- ");

    // Option 8, "P ": the file prepared, checked by the program itself, and
    // the return marked printed.
    t.type("8");
    ASSERT_TRUE(t.screenHas("[P ] Preparación Fichero Internet")) << t.screen();
    t.type("P ");
    ASSERT_TRUE(t.screenHas("¿ IMPRIMIR ?")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ?")) << t.screen();
    EXPECT_EQ(t.screen().find("¡ FICHERO CON ERRORES !"), std::string::npos) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(testing::estadoOfFirstCompany(drive.work()), "+ ");

    const fs::path file = drive.root() / "AEAT" / "200" / "20017001.SOC";
    ASSERT_TRUE(fs::exists(file));
    const xb::CapturedRun check = xb::runAndCapture(std::string(TAVIREN_BINARY_DIR) + "/tools/xbtool",
                                                    {"check200", file.string()}, std::chrono::seconds(30));
    EXPECT_TRUE(check.status.ok()) << check.output;
    EXPECT_EQ(check.output.find("finding: "), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("sound: "), std::string::npos) << check.output;
    std::cout << check.output;
}

}  // namespace
}  // namespace tav
