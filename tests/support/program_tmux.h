#pragma once
// The real program started in a tmux session and taken, as an operator
// would, to the company prompt or into a company's declaration menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "runtime/process.h"
#include "tests/support/harness.h"
#include "tests/support/tmux_session.h"

namespace tav::testing {

// Starts taviren17 in `folder` and takes it to "¿ EMPRESA ?".
inline void toCompanyPrompt(const xbtest::TmuxSession& t, const std::filesystem::path& folder) {
    ASSERT_TRUE(t.start(std::string(TAVIREN_BINARY_DIR) + "/taviren17", {}, folder.string()));
    ASSERT_TRUE(t.screenHas("Pulse cualquier tecla para continuar . . .")) << t.screen();
    t.text("x");
    ASSERT_TRUE(t.screenHas("MENU DE TAVIREN-17")) << t.screen();
    t.text("1");
    ASSERT_TRUE(t.screenHas("¿ EMPRESA ?")) << t.screen();
}

// The same, then opens company `number` at its declaration menu.
inline void openCompany(const xbtest::TmuxSession& t, const std::filesystem::path& folder, int number) {
    toCompanyPrompt(t, folder);
    if (::testing::Test::HasFatalFailure()) return;
    t.type(std::to_string(number) + "{Enter}");
    ASSERT_TRUE(t.screenHas("[2] Datos de Balance")) << t.screen();
}

// Company 1, "TALLERES ARAGON SL", stored on a fresh drive and the real
// program taken into its declaration menu; a test of it is skipped where
// tmux is missing.
class OneCompanyInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
        drive.storeCompanies({{1, "TALLERES ARAGON SL"}});
        openCompany(t, drive.work(), 1);
    }

    ProgramHarness drive;
    xbtest::TmuxSession t{(drive.root() / "tmux.sock").string()};
};

// From a menu inside a company, "-" back through `screens` (each checked as
// it shows, the last one "¿ SEGURO ?"), then "+": the program ends well.
inline void leaveThrough(const xbtest::TmuxSession& t, std::initializer_list<const char*> screens) {
    for (const char* back : screens) {
        t.type("-");
        ASSERT_TRUE(t.screenHas(back)) << t.screen();
    }
    t.type("+");
    ASSERT_TRUE(t.endedWell());
}

}  // namespace tav::testing
