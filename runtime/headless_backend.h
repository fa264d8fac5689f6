#pragma once
// xb::HeadlessBackend: a console without a terminal, for tests.
//
// Keys come from a script given in advance. Script syntax (UTF-8):
//   plain characters    each one key, its CP850 byte ("ñ" gives 164; a
//                       character CP850 lacks gives key::kNoCharacter, as
//                       from a terminal)
//   {Name}              a named key: Enter Esc Up Down Left Right PgUp PgDn
//                       Home End Ins Del BS Tab ShiftTab CtrlY F1 .. F10
//                       Ctrl-A .. Ctrl-Z; names are case-insensitive
//   {123} / {-4}        a key code given as a number
//   {{ and }}           the characters "{" and "}"
//   {Wait}              no key for one timed wait: a wait with a time limit
//                       runs out; a wait without end skips it
// e.g. "12{Enter}+{Esc}{PgDn}". A malformed script throws
// std::invalid_argument when it is added.
//
// Time is virtual: a timed wait with no key ready advances a virtual clock
// by its timeout and returns nothing at once. When the script has run out
// and the program waits without end, or has spent more than the idle limit
// (default 60 virtual seconds) in timed waits since the last key, the back
// end throws ScriptExhausted naming the last screen, so a test fails
// clearly and never hangs.
//
// Every present() keeps a copy of the screen (frame()) and counts the
// presentations; bells are counted too.
#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/console_backend.h"
#include "runtime/screen.h"

namespace xb {

class ScriptExhausted : public ConsoleError {
public:
    using ConsoleError::ConsoleError;
};

// Parses a key script (see above) into key codes; -1000 marks {Wait}.
std::vector<int> parseKeyScript(std::string_view script);
constexpr int kScriptWait = -1000;

class HeadlessBackend : public ConsoleBackend {
public:
    explicit HeadlessBackend(std::string_view script = {}, bool colour = true);

    // Appends keys to the script.
    void type(std::string_view script);
    void typeKey(int key);
    // Keys of the script not read yet ({Wait} marks included).
    size_t pendingKeys() const { return script_.size(); }

    void setIdleLimit(std::chrono::milliseconds limit) { idleLimit_ = limit; }
    // Virtual time spent in timed waits so far.
    std::chrono::milliseconds elapsed() const { return elapsed_; }

    // The last presented screen (a blank screen before the first), and the
    // same as text: one row as UTF-8 without trailing blanks, all 25 rows,
    // the attributes (see dumpText / dumpAttributes in screen.h).
    const Screen& frame() const { return frame_; }
    std::string row(int r) const { return rowUtf8(frame_, r); }
    std::string text() const { return dumpText(frame_); }
    std::string attributes() const { return dumpAttributes(frame_); }
    int presentCount() const { return presents_; }
    int bellCount() const { return bells_; }

    void present(const Screen& screen) override;
    std::optional<int> readKey(std::chrono::milliseconds timeout) override;
    void bell() override { ++bells_; }
    bool hasColour() const override { return colour_; }

private:
    [[noreturn]] void exhausted(const char* why) const;

    std::deque<int> script_;
    bool colour_;
    Screen frame_;
    int presents_ = 0;
    int bells_ = 0;
    std::chrono::milliseconds idleLimit_{60000};
    std::chrono::milliseconds idle_{0};
    std::chrono::milliseconds elapsed_{0};
};

}  // namespace xb
