/*
 * Tests the screen helpers on a started program with no menus. F_ABRECUAD pushes each window onto
 * A_VENTANA and A_MARCO, and F_CIERCUAD pops the newest one, restoring what lay under it. The
 * tests also cover the menu, option and confirm prompts, which ring the bell on a refused answer;
 * hints on row 23; hot keys bound during a number prompt; text screens read from the texts table
 * by F_TITULO; and entry screens run alone or chained. Most tests feed a key string to h.run,
 * which returns false when the code was still waiting for keys.
 */
#include "core/screen_kit.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "runtime/dbf.h"
#include "runtime/text.h"
#include "core/entry_cycle.h"
#include "store/tables.h"

namespace tav {
namespace {

using testing::ProgramHarness;

class ScreenKit : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }
    Program& p() { return h.program(); }
    ProgramHarness h;
};

TEST_F(ScreenKit, ClosingWithoutWindowsLeavesTheScreen) {
    p().screen().write(10, 10, "intacto");
    const xb::ScreenImage before = p().screen().saveAll();
    // With no window open, closing still reports true.
    EXPECT_TRUE(F_CIERCUAD(p()));
    EXPECT_EQ(p().screen().saveAll(), before);
}

TEST_F(ScreenKit, WindowsClosedInReverseOrderRestoreTheScreenExactly) {
    // Each of the 25 rows is filled with its own letter, so row 9 is all 'j' and any cell a window
    // leaves uncovered or restores badly shows up in the comparisons.
    for (int r = 0; r < 25; ++r) p().screen().write(r, 0, std::string(80, static_cast<char>('a' + r)));
    const xb::ScreenImage before = p().screen().saveAll();
    F_ABRECUAD(p(), 5, 10, 15, 60, "PRIMERA");
    const xb::ScreenImage withFirst = p().screen().saveAll();
    F_ABRECUAD(p(), 8, 30, 20, 75, "SEGUNDA");
    // Columns 0 to 9 of row 9 lie left of both windows, so they still show the fill.
    EXPECT_EQ(h.row(9).substr(0, 10), "jjjjjjjjjj");
    EXPECT_NE(h.row(9).find("SEGUNDA"), std::string::npos);
    ASSERT_EQ(p().A_VENTANA.size(), 2u);
    // The frame is kept as four characters whose codes are the top row, left column, bottom row
    // and right column given to F_ABRECUAD.
    EXPECT_EQ(p().A_MARCO[1], std::string({8, 30, 20, 75}));
    // Closing takes the newest window first, so the screen returns to how it was with only the
    // first one open.
    F_CIERCUAD(p());
    EXPECT_EQ(p().screen().saveAll(), withFirst);
    F_CIERCUAD(p());
    EXPECT_EQ(p().screen().saveAll(), before);
    EXPECT_TRUE(p().A_VENTANA.empty());
    EXPECT_TRUE(p().A_MARCO.empty());
}

TEST_F(ScreenKit, WindowHasTitleBandFooterAndFrame) {
    F_ABRECUAD(p(), 5, 10, 15, 50, "TITULO");
    // Columns 10 to 50 inclusive make each border 41 characters wide. The title is centred in a
    // shaded band on the row below the top, and a divider two rows above the bottom marks off the
    // footer.
    EXPECT_EQ(h.row(5).substr(10), "╔═══════════════════════════════════════╗");
    EXPECT_EQ(h.row(6).substr(10), "║░░░░░░░░░░░░░░░░TITULO░░░░░░░░░░░░░░░░░║");
    EXPECT_EQ(h.row(13).substr(10), "║═══════════════════════════════════════║");
    EXPECT_EQ(h.row(15).substr(10), "╚═══════════════════════════════════════╝");
    EXPECT_EQ(h.row(10).substr(10), "║                                       ║");
}

TEST_F(ScreenKit, MenuAnswersArePiecesOfTheAllowedList) {
    struct Case {
        std::string value, allowed;
        bool ok;
    };
    // The value must be a piece of the allowed string. "- " occurs in "- + " but "  " does not,
    // and " " occurs in " +-" but not in "123-". An empty value is refused.
    const Case cases[] = {
        {"2", "123-", true},   {" ", "123-", false}, {"  ", "- + ", false},
        {"- ", "- + ", true},  {"+ ", "- + ", true},  {" ", " +-", true},
        {"4", "123-", false},  {"", "123-", false},
    };
    for (const Case& c : cases) {
        const int bells = h.keys().bellCount();
        EXPECT_EQ(F_MENU(p(), c.value, c.allowed), c.ok) << "'" << c.value << "' in '" << c.allowed << "'";
        // A refusal rings the bell exactly once, and an accepted answer rings none.
        EXPECT_EQ(h.keys().bellCount() - bells, c.ok ? 0 : 1);
    }
}

TEST_F(ScreenKit, OptionPromptKeepsAskingUntilAnAllowedAnswer) {
    p().MMENSAJE = "ELIJA";
    // Neither "9" nor " " is allowed, so the prompt rings and asks again; Esc does not end it
    // either, and the run stops still waiting.
    bool answered = h.run("9 {Enter}{Esc}", [&] { F_OPCION(p(), "123-"); });
    EXPECT_FALSE(answered);
    EXPECT_EQ(h.row(23), "    ¿ OPCION ?   [ ]  [-] SalirELIJA");
    EXPECT_GE(h.keys().bellCount(), 3);
    bool result = false;
    ASSERT_TRUE(h.run("2", [&] { result = F_OPCION(p(), "123-"); }));
    EXPECT_TRUE(result);
    // An allowed answer is kept in MOPCION and makes the prompt return true, while "-" makes it
    // return false.
    EXPECT_EQ(p().MOPCION, "2");
    ASSERT_TRUE(h.run("-", [&] { result = F_OPCION(p(), "123-"); }));
    EXPECT_FALSE(result);
}

TEST_F(ScreenKit, PromptsLeaveConfirmModeAsTheSettingSays) {
    for (std::string setting : {"+", "-"}) {
        p().setSetting("MMEMCONFIR", setting);
        // Confirm starts opposite to the value the setting leads to, so the check proves
        // F_CORRECTO sets it to true exactly when MMEMCONFIR is "+".
        p().readOptions.confirm = setting != "+";
        ASSERT_TRUE(h.run(" ", [&] { F_CORRECTO(p(), " +-"); }));
        EXPECT_EQ(p().readOptions.confirm, setting == "+");
        EXPECT_EQ(p().MOPCION, " ");
    }
}

TEST_F(ScreenKit, HintsOnTheMessageLine) {
    // The number picks the form: 1 shows the text indented, 3 puts "Dato obligatorio" before it,
    // and 0 clears row 23.
    F_WHEN(p(), 1, "NIF de la empresa");
    EXPECT_EQ(h.row(23), "    NIF de la empresa");
    F_WHEN(p(), 3, ": NIF");
    EXPECT_NE(h.row(23).find("Dato obligatorio: NIF"), std::string::npos);
    F_WHEN(p(), 0, "nada");
    EXPECT_EQ(h.row(23), "");
}

TEST_F(ScreenKit, NumberPromptHotKeysAnswerOutsideTheCheck) {
    struct Case {
        std::string key;
        int64_t value;
    };
    for (const Case& c : {Case{"+", 999}, Case{"-", -1}, Case{".", 0}}) {
        int64_t number = 5;
        // Each hot key ends the read with 999, -1 or 0 in the variable, although the check passes
        // only 1 to 998.
        for (int k : {'+', '-', '.'}) p().keyboard().bind(k, F_SETMENU(p(), k));
        ASSERT_TRUE(h.run(c.key, [&] {
            xb::Read read = newRead(p());
            F_GET(read, 10, 10, "MNUMERO", number, "999", {},
                  [&](xb::Get&) { return number >= 1 && number <= 998; });
            read.run();
        }));
        EXPECT_EQ(number, c.value);
    }
}

// A texts table with two screens under "B " and one under "C ".
void writeTexts(const std::filesystem::path& work) {
    // The old index goes before the table is rewritten, so the startup that follows has none left
    // for it.
    std::filesystem::remove(work / "SOCTEXTO.NDX");
    xb::Table t = xb::Table::create((work / "SOCTEXTO.DBF").string(), tableDef(kAreaTexto).schema);
    auto add = [&](const std::string& key, const std::string& text) {
        xb::Record r = t.blankRecord();
        r.setText(1, key);
        r.setText(2, text);
        ASSERT_NE(t.append(r), 0u);
    };
    // Each "B " screen is a title, a record that never appears on screen, and 17 lines. The title
    // shows on row 3 and the lines on rows 5 to 21; the "C " record ends the chain.
    add("  ", "RESERVADO");
    for (int screen = 1; screen <= 2; ++screen) {
        add("B ", "BALANCE " + std::to_string(screen));
        add("B ", "oculta");
        for (int line = 1; line <= 17; ++line)
            add("B ", "B" + std::to_string(screen) + " linea " + std::to_string(line));
    }
    add("C ", "OTRA");
    t.close();
}

TEST(ScreenKitTexts, TitleNoDrawsTheNextScreenOfTheChain) {
    ProgramHarness h;
    writeTexts(h.work());
    h.startUpWithoutMenus();
    Program& p = h.program();
    p.areas.select(kAreaEmpre);
    F_TITULO(p, "B ");
    EXPECT_NE(h.row(3).find("░ BALANCE 1 ░"), std::string::npos);
    EXPECT_EQ(h.row(5), " B1 linea 1");
    EXPECT_EQ(h.row(21), " B1 linea 17");
    // "NO" draws the next screen of the key drawn last, starting where the previous screen
    // stopped.
    F_TITULO(p, "NO");
    EXPECT_NE(h.row(3).find("░ BALANCE 2 ░"), std::string::npos);
    EXPECT_EQ(h.row(5), " B2 linea 1");
    EXPECT_EQ(h.row(21), " B2 linea 17");
    // The area selected before drawing is selected again afterwards.
    EXPECT_EQ(p.areas.currentNumber(), kAreaEmpre);
}

// Entry screens over one text variable each.
struct Chain {
    explicit Chain(Program& program) : p(program) {}
    Program& p;
    // Each screen edits working[i], a copy of stored[i] padded to ten characters, and trims it
    // back into stored[i] only when the screen's accept runs.
    std::string stored[3] = {"uno", "dos", "tres"};
    std::string working[3];

    bool screen(int i) {
        EntryScreen s;
        s.draw = [this, i] { working[i] = xb::padRight(stored[i], 10); };
        s.groups.push_back([this, i](xb::Read& read) {
            F_GET(read, 10, 10, "MVALOR", working[i], "");
        });
        s.accept = [this, i] { stored[i] = xb::trimRight(working[i]); };
        return runEntryScreen(p, s);
    }
    bool run() {
        // The screens run in order, and the chain's result tells whether anything is to be saved.
        return runChain(p, {[this] { return screen(0); }, [this] { return screen(1); },
                            [this] { return screen(2); }});
    }
};

TEST_F(ScreenKit, EntryScreenAcceptsDiscardsAndShows) {
    struct Case {
        std::string keys;
        bool result;
        std::string stored;
        bool saved;
        std::string before = "2";  // MOPCION as the screen finds it
    };
    // M_GRABA turns true only when an edit is accepted. Accepting the screen as shown returns true
    // but leaves M_GRABA false.
    const Case cases[] = {
        {" ", true, "uno", false},                              // accepted as shown
        {" ", true, "uno", false, "-"},                         // an earlier "-" is no Esc
        {"-", false, "uno", false},                             // discarded at once
        {"+{Ctrl-Y}nuevo{Enter} ", true, "nuevo", true},        // reviewed and accepted
        {"+{Ctrl-Y}nuevo{Enter}-", false, "uno", false},        // reviewed and discarded
        {"+{Ctrl-Y}nuevo{Esc}", false, "uno", false},           // Esc while editing
    };
    for (const Case& c : cases) {
        Chain chain(p());
        p().M_GRABA = false;
        p().MOPCION = c.before;
        bool result = false;
        ASSERT_TRUE(h.run(c.keys, [&] { result = chain.screen(0); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(chain.stored[0], c.stored) << c.keys;
        EXPECT_EQ(p().M_GRABA, c.saved) << c.keys;
        // No run leaves an Esc binding behind.
        EXPECT_FALSE(p().keyboard().isBound(xb::K_ESC));
    }
}

TEST_F(ScreenKit, EscOnTheSecondScreenOfAChainKeepsTheFirst) {
    Chain chain(p());
    p().MOPCION = "2";
    bool save = false;
    // The first screen is edited and accepted with " ", and the second is opened with "+" and left
    // with Esc. The chain still returns true and keeps the first screen's value, while the other
    // two keep theirs.
    ASSERT_TRUE(h.run("+{Ctrl-Y}primero{Enter} +{Esc}", [&] { save = chain.run(); }));
    EXPECT_TRUE(save);
    EXPECT_EQ(chain.stored[0], "primero");
    EXPECT_EQ(chain.stored[1], "dos");
    EXPECT_EQ(chain.stored[2], "tres");
}

}  // namespace
}  // namespace tav
