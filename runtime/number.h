#pragma once
// Exact numbers.
//
//  * Decimal: an int64 mantissa with a scale of 0..6 decimals (value =
//    mantissa / 10^scale). Used for whole numbers, percentages with 2 or 4
//    decimals and every numeric value read from a DBF field or a MEM file.
//  * Amount: money in integer cents.
//
// Every rounding is half away from zero on the decimal value (2.675 -> 2.68,
// -1.005 -> -1.01) and never produces a negative zero. A double enters only
// through fromDouble(), which rounds the shortest decimal text that reads
// back as the same double (the value "as written"), never the binary value.
// Arithmetic that leaves the int64 range throws std::overflow_error.
//
// STR/VAL and the text of DBF numeric fields ('N', length, decimals: right
// aligned, blank padded, '.' as decimal point, '-' before the first digit)
// are here too.
#include <compare>
#include <iosfwd>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xb {

class Decimal {
public:
    static constexpr int kMaxScale = 6;

    constexpr Decimal() = default;
    // mantissa / 10^scale; throws std::invalid_argument for a scale
    // outside 0..6.
    Decimal(int64_t mantissa, int scale);
    static Decimal fromInt(int64_t whole) { return Decimal(whole, 0); }
    // The double rounded half away from zero to `scale` decimals, as written.
    // Throws std::invalid_argument for NaN / infinity, std::overflow_error
    // when out of range.
    static Decimal fromDouble(double value, int scale);
    // Exact text "-123.45" (optional blanks around, optional sign, digits,
    // at most one point); more than 6 decimals are rounded. nullopt when the
    // text is not such a number or is out of range.
    static std::optional<Decimal> parse(std::string_view text);

    int64_t mantissa() const { return mantissa_; }
    int scale() const { return scale_; }
    // Same value with `scale` decimals (rounded half away from zero when
    // decimals are dropped).
    Decimal rescaled(int scale) const;
    // Rounded to `decimals` (0..6) and kept at that scale: ROUND().
    Decimal rounded(int decimals) const { return rescaled(decimals); }
    // Whole part, truncated toward zero: INT().
    int64_t wholePart() const;
    double toDouble() const;
    // Plain text with exactly scale() decimals: "-12.50", "0", "3.1416".
    std::string toString() const;

    bool isZero() const { return mantissa_ == 0; }
    int sign() const { return (mantissa_ > 0) - (mantissa_ < 0); }
    Decimal abs() const;
    Decimal operator-() const;

    // Sums keep the larger scale; products add scales and round back to
    // at most 6 decimals; division rounds to `scale` decimals.
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    // Throws std::domain_error when dividing by zero.
    Decimal dividedBy(Decimal divisor, int scale) const;

    // Compared by value whatever the scales (1.5 == 1.50).
    friend bool operator==(Decimal a, Decimal b);
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);

private:
    int64_t mantissa_ = 0;
    int scale_ = 0;
};

class Amount {
public:
    constexpr Amount() = default;
    static constexpr Amount fromCents(int64_t cents) { return Amount(cents); }
    static Amount fromWhole(int64_t units);
    // Rounded half away from zero to cents, as written (1.005 -> 1.01).
    static Amount fromDouble(double value);
    // Rounded half away from zero to cents.
    static Amount fromDecimal(Decimal value);

    constexpr int64_t cents() const { return cents_; }
    Decimal toDecimal() const { return Decimal(cents_, 2); }
    double toDouble() const;
    bool isZero() const { return cents_ == 0; }
    int sign() const { return (cents_ > 0) - (cents_ < 0); }
    Amount abs() const;

    Amount operator-() const;
    friend Amount operator+(Amount a, Amount b);
    friend Amount operator-(Amount a, Amount b);
    Amount& operator+=(Amount b) { return *this = *this + b; }
    Amount& operator-=(Amount b) { return *this = *this - b; }
    friend Amount operator*(Amount a, int64_t n);
    friend Amount operator*(int64_t n, Amount a) { return a * n; }

    // amount * factor, rounded to cents.
    Amount times(Decimal factor) const;
    // amount * percent / 100, rounded to cents (percent 25.00 -> a quarter).
    Amount percent(Decimal percent) const;
    // amount / divisor, rounded to cents; std::domain_error on zero.
    Amount dividedBy(Decimal divisor) const;
    Amount dividedBy(int64_t divisor) const;

    friend constexpr bool operator==(Amount, Amount) = default;
    friend constexpr auto operator<=>(Amount, Amount) = default;

private:
    constexpr explicit Amount(int64_t cents) : cents_(cents) {}
    int64_t cents_ = 0;
};

// Diagnostic output: the plain text ("-12.50").
std::ostream& operator<<(std::ostream& os, Decimal value);
std::ostream& operator<<(std::ostream& os, Amount value);

// Plain text of the value rounded half away from zero to `decimals` (any
// count >= 0; digits beyond the value's own scale are zeros): "-12.50".
// Never throws, whatever the value.
std::string toFixed(Decimal value, int decimals);

// STR(value, width, decimals): rounded half away from zero to `decimals`,
// right aligned in `width`; a result wider than `width` gives `width`
// asterisks. Negative zero is never shown.
std::string str(Decimal value, int width, int decimals = 0);
std::string str(Amount value, int width, int decimals = 0);
std::string str(int64_t value, int width = 10);
// STR(value) with no width: the value's own decimals, ten positions for
// the whole part (plus the point and the decimals): 66 is "        66",
// 2.50 is "         2.50".
std::string str(Decimal value);
std::string str(Amount value);

// STRZERO(value, width, decimals): STR with zeros instead of the leading
// blanks; a minus sign stays in front ("-005"). Asterisks when too wide.
std::string strZero(Decimal value, int width, int decimals = 0);

// VAL(text): leading blanks, an optional sign, digits and at most one
// point; reading stops at the first other byte. "" or no digits gives 0.
// The scale is the number of decimals written (at most 6, rounded beyond).
Decimal val(std::string_view text);

// Thrown when a value does not fit in a numeric field ("data width" error).
class DataWidthError : public std::range_error {
public:
    using std::range_error::range_error;
};

// Text of a DBF 'N' field of `length` bytes with `decimals` decimals: the
// value rounded to `decimals`, right aligned, blank padded. Throws
// DataWidthError when it does not fit.
std::string formatNumericField(Decimal value, int length, int decimals);

// Value of the bytes of a DBF 'N' field: blanks give 0; otherwise optional
// blanks, an optional '-' or '+', digits, an optional '.' and digits,
// optional trailing blanks. The result has scale `decimals` (0..6).
// nullopt when the bytes are not such a number (a damaged record); the
// caller reports it with the file name.
std::optional<Decimal> parseNumericField(std::string_view bytes, int decimals);

}  // namespace xb
