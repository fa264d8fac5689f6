// The real program in a real pseudo-terminal, as an operator meets it: the
// title screen, the main menu and its sub-menus, a refused key, leaving with
// "-" and then "+", and the terminal given back afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "runtime/process.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

TEST(ProgramTmux, WalkFromTheTitleScreenToLeaving) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;  // a working folder with the shipped files
    const std::string program = std::string(TAVIREN_BINARY_DIR) + "/taviren17";
    xbtest::TmuxSession tmux((drive.root() / "tmux.sock").string());
    // tmux may mark a pane dead before it has drained the last output of its
    // program; a moment's grace after the exit keeps the closing line.
    ASSERT_TRUE(tmux.start("/bin/sh", {"-c", "\"$0\"; s=$?; sleep 1; exit $s", program},
                           drive.work().string()));

    ASSERT_TRUE(tmux.screenHas("Pulse cualquier tecla para continuar . . .")) << tmux.screen();
    EXPECT_TRUE(tmux.screenHas("Impuesto de Sociedades y Cuentas Anuales PYMES"));
    EXPECT_EQ(tmux.format("#{alternate_on}"), "1");

    tmux.text("x");
    ASSERT_TRUE(tmux.screenHas("MENU DE TAVIREN-17")) << tmux.screen();
    EXPECT_TRUE(tmux.screenHas("¿ OPCION ?   [ ]  [-] Salir"));

    struct Step {
        std::string keys, expect;
    };
    const Step steps[] = {
        {"2", "[4] Total de Declarantes"},       {"-", "[3] Mantenimiento de Ficheros"},
        {"3", "[4] Traspaso desde 2016"},        {"-", "MENU DE TAVIREN-17"},
        {"9", "MENU DE TAVIREN-17"},             {"-", "¿ SEGURO ?    [ ]  [+] Sí / [-] Volver al Menú"},
        {"-", "MENU DE TAVIREN-17"},             {"-", "SALIR DEL PROGRAMA"},
    };
    for (const Step& s : steps) {
        tmux.text(s.keys);
        EXPECT_TRUE(tmux.screenHas(s.expect)) << "after " << s.keys << ":\n" << tmux.screen();
    }
    tmux.text("+");
    EXPECT_TRUE(tmux.screenHas("Salida de TAVIREN-17. Gracias por su utilización")) << tmux.screen();
    EXPECT_TRUE(tmux.endedWell());
    EXPECT_EQ(tmux.format("#{alternate_on}"), "0");

    for (const char* f : {"SOCMEMOR.MEM", "SOCTEXTO.NDX", "SOCEMPRE.NDX", "SOCCARAC.NDX", "SOCDATOS.NDX"})
        EXPECT_TRUE(fs::exists(drive.work() / f)) << f;
}

// Alt with a letter reaches the program as Esc and the letter at once: a
// chord, ignored, and the screen being edited stays as it was.
TEST(ProgramTmux, AltWithALetterLeavesTheEntryScreenAlone) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
    xbtest::TmuxSession t((drive.root() / "tmux.sock").string());
    testing::openCompany(t, drive.work(), 1);
    if (::testing::Test::HasFatalFailure()) return;
    t.text("1");  // identification data
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    t.text("+MADRID");
    ASSERT_TRUE(t.screenHas("MADRID")) << t.screen();
    t.keys("M-a");
    t.text("X");
    EXPECT_TRUE(t.screenHas("MADRIDX")) << t.screen();
}

}  // namespace
}  // namespace tav
