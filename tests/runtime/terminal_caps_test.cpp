// The terminal's sequences from its terminfo description (the descriptions
// of Debian's ncurses-base, always installed), the fallback for terminals
// terminfo does not know, and the decoder with a terminal's own keys.
#include "runtime/terminal_caps.h"

#include <gtest/gtest.h>

#include "runtime/key_decoder.h"
#include "runtime/keyboard.h"

namespace xb {
namespace {

constexpr Attr kYellowOnBrightBlue = makeAttr(14, 9);  // GR+/B+

TEST(TerminalCaps, SequencesComeFromTheTerminalsDescription) {
    struct Case {
        const char* term;
        bool colour;
        std::string attribute;  // of GR+/B+
        std::string move;       // to row 3, column 4 (from 1)
        std::string fullBlock;  // the cursor style of the full block
        std::string enterStart;
    } cases[] = {
        // 256 colours: the bright colours themselves.
        {"xterm-256color", true, "\x1b(B\x1b[m\x1b[93m\x1b[104m", "\x1b[3;4H", "\x1b[2 q", "\x1b[?1049h"},
        // 8 colours: a bright foreground is bold, the background plain blue;
        // no cursor styles.
        {"screen", true, "\x1b[m\x0f\x1b[1m\x1b[33m\x1b[44m", "\x1b[3;4H", "", "\x1b[?1049h"},
        // No colours at all: a light background is reverse video; the
        // padding of a slow terminal ("$<5>") is never written.
        {"vt100", false, "\x1b[m\x0f\x1b[7m\x1b[1m", "\x1b[3;4H", "", "\x1b[?7l\x1b[?1h\x1b="},
        // Not known to terminfo: xterm's sequences.
        {"no-such-terminal-17", true, "\x1b[0m\x1b[93m\x1b[104m", "\x1b[3;4H", "\x1b[2 q", "\x1b[?1049h"},
        // Knows no cursor addressing: xterm's sequences, without colours.
        {"dumb", false, "\x1b[0m\x1b[7m\x1b[1m", "\x1b[3;4H", "\x1b[2 q", "\x1b[?1049h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        const TerminalCaps caps = TerminalCaps::load(c.term);
        EXPECT_EQ(caps.colour(), c.colour);
        EXPECT_EQ(caps.attribute(kYellowOnBrightBlue), c.attribute);
        EXPECT_EQ(caps.move(2, 3), c.move);
        EXPECT_EQ(caps.cursorStyle(CursorShape::FullBlock), c.fullBlock);
        EXPECT_EQ(caps.enter().substr(0, c.enterStart.size()), c.enterStart);
        EXPECT_EQ(caps.enter().find("$<"), std::string::npos);
        EXPECT_FALSE(caps.leave().empty());
    }
}

TEST(TerminalCaps, WithoutATerminalTypeXtermsSequencesWithoutColours) {
    const TerminalCaps caps = TerminalCaps::load("");
    EXPECT_FALSE(caps.colour());
    EXPECT_EQ(caps.move(24, 79), "\x1b[25;80H");
    EXPECT_EQ(caps.leave(), TerminalCaps::xterm().leave());
}

TEST(TerminalCaps, TheTerminalsOwnKeysComeBeforeTheBuiltInOnes) {
    // The Linux console sends ESC Tab for Shift-Tab; anywhere else that is
    // Esc at once followed by a key, a chord (Alt + Tab) that gives no key.
    KeyDecoder linux(TerminalCaps::load("linux").keys());
    linux.feed("\x1b\t\x1b[A\x1b[[A");
    std::vector<int> keys;
    while (std::optional<int> k = linux.next()) keys.push_back(*k);
    EXPECT_EQ(keys, (std::vector<int>{K_SH_TAB, K_UP, K_F1}));
    EXPECT_TRUE(decodeKeys("\x1b\t").empty());

    // xterm's keys in keypad transmit mode (what its description lists),
    // the Ctrl cursor keys, and the keypad's digits.
    KeyDecoder xterm(TerminalCaps::load("xterm-256color").keys());
    xterm.feed("\x1bOA\x1bOH\x1b[1;5D\x1bOp\x1bOy\x1bOn\x1bOM");
    keys.clear();
    while (std::optional<int> k = xterm.next()) keys.push_back(*k);
    EXPECT_EQ(keys, (std::vector<int>{K_UP, K_HOME, key::kCtrlLeft, '0', '9', '.', K_ENTER}));
}

TEST(TerminalCaps, TheStartOfATerminalsSequenceWaitsThenTheBuiltInOnesDecide) {
    KeyDecoder d({{"\x1bOAx", K_F10}});
    d.feed("\x1bOA");
    EXPECT_EQ(d.next(), std::nullopt);  // may still become F10
    d.feed("x");
    EXPECT_EQ(d.next(), K_F10);
    d.feed("\x1bOA");
    EXPECT_EQ(d.next(), std::nullopt);
    EXPECT_EQ(d.flush(), K_UP);  // nothing more came: the arrow it is
    EXPECT_FALSE(d.hasPartial());
}

}  // namespace
}  // namespace xb
