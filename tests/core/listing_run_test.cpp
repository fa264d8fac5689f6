#include "core/listing_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/page_engine.h"
#include "runtime/cp850.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using testing::ProgramHarness;

const char kNotReady[] = "IMPRESORA NO PREPARADA";

class ListingRun : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        p().MNOMBREVIS = "Empresa : 007 PRUEBA";
        p().MLONG = 20;
        p().setSetting("MMEMLASER", "-");
        p().MOPCION = "2";
        p().setSetting("MMEMIMPRE", "+");
    }
    Program& p() { return h.program(); }

    // Two pages of one line each, with headings and the break between
    // them, as a run of all pages writes them.
    void twoPages(PrintedRun& run) {
        run.heading("PAGINA 1 ");
        F_VISSO(p(), 0, 1, 1, xb::Value(std::string("uno")));
        run.pageBreak();
        run.heading("PAGINA 2 ");
        F_VISSO(p(), 0, 1, 1, xb::Value(std::string("dos")));
    }
    std::string file(const char* name) {
        std::ifstream in(h.work() / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    ProgramHarness h;
};

TEST_F(ListingRun, ThePrinterGetsThePageLengthHeadingsAndEjects) {
    p().setSetting("MMEMIMPWIN", "-");
    {
        PrintedRun run(p(), "VISSOCIE.TXT");
        EXPECT_FALSE(run.toFile());
        EXPECT_EQ(p().setting("MMEMLASER"), "+");
        EXPECT_EQ(p().MOPCION, "3");
        twoPages(run);
        EXPECT_TRUE(h.run("", [&] { run.finish(); }));  // no viewer for the printer
    }
    ASSERT_EQ(h.printer().jobs.size(), 1u);
    // The page's first line follows its heading, never over it.
    EXPECT_EQ(h.printer().jobs[0],
              "\x1b" "C\x14"
              "\r\n Empresa : 007 PRUEBA  PAGINA 1 \r\n uno\f\r"
              "\r\n Empresa : 007 PRUEBA  PAGINA 2 \r\n dos\f\r");
    EXPECT_FALSE(std::filesystem::exists(h.work() / "VISSOCIE.TXT"));
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
    EXPECT_EQ(p().MOPCION, "2");
    EXPECT_EQ(p().device.device(), xb::Device::Target::Console);
}

TEST_F(ListingRun, TheTextFileIsMadeAnewWithDashedLinesAndShownInTheViewer) {
    p().setSetting("MMEMIMPWIN", "+");
    p().setSetting("MMEMDIRWIN", "C:\\WINDOWS\\NOTEPAD");
    {
        std::ofstream old(h.work() / "VISSOCIE.TXT");
        old << "an older run";
    }
    const std::string dashes(79, '-');
    bool shown = false;
    ASSERT_TRUE(h.run("{Esc}", [&] {
        PrintedRun run(p(), "VISSOCIE.TXT");
        EXPECT_TRUE(run.toFile());
        twoPages(run);
        run.finish();
        shown = h.keys().row(0).find("VISSOCIE.TXT") != std::string::npos &&
                h.keys().row(2).find("PAGINA 1") != std::string::npos;
    }));
    EXPECT_TRUE(shown) << h.keys().text();
    EXPECT_EQ(file("VISSOCIE.TXT"),
              "\r\n Empresa : 007 PRUEBA  PAGINA 1\r\n uno\r\n " + dashes +
                  "\r\n Empresa : 007 PRUEBA  PAGINA 2\r\n dos\r\n " + dashes);
    EXPECT_TRUE(h.printer().jobs.empty());
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
}

TEST_F(ListingRun, AFailureInThePagesGivesTheModeAndTheScreenBack) {
    p().setSetting("MMEMIMPWIN", "-");
    EXPECT_THROW(
        {
            PrintedRun run(p(), "VISSOCIE.TXT");
            run.heading("PAGINA 1 ");
            throw std::runtime_error("page failed");
        },
        std::runtime_error);
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
    EXPECT_EQ(p().MOPCION, "2");
    EXPECT_EQ(p().device.device(), xb::Device::Target::Console);
    // What was printed went to the queue; the next run starts afresh.
    ASSERT_EQ(h.printer().jobs.size(), 1u);
    {
        PrintedRun run(p(), "VISSOCIE.TXT");
        run.finish(PrintedRun::LastPage::AsIs);
    }
    ASSERT_EQ(h.printer().jobs.size(), 2u);
    EXPECT_EQ(h.printer().jobs[1], "\x1b" "C\x14");

    // A page length the printer command cannot carry fails before any page.
    p().MLONG = 0;
    EXPECT_THROW(PrintedRun(p(), "VISSOCIE.TXT"), std::invalid_argument);
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
    EXPECT_EQ(p().device.device(), xb::Device::Target::Console);
    EXPECT_EQ(h.printer().jobs.size(), 2u);
}

TEST_F(ListingRun, ThePrinterIsWaitedForOnlyWhenItIsUsedAndChecked) {
    struct Case {
        const char* check;   // MMEMIMPRE
        const char* toFile;  // MMEMIMPWIN
        bool ready;
        const char* keys;
        bool returns;  // false: still waiting when the keys ran out
        bool go;
    } cases[] = {
        {"+", "-", true, "", true, true},
        {"-", "-", false, "", true, true},
        {"+", "+", false, "", true, true},
        {"+", "-", false, "x-", true, false},
        {"+", "-", false, "xy", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.check) + c.toFile + (c.ready ? " ready " : " not ready ") + c.keys);
        p().setSetting("MMEMIMPRE", c.check);
        p().setSetting("MMEMIMPWIN", c.toFile);
        h.printer().ready = c.ready;
        p().message("");
        const int bells = h.keys().bellCount();
        bool go = false;
        EXPECT_EQ(h.run(c.keys, [&] { go = waitForPrinter(p(), kNotReady); }), c.returns);
        EXPECT_EQ(go, c.go);
        const bool told = c.check == std::string("+") && c.toFile == std::string("-") && !c.ready;
        EXPECT_EQ(h.row(23).find(kNotReady) != std::string::npos, told);
        EXPECT_EQ(h.keys().bellCount() > bells, told && std::string(p().setting("MMEMAVISO")) != "");
    }
}

}  // namespace
}  // namespace tav
