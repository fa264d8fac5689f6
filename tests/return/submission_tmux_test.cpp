// The real program in a pseudo-terminal: a finished company's submission
// file prepared through option 8 of the declaration menu and "P ", marked
// printed, and the file as xbtool check200 reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "runtime/dbf.h"
#include "runtime/process.h"
#include "tests/return/filing_company.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

TEST(SubmissionTmux, OptionEightPreparesTheFileThatTheCheckFindsSound) {
    // Skipped rather than failed where tmux cannot run.
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    // Finished by option 7 on another day.
    testing::storeFilingCompany(drive, "- ");
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
    testing::openCompany(t, drive.work(), 1);
    // A fatal failure inside the helper only leaves the helper, so the test checks and stops here.
    if (HasFatalFailure()) return;

    t.type("8");
    ASSERT_TRUE(t.screenHas("1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA")) << t.screen();
    ASSERT_TRUE(t.screenHas("[P ] Preparación Fichero Internet")) << t.screen();
    t.type("P ");
    ASSERT_TRUE(t.screenHas("con el nombre : 20017001.SOC.")) << t.screen();
    ASSERT_TRUE(t.screenHas("¿ IMPRIMIR ?")) << t.screen();
    // The blank answers the print question, which then leads on to the marking question.
    t.type(" ");
    ASSERT_TRUE(t.screenHas("¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ?")) << t.screen();
    t.type("+");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
    // Leaves the program through its prompts so that the tables and the file are closed before
    // they are read.
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (HasFatalFailure()) return;

    EXPECT_EQ(testing::estadoOfFirstCompany(drive.work()), "+ ");
    const fs::path file = drive.root() / "AEAT" / "200" / "20017001.SOC";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + ".TMP"));
    // Runs the check tool on the written file, allowing it 30 seconds.
    const xb::CapturedRun check = xb::runAndCapture(std::string(TAVIREN_BINARY_DIR) + "/tools/xbtool",
                                                    {"check200", file.string()}, std::chrono::seconds(30));
    EXPECT_TRUE(check.status.ok()) << check.output;
    EXPECT_NE(check.output.find("010 - "), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("DID - "), std::string::npos) << check.output;
    // Fourteen records is the "P " list of a return with no special regimes.
    EXPECT_NE(check.output.find("sound: 14 page records"), std::string::npos) << check.output;
    std::cout << check.output;
}

}  // namespace
}  // namespace tav
