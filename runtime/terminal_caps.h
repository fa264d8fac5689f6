#pragma once
// xb::TerminalCaps: what a terminal is sent to draw the screen and what it
// sends for each key, from its terminfo description (ncurses' libtinfo).
//
// Output capabilities used: smcup/rmcup (alternate screen), rmam/smam (line
// wrapping), smkx/rmkx (keypad transmit mode, in which the terminal sends
// the key sequences its description lists), sgr0, clear, cup, civis/cnorm,
// Ss/Se (cursor style), setaf/setab with `colors`, bold and rev where there
// are fewer colours, and bel. Keys: kcuu1 kcud1 kcub1 kcuf1 khome kend kich1
// kdch1 kpp knp kcbt kent kbs kf1..kf10, and the Ctrl cursor keys kLFT5
// kRIT5 kHOM5 kEND5 kPRV5 kNXT5 where the description has them.
//
// A capability the terminal lacks is simply not sent. A terminal that
// terminfo does not know gets xterm's sequences (with 16 colours). Every
// sequence is worked out once, when the description is loaded: drawing
// then only looks strings up.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/colour.h"
#include "runtime/key_decoder.h"
#include "runtime/screen.h"

namespace xb {

// A terminal's capabilities by terminfo name, before they are worked out.
struct TerminalDescription;

class TerminalCaps {
public:
    // The description of terminal type `term` (the TERM variable when null);
    // xterm's when terminfo has no such terminal. Without any TERM, or for
    // a terminal that cannot place its cursor, the sequences are xterm's
    // without colours.
    static TerminalCaps load(const char* term = nullptr);
    // xterm's sequences with 16 colours: for a terminal terminfo does not
    // know (and for rendering in tests).
    static const TerminalCaps& xterm();

    // The terminal shows colours (ISCOLOR).
    bool colour() const { return colour_; }
    // Enters the alternate screen, turns line wrapping off and the keypad's
    // transmit mode on, resets the attributes and clears.
    const std::string& enter() const { return enter_; }
    // Puts back what enter() changed, with the cursor visible in its usual
    // style.
    const std::string& leave() const { return leave_; }
    // Attributes reset, screen cleared, cursor at the top left.
    const std::string& clear() const { return clear_; }
    const std::string& hideCursor() const { return hideCursor_; }
    const std::string& showCursor() const { return showCursor_; }
    const std::string& bell() const { return bell_; }
    // The cursor to `row`, `col` (from 0, within the 80 x 25 screen).
    const std::string& move(int row, int col) const;
    // The colours of `attr` (PC order: blue = 1, red = 4; 8 bright).
    const std::string& attribute(Attr attr) const { return attributes_[attr]; }
    // The cursor style of a visible cursor shape ("" when the terminal has
    // no cursor styles).
    const std::string& cursorStyle(CursorShape shape) const;
    // The key sequences of the description, to be recognised before the
    // built-in ones.
    const std::vector<KeySequence>& keys() const { return keys_; }

private:
    TerminalCaps() = default;
    static TerminalCaps build(const TerminalDescription& description);

    bool colour_ = false;
    std::string enter_, leave_, clear_, hideCursor_, showCursor_, bell_;
    std::vector<std::string> moves_;  // row * kCols + col
    std::array<std::string, 256> attributes_;
    std::array<std::string, 5> cursorStyles_;  // by CursorShape
    std::vector<KeySequence> keys_;
};

}  // namespace xb
