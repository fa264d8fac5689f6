#pragma once
// xb::Get: one entry field of a read, bound to a variable of the caller.
//
// A Get knows where it is drawn (row, column), the name the read reports
// for it (READVAR), its picture, its WHEN and VALID callables and the
// variable it edits: text (CP850 std::string), an Amount, a Decimal, a
// whole number (int64_t) or a Date. The variable is only written when the
// read assigns the field (leaving it, or before a key handler runs) or
// through assign().
//
// Numbers always edit through a numeric template; without one the field
// gets a template of 10 integer digits and the variable's decimals
// (Amount: "9999999999.99"). Text without a template is as wide as the
// variable (at least one position); with a template the field is as wide
// as the template and the variable's bytes beyond it are kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/colour.h"
#include "runtime/date.h"
#include "runtime/edit_buffer.h"
#include "runtime/number.h"
#include "runtime/picture.h"
#include "runtime/value.h"

namespace xb {

class Screen;

class Get {
public:
    // WHEN (may the field be entered) and VALID (may the value stand).
    using Check = std::function<bool(Get&)>;

    Get(int row, int col, std::string name, std::string& var, std::string_view picture = {});
    Get(int row, int col, std::string name, Amount& var, std::string_view picture = {});
    Get(int row, int col, std::string name, Decimal& var, std::string_view picture = {});
    Get(int row, int col, std::string name, int64_t& var, std::string_view picture = {});
    Get(int row, int col, std::string name, Date& var, std::string_view picture = {});

    Get& when(Check check) {
        when_ = std::move(check);
        return *this;
    }
    Get& valid(Check check) {
        valid_ = std::move(check);
        return *this;
    }

    const std::string& name() const { return name_; }
    int row() const { return row_; }
    int col() const { return col_; }
    const Picture& picture() const { return picture_; }
    // 'C', 'N' or 'D'.
    char type() const;

    // The variable's value now (Amount as a Decimal with 2 decimals, a whole
    // number with 0).
    Value value() const;
    // Writes the variable: text as is, numbers rounded half away from zero
    // to the variable's decimals. Throws TypeError for a value of another
    // type.
    void assign(const Value& value);

    // The field as shown when it does not have the cursor.
    std::string formatted(const DateFormat& fmt) const;
    int width(const DateFormat& fmt) const;
    // Draws the field at its place in one colour of the screen's set.
    void display(Screen& screen, ColourSlot slot, const DateFormat& fmt) const;

    // An edit buffer holding the current value.
    EditBuffer editBuffer(const DateFormat& fmt) const;
    // The value a buffer stands for; nullopt when it is not a valid value
    // (a date that does not exist).
    std::optional<Value> valueOf(const EditBuffer& buffer, const DateFormat& fmt) const;

    bool checkWhen() { return !when_ || when_(*this); }
    bool checkValid() { return !valid_ || valid_(*this); }

private:
    using Target = std::variant<std::string*, Amount*, Decimal*, int64_t*, Date*>;
    Get(int row, int col, std::string name, Target target, std::string_view picture);
    int decimals() const;

    int row_;
    int col_;
    std::string name_;
    Target target_;
    Picture picture_;
    int decimals_ = 0;  // numbers: decimals of the variable
    Check when_;
    Check valid_;
};

}  // namespace xb
