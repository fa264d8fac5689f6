#pragma once
// A dynamically typed xBase value: text ('C', CP850 bytes), number ('N', an
// exact Decimal whose scale is its decimals), date ('D') or logical ('L').
// Memory files and generic field access pass values of this type.
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "runtime/date.h"
#include "runtime/number.h"

namespace xb {

// Asking a value for the wrong type.
class TypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Value {
public:
    Value() = default;  // empty text
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}
    Value(Decimal number) : v_(number) {}
    Value(Amount amount) : v_(amount.toDecimal()) {}
    Value(Date date) : v_(date) {}
    Value(bool logical) : v_(logical) {}
    // A bare int or double would silently become a logical: say Decimal.
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    Value(T) = delete;

    // 'C', 'N', 'D' or 'L'.
    char type() const;
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isNumber() const { return std::holds_alternative<Decimal>(v_); }
    bool isDate() const { return std::holds_alternative<Date>(v_); }
    bool isLogical() const { return std::holds_alternative<bool>(v_); }

    // Throw TypeError naming both types when the value is of another type.
    // The text of a temporary value is handed over as a string of its own,
    // so that `const std::string& t = get.value().text();` holds the text
    // rather than a reference into a value already gone.
    const std::string& text() const&;
    std::string text() &&;
    Decimal number() const;
    Date date() const;
    bool logical() const;
    // The number rounded to cents.
    Amount amount() const { return Amount::fromDecimal(number()); }

    // EMPTY(): blank text, zero, empty date, false.
    bool isEmpty() const;

    // The empty value of a type letter ("" / 0 / empty date / false);
    // std::invalid_argument for another letter.
    static Value emptyOf(char type);

    // Same type and same value (numbers compare by value: 1.5 == 1.50).
    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

    // For test and diagnostic output: "C:text", "N:12.50", "D:20171231",
    // "L:T".
    friend std::ostream& operator<<(std::ostream& os, const Value& v);

private:
    template <class T>
    const T& get(char want) const;

    std::variant<std::string, Decimal, Date, bool> v_;
};

}  // namespace xb
