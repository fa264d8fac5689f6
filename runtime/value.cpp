#include "runtime/value.h"

#include "runtime/text.h"

namespace xb {

namespace {

const char* typeName(char type) {
    switch (type) {
        case 'C': return "text";
        case 'N': return "number";
        case 'D': return "date";
        default: return "logical";
    }
}

}  // namespace

char Value::type() const {
    static constexpr char kLetters[] = {'C', 'N', 'D', 'L'};
    return kLetters[v_.index()];
}

#define XB_VALUE_GET(T, want)                                                             \
    if (const auto* p = std::get_if<T>(&v_)) return *p;                                 \
    throw TypeError(std::string("a ") + typeName(want) + " was expected, the value is a " + \
                    typeName(type()))

const std::string& Value::text() const { XB_VALUE_GET(std::string, 'C'); }
Decimal Value::number() const { XB_VALUE_GET(Decimal, 'N'); }
Date Value::date() const { XB_VALUE_GET(Date, 'D'); }
bool Value::logical() const { XB_VALUE_GET(bool, 'L'); }

#undef XB_VALUE_GET

bool Value::isEmpty() const {
    switch (type()) {
        case 'C': return isBlank(text());
        case 'N': return number().isZero();
        case 'D': return date().empty();
        default: return !logical();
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
