#pragma once
// One DBF record in memory: the deleted flag and the field bytes exactly as
// they are stored, with typed access to the fields.
//
// Field numbers start at 1, as in xBase (FIELDGET(1) is the first field);
// names are matched case-insensitively. Storage rules of the field types:
//
//  * C: raw CP850 bytes, padded with spaces; longer text is cut.
//  * N: ASCII, right aligned, exactly `decimals` decimals. All spaces (a
//    field never written since APPEND BLANK) reads as 0. Storing rounds half
//    away from zero on the decimal value as written (1.005 -> 1.01), never
//    stores a negative zero, and refuses a value that does not fit with a
//    DataWidthError (number.h) "data width".
//  * D: "YYYYMMDD", or 8 spaces for the empty date.
//  * L: 'T' or 'F' ('Y'/'y'/'t' also read as true); a blank reads false.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/field.h"
#include "runtime/number.h"
#include "runtime/value.h"

namespace xb {

// A field value that the field cannot take (too wide, wrong type, unknown
// field name or number). The message says which field and why.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record layout a table and all its records share.
struct RecordLayout {
    Schema fields;          // offsets filled in, 1 = first byte after the flag
    int recordLength = 1;   // deleted flag + sum of the field lengths
};

class Record {
public:
    Record() = default;
    // A blank record of the layout (flag ' ', every field spaces).
    explicit Record(std::shared_ptr<const RecordLayout> layout);
    // A record holding `bytes` (must be exactly recordLength bytes).
    Record(std::shared_ptr<const RecordLayout> layout, std::string bytes);

    const RecordLayout& layout() const { return *layout_; }
    const std::shared_ptr<const RecordLayout>& layoutPtr() const { return layout_; }
    const Schema& schema() const { return layout_->fields; }
    // The raw record: byte 0 the deleted flag, then the fields.
    const std::string& bytes() const { return bytes_; }
    std::string& mutableBytes() { return bytes_; }

    bool deleted() const { return !bytes_.empty() && bytes_[0] == '*'; }
    void setDeleted(bool deleted) { bytes_[0] = deleted ? '*' : ' '; }

    // Field number (1-based) of `name`, or 0 when the layout has none.
    int fieldNo(std::string_view name) const;
    // Like fieldNo but throws DataError for an unknown name.
    int requireField(std::string_view name) const;
    const Field& field(int fieldNo) const;  // throws DataError when out of range

    // The stored bytes of a field, whatever its type.
    std::string raw(int fieldNo) const;
    std::string_view rawView(int fieldNo) const;
    void setRaw(int fieldNo, std::string_view bytes);  // padded/cut to the length

    std::string text(int fieldNo) const { return raw(fieldNo); }
    void setText(int fieldNo, std::string_view text);  // C fields (any field: raw)

    // N fields. number() parses the stored text (blank = 0).
    double number(int fieldNo) const;
    // The stored value exactly, as an integer of 10^-decimals units
    // ("  -12.50" in N 8 2 gives -1250).
    int64_t scaled(int fieldNo) const;
    void setNumber(int fieldNo, double value);
    // Stores mantissa * 10^-scale exactly (rounding half away from zero when
    // the field has fewer decimals than `scale`).
    void setScaled(int fieldNo, int64_t mantissa, int scale);

    // D fields as "YYYYMMDD" ("        " for the empty date).
    std::string dateText(int fieldNo) const { return raw(fieldNo); }
    void setDateText(int fieldNo, std::string_view yyyymmdd);

    bool logical(int fieldNo) const;
    void setLogical(int fieldNo, bool value);

    // Exact forms. decimal() has the field's decimals as its scale (at most
    // 6, rounded beyond); date() of a blank or invalid field is the empty date.
    Decimal decimal(int fieldNo) const;
    void setDecimal(int fieldNo, Decimal value);
    Date date(int fieldNo) const;
    void setDate(int fieldNo, Date value);
    // By the field's type: C text, N Decimal, D Date, L logical. setValue
    // throws DataError when the value's type is not the field's.
    Value value(int fieldNo) const;
    void setValue(int fieldNo, const Value& value);

    // Sets every field to its empty value and clears the deleted flag: the
    // phantom record past the end of a table reads like this.
    void clear();

private:
    std::shared_ptr<const RecordLayout> layout_;
    std::string bytes_;
};

// Text of a numeric field: `value` rounded half away from zero to `decimals`
// on its shortest decimal representation, right aligned in `length`; throws
// DataWidthError when it does not fit. Unlike formatNumericField (number.h)
// these take any field the DBF layout allows (up to 20 digits, 15 decimals).
std::string formatNumeric(double value, int length, int decimals, std::string_view fieldName = {});
std::string formatScaled(int64_t mantissa, int scale, int length, int decimals,
                         std::string_view fieldName = {});

}  // namespace xb
