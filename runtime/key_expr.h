#pragma once
// xb::KeyExpression: the small evaluator that turns an index key expression
// such as "str(EMPRESA)+APARTADO" into key bytes for one record.
//
// Grammar (names and function names are case-insensitive, blanks ignored):
//
//   expr  := term { '+' term }
//   term  := FIELD | STR '(' FIELD [ ',' INT [ ',' INT ] ] ')' | DTOS '(' FIELD ')'
//
// What each form yields:
//
//  * a C field: its raw bytes (CP850, no translation);
//  * an N field on its own: a NUMERIC key of the field width. The number is
//    formatted right aligned with the field's decimals, the sign and leading
//    blanks become '0', and for a negative number every digit d is then
//    replaced by the byte 0x2C - d, so that comparing key bytes gives the
//    numeric order (1 -> "001" in N 3; -12.50 in N 6 2 -> ",+*.',");
//  * a D field on its own: a date key, the stored "YYYYMMDD" bytes;
//  * STR(n) of an N field: the field width and decimals (not the default
//    width 10), right aligned; STR(n, len) and STR(n, len, dec) round half
//    away from zero to dec decimals (0 when omitted) and give len asterisks
//    when the number does not fit;
//  * DTOS(d) of a D field: its "YYYYMMDD" bytes (8 blanks when empty);
//  * '+' concatenates character terms (a numeric or date field must go
//    through STR or DTOS before it can be concatenated).
//
// Anything else is refused at compile time with a KeyExprError that names
// the expression and what is wrong; evaluation itself never fails.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/field.h"

namespace xb {

class KeyExprError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyExpression {
public:
    enum class Type : char { Character = 'C', Numeric = 'N', Date = 'D' };

    KeyExpression() = default;

    // Compiles `text` against the fields of `schema` (whose offsets must be
    // filled in). Throws KeyExprError.
    static KeyExpression compile(const std::string& text, const Schema& schema);

    // The expression exactly as written (case kept); it is what an index
    // stores in its header.
    const std::string& text() const { return text_; }
    Type type() const { return type_; }
    bool isNumeric() const { return type_ == Type::Numeric; }
    int keySize() const { return keySize_; }
    // Decimals of a numeric key (0 otherwise).
    int decimals() const { return decimals_; }

    // Key bytes of `record`: the whole record buffer as stored, byte 0 the
    // deleted flag. The buffer must be at least as long as the schema's
    // records; a shorter one reads the missing bytes as blanks.
    std::string evaluate(std::string_view record) const;
    // Same, written to `out` (keySize() bytes).
    void evaluateInto(std::string_view record, char* out) const;

private:
    struct Term;
    std::string text_;
    Type type_ = Type::Character;
    int keySize_ = 0;
    int decimals_ = 0;
    std::shared_ptr<const std::vector<Term>> terms_;
};

// Key bytes of a number in a numeric index of key size `width` with
// `decimals` decimals, for SEEK: numericKey(12, 3, 0) == "012". The value is
// rounded half away from zero on its shortest decimal text; a value too wide
// for the key gives a key past every stored one of its sign, so a seek for
// it fails rather than landing on an unrelated number.
std::string numericKey(double value, int width, int decimals);
// Same from an exact mantissa: value = mantissa * 10^-scale.
std::string numericKeyScaled(int64_t mantissa, int scale, int width, int decimals);
// Key bytes from the stored text of an N field of that width ("  1" -> "001";
// blanks read as 0).
std::string numericKeyFromField(std::string_view fieldText, int decimals);
// The number a numeric key holds, formatted back as the field text
// ("001" -> "  1", ",+*.'," -> "-12.50"): what a dump shows.
std::string numericKeyToText(std::string_view key);

}  // namespace xb
