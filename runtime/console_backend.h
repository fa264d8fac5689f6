#pragma once
// xb::ConsoleBackend: what shows the Screen and produces key presses.
//
// Two implementations: TerminalBackend (a real UTF-8 terminal in raw mode)
// and HeadlessBackend (scripted keys and an in-memory frame, for tests).
// The Console calls present() before it waits for a key, so drawing is
// shown in one go.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace xb {

class Screen;

// Raised by a back end when a wait for a key cannot be satisfied: the
// headless script ran out of keys, or the terminal's input was closed.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program was asked to end (the terminal closed, SIGTERM, Ctrl-C):
// thrown from the next wait for a key, so that the program unwinds and
// lets go of what it holds before it ends as the signal would have ended
// it.
class StopRequested : public ConsoleError {
public:
    explicit StopRequested(int signal)
        : ConsoleError("stopped by signal " + std::to_string(signal)), signal_(signal) {}
    int signal() const { return signal_; }

private:
    int signal_;
};

class ConsoleBackend {
public:
    // A wait without end.
    static constexpr std::chrono::milliseconds kForever{-1};

    virtual ~ConsoleBackend() = default;

    // Shows the cells, the cursor position and the cursor shape.
    virtual void present(const Screen& screen) = 0;

    // Waits for one key press for at most `timeout` (kForever: no limit,
    // 0: just look). Returns the xBase key code (see keyboard.h), or nothing
    // when the time ran out. Throws ConsoleError when no key can ever come.
    virtual std::optional<int> readKey(std::chrono::milliseconds timeout) = 0;

    // Sounds the bell once.
    virtual void bell() = 0;

    // Whether the display shows colours (ISCOLOR).
    virtual bool hasColour() const = 0;

    // Hands the terminal over to another program (a viewer) and takes it
    // back afterwards; resume() redraws the last presented screen in full.
    // No-ops for back ends without a terminal.
    virtual void suspend() {}
    virtual void resume() {}
};

}  // namespace xb
