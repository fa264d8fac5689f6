// The real program in pseudo-terminals: last year's folder of twenty
// companies carried over and a company's previous year seen on its balance
// sheet; a reservation left by a workstation that was killed, cleared by
// rebuilding the indexes; the list of every declarant in the viewer.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/process.h"
#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "tests/support/tmux_session.h"
#include "tests/utilities/last_year_fixture.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

using testing::toCompanyPrompt;

// From the company prompt back to the main menu, then into a maintenance
// option.
void toMaintenanceOption(const xbtest::TmuxSession& t, const std::string& option) {
    t.text("-");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("3");
    ASSERT_TRUE(t.screenHas("[4] Traspaso desde 2016")) << t.screen();
    t.text(option);
}

TEST(MaintenanceTmux, TwentyCompaniesOfLastYearAreCarriedOver) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    const testing::LastYearInstallation lastYear(drive.root() / "TAVI16");
    std::vector<testing::OldCompany> companies;
    std::vector<testing::OldAmounts> amounts;
    for (int n = 1; n <= 20; ++n) {
        companies.push_back({n, "EMPRESA " + std::to_string(n), xb::Date::fromYmd(2016, 1, 1),
                             xb::Date::fromYmd(2016, 12, 31), "1"});
        for (int r = 1; r <= 4; ++r) amounts.push_back({n, "B ", r, false, n * 1000});
    }
    lastYear.companies(companies);
    lastYear.amounts(amounts);
    lastYear.characteristics({});

    xbtest::TmuxSession t((drive.root() / "tmux.sock").string());
    toCompanyPrompt(t, drive.work());
    if (::testing::Test::HasFatalFailure()) return;
    toMaintenanceOption(t, "4");
    ASSERT_TRUE(t.screenHas("¿ DIRECTORIO ? [TAVI16  ]")) << t.screen();
    t.type("{Enter}");
    ASSERT_TRUE(t.screenHas("\"\\TAVI16\\SOCCARAC.DBF\"")) << t.screen();
    t.text("+");
    ASSERT_TRUE(t.screenHas("3.- MANTENIMIENTO DE FICHEROS")) << t.screen();

    // Company 7: last year's current assets are this year's previous ones
    // and the current column starts empty. Its first assets line held
    // 8,003.25 in last year's record 1 (field 3).
    t.text("-");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("1");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
    t.type("7{Enter}");
    ASSERT_TRUE(t.screenHas("Empresa    :   7 EMPRESA 7")) << t.screen();
    t.text("2");
    ASSERT_TRUE(t.screenHas("BALANCE - ACTIVO (1/3)")) << t.screen();
    EXPECT_TRUE(t.screenHas("0.00        8,003.25")) << t.screen();
    t.text("-");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
}

TEST(MaintenanceTmux, RestoringTheIndexesFreesACompanyLeftOpenByAKilledWorkstation) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    drive.storeCompanies({{5, "ALFA SA"}, {6, "BETA SL"}});

    // The first workstation opens company 5 and is killed.
    {
        xbtest::TmuxSession killed((drive.root() / "killed.sock").string());
        toCompanyPrompt(killed, drive.work());
        if (::testing::Test::HasFatalFailure()) return;
        killed.type("5{Enter}");
        ASSERT_TRUE(killed.screenHas("Empresa    :   5 ALFA SA")) << killed.screen();
        ASSERT_EQ(::kill(std::stoi(killed.format("#{pane_pid}")), SIGKILL), 0);
        ASSERT_TRUE(killed.waitFor([&] { return killed.format("#{pane_dead}") == "1"; }));
    }

    xbtest::TmuxSession t((drive.root() / "tmux.sock").string());
    toCompanyPrompt(t, drive.work());
    if (::testing::Test::HasFatalFailure()) return;
    // The company prompt finds the marker abandoned; the operator does not
    // take it over here.
    t.type("5{Enter}");
    ASSERT_TRUE(t.screenHas("¡ RESERVADA POR UN PUESTO INACTIVO !")) << t.screen();
    t.text("-");
    ASSERT_TRUE(t.screenHas("(+) Alta  ¡ RESERVADA !")) << t.screen();
    toMaintenanceOption(t, "1");
    ASSERT_TRUE(t.screenHas("¿ CONTINUAR ? [ ]  [+] Sí / [-] Salir")) << t.screen();
    t.text("+");
    ASSERT_TRUE(t.screenHas("3.- MANTENIMIENTO DE FICHEROS")) << t.screen();
    t.text("-");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("1");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
    t.type("5{Enter}");
    EXPECT_TRUE(t.screenHas("Empresa    :   5 ALFA SA")) << t.screen();
}

TEST(ListsTmux, EveryDeclarantInTheViewer) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    drive.storeCompanies({{3, "ALFA SA"}, {8, xb::fromUtf8("CAÑAS SL")}});

    xbtest::TmuxSession t((drive.root() / "tmux.sock").string());
    toCompanyPrompt(t, drive.work());
    if (::testing::Test::HasFatalFailure()) return;
    t.text("-");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("2");
    ASSERT_TRUE(t.screenHas("[4] Total de Declarantes")) << t.screen();
    t.text("4");
    ASSERT_TRUE(t.screenHas("Desde la Empresa :")) << t.screen();
    t.type("{Enter}{Enter}");
    ASSERT_TRUE(t.screenHas("¡ PREPARE LA IMPRESORA !")) << t.screen();
    EXPECT_TRUE(t.screenHas("HASTA LA EMPRESA FINAL"));
    t.text(" ");
    // The viewer shows the file: one heading, the two companies, the total.
    ASSERT_TRUE(t.screenHas("LISTADO TOTAL DE DECLARANTES")) << t.screen();
    EXPECT_TRUE(t.screenHas("  8  CAÑAS SL")) << t.screen();
    EXPECT_TRUE(t.screenHas("  2  DECLARACIONES LISTADAS")) << t.screen();
    t.type("{Esc}");
    ASSERT_TRUE(t.screenHas("2.- LISTADOS INFORMATIVOS")) << t.screen();
    EXPECT_TRUE(fs::exists(drive.work() / "LISSOCIE.TXT"));
}

}  // namespace
}  // namespace tav
