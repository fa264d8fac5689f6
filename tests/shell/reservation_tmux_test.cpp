// The real program holding a company when it is made to end: the terminal
// closed under it, a SIGTERM, a Ctrl-C, or a kill no program can catch.
// Whatever it could catch, it lets the company go; what it could not catch
// leaves a marker that the next workstation recognises as abandoned.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/dbf.h"
#include "runtime/process.h"
#include "tests/support/harness.h"
#include "tests/support/program_tmux.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

using testing::openCompany;
using testing::toCompanyPrompt;

std::string marker(const testing::ProgramHarness& drive) {
    xb::Table t = xb::Table::open((drive.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
    xb::Record r = t.read(1);
    return r.text(r.requireField("CARACTER"));
}

// Waits until the marker reads `expected`, up to a few seconds.
bool markerBecomes(const testing::ProgramHarness& drive, const std::string& expected) {
    for (int i = 0; i < 100; ++i) {
        if (marker(drive) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct WayOut {
    const char* name;
    void (*end)(const xbtest::TmuxSession& t);
};

const WayOut kCaughtWaysOut[] = {
    {"terminal closed", [](const xbtest::TmuxSession& t) { t.closeTerminal(); }},
    {"SIGTERM", [](const xbtest::TmuxSession& t) { ::kill(t.pid(), SIGTERM); }},
    {"Ctrl-C", [](const xbtest::TmuxSession& t) { t.keys("C-c"); }},
};

TEST(ReservationOnTheWayOut, EveryWayOutTheProgramCanCatchFreesTheCompany) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    for (const WayOut& way : kCaughtWaysOut) {
        SCOPED_TRACE(way.name);
        testing::ProgramHarness drive;
        drive.storeCompanies({{4, "ALFA TRES"}});
        xbtest::TmuxSession t((drive.root() / "t.sock").string());
        openCompany(t, drive.work(), 4);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(marker(drive), "R ");
        way.end(t);
        EXPECT_TRUE(markerBecomes(drive, "  ")) << marker(drive);
    }
}

TEST(ReservationOnTheWayOut, AKilledHolderLeavesAMarkerTheNextWorkstationMayTakeOver) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    testing::ProgramHarness drive;
    drive.storeCompanies({{4, "ALFA TRES"}});
    xbtest::TmuxSession first((drive.root() / "first.sock").string());
    xbtest::TmuxSession second((drive.root() / "second.sock").string());
    openCompany(first, drive.work(), 4);
    if (::testing::Test::HasFatalFailure()) return;

    // While the holder lives, the other is refused and never offered it.
    toCompanyPrompt(second, drive.work());
    if (::testing::Test::HasFatalFailure()) return;
    second.type("4{Enter}");
    ASSERT_TRUE(second.screenHas("(+) Alta  ¡ RESERVADA !")) << second.screen();

    ::kill(first.pid(), SIGKILL);
    ASSERT_TRUE(first.waitFor([&] { return first.format("#{pane_dead}") == "1"; }));
    EXPECT_EQ(marker(drive), "R ");

    second.type("4{Enter}");
    ASSERT_TRUE(second.screenHas("¡ RESERVADA POR UN PUESTO INACTIVO ! ¿ LA TOMA ?")) << second.screen();
    second.text("+");
    EXPECT_TRUE(second.screenHas("Empresa    :   4 ALFA TRES")) << second.screen();
    EXPECT_EQ(marker(drive), "R ");
}

}  // namespace
}  // namespace tav
