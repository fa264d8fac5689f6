#pragma once
// xb::Console: one program instance's screen, keyboard and back end.
//
// The application creates one Console (a TerminalBackend for the real
// program, a HeadlessBackend in tests) and passes it to whoever draws or
// reads keys; there is no global console.
//
//   xb::Console con(std::make_unique<xb::HeadlessBackend>("12{Enter}"));
//   con.screen().write(23, 4, text);
//   int k = con.keyboard().waitKey();   // shows the screen, then waits
//
// Waiting for a key always shows the screen first; refresh() shows it
// without waiting (for progress messages before long work). On a back end
// without colours the screen starts in monochrome.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/console_backend.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace xb {

class Console {
public:
    explicit Console(std::unique_ptr<ConsoleBackend> backend);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    ConsoleBackend& backend() { return *backend_; }

    // Shows the screen on the back end now.
    void refresh();

    // The warning sound: the configured bell string ("\a" or empty).
    void setBellString(std::string_view bell) { bell_ = std::string(bell); }
    const std::string& bellString() const { return bell_; }
    // Writes the bell string to the console: each BEL (7) sounds the bell,
    // any other character is written at the cursor.
    void bell();

    // ISCOLOR.
    bool hasColour() const { return backend_->hasColour(); }

    // Hands the terminal to another program and takes it back; the screen
    // is shown again exactly as it was.
    void suspend();
    void resume();

private:
    std::unique_ptr<ConsoleBackend> backend_;
    Screen screen_;
    Keyboard keyboard_;
    std::string bell_ = "\a";
};

// Suspends a Console for the lifetime of the object.
class ConsoleSuspension {
public:
    explicit ConsoleSuspension(Console& console) : console_(console) { console_.suspend(); }
    ~ConsoleSuspension() { console_.resume(); }
    ConsoleSuspension(const ConsoleSuspension&) = delete;
    ConsoleSuspension& operator=(const ConsoleSuspension&) = delete;

private:
    Console& console_;
};

}  // namespace xb
