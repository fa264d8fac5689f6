/*
 * Keeps one stored record as a byte string laid out by a shared RecordLayout and converts each
 * field between those bytes and typed values. Numeric values travel as scaled integers: stored
 * text is read by parseScaled, a double becomes a mantissa taken from its shortest decimal text,
 * and both are written back by formatInto, which right aligns the digits in place. The N, D and L
 * setters look the field up with field(), check its type and throw DataError or DataWidthError
 * before touching the bytes when the value is refused. formatNumeric and formatScaled use the same
 * path to produce field text without a record.
 */
#include "runtime/record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "runtime/scaled.h"

namespace xb {

namespace {

// The message reads like "AMOUNT: data width: value does not fit in N 8 2", with the name prefix
// left off when the caller gives no name.
[[noreturn]] void widthError(std::string_view fieldName, int length, int decimals) {
    std::string what = "data width: value does not fit in N " + std::to_string(length) + " " +
                       std::to_string(decimals);
    if (!fieldName.empty()) what = std::string(fieldName) + ": " + what;
    throw DataWidthError(what);
}

// Rounds mantissa * 10^-from to 10^-to, half away from zero.
int64_t rescale(int64_t mantissa, int from, int to, bool& overflow) {
    // Dropping decimals only divides, so overflow can be set only when `to` is above `from`;
    // callers that add decimals check the flag before using the 0 returned.
    std::optional<int64_t> r = rescaleScaled(mantissa, from, to);
    overflow = !r;
    return r.value_or(0);
}

// A numeric field's text as a mantissa at `decimals` (blank = 0); text that
// is not a number reads as the digits before the first bad byte, and a value
// too large for any field reads as 0.
int64_t fieldScaled(std::string_view text, int decimals) { return parseScaled(text, decimals).value_or(0); }

// Any other first byte, a blank included, reads as false.
bool isTrue(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

// Writes mantissa (already at `decimals` decimals) right aligned into
// out[0..length); false when it does not fit. No allocation: this runs for
// every numeric field written.
bool formatInto(int64_t m, int length, int decimals, char* out) {
    // Digits are built backwards from the end of buf: exactly `decimals` fraction digits, the
    // point, then the integer part, so -1250 at 2 decimals builds "-12.50" (6 bytes) and in a
    // length of 8 is stored as "  -12.50".
    bool negative = m < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the most negative int64.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    char buf[48];
    int pos = sizeof buf;
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i) {
            buf[--pos] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        }
        buf[--pos] = '.';
    }
    // The do-while writes at least one integer digit, so 50 at 2 decimals becomes "0.50", never
    // ".50".
    do {
        buf[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) buf[--pos] = '-';  // m != 0 here: never a negative zero
    int n = static_cast<int>(sizeof buf) - pos;
    // The fit is checked before any write, so a refused value leaves the field's bytes as they
    // were.
    if (n > length) return false;
    std::memset(out, ' ', static_cast<size_t>(length - n));
    std::memcpy(out + (length - n), buf + pos, static_cast<size_t>(n));
    return true;
}

// value rounded half away from zero to `decimals` on its shortest decimal
// text (the value "as written"), as a mantissa at `decimals`.
int64_t scaledFromDouble(double value, int length, int decimals, std::string_view fieldName) {
    // NaN and the infinities have no digits to store and are refused as too wide.
    if (!std::isfinite(value)) widthError(fieldName, length, decimals);
    char buf[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double,
    // e.g. 1.005 gives "1.005e+00"; rounding on that text is what makes 1.005 store as 1.01.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    size_t e = s.find('e');
    char digits[32];
    int nd = 0;
    for (char c : s.substr(0, e))
        if (c != '.' && nd < 32) digits[nd++] = c;
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so the one to_chars writes after the e is
    // skipped.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    // value = digits * 10^(exponent - (nd - 1)); we want units of 10^-decimals.
    int shift = exponent - (nd - 1) + decimals;
    int64_t m = 0;
    // With shift >= 0 the digits are whole units and zeros are appended; more than 18 digits could
    // exceed int64 and is refused.
    if (shift >= 0) {
        if (nd + shift > 18) widthError(fieldName, length, decimals);
        for (int i = 0; i < nd; ++i) m = m * 10 + (digits[i] - '0');
        for (int i = 0; i < shift; ++i) m *= 10;
    } else {
        int keep = nd + shift;  // digits before the cut
        // keep is 0 or below for values under one unit: at 0 the first digit alone decides the
        // rounding (0.6 at 0 decimals gives 1), below 0 the value is under a tenth of a unit and
        // gives 0.
        if (keep > 18) widthError(fieldName, length, decimals);
        for (int i = 0; i < keep; ++i) m = m * 10 + (digits[i] - '0');
        // Worked for 1.005 at 2 decimals: digits "1005", nd 4, exponent 0, shift -1, keep 3, m
        // 100, and the dropped digit 5 rounds it to 101.
        if (keep >= 0 && digits[keep] >= '5') ++m;
    }
    // The sign is applied after rounding the magnitude, which makes the rounding half away from
    // zero for negatives too.
    return negative ? -m : m;
}

}  // namespace

std::string formatScaled(int64_t mantissa, int scale, int length, int decimals,
                         std::string_view fieldName) {
    bool overflow = false;
    int64_t m = rescale(mantissa, scale, decimals, overflow);
    // The string starts as `length` spaces so formatInto can write straight into its buffer.
    std::string text(static_cast<size_t>(length), ' ');
    if (overflow || !formatInto(m, length, decimals, text.data())) widthError(fieldName, length, decimals);
    return text;
}

std::string formatNumeric(double value, int length, int decimals, std::string_view fieldName) {
    // The mantissa is already at `decimals`, so the rescale in formatScaled leaves it unchanged.
    return formatScaled(scaledFromDouble(value, length, decimals, fieldName), decimals, length, decimals,
                        fieldName);
}

// bytes_ is built from layout_, which works because layout_ is declared first and so initialised
// first; the flag byte starts as a space, not deleted.
Record::Record(std::shared_ptr<const RecordLayout> layout)
    : layout_(std::move(layout)), bytes_(static_cast<size_t>(layout_->recordLength), ' ') {}

Record::Record(std::shared_ptr<const RecordLayout> layout, std::string bytes)
    : layout_(std::move(layout)), bytes_(std::move(bytes)) {
    // Bytes of another length would put the field offsets out of step with the data, so they are
    // refused at once.
    if (static_cast<int>(bytes_.size()) != layout_->recordLength)
        throw DataError("record of " + std::to_string(bytes_.size()) + " bytes, layout needs " +
                        std::to_string(layout_->recordLength));
}

int Record::fieldNo(std::string_view name) const {
    // Adding 1 turns findField's position, which field() indexes from 0, into the xBase field
    // number.
    return findField(layout_->fields, std::string(name)) + 1;
}

int Record::requireField(std::string_view name) const {
    int n = fieldNo(name);
    if (n == 0) throw DataError("no field called " + std::string(name));
    return n;
}

const Field& Record::field(int fieldNo) const {
    // The layout check covers a default-constructed Record, which has none.
    if (!layout_ || fieldNo < 1 || fieldNo > static_cast<int>(layout_->fields.size()))
        throw DataError("no field number " + std::to_string(fieldNo));
    return layout_->fields[static_cast<size_t>(fieldNo - 1)];
}

std::string_view Record::rawView(int fieldNo) const {
    const Field& f = field(fieldNo);
    return std::string_view(bytes_).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.length));
}

std::string Record::raw(int fieldNo) const { return std::string(rawView(fieldNo)); }

void Record::setRaw(int fieldNo, std::string_view bytes) {
    const Field& f = field(fieldNo);
    // Longer bytes are cut and shorter ones padded with spaces, so neighbouring fields are never
    // touched; no type check is made, so any field can be written raw.
    size_t n = std::min(bytes.size(), static_cast<size_t>(f.length));
    char* dst = bytes_.data() + f.offset;
    bytes.copy(dst, n);
    std::fill(dst + n, dst + f.length, ' ');
}

void Record::setText(int fieldNo, std::string_view text) { setRaw(fieldNo, text); }

double Record::number(int fieldNo) const {
    std::string_view v = rawView(fieldNo);
    size_t i = v.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0.0;
    // The copy gives strtod the terminating NUL a string_view lacks; strtod stops at the first
    // byte that cannot continue a number.
    std::string text(v.substr(i));
    return std::strtod(text.c_str(), nullptr);
}

int64_t Record::scaled(int fieldNo) const {
    return fieldScaled(rawView(fieldNo), field(fieldNo).decimals);
}

void Record::setNumber(int fieldNo, double value) {
    const Field& f = field(fieldNo);
    if (f.type != 'N') throw DataError(f.name + ": not a numeric field");
    int64_t m = scaledFromDouble(value, f.length, f.decimals, f.name);
    // scaledFromDouble throws on NaN, infinity or more than 18 significant digits; formatInto
    // fails when digits, point and sign exceed the field length.
    if (!formatInto(m, f.length, f.decimals, bytes_.data() + f.offset)) widthError(f.name, f.length, f.decimals);
}

void Record::setScaled(int fieldNo, int64_t mantissa, int scale) {
    const Field& f = field(fieldNo);
    if (f.type != 'N') throw DataError(f.name + ": not a numeric field");
    bool overflow = false;
    // A value at 4 decimals stored in an N 10 2 field is rounded half away from zero to 2 decimals
    // here.
    int64_t m = rescale(mantissa, scale, f.decimals, overflow);
    if (overflow || !formatInto(m, f.length, f.decimals, bytes_.data() + f.offset))
        widthError(f.name, f.length, f.decimals);
}

void Record::setDateText(int fieldNo, std::string_view yyyymmdd) {
    const Field& f = field(fieldNo);
    if (f.type != 'D') throw DataError(f.name + ": not a date field");
    // Blank means no byte other than a space, the empty view included; a non-blank value is
    // checked only for its shape, eight ASCII digits.
    bool blank = yyyymmdd.find_first_not_of(' ') == std::string_view::npos;
    bool digits = yyyymmdd.size() == 8 && yyyymmdd.find_first_not_of("0123456789") == std::string_view::npos;
    if (!blank && !digits) throw DataError(f.name + ": date must be YYYYMMDD or blank");
    // An empty view makes setRaw fill the field with spaces, the stored empty date.
    setRaw(fieldNo, blank ? std::string_view() : yyyymmdd);
}

bool Record::logical(int fieldNo) const {
    std::string_view v = rawView(fieldNo);
    // A zero-length field reads as false rather than indexing an empty view.
    return !v.empty() && isTrue(v[0]);
}

void Record::setLogical(int fieldNo, bool value) {
    const Field& f = field(fieldNo);
    if (f.type != 'L') throw DataError(f.name + ": not a logical field");
    setRaw(fieldNo, value ? "T" : "F");
}

Decimal Record::decimal(int fieldNo) const {
    const Field& f = field(fieldNo);
    int64_t m = fieldScaled(rawView(fieldNo), f.decimals);
    // Decimal carries at most kMaxScale decimals, so a field with more is rounded half away from
    // zero to that scale; this only divides, so the overflow flag is not consulted.
    if (f.decimals <= Decimal::kMaxScale) return Decimal(m, f.decimals);
    bool overflow = false;
    return Decimal(rescale(m, f.decimals, Decimal::kMaxScale, overflow), Decimal::kMaxScale);
}

void Record::setDecimal(int fieldNo, Decimal value) { setScaled(fieldNo, value.mantissa(), value.scale()); }

Date Record::date(int fieldNo) const { return stod(rawView(fieldNo)); }

void Record::setDate(int fieldNo, Date value) { setDateText(fieldNo, dtos(value)); }

Value Record::value(int fieldNo) const {
    switch (field(fieldNo).type) {
    case 'N': return Value(decimal(fieldNo));
    case 'D': return Value(date(fieldNo));
    case 'L': return Value(logical(fieldNo));
    default: return Value(raw(fieldNo));
    }
}

void Record::setValue(int fieldNo, const Value& value) {
    const Field& f = field(fieldNo);
    // Types other than N, D and L are handled as C, so such fields take and give text.
    char type = f.type == 'N' || f.type == 'D' || f.type == 'L' ? f.type : 'C';
    if (value.type() != type)
        throw DataError(f.name + ": type mismatch (field " + std::string(1, type) + ", value " +
                        std::string(1, value.type()) + ")");
    switch (type) {
    case 'N': setDecimal(fieldNo, value.number()); break;
    case 'D': setDate(fieldNo, value.date()); break;
    case 'L': setLogical(fieldNo, value.logical()); break;
    default: setText(fieldNo, value.text()); break;
    }
}

// The flag byte becomes a space too, so the cleared record is not deleted.
void Record::clear() { bytes_.assign(static_cast<size_t>(layout_->recordLength), ' '); }

}  // namespace xb
