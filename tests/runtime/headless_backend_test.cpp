/*
 * Tests the scripted console backend that stands in for a terminal. parseKeyScript turns a script
 * of plain characters, braced key names and numeric codes into key codes, and a Console built over
 * a HeadlessBackend serves those keys through its Keyboard. The backend keeps a virtual clock for
 * timed waits, throws ScriptExhausted when the script or the idle limit runs out, and records the
 * presented frame and a bell count so a test can see what the operator would see. Tests keep a
 * reference to the backend before moving it into the Console so they can still query it.
 */
#include "runtime/headless_backend.h"

#include <gtest/gtest.h>

#include "runtime/console.h"
#include "runtime/cp850.h"

namespace xb {
namespace {

using namespace xb::literals;

// Key names match in any case ("up", "DOWN", "ctrl-a"), a braced number such as {271} or {-4} is
// taken as a raw code, and doubled braces give literal braces. Non-ASCII characters become code
// page 850 bytes, and a character with no such byte becomes key::kNoCharacter.
TEST(KeyScript, ParsesCharactersNamedKeysAndCodes) {
    const struct {
        const char* script;
        std::vector<int> keys;
    } cases[] = {
        {"12{Enter}+{Esc}{PgDn}", {'1', '2', K_ENTER, '+', K_ESC, K_PGDN}},
        {"{up}{DOWN}{Left}{Right}{PgUp}{Home}{End}{Ins}{Del}{BS}{Tab}{ShiftTab}",
         {K_UP, K_DOWN, K_LEFT, K_RIGHT, K_PGUP, K_HOME, K_END, K_INS, K_DEL, K_BS, K_TAB,
          K_SH_TAB}},
        {"{F1}{F2}{F10}{Ctrl-Y}{ctrl-a}", {K_F1, K_F2, K_F10, K_CTRL_Y, 1}},
        {"{271}{-4}", {271, -4}},
        {"{{}}", {'{', '}'}},
        {"ñ¿", {0xA4, 0xA8}},
        {"a€", {'a', key::kNoCharacter}},  // as a terminal gives it
        {"a{Wait}b", {'a', kScriptWait, 'b'}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseKeyScript(c.script), c.keys) << c.script;

    // An unclosed brace, an unknown name, a lone closing brace, a function key beyond F10 and a
    // byte that is not valid UTF-8 are each rejected with std::invalid_argument.
    for (const char* bad : {"{Enter", "{Nope}", "}", "{F11}", "\xff"})
        EXPECT_THROW(parseKeyScript(bad), std::invalid_argument) << bad;
}

TEST(HeadlessBackend, RunningOutOfKeysIsAClearFailure) {
    Console con(std::make_unique<HeadlessBackend>("a"));
    con.screen().write(23, 4, "¿ OPCION ?"_cpv);
    EXPECT_EQ(con.keyboard().waitKey(), 'a');
    // Only "a" is scripted, so this second wait has nothing left and must throw.
    try {
        con.keyboard().waitKey();
        FAIL() << "a wait past the end of the script must throw";
    } catch (const ScriptExhausted& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("ran out"), std::string::npos) << what;
        // The message carries the screen text, so a script that stops early shows the prompt it
        // stopped at.
        EXPECT_NE(what.find("¿ OPCION ?"), std::string::npos) << "the message shows the screen";
    }
}

TEST(HeadlessBackend, TimedWaitsUseVirtualTimeAndAreBounded) {
    auto owned = std::make_unique<HeadlessBackend>("{Wait}x");
    HeadlessBackend& backend = *owned;
    Console con(std::move(owned));
    Keyboard& kb = con.keyboard();

    // The {Wait} mark is consumed by a timed inkey, which returns 0 and advances the virtual clock
    // by exactly the requested 500 ms.
    EXPECT_EQ(kb.inkey(0.5), 0);  // {Wait}: the half second passes with no key
    EXPECT_EQ(backend.elapsed(), std::chrono::milliseconds(500));
    EXPECT_EQ(kb.inkey(0.5), 'x');

    // A retry loop that waits for ever in 0.5 s steps ends at the idle limit.
    backend.setIdleLimit(std::chrono::seconds(5));
    int waits = 0;
    // With a 5 s idle limit and 0.5 s per wait, ten waits complete before the next one throws: 10
    // × 0.5 = 5 s.
    EXPECT_THROW(
        for (;;) {
            kb.inkey(0.5);
            ++waits;
        },
        ScriptExhausted);
    EXPECT_EQ(waits, 10);
    // So does a loop of polls.
    backend.typeKey('y');
    EXPECT_EQ(kb.poll(), 'y');
    EXPECT_EQ(kb.poll(), 0);
    // Polls that keep finding nothing also end in ScriptExhausted instead of spinning for ever.
    EXPECT_THROW(for (;;) kb.poll(), ScriptExhausted);
}

TEST(HeadlessBackend, WaitWithoutEndSkipsWaitMarks) {
    Console con(std::make_unique<HeadlessBackend>("{Wait}{Wait}z{Wait}"));
    // inkey(0) waits without end, passing over both wait marks to return 'z'.
    EXPECT_EQ(con.keyboard().inkey(0), 'z');
    // A huge timeout still counts as timed, so it consumes the trailing {Wait} and returns 0.
    EXPECT_EQ(con.keyboard().inkey(1e300), 0);  // an absurd wait is still a timed one
}

TEST(HeadlessBackend, KeepsTheShownFrameAndCountsBells) {
    auto owned = std::make_unique<HeadlessBackend>("k");
    HeadlessBackend& backend = *owned;
    Console con(std::move(owned));
    con.screen().write(1, 0, "Empresa    : 012");
    EXPECT_EQ(backend.presentCount(), 0);
    // Writing alone presents nothing; the count moves only when a wait presents the screen.
    con.keyboard().waitKey();  // a wait shows the screen first
    EXPECT_EQ(backend.presentCount(), 1);
    EXPECT_EQ(backend.row(1), "Empresa    : 012");
    // text() holds every row in one string, and row 1 begins at offset 81 in it.
    EXPECT_EQ(backend.text().substr(81, 16), "Empresa    : 012");
    EXPECT_EQ(backend.attributes().substr(0, 2), "07");

    con.bell();
    con.setBellString("");
    con.bell();
    // After the bell string is set to empty the second bell is not counted.
    EXPECT_EQ(backend.bellCount(), 1);
}

TEST(HeadlessBackend, ReportsColourAsConfigured) {
    // The backend reports colour unless constructed with false, and the screen follows it into
    // monochrome.
    EXPECT_TRUE(Console(std::make_unique<HeadlessBackend>()).hasColour());
    Console mono(std::make_unique<HeadlessBackend>("", false));
    EXPECT_FALSE(mono.hasColour());
    EXPECT_TRUE(mono.screen().monochrome());
}

}  // namespace
}  // namespace xb
