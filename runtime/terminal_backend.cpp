#include "runtime/terminal_backend.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/glyph.h"

namespace xb {
namespace {

// The signal handlers must find the terminal to restore; only one back end
// exists at a time, so these few words are the whole of the shared state.
struct SignalState {
    volatile sig_atomic_t active = 0;  // the terminal is in raw mode
    int in = -1;
    int out = -1;
    termios saved{};
    // What gives the terminal back its screen, cursor and modes, copied
    // here because a signal handler may not allocate.
    char leave[512] = {};
    size_t leaveLength = 0;
};
SignalState g_terminal;
volatile sig_atomic_t g_resized = 0;
bool g_exists = false;

constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The requests to end: noted here and acted upon at the next wait for a key,
// where the program can still unwind (and release what it holds on the
// shared files). A second request while the first is pending ends at once.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previousStop[sizeof kStopSignals / sizeof kStopSignals[0]];
volatile sig_atomic_t g_stop = 0;
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];
struct sigaction g_previousWinch;

// Async-signal-safe: write() and tcsetattr() only.
void restoreFromSignal() {
    if (!g_terminal.active) return;
    g_terminal.active = 0;
    ssize_t ignored = ::write(g_terminal.out, g_terminal.leave, g_terminal.leaveLength);
    (void)ignored;
    ::tcsetattr(g_terminal.in, TCSAFLUSH, &g_terminal.saved);
}

void onFatalSignal(int sig) {
    restoreFromSignal();
    // End the way the signal would have ended us (status, core dump).
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onStopSignal(int sig) {
    if (g_stop != 0) onFatalSignal(sig);
    g_stop = sig;
}

void onResize(int) { g_resized = 1; }

}  // namespace

std::string renderScreen(const Screen& before, const Screen& after, bool full, int rows, int cols,
                         const TerminalCaps& caps) {
    std::string out;
    int curRow = -1, curCol = -1;
    int curAttr = -1;
    rows = std::clamp(rows, 1, Screen::kRows);
    cols = std::clamp(cols, 1, Screen::kCols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const char ch = after.cell(row, col).ch;
            const Attr attr = after.shownAttr(row, col);
            if (!full && before.cell(row, col).ch == ch && before.shownAttr(row, col) == attr)
                continue;
            if (out.empty()) out += caps.hideCursor();  // while drawing
            if (row != curRow || col != curCol) out += caps.move(row, col);
            if (attr != curAttr) {
                out += caps.attribute(attr);
                curAttr = attr;
            }
            appendGlyph(out, ch);
            curRow = row;
            curCol = col + 1;
        }
    }
    const bool moved = full || !out.empty() || before.cursorRow() != after.cursorRow() ||
                       before.cursorCol() != after.cursorCol() ||
                       before.cursorShape() != after.cursorShape();
    if (!moved) return out;
    out += caps.move(std::min(after.cursorRow(), rows - 1), std::min(after.cursorCol(), cols - 1));
    if (after.cursorShape() == CursorShape::None) {
        out += caps.hideCursor();
    } else {
        out += caps.showCursor();
        out += caps.cursorStyle(after.cursorShape());
    }
    return out;
}

TerminalBackend::TerminalBackend(int in, int out)
    : in_(in), out_(out), caps_(TerminalCaps::load()), decoder_(caps_.keys()) {
    if (!::isatty(in_)) throw ConsoleError("the console needs a terminal: standard input is not one");
    if (g_exists) throw ConsoleError("a terminal console is already open");
    termios saved{};
    if (::tcgetattr(in_, &saved) != 0)
        throw ConsoleError(std::string("cannot read the terminal settings: ") + std::strerror(errno));
    const std::string& leave = caps_.leave();
    if (leave.size() > sizeof g_terminal.leave)
        throw ConsoleError("the terminal's description gives an unusually long sequence to leave it");
    g_exists = true;
    g_terminal.in = in_;
    g_terminal.out = out_;
    g_terminal.saved = saved;
    leave.copy(g_terminal.leave, leave.size());
    g_terminal.leaveLength = leave.size();

    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        ::sigaction(kFatalSignals[i], &sa, &g_previous[i]);
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    g_stop = 0;
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; ++i)
        ::sigaction(kStopSignals[i], &stop, &g_previousStop[i]);
    struct sigaction winch {};
    winch.sa_handler = onResize;
    sigemptyset(&winch.sa_mask);
    ::sigaction(SIGWINCH, &winch, &g_previousWinch);
    // exit() without unwinding the stack (the Console never destroyed)
    // still gives the terminal back.
    static const bool atExitRegistered = std::atexit(restoreFromSignal) == 0;
    (void)atExitRegistered;
    try {
        enter();
    } catch (...) {
        uninstall();
        throw;
    }
}

TerminalBackend::~TerminalBackend() {
    restore();
    uninstall();
}

void TerminalBackend::uninstall() {
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; ++i)
        ::sigaction(kStopSignals[i], &g_previousStop[i], nullptr);
    ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
    g_exists = false;
}

void TerminalBackend::enter() {
    termios raw = g_terminal.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;  // Ctrl-C still interrupts; the other signal keys are keys
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
    raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(in_, TCSAFLUSH, &raw) != 0)
        throw ConsoleError(std::string("cannot set the terminal to raw mode: ") + std::strerror(errno));
    g_terminal.active = 1;
    active_ = true;
    writeAll(caps_.enter());
    fullRedraw_ = true;
}

void TerminalBackend::restore() {
    if (!active_) return;
    active_ = false;
    g_terminal.active = 0;
    writeAll(caps_.leave());
    ::tcsetattr(in_, TCSAFLUSH, &g_terminal.saved);
}

void TerminalBackend::suspend() { restore(); }

void TerminalBackend::resume() {
    if (active_) return;
    enter();
    present(last_);
}

void TerminalBackend::writeAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal is gone; nothing sensible is left to do
        }
        done += static_cast<size_t>(n);
    }
}

void TerminalBackend::querySize(int& rows, int& cols) const {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) {
        rows = Screen::kRows;  // unknown: assume it fits
        cols = Screen::kCols;
        return;
    }
    rows = ws.ws_row;
    cols = ws.ws_col;
}

void TerminalBackend::waitForSize() {
    int rows = 0, cols = 0;
    querySize(rows, cols);
    bool noticeShown = false;
    while (rows < Screen::kRows || cols < Screen::kCols) {
        if (!noticeShown) {
            writeAll(caps_.clear() + caps_.showCursor() +
                // Short lines: the notice must read whole in a narrow
                // window too (down to 50 columns).
                "La ventana es demasiado pequeña:\r\n"
                "hacen falta 80 columnas x 25 filas.\r\n"
                "The terminal is too small:\r\n"
                "80 columns x 25 rows are needed.\r\n"
                "Agrande la ventana o pulse una tecla para seguir.\r\n");
            noticeShown = true;
        }
        // Look at the size again now and then as well: SIGWINCH only reaches
        // the terminal's foreground process group.
        pollfd pfd{in_, POLLIN, 0};
        int r = ::poll(&pfd, 1, 250);
        if (r > 0 && (pfd.revents & POLLIN)) {
            char buf[64];
            ssize_t n = ::read(in_, buf, sizeof buf);  // the key only dismisses the notice
            if (n == 0) throw ConsoleError("the terminal's input was closed");
            smallAccepted_ = true;
            break;
        }
        if (r > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)))
            throw ConsoleError("the terminal's input was closed");
        int nowRows = 0, nowCols = 0;
        querySize(nowRows, nowCols);
        if (nowRows != rows || nowCols != cols) noticeShown = false;
        rows = nowRows;
        cols = nowCols;
    }
    rows_ = rows;
    cols_ = cols;
    g_resized = 0;
    writeAll(caps_.clear());
    fullRedraw_ = true;
}

void TerminalBackend::present(const Screen& screen) {
    last_ = screen;
    if (!active_) return;
    g_resized = 0;
    int rows = 0, cols = 0;
    querySize(rows, cols);
    if (rows != rows_ || cols != cols_) {
        rows_ = rows;
        cols_ = cols;
        smallAccepted_ = false;
        fullRedraw_ = true;
        writeAll(caps_.clear());
    }
    if ((rows_ < Screen::kRows || cols_ < Screen::kCols) && !smallAccepted_) waitForSize();
    writeAll(renderScreen(shown_, screen, fullRedraw_, rows_, cols_, caps_));
    shown_ = screen;
    fullRedraw_ = false;
}

bool TerminalBackend::readBytes(std::chrono::milliseconds timeout) {
    if (g_stop != 0) throw StopRequested(g_stop);
    pollfd pfd{in_, POLLIN, 0};
    int r = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
    if (g_stop != 0) throw StopRequested(g_stop);
    if (r < 0) return false;  // EINTR (a resize): the caller looks again
    if (r == 0) return false;
    if (pfd.revents & POLLIN) {
        char buf[256];
        ssize_t n = ::read(in_, buf, sizeof buf);
        if (n > 0) {
            decoder_.feed(std::string_view(buf, static_cast<size_t>(n)));
            return true;
        }
        if (n == 0) throw ConsoleError("the terminal's input was closed");
        return false;
    }
    if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
        throw ConsoleError("the terminal's input was closed");
    return false;
}

std::optional<int> TerminalBackend::readKey(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const bool forever = timeout < std::chrono::milliseconds::zero();
    const auto deadline = Clock::now() + (forever ? std::chrono::milliseconds::zero() : timeout);
    for (;;) {
        if (std::optional<int> k = decoder_.next()) return k;
        if (decoder_.hasPartial()) {
            // A lone ESC or the start of a sequence: wait briefly for the rest
            // (the whole delay, even if a signal cuts the wait short).
            const auto escDeadline = Clock::now() + kEscDelay;
            bool more = false;
            for (auto now = Clock::now(); !more && now < escDeadline; now = Clock::now())
                more = readBytes(std::chrono::duration_cast<std::chrono::milliseconds>(escDeadline - now));
            if (!more) {
                if (std::optional<int> k = decoder_.flush()) return k;
            }
            continue;
        }
        if (g_resized && active_) present(last_);  // redraw after a resize
        std::chrono::milliseconds wait{-1};
        if (!forever) {
            wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (wait.count() < 0) wait = std::chrono::milliseconds::zero();
        }
        const bool got = readBytes(wait);
        if (!got && !forever && Clock::now() >= deadline && !decoder_.hasPartial()) return std::nullopt;
    }
}

void TerminalBackend::bell() { writeAll(caps_.bell()); }

}  // namespace xb
