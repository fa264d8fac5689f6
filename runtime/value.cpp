/*
 * Implements Value's typed access. Each accessor asks get() for one variant alternative and throws
 * TypeError naming both types on a mismatch. type() maps the variant index to its xBase letter,
 * which isEmpty() and the output operator then switch on.
 */
#include "runtime/value.h"

#include <ostream>

#include "runtime/text.h"

namespace xb {

namespace {

const char* typeName(char type) {
    switch (type) {
        case 'C': return "text";
        case 'N': return "number";
        case 'D': return "date";
        // Any other letter, 'L' included, is named logical.
        default: return "logical";
    }
}

}  // namespace

char Value::type() const {
    // The order must follow the variant's alternatives: string, Decimal, Date, bool.
    static constexpr char kLetters[] = {'C', 'N', 'D', 'L'};
    return kLetters[v_.index()];
}

template <class T>
const T& Value::get(char want) const {
    if (const auto* p = std::get_if<T>(&v_)) return *p;
    // For a date asked of a text value, the message reads "a date was expected, the value is a
    // text".
    throw TypeError(std::string("a ") + typeName(want) + " was expected, the value is a " +
                    typeName(type()));
}

const std::string& Value::text() const& { return get<std::string>('C'); }
// Copies the text out of the temporary into the returned string.
std::string Value::text() && { return get<std::string>('C'); }
Decimal Value::number() const { return get<Decimal>('N'); }
Date Value::date() const { return get<Date>('D'); }
bool Value::logical() const { return get<bool>('L'); }

bool Value::isEmpty() const {
    switch (type()) {
        case 'C': return isBlank(text());
        case 'N': return number().isZero();
        case 'D': return date().empty();
        default: return !logical();
    }
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
    os << v.type() << ':';
    switch (v.type()) {
        case 'C': return os << v.text();
        case 'N': return os << v.number();
        case 'D': return os << v.date();
        default: return os << (v.logical() ? 'T' : 'F');
    }
}

Value Value::emptyOf(char type) {
    switch (type) {
        case 'C': return Value(std::string());
        case 'N': return Value(Decimal());
        case 'D': return Value(Date());
        case 'L': return Value(false);
        default: throw std::invalid_argument(std::string("unknown value type '") + type + "'");
    }
}

}  // namespace xb
