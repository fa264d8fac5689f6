// The real program in a pseudo-terminal: option 9 on a company whose
// accounts are finished. The notes page by page on screen and left with
// End, then every page printed into the text file and shown in the viewer.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dbf.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

class AccountsRunTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
        drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
        // Its accounts finished and printed, as option 9 asks.
        xb::Table companies = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        xb::Record r = companies.read(1);
        for (const char* state : {"CUENTA", "MEMORIA"}) r.setText(r.requireField(state), "+ ");
        ASSERT_TRUE(companies.lockRecord(1));
        companies.write(1, r);
        companies.unlockRecord(1);
        companies.close();
        testing::openCompany(t, drive.work(), 1);
    }
    testing::ProgramHarness drive;
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
};

TEST_F(AccountsRunTmux, NotesOnScreenThenEveryPageIntoTheViewer) {
    t.type("9");
    ASSERT_TRUE(t.screenHas("1.9.- CUENTAS VISUALIZAR POR PANTALLA")) << t.screen();
    ASSERT_TRUE(t.screenHas("»[M] Páginas de la Memoria Anual")) << t.screen();

    // The notes: the company block, two screenfuls of text, then End.
    t.type("M");
    ASSERT_TRUE(t.screenHas("VISUALIZANDO MEMORIA ANUAL  / [Fin] FINALIZA")) << t.screen();
    ASSERT_TRUE(t.screenHas("Sociedad  : TALLERES ARAGON SL")) << t.screen();
    t.type("{Enter}");
    ASSERT_TRUE(t.screenHas("1. ACTIVIDAD DE LA EMPRESA")) << t.screen();
    t.type("{Enter}");
    ASSERT_TRUE(t.screenHas("2.1. Imagen fiel.")) << t.screen();
    t.type("{End}");
    ASSERT_TRUE(t.screenHas("¿ PAGINA ?")) << t.screen();

    // Printing: every marked page into VISSOCIE.TXT, shown in the viewer.
    t.type("+");
    ASSERT_TRUE(t.screenHas("1.9.- CUENTAS VISUALIZAR POR IMPRESORA")) << t.screen();
    t.type("0");
    ASSERT_TRUE(t.screenHas("PRESENTACION  [ ]  [1] Soporte Digital / [2] Telemática")) << t.screen();
    t.type("1");
    ASSERT_TRUE(t.screenHas("VISSOCIE.TXT")) << t.screen();
    ASSERT_TRUE(t.screenHas("Empresa : 001 TALLERES ARAGON SL")) << t.screen();
    ASSERT_TRUE(t.screenHas("  PAGINA 1")) << t.screen();
    t.type("{Esc}");
    ASSERT_TRUE(t.screenHas("1.9.- CUENTAS VISUALIZAR POR IMPRESORA")) << t.screen();

    t.type("-");
    ASSERT_TRUE(t.screenHas("[9] Cuentas Anuales: Visualizar/Depósito Digital")) << t.screen();
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
}

}  // namespace
}  // namespace tav
