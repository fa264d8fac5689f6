#include "runtime/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <mutex>
#include <thread>

#include "runtime/cp850.h"
#include "runtime/keyboard.h"

namespace xb {
namespace {

using namespace xb::literals;
using std::chrono::milliseconds;

bool contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

TEST(RenderScreen, WritesCp850CellsAsUtf8WithAnsiColours) {
    Screen blank;
    Screen s;
    s.setColour("GR+/B+");
    s.write(2, 3, "╔░ñ"_cpv);
    const std::string out = renderScreen(blank, s, false);
    // Only the three changed cells, at row 3 column 4 (1-based), bright
    // yellow (93) on bright blue (104): the PC order blue=1 becomes ANSI 4.
    EXPECT_TRUE(contains(out, "\x1b[3;4H\x1b[0m\x1b[93m\x1b[104m╔░ñ")) << out;
    EXPECT_FALSE(contains(out, "\x1b[1;1H")) << "unchanged cells are not written";

    s.setColour("R/W");
    s.write(0, 0, "x");
    EXPECT_TRUE(contains(renderScreen(blank, s, false), "\x1b[0m\x1b[31m\x1b[47mx"));

    // Nothing changed: nothing to send.
    EXPECT_EQ(renderScreen(s, s, false), "");
    // A full redraw writes every cell and places the cursor.
    const std::string full = renderScreen(s, s, true);
    EXPECT_TRUE(contains(full, "\x1b[1;1H"));
    EXPECT_TRUE(contains(full, "\x1b[25;1H"));
}

TEST(RenderScreen, ShowsCursorShapesAndMonochrome) {
    Screen before;
    Screen s;
    s.setCursor(23, 18);
    s.setCursorShape(CursorShape::None);
    EXPECT_EQ(renderScreen(before, s, false), "\x1b[24;19H\x1b[?25l");
    s.setCursorShape(CursorShape::FullBlock);
    EXPECT_EQ(renderScreen(before, s, false), "\x1b[24;19H\x1b[?25h\x1b[2 q");

    s.setColour("W/B");
    s.write(0, 0, "m");
    s.setMonochrome(true);
    EXPECT_TRUE(contains(renderScreen(before, s, false), "\x1b[0m\x1b[30m\x1b[47mm"));  // inverse
}

// A pseudo-terminal whose master side is drained by a thread. The back end
// on it takes it for an xterm, whatever terminal runs the tests.
class Pty {
public:
    Pty(int rows = 25, int cols = 80) {
        if (const char* term = std::getenv("TERM")) savedTerm_ = term;
        ::setenv("TERM", "xterm-256color", 1);
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ::openpty(&master_, &slave_, nullptr, nullptr, &ws);
    }
    // Starts draining the master side. Separate from the constructor so a
    // test can fork before any thread exists.
    void start() {
        reader_ = std::thread([this] {
            char buf[4096];
            while (!stop_) {
                pollfd pfd{master_, POLLIN, 0};
                if (::poll(&pfd, 1, 20) <= 0) continue;
                ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                output_.append(buf, static_cast<size_t>(n));
            }
        });
    }
    ~Pty() {
        stop();
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        if (savedTerm_) ::setenv("TERM", savedTerm_->c_str(), 1);
        else ::unsetenv("TERM");
    }
    void stop() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
    }
    bool ok() const { return slave_ >= 0; }
    int slave() const { return slave_; }
    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void resize(int rows, int cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    // Waits (at most two seconds) until the output holds `text` `times` times.
    bool waitFor(std::string_view text, int times = 1) {
        for (int i = 0; i < 200; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                int found = 0;
                for (size_t at = output_.find(text); at != std::string::npos;
                     at = output_.find(text, at + 1))
                    ++found;
                if (found >= times) return true;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }
    std::string output() {
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }

private:
    std::optional<std::string> savedTerm_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string output_;
};

TEST(TerminalBackend, RefusesSomethingThatIsNotATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_THROW(TerminalBackend(fds[0], fds[1]), ConsoleError);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalBackend, RawModeKeysOutputAndRestore) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    pty.start();
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &before), 0);
    {
        TerminalBackend term(pty.slave(), pty.slave());
        EXPECT_THROW(TerminalBackend(pty.slave(), pty.slave()), ConsoleError);  // only one
        termios raw{};
        ::tcgetattr(pty.slave(), &raw);
        EXPECT_EQ(raw.c_lflag & (ECHO | ICANON), 0u);
        EXPECT_TRUE(pty.waitFor("\x1b[?1049h")) << "alternate screen entered";

        Screen s;
        s.box(0, 0, 2, 10, "╔═╗║╝═╚║"_cpv);
        s.write(1, 1, "Año"_cpv);
        term.present(s);
        EXPECT_TRUE(pty.waitFor("╔═════════╗"));
        EXPECT_TRUE(pty.waitFor("Año"));

        pty.type("\x1b[A" "ñ" "\r");
        EXPECT_EQ(term.readKey(milliseconds(2000)), K_UP);
        EXPECT_EQ(term.readKey(milliseconds(2000)), 0xA4);
        EXPECT_EQ(term.readKey(milliseconds(2000)), K_ENTER);
        pty.type("\x1b");  // a lone Esc is decided after the short delay
        EXPECT_EQ(term.readKey(milliseconds(2000)), K_ESC);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(term.readKey(milliseconds(100)), std::nullopt);
        EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(90));
        EXPECT_EQ(term.readKey(milliseconds(0)), std::nullopt);

        // Handing the terminal to another program and taking it back
        // redraws the screen.
        term.suspend();
        termios cooked{};
        ::tcgetattr(pty.slave(), &cooked);
        EXPECT_EQ(cooked.c_lflag & (ECHO | ICANON), before.c_lflag & (ECHO | ICANON));
        term.resume();
        EXPECT_TRUE(pty.waitFor("Año", 2));
        term.bell();
        EXPECT_TRUE(pty.waitFor("\a"));
    }
    EXPECT_TRUE(pty.waitFor("\x1b[?1049l")) << "alternate screen left";
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST(TerminalBackend, SaysPlainlyWhenTheTerminalIsTooSmall) {
    Pty pty(24, 80);
    ASSERT_TRUE(pty.ok());
    pty.start();
    TerminalBackend term(pty.slave(), pty.slave());
    std::thread resizer([&] {
        if (pty.waitFor("too small")) pty.resize(25, 80);
        else pty.type("q");  // never leave present() waiting
    });
    Screen s;
    s.write(0, 0, "visible");
    term.present(s);  // waits for the resize
    resizer.join();
    EXPECT_TRUE(contains(pty.output(), "80 columns x 25 rows"));
    EXPECT_TRUE(pty.waitFor("visible"));

    // A key instead of a resize also lets the program go on.
    pty.resize(20, 60);
    std::thread typer([&] {
        if (pty.waitFor("pulse una tecla", 2)) pty.type("k");
    });
    s.write(1, 0, "again");
    term.present(s);
    typer.join();
    EXPECT_TRUE(pty.waitFor("again"));
}

// In a child process: open the terminal, then die of `sig`. The parent
// checks the terminal was restored and the child died of that signal.
void dieWithTerminalOpen(int slave, int sig) {
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    try {
        TerminalBackend term(slave, slave);
        if (sig == SIGSEGV) {
            // A real fault: a write to a page that allows no access (not a
            // null pointer, which the undefined-behaviour checks would stop
            // before the processor does).
            void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (page != MAP_FAILED) *static_cast<volatile int*>(page) = 1;
        }
        ::kill(::getpid(), sig);
        // A crash ends us here; a request to end is taken at the next wait
        // for a key, which unwinds (restoring the terminal on the way).
        term.readKey(milliseconds(5000));
    } catch (const StopRequested& stop) {
        ::signal(stop.signal(), SIG_DFL);
        ::raise(stop.signal());
    } catch (...) {
    }
    ::_exit(99);
}

TEST(TerminalBackend, SignalsRestoreTheTerminal) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
        Pty pty;
        ASSERT_TRUE(pty.ok());
        termios before{};
        ASSERT_EQ(::tcgetattr(pty.slave(), &before), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) dieWithTerminalOpen(pty.slave(), sig);
        pty.start();
        int status = 0;
        for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(milliseconds(10));
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "child did not end for signal " << sig;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(pty.waitFor("\x1b[?1049l")) << "signal " << sig;
        termios after{};
        ASSERT_EQ(::tcgetattr(pty.slave(), &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag) << "signal " << sig;
    }
}

}  // namespace
}  // namespace xb
