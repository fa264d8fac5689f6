#pragma once
// xb::TerminalBackend: the console on a real UTF-8 terminal.
//
// On construction the terminal is put in raw mode (termios: no echo, no
// line editing, no flow control; of the signal keys only Ctrl-C is kept,
// so Ctrl-Z and Ctrl-\ reach the program as keys), the alternate screen is
// entered and the screen cleared; the destructor (and restore()) puts
// everything back. Ctrl-C (SIGINT), SIGTERM and SIGHUP restore the terminal
// and end the process with the usual status; exit() without destroying the
// back end restores it too; SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT restore it
// and re-raise the signal so a core dump still happens.
//
// The sequences sent and the keys' sequences come from the terminal's
// terminfo description (TerminalCaps; xterm's when TERM is not known).
//
// Output: CP850 cells are written as UTF-8 in the PC colours; only cells that
// changed since the last present() are written. The cursor shape is a
// cursor style (underline / block) where the terminal has them.
//
// Input: bytes are decoded by KeyDecoder, the terminal's own key sequences
// first; a lone ESC is told from the start of a sequence by a short delay
// (kEscDelay).
//
// Size: when the terminal is smaller than 80 x 25 the back end says so
// plainly on the terminal and waits for a resize or a key (which only
// dismisses the notice), then redraws in full; after a key it draws what
// fits until the size changes again.
//
// Only one TerminalBackend may exist at a time (the signal handlers need to
// find it); constructing a second throws ConsoleError.
#include <chrono>
#include <string>

#include "runtime/console_backend.h"
#include "runtime/key_decoder.h"
#include "runtime/screen.h"
#include "runtime/terminal_caps.h"

namespace xb {

class TerminalBackend : public ConsoleBackend {
public:
    static constexpr std::chrono::milliseconds kEscDelay{50};

    // Uses the given terminal descriptors (the defaults are stdin/stdout).
    // Throws ConsoleError when `in` is not a terminal.
    explicit TerminalBackend(int in = 0, int out = 1);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const Screen& screen) override;
    std::optional<int> readKey(std::chrono::milliseconds timeout) override;
    void bell() override;
    bool hasColour() const override { return caps_.colour(); }
    void suspend() override;
    void resume() override;

    // Puts the terminal back as it was (idempotent).
    void restore();

private:
    void enter();
    void uninstall();
    void querySize(int& rows, int& cols) const;
    void waitForSize();
    void writeAll(const std::string& bytes);
    bool readBytes(std::chrono::milliseconds timeout);

    int in_;
    int out_;
    TerminalCaps caps_;
    bool active_ = false;
    bool fullRedraw_ = true;
    int rows_ = 0;                // the terminal's size when last looked at
    int cols_ = 0;
    bool smallAccepted_ = false;  // the operator chose to go on in a small terminal
    Screen shown_;        // what the terminal shows now
    Screen last_;         // the last screen presented
    KeyDecoder decoder_;
};

// Renders the cells that differ between `before` and `after` as the bytes
// terminal `caps` understands (cursor moves, colours, UTF-8 text), ending
// with the cursor placed and shaped as in `after`. With `full` every cell is
// written. Only the top-left `rows` x `cols` cells are drawn (a terminal that
// is too small).
std::string renderScreen(const Screen& before, const Screen& after, bool full,
                         int rows = Screen::kRows, int cols = Screen::kCols,
                         const TerminalCaps& caps = TerminalCaps::xterm());

}  // namespace xb
