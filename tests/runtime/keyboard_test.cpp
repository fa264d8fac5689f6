/*
 * Tests the Keyboard that a Console exposes over a scripted HeadlessBackend: the numeric key
 * codes, the order in which stuffed keys, pushed keys and the operator's scripted keys come out of
 * waitKey, inkey, poll and nextKey, how lastKey follows what was taken, and the per-key handler
 * table managed by bind, unbind, dispatch and the save and restore helpers.
 */
#include "runtime/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/headless_backend.h"

namespace xb {
namespace {

// F1 is 28 while F2 to F10 count down from -1 to -9; shifted, Ctrl and Alt function keys continue
// further down, with shiftFn(1) at -10, ctrlFn(10) at -29 and altFn(1) at -30.
TEST(KeyCodes, AreTheXbaseInkeyCodes) {
    const struct {
        int code, expected;
    } cases[] = {
        {K_ENTER, 13}, {K_ESC, 27},  {K_UP, 5},    {K_DOWN, 24}, {K_LEFT, 19}, {K_RIGHT, 4},
        {K_PGUP, 18},  {K_PGDN, 3},  {K_HOME, 1},  {K_END, 6},   {K_INS, 22},  {K_DEL, 7},
        {K_BS, 8},     {K_TAB, 9},   {K_F1, 28},   {K_F2, -1},   {K_F10, -9},  {key::fn(5), -4},
        {key::ctrl('Y'), K_CTRL_Y}, {key::ctrl('a'), K_HOME}, {key::shiftFn(1), -10},
        {key::ctrlFn(10), -29}, {key::altFn(1), -30},
    };
    for (const auto& c : cases) EXPECT_EQ(c.code, c.expected);
}

class KeyboardTest : public ::testing::Test {
protected:
    explicit KeyboardTest(std::string_view script = "")
        : console(std::make_unique<HeadlessBackend>(script)), kb(console.keyboard()) {}
    // console is declared before kb so it is built first; kb binds to the Keyboard inside it.
    Console console;
    Keyboard& kb;
};

class KeyboardScripted : public KeyboardTest {
protected:
    KeyboardScripted() : KeyboardTest("ab{Enter}") {}
};

TEST_F(KeyboardScripted, StuffedKeysComeFirstAndLastKeyFollows) {
    EXPECT_EQ(kb.lastKey(), 0);
    kb.stuff("xy");
    // Pushed after the stuffed keys, Enter comes out after "xy" but still before the scripted
    // keys.
    kb.pushKey(K_ENTER);
    EXPECT_EQ(kb.nextKey(), 'x');  // peeking does not take it
    EXPECT_EQ(kb.waitKey(), 'x');
    EXPECT_EQ(kb.lastKey(), 'x');
    EXPECT_EQ(kb.inkey(0.5), 'y');
    EXPECT_EQ(kb.poll(), K_ENTER);
    EXPECT_EQ(kb.waitKey(), 'a');  // then the operator's keys
    EXPECT_EQ(kb.lastKey(), 'a');

    // KEYBOARD forgets what was stuffed before and not yet read.
    kb.stuff("1");
    // A second stuff replaces the unread "1", so only "2" is read.
    kb.stuff("2");
    EXPECT_EQ(kb.waitKey(), '2');
    kb.stuff("3");
    // Clearing drops the unread "3"; the scripted keys are not affected.
    kb.clearTypeahead();
    EXPECT_FALSE(kb.hasStuffedKeys());
    EXPECT_EQ(kb.nextKey(), 'b');
    EXPECT_EQ(kb.waitKey(), 'b');
    EXPECT_EQ(kb.waitKey(), K_ENTER);
    EXPECT_EQ(kb.poll(), 0);
    EXPECT_EQ(kb.lastKey(), K_ENTER);  // a poll that found nothing keeps it
}

TEST_F(KeyboardTest, HandlersAreCalledWithTheVariableName) {
    std::vector<std::string> calls;
    // dispatch returns true only when a handler is bound and has run.
    EXPECT_FALSE(kb.dispatch('+', "MIMPORTE"));
    // bind returns the handler it replaces, which converts to false when the key was unbound.
    EXPECT_FALSE(kb.bind('+', [&](std::string_view var) { calls.push_back("calc " + std::string(var)); }));
    EXPECT_TRUE(kb.isBound('+'));
    EXPECT_TRUE(kb.dispatch('+', "MIMPORTE"));
    EXPECT_FALSE(kb.dispatch('-', "MIMPORTE"));
    EXPECT_EQ(calls, std::vector<std::string>{"calc MIMPORTE"});

    // Binding again returns the previous handler; an empty handler unbinds.
    KeyHandler previous = kb.bind('+', [&](std::string_view) { calls.push_back("other"); });
    // The returned handler is still callable after it has been replaced.
    ASSERT_TRUE(previous);
    previous("X");
    EXPECT_EQ(calls.back(), "calc X");
    kb.bind('+', {});
    EXPECT_FALSE(kb.isBound('+'));
}

// The handler drops and rebinds its own key while it runs; the second dispatch proves the rebind
// took effect and '*' ends unbound.
TEST_F(KeyboardTest, AHandlerMayUnbindAndRebindItsOwnKey) {
    int opened = 0;
    // Like the calculator: unbind itself, bind other keys, rebind on leaving.
    std::function<void(std::string_view)> calculator = [&](std::string_view) {
        ++opened;
        kb.unbind('+');
        kb.bind('*', [](std::string_view) {});
        kb.unbind('*');
        kb.bind('+', calculator);
    };
    kb.bind('+', calculator);
    EXPECT_TRUE(kb.dispatch('+', "M"));
    EXPECT_TRUE(kb.dispatch('+', "M"));
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(kb.isBound('*'));
}

TEST_F(KeyboardTest, BindingsAreRestoredAfterARead) {
    kb.bind(K_ESC, [](std::string_view) {});
    {
        // On leaving this scope the whole table is restored, undoing both the new '+' binding and
        // the Esc unbind.
        ScopedKeyBindings read(kb);
        kb.bind('+', [](std::string_view) {});
        kb.unbind(K_ESC);
        EXPECT_TRUE(kb.isBound('+'));
    }
    EXPECT_FALSE(kb.isBound('+'));
    EXPECT_TRUE(kb.isBound(K_ESC));

    // saveBindings and restoreBindings do the same by hand.
    KeyBindings saved = kb.saveBindings();
    kb.unbind(K_ESC);
    kb.restoreBindings(saved);
    EXPECT_TRUE(kb.isBound(K_ESC));
}

}  // namespace
}  // namespace xb
