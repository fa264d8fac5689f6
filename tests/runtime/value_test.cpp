/*
 * Tests Value, which holds one of text, a decimal number, a date or a logical and reports its kind
 * as 'C', 'N', 'D' or 'L'. The tests cover construction and the typed accessors, which throw
 * TypeError for the wrong kind, conversion of numbers to Amount, the printed form used in test
 * output, emptiness for each kind, and equality across kinds and scales.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

namespace {

using xb::Value;

// Both Decimal and Amount become 'N', while int and double constructors are rejected at compile
// time so a number must state its scale.
TEST(Value, TypesAndAccessors) {
    const Value t(std::string("ABC"));
    const Value n(xb::Decimal(1250, 2));
    const Value a(xb::Amount::fromCents(-5));
    const Value d(xb::Date::fromYmd(2017, 12, 31));
    const Value l(true);
    EXPECT_EQ(t.type(), 'C');
    EXPECT_EQ(n.type(), 'N');
    EXPECT_EQ(a.type(), 'N');
    EXPECT_EQ(d.type(), 'D');
    EXPECT_EQ(l.type(), 'L');
    EXPECT_EQ(Value("x").type(), 'C');  // a literal is text, not a logical
    EXPECT_EQ(Value().type(), 'C');
    static_assert(!std::is_constructible_v<Value, int>);
    static_assert(!std::is_constructible_v<Value, double>);
    EXPECT_EQ(t.text(), "ABC");
    EXPECT_EQ(n.number().toString(), "12.50");
    EXPECT_EQ(a.number().toString(), "-0.05");
    EXPECT_EQ(d.date().year(), 2017);
    EXPECT_TRUE(l.logical());
    EXPECT_EQ(n.amount(), xb::Amount::fromCents(1250));
    // amount() rounds to cents: -12.345 becomes -1235 cents, so a half rounds away from zero.
    EXPECT_EQ(Value(xb::Decimal(-12345, 3)).amount(), xb::Amount::fromCents(-1235));
    // The printed form is the type letter, a colon and the value; dates print as year, month and
    // day digits, and an empty date prints a placeholder.
    EXPECT_EQ(::testing::PrintToString(n), "N:12.50");
    EXPECT_EQ(::testing::PrintToString(d), "D:20171231");
    EXPECT_EQ(::testing::PrintToString(Value(xb::Date())), "D:(empty date)");
    EXPECT_EQ(::testing::PrintToString(t), "C:ABC");
    EXPECT_EQ(::testing::PrintToString(l), "L:T");
    EXPECT_THROW(t.number(), xb::TypeError);
    EXPECT_THROW(n.text(), xb::TypeError);
    EXPECT_THROW(d.logical(), xb::TypeError);
    EXPECT_THROW(l.date(), xb::TypeError);
}

// text() returns a string by value, so binding a const reference to it extends the copy's life
// past the temporary Value. The static_assert pins that return type.
TEST(Value, TextOfATemporaryValueOutlivesIt) {
    // A check reads its field as `const std::string& v = get.value().text();`:
    // the text must not be a reference into the value the statement ended.
    const std::string& text = Value(std::string(40, 'x')).text();
    EXPECT_EQ(text, std::string(40, 'x'));
    static_assert(std::is_same_v<decltype(Value("a").text()), std::string>);
    EXPECT_THROW((void)Value(xb::Decimal(1, 0)).text(), xb::TypeError);
}

// Text is empty when it is all blanks, a number when it is zero at any scale, and a logical when
// it is false. Equality compares numbers by value across scales (1.5 equals 1.50) and never
// matches values of different types.
TEST(Value, EmptinessAndEquality) {
    struct Case { Value v; bool empty; };
    const Case cases[] = {
        {Value(""), true},           {Value("   "), true},   {Value(" x "), false},
        {Value(xb::Decimal()), true}, {Value(xb::Decimal(0, 2)), true},
        {Value(xb::Decimal(1, 6)), false}, {Value(xb::Date()), true},
        {Value(xb::Date::fromYmd(2017, 1, 1)), false}, {Value(false), true}, {Value(true), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.isEmpty(), c.empty) << c.v.type();
    for (char type : {'C', 'N', 'D', 'L'}) {
        EXPECT_EQ(Value::emptyOf(type).type(), type);
        EXPECT_TRUE(Value::emptyOf(type).isEmpty());
    }
    // emptyOf accepts only the four type letters.
    EXPECT_THROW(Value::emptyOf('M'), std::invalid_argument);
    EXPECT_EQ(Value(xb::Decimal(15, 1)), Value(xb::Decimal(150, 2)));
    EXPECT_NE(Value("1"), Value(xb::Decimal(1, 0)));
    EXPECT_NE(Value(false), Value(""));
}

}  // namespace
