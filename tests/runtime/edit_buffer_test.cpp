#include "runtime/edit_buffer.h"

#include <gtest/gtest.h>

namespace {

using xb::EditBuffer;
using Kind = EditBuffer::Kind;

// Applies a small key script: plain bytes are typed; {L} {R} {H} {E} move
// left, right, home, end; {D} Del, {B} Backspace, {Y} Ctrl-Y; {I} switches
// insert mode.
void play(EditBuffer& b, const std::string& script) {
    bool insert = false;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{' && i + 2 < script.size() && script[i + 2] == '}') {
            switch (script[i + 1]) {
                case 'L': b.left(); break;
                case 'R': b.right(); break;
                case 'H': b.home(); break;
                case 'E': b.end(); break;
                case 'D': b.deleteChar(); break;
                case 'B': b.backspace(); break;
                case 'Y': b.clearToEnd(); break;
                case 'I': insert = !insert; break;
            }
            i += 2;
        } else {
            b.type(script[i], insert);
        }
    }
}

struct Case {
    Kind kind;
    const char* picture;  // for dates: the date pattern
    const char* initial;
    const char* keys;
    const char* text;
    int cursor;
    bool typedOut;
};

TEST(EditBuffer, KeysShapeTheBufferAsTheOperatorSeesIt) {
    const Case cases[] = {
        // numbers: the first key clears, "." aligns the integer digits
        {Kind::Number, "99,999,999.99", "     1,000.00", "12345.", "    12,345.  ", 11, false},
        {Kind::Number, "99,999,999.99", "     1,000.00", "1234567.8", " 1,234,567.8 ", 12, false},
        {Kind::Number, "99,999,999.99", "         0.00", "-.", "         -.  ", 11, false},
        {Kind::Number, "99,999,999.99", "         0.00", "-12.", "       -12.  ", 11, false},
        {Kind::Number, "99,999,999.99", "         0.00", "1.", "         1.  ", 11, false},
        {Kind::Number, "99,999,999.99", "         0.00", "007.", "         7.  ", 11, false},
        {Kind::Number, "99,999,999.99", "         5.00", "{R}3", " 3       5.00", 3, false},
        // the separators stay in sight while the digits are typed
        {Kind::Number, "99,999,999.99", "     1,000.00", "1234", "12,34 ,   .  ", 5, false},
        // a digit past the integer part is refused: it never becomes a decimal
        {Kind::Number, "99,999,999.99", "         0.00", "123456789", "12,345,678.  ", 9, false},
        {Kind::Number, "99,999,999.99", "         0.00", "123456789.5", "12,345,678.5 ", 12, false},
        {Kind::Number, "99,999,999.99", "         0.00", "12345678{B}9", "12,345,679.  ", 9, false},
        {Kind::Number, "999.99", "  0.00", "1234{R}5", "123.5 ", 5, false},
        // the comma of a Spanish keyboard reaches the decimals as "." does
        {Kind::Number, "99,999,999.99", "         0.00", "1234,5", "     1,234.5 ", 12, false},
        {Kind::Number, "999", " 12", ",", " 12", 0, false},
        {Kind::Number, "999.99", " 12.50", "{R}{I}9", " 91.50", 2, false},   // insert stops at the point
        {Kind::Number, "999.99", " 12.50", "{R}{D}", " 2 .50", 1, false},
        {Kind::Number, "999.99", " 12.50", "{E}{B}", " 12.0 ", 4, false},
        {Kind::Number, "999", " 12", ".", " 12", 0, false},                 // no decimals: "." refused
        {Kind::Number, "999", " 12", "x", " 12", 0, false},
        {Kind::Number, "999", " 12", "456", "456", 2, true},
        {Kind::Number, "99.9", " 0.0", "99.9", "99.9", 3, true},
        // dates: digits only, separators skipped
        {Kind::Date, "dd-mm-yy", "  -  -  ", "311217", "31-12-17", 7, true},
        {Kind::Date, "dd-mm-yy", "31-12-17", "{E}{B}", "31-12- 7", 6, false},
        {Kind::Date, "dd-mm-yy", "31-12-17", "a", "31-12-17", 0, false},
        // text
        {Kind::Text, "@!", "abc   ", "x", "Xbc   ", 1, false},
        {Kind::Text, "!!-!!", "  -  ", "abcd", "AB-CD", 4, true},
        {Kind::Text, "!!-!!", "AB-CD", "{E}{L}{L}z", "AZ-CD", 3, false},
        {Kind::Text, "", "abc", "{Y}", "   ", 0, false},
        {Kind::Text, "", "abcd", "{I}{R}{R}x", "abxc", 3, false},
        {Kind::Text, "", "abc", "xyz{B}", "xy ", 2, false},                 // after the end: the last goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " [" + c.initial + "] keys " + c.keys);
        EditBuffer b = c.kind == Kind::Date
                           ? EditBuffer::forDate(xb::DateFormat{c.picture, false, 1920}, c.initial)
                           : EditBuffer(c.kind, xb::Picture(c.picture), c.initial);
        play(b, c.keys);
        EXPECT_EQ(b.text(), c.text);
        EXPECT_EQ(b.cursor(), c.cursor);
        EXPECT_EQ(b.typedOut(), c.typedOut);
    }
}

TEST(EditBuffer, AFullIntegerPartTakesNoMoreDigits) {
    EditBuffer b(Kind::Number, xb::Picture("99,999,999.99"), "         0.00");
    play(b, "12345678");
    EXPECT_TRUE(b.integerFull());
    EXPECT_FALSE(b.type('9', false));
    EXPECT_FALSE(b.typedOut());  // the field is not done: the decimals are still to come
    EXPECT_TRUE(b.type('.', false));
    EXPECT_FALSE(b.integerFull());
}

TEST(EditBuffer, ResetStartsAFreshEntry) {
    EditBuffer b(Kind::Number, xb::Picture("999"), " 12");
    EXPECT_TRUE(b.fresh());
    EXPECT_FALSE(b.changed());
    play(b, "7");
    EXPECT_TRUE(b.changed());
    EXPECT_FALSE(b.fresh());
    b.reset("450");
    EXPECT_EQ(b.text(), "450");
    EXPECT_EQ(b.cursor(), 0);
    EXPECT_TRUE(b.fresh());
    EXPECT_FALSE(b.changed());
    play(b, "3");
    EXPECT_EQ(b.text(), "3  ");
}

TEST(EditBuffer, AFieldWithoutEditablePositionsTakesNothing) {
    EditBuffer b(Kind::Text, xb::Picture("@R --"), "--");
    EXPECT_EQ(b.cursor(), -1);
    EXPECT_FALSE(b.type('a', false));
    b.left();
    b.right();
    b.deleteChar();
    b.backspace();
    b.clearToEnd();
    b.end();
    EXPECT_EQ(b.text(), "--");
}

}  // namespace
