/*
 * Tests Read, the form-entry loop that edits a list of Get fields on a Console whose keys come
 * from a HeadlessBackend script. Each Get binds a screen position, a name, a variable and an
 * optional picture; valid() and when() attach checks that run on leaving and entering a field.
 * Keyboard handlers bound to keys reach the running Read through the ReadStack and can end it,
 * stuff keys or replace the edited value. The tests trace key scripts through pictures, the
 * confirm, escape, insert and exitAtEdges options, navigation, display-only drawing and field
 * colours. They also check that an exhausted script throws ScriptExhausted instead of blocking.
 */
#include "runtime/read.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/headless_backend.h"
#include "runtime/text.h"

namespace {

using xb::Amount;
using xb::Date;
using xb::Decimal;
using xb::Get;
using xb::Read;
using xb::ReadOptions;
using xb::ReadResult;

// A console with scripted keys and the program's colours.
struct Harness {
    // Borrowed pointer for inspecting bells and leftover keys; the console owns the backend
    // through the unique_ptr. Members initialise in declaration order, so the pointer is set
    // before console takes ownership.
    xb::HeadlessBackend* backend;
    xb::Console console;
    ReadOptions options;
    // Reads built with &stack are reachable through current() while they run, which is how
    // handlers find them. The tests check that the stack is empty again once run() returns or
    // throws.
    xb::ReadStack stack;

    explicit Harness(std::string_view script)
        : backend(new xb::HeadlessBackend(script)),
          console(std::unique_ptr<xb::ConsoleBackend>(backend)) {
        // Fills colour slots 1, 2 and 5; the tests compare against the enhanced slot (GR+/B+) and
        // the unselected slot (W/B).
        console.screen().setColour("N/W,GR+/B+,,,W/B");
    }
    std::string text(int row, int col, int len) { return console.screen().text(row, col, len); }
    xb::Attr attr(int row, int col) { return console.screen().cell(row, col).attr; }
};

// Expected attribute of the field holding the cursor; kUnselected is the attribute of fields drawn
// while not active.
constexpr xb::Attr kEnhanced = xb::makeAttr(14, 9);    // GR+/B+
constexpr xb::Attr kUnselected = xb::makeAttr(7, 1);   // W/B

// "ANA" fills three of the five positions and Enter moves to the age field. "25" is shown
// right-aligned as " 25" in the "999" picture, and Enter on the last field ends the read. The
// field left behind is redrawn in the unselected colour.
TEST(Read, TypingFillsFieldsAndEnterOnTheLastEndsTheRead) {
    Harness h("ANA{Enter}25{Enter}");
    std::string name = "     ";
    int64_t age = 0;
    Read read(h.console, h.options);
    read.add(Get(5, 10, "MNOMBRE", name, "@!"));
    read.add(Get(6, 10, "MEDAD", age, "999"));
    ReadResult r = read.run();
    EXPECT_EQ(name, "ANA  ");
    EXPECT_EQ(age, 25);
    EXPECT_TRUE(r.updated);
    EXPECT_FALSE(r.escaped);
    EXPECT_EQ(r.lastKey, xb::K_ENTER);
    EXPECT_EQ(h.text(5, 10, 5), "ANA  ");
    EXPECT_EQ(h.text(6, 10, 3), " 25");
    EXPECT_EQ(h.attr(6, 10), kUnselected);
    EXPECT_EQ(h.backend->pendingKeys(), 0u);
}

// Enter passes A with nothing typed, and PgDn on B ends the read although C was never visited.
// updated stays false because no field changed.
TEST(Read, NothingTypedMeansNotUpdated) {
    Harness h("{Enter}{PgDn}");
    std::string a = "XY", b = "Z";
    Read read(h.console, h.options);
    read.add(Get(1, 1, "A", a));
    read.add(Get(2, 1, "B", b));
    read.add(Get(3, 1, "C", b));
    ReadResult r = read.run();  // PgDn on the second field ends it
    EXPECT_FALSE(r.updated);
    EXPECT_EQ(r.lastKey, xb::K_PGDN);
    EXPECT_EQ(a, "XY");
}

// "7" fills the one-position field and triggers the check, which refuses it and rings. "X" is
// refused by the picture without a bell and without a check, which is why bellCount is 1. "1"
// passes as the second check, and the trailing Enter lands on OTRO, the last field, ending the
// read.
TEST(Read, RefusedCheckKeepsTheCursorInTheField) {
    // "#" picture, confirm off: one key completes the field. The check
    // accepts only "1", "2" or "-".
    Harness h("7X1{Enter}");
    std::string option = " ", other = "  ";
    int checks = 0;
    Read read(h.console, h.options);
    read.add(Get(23, 18, "MOPCION", option, "#")).valid([&](Get& g) {
        ++checks;
        const std::string& v = g.value().text();
        if (v == "1" || v == "2" || v == "-") return true;
        h.console.bell();
        return false;
    });
    read.add(Get(24, 0, "OTRO", other));
    ReadResult r = read.run();
    EXPECT_EQ(checks, 2);          // "7" refused, "X" not even typed (not a digit), "1" accepted
    EXPECT_EQ(option, "1");
    EXPECT_EQ(h.backend->bellCount(), 1);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_TRUE(r.updated);
    EXPECT_EQ(other, "  ");        // the Enter landed on the second field
}

// The script's first three keys go to two-character fields. With confirm off, the third key
// overflows into B. With confirm on it is refused, so A stays "AB" until Enter and B gets "D ".
TEST(Read, ConfirmModeDecidesWhetherAFullFieldMovesOn) {
    struct Case {
        bool confirm;
        const char* keys;
        std::string first, second;
    } cases[] = {
        // off: typing past the end moves on, "C" lands in the second field
        {false, "ABC{Enter}", "AB", "C "},
        // on: the field stays until Enter; "C" is refused
        {true, "ABC{Enter}D{Enter}", "AB", "D "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirm);
        Harness h(c.keys);
        h.options.confirm = c.confirm;
        std::string first = "  ", second = "  ";
        Read read(h.console, h.options);
        read.add(Get(1, 1, "A", first, "!!"));
        read.add(Get(2, 1, "B", second, "!!"));
        read.run();
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(h.backend->pendingKeys(), 0u);
    }
}

// The first field's width comes from "OLD", so "NEW" fills it and moves to N, where "99" is typed.
// Esc then puts back both variables and redraws their old values.
TEST(Read, EscapeModeOnAbandonsAndRestoresEveryVariable) {
    Harness h("NEW99{Esc}");  // "NEW" fills the first field and moves on
    std::string name = "OLD";
    int64_t n = 5;
    Read read(h.console, h.options);
    read.add(Get(1, 1, "A", name));
    read.add(Get(2, 1, "N", n, "999"));
    ReadResult r = read.run();
    EXPECT_TRUE(r.escaped);
    EXPECT_FALSE(r.updated);
    EXPECT_EQ(r.lastKey, xb::K_ESC);
    EXPECT_EQ(name, "OLD");
    EXPECT_EQ(n, 5);
    EXPECT_EQ(h.text(1, 1, 3), "OLD");
    EXPECT_EQ(h.text(2, 1, 3), "  5");
}

// With escape off, Esc is ignored and the following "Z" replaces the one-character value.
TEST(Read, EscapeModeOffIgnoresEsc) {
    Harness h("{Esc}Z");
    h.options.escape = false;
    std::string v = "A";
    Read read(h.console, h.options);
    read.add(Get(1, 1, "V", v));
    ReadResult r = read.run();
    EXPECT_FALSE(r.escaped);
    EXPECT_EQ(v, "Z");
}

// The handler gets the active field's name and ends the read through the stack. "AB" has already
// been stored into a, so updated is true. Ending the read does not unbind F10.
TEST(Read, AHandlerEndsTheReadAndSeesTheFieldName) {
    Harness h("AB{F10}");
    std::string a = "    ", b = "    ";
    std::string seen;
    h.console.keyboard().bind(xb::K_F10, [&](std::string_view var) {
        seen = std::string(var);
        h.stack.current()->terminate();
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(1, 1, "MPRIMERO", a));
    read.add(Get(2, 1, "MSEGUNDO", b));
    ReadResult r = read.run();
    EXPECT_EQ(seen, "MPRIMERO");
    EXPECT_EQ(a, "AB  ");   // assigned before the handler ran
    EXPECT_TRUE(r.updated);
    EXPECT_FALSE(r.escaped);
    EXPECT_TRUE(h.stack.empty());
    EXPECT_TRUE(h.console.keyboard().isBound(xb::K_F10));  // bindings are left alone
}

// pushKey queues Enter as the next key, so the handler accepts "7" in A and the cursor moves to B,
// where "9" is typed.
TEST(Read, AHandlerCanStuffEnterToAcceptTheField) {
    Harness h("7{F2}9{Enter}");
    int64_t a = 0, b = 0;
    int recorded = 0;
    h.console.keyboard().bind(xb::K_F2, [&](std::string_view) {
        recorded = xb::K_F2;
        h.console.keyboard().pushKey(xb::K_ENTER);
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(1, 1, "A", a, "999"));
    read.add(Get(2, 1, "B", b, "999"));
    read.run();
    EXPECT_EQ(recorded, xb::K_F2);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 9);
}

// A calculator-like handler: opens a window with a read of its own, and
// puts operand * 3 into the field being edited.
TEST(Read, AHandlerThatChangesTheEditedFieldCalculatorStyle) {
    // "1000" is typed, and '+' opens the inner read, where "3{Enter}" sets the factor. The handler
    // then sets MIMPORTE to 1000 × 3 = 3,000.00, which is 300000 cents. The next Enter accepts
    // that value, and "5{Enter}" fills MOTRO with 500 cents.
    Harness h("1000+3{Enter}{Enter}5{Enter}");
    Amount field = Amount::fromCents(0), next = Amount::fromCents(0);
    std::string operandName;
    h.console.keyboard().bind('+', [&](std::string_view var) {
        Read* outer = h.stack.current();
        ASSERT_NE(outer, nullptr);
        operandName = std::string(var);
        // Takes the active field's current content (the typed 1000), which has not yet been stored
        // into field.
        Amount start = Amount::fromDecimal(outer->activeGet()->value().number());
        // The window area is saved before the box is drawn and restored afterwards, so the outer
        // form reappears unchanged.
        auto saved = h.console.screen().save(13, 0, 24, 18);
        h.console.screen().box(13, 0, 24, 18, "+-+|+-+|", ' ');
        Amount factor = Amount::fromCents(0);
        Read inner(h.console, h.options, &h.stack);
        inner.add(Get(17, 2, "MOPERANDO", factor, "999,999,999.99"));
        inner.run();
        // After the inner read returns, the stack's current Read is the outer one again.
        EXPECT_EQ(h.stack.current(), outer);
        h.console.screen().restore(saved);
        outer->setActiveValue(xb::Value(start.times(factor.toDecimal())));
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(5, 10, "MIMPORTE", field, "99,999,999.99"));
    read.add(Get(6, 10, "MOTRO", next, "99,999,999.99"));
    // Before the last Enter, the field shows the handler's value.
    ReadResult r = read.run();
    EXPECT_EQ(operandName, "MIMPORTE");
    EXPECT_EQ(field, Amount::fromCents(300000));
    EXPECT_EQ(h.text(5, 10, 13), "     3,000.00");
    EXPECT_EQ(next, Amount::fromCents(500));
    EXPECT_TRUE(r.updated);
}

// After setActiveValue puts 450 in the field, the next typed key starts a new entry. So "7" gives
// 7, not 4507 or 457.
TEST(Read, AfterAHandlerChangeTheNextKeyStartsAFreshEntry) {
    Harness h("12{F3}7{Enter}");
    int64_t v = 0;
    h.console.keyboard().bind(xb::K_F3, [&](std::string_view) {
        h.stack.current()->setActiveValue(xb::Value(Decimal(450, 0)));
        // the field shows the new value at once
        EXPECT_EQ(h.text(1, 1, 3), "450");
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(1, 1, "V", v, "999"));
    read.run();
    EXPECT_EQ(v, 7);  // "7" replaced the handler's 450 instead of landing after it
}

// The handler stores 999 straight into the bound variable and ends the read. The check that would
// refuse anything above 998 never runs, and the field is redrawn to show 999 rather than the typed
// "12".
TEST(Read, AHandlerMayWriteTheBoundVariableItself) {
    // As a hot key that fills the prompt with 999 by the variable's name.
    Harness h("12{F5}");
    int64_t number = 0;
    h.console.keyboard().bind(xb::K_F5, [&](std::string_view var) {
        if (var == "MNUMERO") number = 999;
        h.stack.current()->terminate();
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(10, 40, "MNUMERO", number, "999")).valid([](Get& g) {
        return g.value().number() >= Decimal(1, 0) && g.value().number() <= Decimal(998, 0);
    });
    ReadResult r = read.run();
    EXPECT_EQ(number, 999);  // the check is bypassed: the read was ended by the handler
    EXPECT_EQ(h.text(10, 40, 3), "999");
    EXPECT_TRUE(r.updated);
}

// The row editor of the list registers: entering the first column binds the
// navigation keys to a recorder that stuffs Enter; the first column's check
// ends the read when a navigation key was recorded, and unbinds them.
TEST(Read, RowEditorPatternWithKeysBoundInsideTheRead) {
    // The Down case finishes the NIF, and the recorder stores K_DOWN and stuffs Enter, so the
    // check ends the read with the amount untouched. The "B1" case has no navigation key and goes
    // on to 250.00. The PgDn case leaves the NIF blank and ends the read.
    struct Case {
        const char* keys;
        int lastNav;
        const char* nif;
        Amount amount;
    } cases[] = {
        {"B12345678{Down}", xb::K_DOWN, "B12345678 ", Amount()},
        {"B1{Enter}250{Enter}", 0, "B1        ", Amount::fromCents(25000)},
        {"{PgDn}", xb::K_PGDN, "          ", Amount()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        h.options.escape = false;
        xb::Keyboard& kb = h.console.keyboard();
        std::string nif(10, ' ');
        Amount amount;
        int lastNav = 0;
        // While bound, these keys go to the recorder instead of the field; '-' is among them.
        const int navKeys[] = {'-', xb::K_DOWN, xb::K_UP, xb::K_PGDN, xb::K_PGUP};
        auto recorder = [&](std::string_view) {
            lastNav = kb.lastKey();
            kb.pushKey(xb::K_ENTER);
        };
        Read read(h.console, h.options, &h.stack);
        read.add(Get(8, 2, "A_VAR1", nif, "@!"))
            .when([&](Get&) {
                // Runs on every entry into the first column: forgets the previous navigation key,
                // binds the recorder, and returns true so the field can be entered.
                lastNav = 0;
                for (int k : navKeys) kb.bind(k, recorder);
                return true;
            })
            .valid([&](Get& g) {
                // Ends the read on a blank NIF or after a navigation key. The keys are unbound on
                // every exit so none stays bound after the read, as checked below.
                if (xb::isBlank(g.value().text()) || lastNav != 0) h.stack.current()->terminate();
                for (int k : navKeys) kb.unbind(k);
                return true;
            });
        read.add(Get(8, 59, "A_VAR2", amount, "99999,999.99"));
        read.run();
        EXPECT_EQ(lastNav, c.lastNav);
        EXPECT_EQ(nif, c.nif);
        EXPECT_EQ(amount, c.amount);
        for (int k : navKeys) EXPECT_FALSE(kb.isBound(k)) << k;
        EXPECT_EQ(h.backend->pendingKeys(), 0u);
    }
}

// shown is compared over exactly the picture's width, separators and sign included.
struct PictureCase {
    const char* picture;
    const char* keys;
    const char* shown;      // the field afterwards
    Decimal value;
};

// The variable starts at 12, so the untouched case keeps 12. For example, "-1234.5" in
// "99,999,999.99" becomes -123450 at two decimals and is shown as "    -1,234.50". MFIN is a
// one-digit field after the tested one, so it takes keys that overflow a full field.
TEST(Read, NumericPicturesWithSignsSeparatorsAndDecimals) {
    const PictureCase cases[] = {
        {"99,999,999.99", "1234567{Enter}", " 1,234,567.00", Decimal(123456700, 2)},
        {"99,999,999.99", "-1234.5{Enter}", "    -1,234.50", Decimal(-123450, 2)},
        {"99,999,999.99", ".05{Enter}", "         0.05", Decimal(5, 2)},
        {"99,999,999.99", "-.5{Enter}", "        -0.50", Decimal(-50, 2)},
        {"999,999,999.99", "12.345{Enter}", "         12.34", Decimal(1234, 2)},  // full after two decimals: moves on
        {"999,999,999,999", "1000{Enter}", "          1,000", Decimal(1000, 0)},
        {"99999,999.99", "1234567.89", " 1234,567.89", Decimal(123456789, 2)},
        {"999.99", "25.5{Enter}", " 25.50", Decimal(2550, 2)},
        {"999.9999", "1.5{Enter}", "  1.5000", Decimal(15000, 4)},
        {"99.99", "7{Enter}", " 7.00", Decimal(700, 2)},
        {"99.9", "99.9", "99.9", Decimal(999, 1)},  // full: moves on (confirm off)
        {"99", "-5{Enter}", "-5", Decimal(-5, 0)},
        {"9", "4", "4", Decimal(4, 0)},
        {"9999", "{Enter}", "  12", Decimal(12, 0)},  // untouched keeps the value
        {"999", "{Right}5{Enter}", " 52", Decimal(52, 0)},  // typed over in place
        {"999", "12{BS}3{Enter}", " 13", Decimal(13, 0)},
        {"999", "{CtrlY}{Enter}", "  0", Decimal(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
        // The extra Enter is appended so that each case ends on MFIN without scripting it.
        Harness h(std::string(c.keys) + "{Enter}");
        Decimal var(12, 0);
        int64_t sentinel = 0;
        Read read(h.console, h.options);
        read.add(Get(3, 20, "MVALOR", var, c.picture));
        read.add(Get(4, 20, "MFIN", sentinel, "9"));
        read.run();
        EXPECT_EQ(var, c.value);
        EXPECT_EQ(h.text(3, 20, static_cast<int>(std::string(c.picture).size())), c.shown);
    }
}

// While the check runs the decimals are still blank ("12,345,678.  "). Only after the field is
// left is it formatted with ".00".
TEST(Read, DigitsBeyondTheIntegerPartRingAndAreRefused) {
    // The ninth digit does not fit "99,999,999": refused with the bell, and
    // the amount stays 12,345,678.00 instead of taking it as a decimal.
    Harness h("123456789{Enter}");
    Amount a = Amount::fromCents(0);
    std::string shownWhileTyping;
    Read read(h.console, h.options);
    read.add(Get(1, 0, "MIMPORTE", a, "99,999,999.99")).valid([&](Get&) {
        shownWhileTyping = h.text(1, 0, 13);
        return true;
    });
    read.run();
    EXPECT_EQ(a, Amount::fromCents(1234567800));
    EXPECT_EQ(h.backend->bellCount(), 1);
    EXPECT_EQ(shownWhileTyping, "12,345,678.  ");
    EXPECT_EQ(h.text(1, 0, 13), "12,345,678.00");
}

// The euro sign rings once and is dropped, so the following "B" takes the next position.
TEST(Read, ACharacterTheCodePageLacksRingsAndIsNotStored) {
    Harness h("A€B{Enter}");
    std::string name = "    ";
    Read read(h.console, h.options);
    read.add(Get(1, 0, "MNOMBRE", name, "@!"));
    read.run();
    EXPECT_EQ(name, "AB  ");
    EXPECT_EQ(h.backend->bellCount(), 1);
}

// A one-position field is filled and left by "3", and that single key ends the read because it is
// the only field.
TEST(Read, TheFieldShowsWhatWasTypedWhileItsCheckRuns) {
    // A one-position field is left by the key that fills it; its check (which
    // may open a window) must see that key on the screen, not the old value.
    Harness h("3");
    std::string regime = "0";
    std::string shown;
    Read read(h.console, h.options);
    read.add(Get(6, 24, "MREGIMEN", regime, "#")).valid([&](Get&) {
        shown = h.text(6, 24, 1);
        return true;
    });
    read.run();
    EXPECT_EQ(shown, "3");
}

// Six zeros fill the date and are refused with one bell and one invalidValue call. The read then
// waits in the field, so the empty script throws ScriptExhausted.
TEST(Read, AnImpossibleDateStaysInSightAndSaysWhy) {
    // "000000" fills the date and is refused: the field still shows all six
    // digits, and the program is told so that it can say why.
    Harness h("000000");
    Date d;
    int told = 0;
    h.options.invalidValue = [&](const Get& g) {
        EXPECT_EQ(g.name(), "MPERINI");
        ++told;
    };
    Read read(h.console, h.options);
    read.add(Get(6, 69, "MPERINI", d));
    EXPECT_THROW(read.run(), xb::ScriptExhausted);  // still waiting in the field
    EXPECT_EQ(h.text(6, 69, 8), "00-00-00");
    EXPECT_EQ(h.backend->bellCount(), 1);
    EXPECT_EQ(told, 1);
}

// add() draws the field at once, so the initial 123456 cents already shows before run(). A typed
// -9999999.99 is stored as -999999999 cents.
TEST(Read, AmountFieldsRoundTripToCents) {
    Harness h("{Enter}-9999999.99{Enter}");
    Amount a = Amount::fromCents(123456);
    Amount b;
    Read read(h.console, h.options);
    read.add(Get(1, 0, "A", a, "99,999,999.99"));
    EXPECT_EQ(h.text(1, 0, 13), "     1,234.56");
    read.add(Get(2, 0, "B", b, "99,999,999.99"));
    read.run();
    EXPECT_EQ(a, Amount::fromCents(123456));
    EXPECT_EQ(b, Amount::fromCents(-999999999));
    EXPECT_EQ(h.text(2, 0, 13), "-9,999,999.99");
}

// "@!" upper-cases, including 'ñ' to 'Ñ'. With an empty picture the width is the initial value's
// length, so inserting "XY" into "abcdef" gives "XYabcd". "@K" clears the field on the first typed
// key, and "#" accepts '-' and ' '.
TEST(Read, TextPicturesAndEditingKeys) {
    struct Case {
        const char* picture;
        const char* initial;
        const char* keys;
        const char* result;
    } cases[] = {
        {"@!", "     ", "peña{Enter}", "PEÑA "},
        {"!!!!!!", "      ", "a1b{Enter}", "A1B   "},
        {"!", " ", "x", "X"},
        {"#", " ", "-", "-"},
        {"#", "5", " ", " "},
        {"", "abcdef", "{End}{BS}{BS}{Enter}", "abcf  "},  // End rests on the last byte of a full field
        {"", "abcdef", "{Right}{Del}{Enter}", "acdef "},
        {"", "abcdef", "{Ins}XY{Enter}", "XYabcd"},
        {"", "abcdef", "{Right}{Right}{CtrlY}{Enter}", "ab    "},
        {"", "abcdef", "{End}{Left}{Left}Z{Home}Q{Enter}", "QbcZef"},
        {"", "ab    ", "{End}c{Enter}", "abc   "},
        {"", "abc", "xyz", "xyz"},  // full, confirm off: moves on by itself
        {"@K", "abcdef", "z{Enter}", "z     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
        Harness h(std::string(c.keys) + "{Enter}");
        // fromUtf8 converts the UTF-8 literals so they compare with the field's stored bytes,
        // where 'ñ' and 'Ñ' are one byte each.
        std::string var = xb::fromUtf8(c.initial), last = " ";
        Read read(h.console, h.options);
        read.add(Get(1, 1, "T", var, c.picture));
        read.add(Get(2, 1, "L", last));
        read.run();
        EXPECT_EQ(var, xb::fromUtf8(c.result));
    }
}

// Ins turns insert on in the shared options, and that mode carries into field B and past the end
// of the read: "X" into "ab" gives "Xa".
TEST(Read, InsertModeStaysAsTheOperatorLeftIt) {
    Harness h("{Ins}X{Enter}Y{Enter}");
    std::string a = "ab", b = "cd";
    Read read(h.console, h.options);
    read.add(Get(1, 1, "A", a));
    read.add(Get(2, 1, "B", b));
    read.run();
    EXPECT_EQ(a, "Xa");
    EXPECT_EQ(b, "Yc");
    EXPECT_TRUE(h.options.insert);
}

// An unset Date shows as blank slots. "310217" (31 February) is refused with a bell. Home goes
// back to the start, and "280217" is accepted as 28 February 2017.
TEST(Read, DatesRefuseDaysThatDoNotExist) {
    Harness h("310217{Home}280217");
    Date d;
    Read read(h.console, h.options);
    read.add(Get(1, 1, "MFECHA", d));
    EXPECT_EQ(h.text(1, 1, 8), "  -  -  ");
    ReadResult r = read.run();
    EXPECT_EQ(d, Date::fromYmd(2017, 2, 28));
    EXPECT_EQ(h.text(1, 1, 8), "28-02-17");
    EXPECT_EQ(h.backend->bellCount(), 1);
    EXPECT_TRUE(r.updated);
}

// With the century on, the field is ten characters wide and takes eight digits.
TEST(Read, DatesWithTheCenturyOn) {
    Harness h("01011999{Enter}");
    h.options.dateFormat.century = true;
    Date d = Date::fromYmd(2017, 12, 31);
    Read read(h.console, h.options);
    read.add(Get(1, 1, "MFECHA", d));
    EXPECT_EQ(h.text(1, 1, 10), "31-12-2017");
    read.run();
    EXPECT_EQ(d, Date::fromYmd(1999, 1, 1));
}

// when() is consulted on each attempt to enter a field. C refuses both times, so Down from B lands
// on D and Up from D lands on B, giving the list A, B, C, D, C, B.
TEST(Read, NavigationAndWhenClauses) {
    // Down, Down (passing over C, whose WHEN refuses), Up (over C again) to
    // B, type there, PgDn ends the read.
    Harness h("{Down}{Down}{Up}Q{PgDn}");
    std::string a = "a ", b = "b ", c = "c ", d = "d ";
    std::vector<std::string> entered;
    auto log = [&](Get& g) {
        entered.push_back(g.name());
        return g.name() != "C";
    };
    Read read(h.console, h.options);
    read.add(Get(1, 1, "A", a)).when(log);
    read.add(Get(2, 1, "B", b)).when(log);
    read.add(Get(3, 1, "C", c)).when(log);
    read.add(Get(4, 1, "D", d)).when(log);
    ReadResult r = read.run();
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "B", "C", "D", "C", "B"}));
    EXPECT_EQ(b, "Q ");
    EXPECT_EQ(r.lastKey, xb::K_PGDN);
}

// With edge exits off, Up on the first field stays there, and the second Down on the last field
// stays on B, where "Z" fills it and ends the read. With edge exits on, Up on the first field ends
// the read, leaving b unchanged.
TEST(Read, ArrowsStopAtTheEdgesUnlessTheyExit) {
    for (bool exitAtEdges : {false, true}) {
        SCOPED_TRACE(exitAtEdges);
        Harness h(exitAtEdges ? "{Up}" : "{Up}{Down}{Down}Z");
        h.options.exitAtEdges = exitAtEdges;
        std::string a = "a", b = "b";
        Read read(h.console, h.options);
        read.add(Get(1, 1, "A", a));
        read.add(Get(2, 1, "B", b));
        read.run();
        EXPECT_EQ(b, exitAtEdges ? "b" : "Z");
        EXPECT_EQ(h.backend->pendingKeys(), 0u);
    }
}

// When no field can be entered, run() returns without reading a key; the script is empty. A Read
// with no fields behaves the same.
TEST(Read, NoEnterableFieldEndsAtOnce) {
    Harness h("");
    std::string a = "a";
    Read read(h.console, h.options);
    read.add(Get(1, 1, "A", a)).when([](Get&) { return false; });
    ReadResult r = read.run();
    EXPECT_FALSE(r.updated);
    Read empty(h.console, h.options);
    EXPECT_FALSE(empty.run().updated);
}

// display() draws every field in the unselected colour and reads no keys. -1050 cents is shown as
// "-10.50" and the cell beside the field keeps the standard colour. clear() removes all fields.
TEST(Read, DisplayOnlyPassDrawsWithoutReading) {
    Harness h("");
    std::string name = "ACME";
    Amount total = Amount::fromCents(-1050);
    Date when = Date::fromYmd(2017, 1, 1);
    Read read(h.console, h.options);
    read.add(Get(5, 2, "N", name, "@!"));
    read.add(Get(6, 2, "T", total, "99,999,999.99"));
    read.add(Get(7, 2, "F", when));
    h.console.screen().clear();
    read.display();
    EXPECT_EQ(h.text(5, 2, 4), "ACME");
    EXPECT_EQ(h.text(6, 2, 13), "       -10.50");
    EXPECT_EQ(h.text(7, 2, 8), "01-01-17");
    EXPECT_EQ(h.attr(5, 2), kUnselected);
    EXPECT_EQ(h.attr(6, 14), kUnselected);
    EXPECT_EQ(h.attr(5, 1), h.console.screen().colours().standard());
    read.clear();
    EXPECT_EQ(read.size(), 0u);
}

// While the read runs, the active field is in the enhanced colour and readVar() gives its name.
// After run() returns, readVar() is empty.
TEST(Read, TheFieldWithTheCursorIsEnhancedAndReadVarNamesIt) {
    Harness h("{F4}{Enter}");
    std::string a = "x";
    std::string var;
    xb::Attr shownAttr = 0;
    h.console.keyboard().bind(xb::K_F4, [&](std::string_view v) {
        var = h.stack.current()->readVar();
        shownAttr = h.attr(1, 1);
        EXPECT_EQ(v, var);
    });
    Read read(h.console, h.options, &h.stack);
    read.add(Get(1, 1, "MCAMPO", a));
    read.run();
    EXPECT_EQ(var, "MCAMPO");
    EXPECT_EQ(shownAttr, kEnhanced);
    EXPECT_EQ(read.readVar(), "");
}

// Two keys leave the four-character field waiting. The exception leaves the Read not running and
// removed from the stack.
TEST(Read, RunningOutOfKeysIsAClearFailureNotAHang) {
    Harness h("AB");
    std::string a = "    ";
    Read read(h.console, h.options, &h.stack);
    read.add(Get(1, 1, "A", a));
    EXPECT_THROW(read.run(), xb::ScriptExhausted);
    EXPECT_FALSE(read.running());
    EXPECT_TRUE(h.stack.empty());
}

}  // namespace
