/*
 * Fixed-point decimal numbers and money amounts, with their text forms. A Decimal is an int64
 * mantissa with a scale of 0..kMaxScale decimal digits, and an Amount is a whole count of cents.
 * Arithmetic widens to 128 bits, rounds half away from zero through roundDiv and comes back
 * through narrow, which throws on overflow. Text is read by readWritten into a Written, which
 * mantissaOf turns into a mantissa. Output goes through toFixed, and str, strZero and
 * formatNumericField then pad or reject that text.
 */
#include "runtime/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace xb {

namespace {

// A GCC and clang extension, wide enough for any product of two amounts.
__extension__ using i128 = __int128;

// Exponents 0 through 12, so pow10 can scale by the sum of two scales, as dividedBy and operator*
// need.
constexpr int64_t kPow10[] = {1,           10,           100,           1000,
                              10000,       100000,       1000000,       10000000,
                              100000000,   1000000000,   10000000000,   100000000000,
                              1000000000000};

i128 pow10(int n) { return kPow10[n]; }

// Every 128-bit result returns to 64 bits here, so an overflow throws instead of wrapping, and no
// stored mantissa can be INT64_MIN.
int64_t narrow(i128 v) {
    if (v > INT64_MAX || v < -INT64_MAX)  // INT64_MIN has no opposite: keep it out
        throw std::overflow_error("number out of range");
    return static_cast<int64_t>(v);
}

// n / d rounded half away from zero (d != 0).
i128 roundDiv(i128 n, i128 d) {
    // q truncates toward zero. For n=-7, d=2: q=-3 and |r|=1, and 2*1>=2, so q moves away from
    // zero to -4 (that is, -3.5 becomes -4).
    i128 q = n / d;
    i128 r = n % d;
    if (r < 0) r = -r;
    const i128 ad = d < 0 ? -d : d;
    if (2 * r >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

void checkScale(int scale) {
    if (scale < 0 || scale > Decimal::kMaxScale)
        throw std::invalid_argument("decimal scale " + std::to_string(scale) + " outside 0..6");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as written: sign, whole digits, decimal digits.
struct Written {
    // The views point into the caller's text, which must outlive the Written.
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// The mantissa at `scale` of a written number, rounded half away from zero
// on the decimal digits; nullopt when out of range.
std::optional<int64_t> mantissaOf(const Written& w, int scale) {
    // The sign is applied only at the end, and the INT64_MAX checks keep the magnitude below
    // INT64_MIN. For "12.345" at scale 2: 12, then 1234, then the third decimal '5' rounds it to
    // 1235. Only that one next digit decides the rounding.
    i128 m = 0;
    for (char c : w.whole) {
        m = m * 10 + (c - '0');
        if (m > INT64_MAX) return std::nullopt;
    }
    for (int i = 0; i < scale; ++i) {
        m = m * 10 + (i < int(w.fraction.size()) ? w.fraction[i] - '0' : 0);
        if (m > INT64_MAX) return std::nullopt;
    }
    // The carry can push an all-nines value past INT64_MAX, hence the second check after it.
    if (int(w.fraction.size()) > scale && w.fraction[scale] >= '5') ++m;
    if (m > INT64_MAX) return std::nullopt;
    return static_cast<int64_t>(w.negative ? -m : m);
}

// Reads [sign] digits [. digits] from the start of s; `end` receives the
// number of bytes used. Returns false when there is no digit.
bool readWritten(std::string_view s, Written& w, size_t& end) {
    // "+.5" and "5." are both accepted, but a lone sign or "." is not. Trailing text is left to
    // the caller: parse and parseNumericField reject it through end, while val ignores it.
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) w.negative = s[i++] == '-';
    size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    w.whole = s.substr(start, i - start);
    if (i < s.size() && s[i] == '.') {
        start = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        w.fraction = s.substr(start, i - start);
    }
    end = i;
    return !w.whole.empty() || !w.fraction.empty();
}

std::string_view stripBlanks(std::string_view s) {
    // Only spaces count as blanks, and all blanks gives an empty view.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// ---- Decimal ---------------------------------------------------------------

Decimal::Decimal(int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
    // Refusing INT64_MIN keeps negation, abs and toString's magnitude in range without narrow.
    checkScale(scale);
    if (mantissa == INT64_MIN) throw std::overflow_error("number out of range");
}

Decimal Decimal::fromDouble(double value, int scale) {
    checkScale(scale);
    if (!std::isfinite(value)) throw std::invalid_argument("not a finite number");
    // The shortest text that reads back as the same double is the value
    // as it was written; round that, not the binary fraction.
    char buf[400];
    // Fixed format with no precision gives the shortest round-trip digits, and 400 bytes holds
    // even the largest finite double. The result of readWritten is not checked because this text
    // always has digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) throw std::overflow_error("number out of range");
    Written w;
    size_t end = 0;
    readWritten(std::string_view(buf, res.ptr - buf), w, end);
    const auto m = mantissaOf(w, scale);
    if (!m) throw std::overflow_error("number out of range");
    return Decimal(*m, scale);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    text = stripBlanks(text);
    Written w;
    size_t end = 0;
    if (!readWritten(text, w, end) || end != text.size()) return std::nullopt;
    // The scale follows the written decimals, capped at kMaxScale, so "1.50" keeps scale 2 and
    // compares equal to 1.5. Extra digits round at the cap.
    const int scale = w.fraction.size() > size_t(kMaxScale) ? kMaxScale : int(w.fraction.size());
    const auto m = mantissaOf(w, scale);
    if (!m) return std::nullopt;
    return Decimal(*m, scale);
}

Decimal Decimal::rescaled(int scale) const {
    checkScale(scale);
    if (scale == scale_) return *this;
    // Widening multiplies and may throw. Narrowing rounds: 1.235 at scale 2 is 1235/10, which is
    // 123 remainder 5, giving 124.
    if (scale > scale_) return Decimal(narrow(i128(mantissa_) * pow10(scale - scale_)), scale);
    return Decimal(narrow(roundDiv(mantissa_, pow10(scale_ - scale))), scale);
}

// Truncates toward zero: -1.75 gives -1.
int64_t Decimal::wholePart() const { return mantissa_ / kPow10[scale_]; }

// Going through the decimal text reads the value back as the nearest double.
double Decimal::toDouble() const { return std::strtod(toString().c_str(), nullptr); }

std::string Decimal::toString() const {
    const uint64_t mag = mantissa_ < 0 ? uint64_t(-mantissa_) : uint64_t(mantissa_);
    std::string digits = std::to_string(mag);
    if (scale_ > 0) {
        // For mantissa 5 at scale 3, "5" gets three leading zeros to become "0005", and the point
        // then makes it "0.005".
        if (int(digits.size()) <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale_, 1, '.');
    }
    return mantissa_ < 0 ? "-" + digits : digits;
}

Decimal Decimal::abs() const { return Decimal(mantissa_ < 0 ? -mantissa_ : mantissa_, scale_); }

Decimal Decimal::operator-() const { return Decimal(-mantissa_, scale_); }

Decimal operator+(Decimal a, Decimal b) {
    // Aligns both values to the larger scale: 1.5 (15, scale 1) plus 0.25 (25, scale 2) is 150+25
    // = 175 at scale 2.
    const int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    return Decimal(narrow(i128(a.mantissa_) * pow10(s - a.scale_) +
                          i128(b.mantissa_) * pow10(s - b.scale_)),
                   s);
}

Decimal operator-(Decimal a, Decimal b) { return a + (-b); }

Decimal operator*(Decimal a, Decimal b) {
    // The scales add: 1.5 * 2.25 is 15*225 = 3375 at scale 3. Above kMaxScale, the product is
    // rounded back down to kMaxScale.
    const i128 p = i128(a.mantissa_) * b.mantissa_;
    const int s = a.scale_ + b.scale_;
    if (s <= Decimal::kMaxScale) return Decimal(narrow(p), s);
    return Decimal(narrow(roundDiv(p, pow10(s - Decimal::kMaxScale))), Decimal::kMaxScale);
}

Decimal Decimal::dividedBy(Decimal divisor, int scale) const {
    checkScale(scale);
    if (divisor.mantissa_ == 0) throw std::domain_error("division by zero");
    // (m1/10^s1)/(m2/10^s2) at `scale` equals m1*10^(s2+scale) / (m2*10^s1). For 2/3 at scale 2:
    // 200/3 is 66 remainder 2, which rounds to 67, or 0.67.
    const i128 n = i128(mantissa_) * pow10(divisor.scale_ + scale);
    const i128 d = i128(divisor.mantissa_) * pow10(scale_);
    return Decimal(narrow(roundDiv(n, d)), scale);
}

bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(Decimal a, Decimal b) {
    const int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    // Compares exact values across scales, so values differing only in trailing zeros are equal.
    const i128 x = i128(a.mantissa_) * pow10(s - a.scale_);
    const i128 y = i128(b.mantissa_) * pow10(s - b.scale_);
    return x < y ? std::strong_ordering::less
                 : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// ---- Amount ----------------------------------------------------------------

Amount Amount::fromWhole(int64_t units) { return Amount(narrow(i128(units) * 100)); }

Amount Amount::fromDouble(double value) {
    return Amount(Decimal::fromDouble(value, 2).mantissa());
}

Amount Amount::fromDecimal(Decimal value) { return Amount(value.rescaled(2).mantissa()); }

double Amount::toDouble() const { return toDecimal().toDouble(); }

Amount Amount::abs() const { return cents_ < 0 ? -*this : *this; }

Amount Amount::operator-() const { return Amount(narrow(-i128(cents_))); }

Amount operator+(Amount a, Amount b) { return Amount(narrow(i128(a.cents_) + b.cents_)); }

Amount operator-(Amount a, Amount b) { return Amount(narrow(i128(a.cents_) - b.cents_)); }

Amount operator*(Amount a, int64_t n) { return Amount(narrow(i128(a.cents_) * n)); }

Amount Amount::times(Decimal factor) const {
    // The factor's mantissa is applied and its scale divided out, with the result rounded to whole
    // cents.
    return Amount(narrow(roundDiv(i128(cents_) * factor.mantissa(), pow10(factor.scale()))));
}

Amount Amount::percent(Decimal percent) const {
    // For 19.99 at 7.5 percent: 1999*75 / (10*100) = 149925/1000, which rounds to 150 cents.
    return Amount(
        narrow(roundDiv(i128(cents_) * percent.mantissa(), pow10(percent.scale()) * 100)));
}

Amount Amount::dividedBy(Decimal divisor) const {
    if (divisor.isZero()) throw std::domain_error("division by zero");
    // For 10.00 divided by 2.5: 1000*10/25 = 400 cents.
    return Amount(narrow(roundDiv(i128(cents_) * pow10(divisor.scale()), divisor.mantissa())));
}

Amount Amount::dividedBy(int64_t divisor) const {
    if (divisor == 0) throw std::domain_error("division by zero");
    return Amount(narrow(roundDiv(cents_, divisor)));
}

std::ostream& operator<<(std::ostream& os, Decimal value) { return os << value.toString(); }

std::ostream& operator<<(std::ostream& os, Amount value) { return os << value.toDecimal(); }

std::string toFixed(Decimal value, int decimals) {
    if (decimals < 0) decimals = 0;
    // Only ever round down in scale: widening the mantissa could overflow.
    std::string s = (decimals < value.scale() ? value.rescaled(decimals) : value).toString();
    // Pads when more decimals are asked for than the scale has: 1.5 with 3 decimals is "1.5" plus
    // "00", and 7 with 2 decimals becomes "7." plus "00".
    const int have = decimals < value.scale() ? decimals : value.scale();
    if (decimals > have) {
        if (have == 0) s += '.';
        s.append(decimals - have, '0');
    }
    return s;
}

// ---- STR / VAL ---------------------------------------------------------------

std::string str(Decimal value, int width, int decimals) {
    if (width <= 0) return {};
    std::string s = toFixed(value, decimals);
    // Text that does not fit becomes `width` asterisks. A width of zero or less gives an empty
    // string.
    if (int(s.size()) > width) return std::string(width, '*');
    return std::string(width - s.size(), ' ') + s;
}

std::string str(Amount value, int width, int decimals) {
    return str(value.toDecimal(), width, decimals);
}

std::string str(Decimal value) {
    // The default width is 10, plus room for the point and the decimals when the scale is not 0.
    return str(value, 10 + (value.scale() > 0 ? value.scale() + 1 : 0), value.scale());
}

std::string str(Amount value) { return str(value.toDecimal()); }

std::string str(int64_t value, int width) { return str(Decimal::fromInt(value), width, 0); }

std::string strZero(Decimal value, int width, int decimals) {
    std::string s = str(value, width, decimals);
    if (s.empty() || s[0] == '*') return s;
    const auto first = s.find_first_not_of(' ');
    const bool negative = s[first] == '-';
    // "   -5" becomes "000-5", then "00005", then "-0005": the sign moves to the front and zeros
    // fill the rest.
    for (size_t i = 0; i < first; ++i) s[i] = '0';
    if (negative) {
        s[first] = '0';
        s[0] = '-';
    }
    return s;
}

Decimal val(std::string_view text) {
    const auto b = text.find_first_not_of(' ');
    // Blank or non-numeric text gives zero. Reading stops at the first character that does not
    // belong to the number, but an overflow throws here, where parse returns nullopt.
    if (b == std::string_view::npos) return Decimal();
    Written w;
    size_t end = 0;
    if (!readWritten(text.substr(b), w, end)) return Decimal();
    const int scale =
        w.fraction.size() > size_t(Decimal::kMaxScale) ? Decimal::kMaxScale : int(w.fraction.size());
    const auto m = mantissaOf(w, scale);
    if (!m) throw std::overflow_error("number out of range");
    return Decimal(*m, scale);
}

// ---- DBF numeric fields ------------------------------------------------------

std::string formatNumericField(Decimal value, int length, int decimals) {
    std::string s = toFixed(value, decimals);
    // The field is never truncated. Text longer than `length` throws, and shorter text is
    // right-aligned with spaces.
    if (int(s.size()) > length)
        throw DataWidthError("data width error: " + value.toString() + " does not fit in N " +
                             std::to_string(length) + "," + std::to_string(decimals));
    return std::string(length - s.size(), ' ') + s;
}

std::optional<Decimal> parseNumericField(std::string_view bytes, int decimals) {
    // The field's decimals are clamped to 0..kMaxScale. A blank field reads as zero at that scale,
    // extra written decimals round, and any other character makes the field unreadable.
    const int scale = decimals < 0 ? 0 : decimals > Decimal::kMaxScale ? Decimal::kMaxScale : decimals;
    const std::string_view s = stripBlanks(bytes);
    if (s.empty()) return Decimal(0, scale);
    Written w;
    size_t end = 0;
    if (!readWritten(s, w, end) || end != s.size()) return std::nullopt;
    const auto m = mantissaOf(w, scale);
    if (!m) return std::nullopt;
    return Decimal(*m, scale);
}

}  // namespace xb
