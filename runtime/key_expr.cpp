/*
 * Compiles an index key expression over a record schema and builds fixed-width key bytes from
 * record buffers. compile() parses field names joined by '+', each optionally inside STR() or
 * DTOS(), into a shared list of Terms, each holding an offset, a length and an output width;
 * evaluateInto() then writes each term's bytes in turn. Numbers are handled as exact scaled
 * integers (mantissas) and formatted as STR() does. Numeric keys are then recoded so that, among
 * keys of one width, byte order follows numeric order; numericKeyToText() undoes that recoding.
 */
#include "runtime/key_expr.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/scaled.h"

namespace xb {

namespace {

// ---- exact decimal numbers as in numeric fields ---------------------------

// The largest mantissa we carry; numeric fields of this program are far
// narrower (at most 19 positions would be needed to overflow).
constexpr int64_t kMaxMantissa = 999999999999999999LL;  // 18 nines

// Numbers too large for a key saturate, so STR() shows its asterisks.
int64_t saturated(std::optional<int64_t> value, bool negative) {
    // A missing value, or one beyond 18 nines, is clamped to the limit of the given sign: a
    // 20-digit negative input becomes -999999999999999999.
    if (value && *value <= kMaxMantissa && *value >= -kMaxMantissa) return *value;
    return negative ? -kMaxMantissa : kMaxMantissa;
}

int64_t rescale(int64_t mantissa, int from, int to) {
    return saturated(rescaleScaled(mantissa, from, to), mantissa < 0);
}

// Value of numeric text as a mantissa at `decimals`; blank text is 0.
int64_t parseNumber(std::string_view text, int decimals) {
    const size_t first = text.find_first_not_of(' ');
    // The sign used for saturation comes from the first non-blank byte of the text.
    return saturated(parseScaled(text, decimals), first != std::string_view::npos && text[first] == '-');
}

// STR(): the mantissa (at `decimals`) right aligned in `width` bytes at
// `out` with `decimals` decimals; `width` asterisks when it does not fit.
void formatNumberInto(int64_t mantissa, int width, int decimals, char* out) {
    const bool negative = mantissa < 0;
    // Negating through unsigned avoids overflow on the most negative int64.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(mantissa) : static_cast<uint64_t>(mantissa);
    char text[32];
    int pos = sizeof text;
    int digits = 0;
    // Digits are written from the right, with the point placed after `decimals` digits and at
    // least one digit before it. Mantissa 5 at 2 decimals gives "0.05", and -1234 at 2 decimals
    // gives "-12.34".
    do {
        if (decimals > 0 && digits == decimals) text[--pos] = '.';
        text[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0 || digits <= decimals);
    if (negative && mantissa != 0) text[--pos] = '-';
    const int length = static_cast<int>(sizeof text) - pos;
    // Text that does not fit fills the whole width with asterisks; otherwise it is right aligned
    // behind blanks.
    if (length > width) {
        std::memset(out, '*', static_cast<size_t>(width));
        return;
    }
    std::memset(out, ' ', static_cast<size_t>(width - length));
    std::memcpy(out + (width - length), text + pos, static_cast<size_t>(length));
}

std::string formatNumber(int64_t mantissa, int width, int decimals) {
    std::string s(static_cast<size_t>(width), ' ');
    formatNumberInto(mantissa, width, decimals, s.data());
    return s;
}

// Field text (right aligned number) -> numeric key bytes, in place.
void textToNumericKey(char* p, size_t n) {
    // Blanks and the minus sign become '0', giving fixed-width digits. For a negative number each
    // digit d then becomes byte 0x2C - d ('0' becomes 0x2C, '9' becomes 0x23). These bytes are all
    // below '0', so negatives sort below positives, and among negatives a larger magnitude sorts
    // lower.
    bool negative = false;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '-') negative = true;
        if (p[i] == ' ' || p[i] == '-') p[i] = '0';
    }
    if (negative)
        for (size_t i = 0; i < n; ++i)
            if (p[i] >= '0' && p[i] <= '9') p[i] = static_cast<char>(0x2C - (p[i] - '0'));
}

// Shortest decimal text of a double, without exponent.
std::string shortestText(double value) {
    // Fixed notation of a double can run to hundreds of digits; if to_chars still fails, the value
    // is taken as "0".
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

}  // namespace

// ---- compiled form --------------------------------------------------------

struct KeyExpression::Term {
    // Raw copies field bytes and pads them with blanks, Str formats as STR(), and Numeric formats
    // at the field's own width and decimals before recoding the result for sorting.
    enum Kind { Raw, Str, Numeric } kind = Raw;
    int offset = 0;         // in the record buffer
    int length = 0;         // field length
    int fieldDecimals = 0;  // N fields
    int width = 0;          // bytes this term produces
    int decimals = 0;       // STR decimals
};

namespace {

// A tiny tokenizer over the expression text.
class Lexer {
public:
    // Holds a reference to the text, so the Lexer must not outlive it; every read skips whitespace
    // first.
    Lexer(const std::string& text) : text_(text) {}

    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    bool accept(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!accept(c)) fail(std::string("'") + c + "' expected");
    }
    std::string name() {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        if (start == pos_) fail("a field name expected");
        return text_.substr(start, pos_ - start);
    }
    int integer() {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        // At most three digits are accepted, so a STR width or decimals is never above 999.
        if (start == pos_ || pos_ - start > 3) fail("a small whole number expected");
        return std::stoi(text_.substr(start, pos_ - start));
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw KeyExprError("index key \"" + text_ + "\": " + what + " at position " +
                           std::to_string(pos_ + 1));
    }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

KeyExpression KeyExpression::compile(const std::string& text, const Schema& schema) {
    Lexer lex(text);
    auto terms = std::make_shared<std::vector<Term>>();
    KeyExpression e;
    e.text_ = text;
    bool single = true;
    // A field must exist in the schema and have a positive length and offset; an offset of 0 is
    // rejected.
    const auto fieldOf = [&](const std::string& name) -> const Field& {
        int i = findField(schema, name);
        if (i < 0) lex.fail("unknown field " + upper(name));
        const Field& f = schema[static_cast<size_t>(i)];
        if (f.length <= 0 || f.offset <= 0) lex.fail("field " + f.name + " has no place in the record");
        return f;
    };
    do {
        // single turns false from the second term on; after parsing, it stops any bare numeric or
        // date field from being joined.
        if (!terms->empty()) single = false;
        std::string word = lex.name();
        Term t;
        std::string fn = upper(word);
        if (lex.accept('(')) {
            const Field& f = fieldOf(lex.name());
            t.offset = f.offset;
            t.length = f.length;
            t.fieldDecimals = f.decimals;
            // STR(f) keeps the field's length and decimals, and STR(f,w) means 0 decimals.
            // STR(f,w,d) needs room for d digits, a point and one more digit, so STR(f,4,3) is
            // rejected because 3 + 2 > 4.
            if (fn == "STR") {
                if (f.type != 'N') lex.fail("STR needs a numeric field, " + f.name + " is not one");
                t.kind = Term::Str;
                t.width = f.length;
                t.decimals = f.decimals;
                if (lex.accept(',')) {
                    t.width = lex.integer();
                    t.decimals = 0;
                    if (lex.accept(',')) t.decimals = lex.integer();
                    if (t.width < 1) lex.fail("STR length must be at least 1");
                    if (t.decimals > 0 && t.decimals + 2 > t.width) lex.fail("STR decimals do not fit its length");
                }
            } else if (fn == "DTOS") {
                if (f.type != 'D') lex.fail("DTOS needs a date field, " + f.name + " is not one");
                t.kind = Term::Raw;
                t.width = f.length;
            } else {
                lex.fail("function " + fn + " is not supported in index keys");
            }
            lex.expect(')');
            terms->push_back(t);
            continue;
        }
        const Field& f = fieldOf(word);
        t.offset = f.offset;
        t.length = f.length;
        t.fieldDecimals = f.decimals;
        t.width = f.length;
        // Only a bare N or D field sets the expression's type (and, for N, its decimals). STR and
        // DTOS terms leave the type unchanged, which is what lets them be joined with '+'.
        switch (f.type) {
        case 'C': t.kind = Term::Raw; break;
        case 'N':
            t.kind = Term::Numeric;
            e.type_ = Type::Numeric;
            e.decimals_ = f.decimals;
            break;
        case 'D':
            t.kind = Term::Raw;
            e.type_ = Type::Date;
            break;
        default: lex.fail("field " + f.name + " of type " + std::string(1, f.type) + " cannot be a key");
        }
        terms->push_back(t);
    } while (lex.accept('+'));
    if (!lex.atEnd()) lex.fail("unexpected text");
    if (!single && e.type_ != Type::Character)
        lex.fail("numeric and date fields must go through STR or DTOS to be joined");
    for (const Term& t : *terms) e.keySize_ += t.width;
    if (e.keySize_ > 256) lex.fail("key longer than 256 bytes");
    e.terms_ = std::move(terms);
    return e;
}

void KeyExpression::evaluateInto(std::string_view record, char* out) const {
    // An expression that was never compiled has no terms and writes nothing.
    if (!terms_) return;
    for (const Term& t : *terms_) {
        // A record too short for the field reads as blanks (its view is
        // empty, with no data pointer: copying from it is left to std::copy,
        // which copies nothing, where memcpy would be handed a null source).
        std::string_view field;
        // An offset at or past the record's end gives an empty field; a record that ends inside
        // the field gives the part that is there, and Raw pads the rest with blanks.
        if (static_cast<size_t>(t.offset) < record.size())
            field = record.substr(static_cast<size_t>(t.offset), static_cast<size_t>(t.length));
        switch (t.kind) {
        case Term::Raw:
            std::fill(std::copy(field.begin(), field.end(), out), out + t.width, ' ');
            break;
        // The field is parsed at its own decimals and rescaled to the STR decimals before
        // formatting. For example, 12.345 stored with 3 decimals, taken as STR(f,6,1), becomes
        // mantissa 123 and the text "  12.3".
        case Term::Str:
            formatNumberInto(rescale(parseNumber(field, t.fieldDecimals), t.fieldDecimals, t.decimals), t.width,
                             t.decimals, out);
            break;
        case Term::Numeric:
            formatNumberInto(parseNumber(field, t.fieldDecimals), t.width, t.fieldDecimals, out);
            textToNumericKey(out, static_cast<size_t>(t.width));
            break;
        }
        out += t.width;
    }
}

std::string KeyExpression::evaluate(std::string_view record) const {
    std::string key(static_cast<size_t>(keySize_), ' ');
    evaluateInto(record, key.data());
    return key;
}

// ---- numeric keys for SEEK ------------------------------------------------

std::string numericKeyScaled(int64_t mantissa, int scale, int width, int decimals) {
    std::string s = formatNumber(rescale(mantissa, scale, decimals), width, decimals);
    // When the value is too wide to format, the key is all '!' (below every negative digit byte)
    // or all ':' (above '9'), chosen by the value's sign.
    if (s[0] == '*')  // too wide: beyond every stored key of its sign
        return std::string(static_cast<size_t>(width), mantissa < 0 ? '!' : ':');
    textToNumericKey(s.data(), s.size());
    return s;
}

std::string numericKey(double value, int width, int decimals) {
    // Infinities get the same out-of-range keys, chosen by sign; NaN is not below zero and so gets
    // ':'.
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(width), value < 0 ? '!' : ':');
    // Rounded once, on the shortest decimal text of the value.
    int64_t mantissa = parseNumber(shortestText(value), decimals);
    return numericKeyScaled(mantissa, decimals, width, decimals);
}

std::string numericKeyFromField(std::string_view fieldText, int decimals) {
    // The key width is the field text's own length, so the key lines up with keys built from the
    // stored field bytes.
    std::string s = formatNumber(parseNumber(fieldText, decimals), static_cast<int>(fieldText.size()), decimals);
    textToNumericKey(s.data(), s.size());
    return s;
}

std::string numericKeyToText(std::string_view key) {
    std::string s(key);
    // A first byte below '0' marks a negative key; bytes from 0x23 to 0x2C are mapped back to
    // digits, and '.' is left alone.
    bool negative = !s.empty() && static_cast<unsigned char>(s[0]) < '0';
    if (negative)
        for (char& c : s)
            if (c != '.' && c >= 0x2C - 9 && c <= 0x2C) c = static_cast<char>('0' + (0x2C - c));
    // Leading zeros back to blanks, keeping the units digit.
    size_t point = s.find('.');
    size_t units = (point == std::string::npos ? s.size() : point);
    size_t i = 0;
    while (i + 1 < units && s[i] == '0') s[i++] = ' ';
    if (negative) {
        if (i > 0)
            s[i - 1] = '-';
        else
            s.insert(0, 1, '-');  // cannot happen for keys made from field text
    }
    return s;
}

}  // namespace xb
