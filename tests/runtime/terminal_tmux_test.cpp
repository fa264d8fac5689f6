// Runs the demo program in a real pseudo-terminal (a detached tmux session
// of its own, on a private socket), types into its fields, reads the screen
// back and checks that the terminal is given back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/process.h"
#include "tests/runtime/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using namespace std::chrono_literals;

using xbtest::TmuxSession;

const std::string kDemo = std::string(TAVIREN_BINARY_DIR) + "/tools/rtdemo";

// Starts the demo in an 80 x 25 session; false when tmux would not start.
bool startDemo(const TmuxSession& tmux, std::vector<std::string> demoArgs) {
    demoArgs.insert(demoArgs.begin(), "--hold");
    return tmux.start(kDemo, demoArgs);
}

TEST(TerminalTmux, DemoReadsTypedFieldsAndGivesTheTerminalBack) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(kDemo)) << kDemo;

    xbtest::TestFolder dir;
    TmuxSession tmux(dir.file("tmux.sock"));
    ASSERT_TRUE(startDemo(tmux, {})) << "tmux new-session failed";

    ASSERT_TRUE(tmux.screenHas("Importe :")) << tmux.screen();
    std::string first = tmux.screen();
    EXPECT_NE(first.find("╔"), std::string::npos) << first;           // CP850 frames as Unicode
    EXPECT_NE(first.find("DEMOSTRACIÓN DEL RUNTIME"), std::string::npos) << first;
    EXPECT_EQ(tmux.format("#{alternate_on}"), "1");

    tmux.text("peña");
    tmux.keys("Enter");
    tmux.text("1234.5");
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.screenHas("Valores tecleados:")) << tmux.screen();
    std::string shown = tmux.screen();
    EXPECT_NE(shown.find("[PEÑA] [     1,234.50]"), std::string::npos) << shown;

    tmux.keys("Enter");  // any key but F2 ends the demo
    ASSERT_TRUE(tmux.screenHas("terminal restored")) << tmux.screen();
    std::string after = tmux.screen();
    EXPECT_NE(after.find("rtdemo: nombre=[PEÑA] importe=[1,234.50] terminal restored"), std::string::npos)
        << after;
    EXPECT_EQ(after.find("Importe :"), std::string::npos) << after;  // the demo's screen is gone
    EXPECT_EQ(tmux.format("#{alternate_on}"), "0");   // the alternate screen was left
    EXPECT_EQ(tmux.format("#{cursor_flag}"), "1");    // the cursor is visible again
    // The line discipline is back in its normal mode: typed text is echoed.
    tmux.text("eco-visible");
    EXPECT_TRUE(tmux.screenHas("eco-visible")) << tmux.screen();
    tmux.keys("Enter");
    EXPECT_TRUE(tmux.endedWell());
}

// In a window of 60 columns the notice that asks for a bigger one reads
// whole: none of its lines is cut by the edge of the terminal.
TEST(TerminalTmux, TheTooSmallNoticeReadsWholeAtSixtyColumns) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(kDemo)) << kDemo;
    xbtest::TestFolder dir;
    TmuxSession tmux(dir.file("tmux.sock"));
    ASSERT_TRUE(tmux.start(kDemo, {"--hold"}, {}, 60, 25)) << "tmux new-session failed";
    ASSERT_TRUE(tmux.screenHas("pulse una tecla")) << tmux.screen();
    const std::string screen = tmux.screen();
    EXPECT_NE(screen.find("80 columnas x 25 filas"), std::string::npos) << screen;
    EXPECT_NE(screen.find("80 columns x 25 rows"), std::string::npos) << screen;
    // Joining the rows the terminal wrapped changes nothing: nothing wrapped.
    auto trimmedRows = [](const std::string& text) {
        std::string out, row;
        for (char c : text + "\n") {
            if (c != '\n') {
                row += c;
                continue;
            }
            row.erase(row.find_last_not_of(' ') + 1);
            out += row + "\n";
            row.clear();
        }
        return out;
    };
    EXPECT_EQ(trimmedRows(tmux.joinedScreen()), trimmedRows(screen));
    tmux.keys("Enter");  // dismissed: the demo goes on in the small window
}

TEST(TerminalTmux, TheScreenComesBackExactlyAfterAViewer) {
    if (!xb::findProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(kDemo)) << kDemo;
    struct Case {
        std::string viewer;  // the setting given to the demo
        std::string leave;   // the key that closes the viewer
    };
    std::vector<Case> cases{{"C:\\WINDOWS\\NOTEPAD", "Escape"}};  // the console viewer
    if (xb::findProgram("less")) cases.push_back({"less", "q"});        // a program of its own
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewer);
        xbtest::TestFolder dir;
        TmuxSession tmux(dir.file("tmux.sock"));
        ASSERT_TRUE(startDemo(tmux, {"--viewer", c.viewer}));
        ASSERT_TRUE(tmux.screenHas("Importe :")) << tmux.screen();
        tmux.text("luz");
        tmux.keys("Enter");
        tmux.text("-7.25");
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.screenHas("Valores tecleados:")) << tmux.screen();
        const std::string before = tmux.screenWithColours();

        tmux.keys("F2");
        ASSERT_TRUE(tmux.screenHas("Importe : -7.25")) << tmux.screen();
        EXPECT_EQ(tmux.screen().find("Valores tecleados:"), std::string::npos);
        tmux.keys(c.leave);
        EXPECT_TRUE(tmux.waitFor([&] { return tmux.screenWithColours() == before; }))
            << tmux.screen();
        EXPECT_EQ(tmux.format("#{alternate_on}"), "1");

        tmux.keys("Enter");
        ASSERT_TRUE(tmux.screenHas("terminal restored")) << tmux.screen();
        tmux.keys("Enter");
        EXPECT_TRUE(tmux.endedWell());
    }
}

}  // namespace
