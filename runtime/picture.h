#pragma once
// PICTURE clauses: TRANSFORM-style output and the editing template that the
// GET editor uses.
//
// A picture is an optional function part "@<flags>" (ended by a blank when a
// template follows) and a template:
//   9   a digit (in a number also a sign)
//   #   a digit, a blank or a sign
//   X   any character
//   !   any character, shown and entered in upper case
//   A   a letter           N   a letter or digit
//   L   T/F/Y/N (logical)  Y   Y/N (logical)
//   .   the decimal point of a number
//   ,   a thousands separator: shown only between two digits, a blank before
//       the first digit
//   any other byte is a literal, shown as it stands and skipped when editing.
// Function flags: "!" upper case for the whole value, "R" template literals
// are inserted between the bytes of a text (without R each literal takes
// the place of one), "Z" a zero number is shown blank, "B" numbers left aligned,
// "K" the first key typed clears the field (editor hint), "S<n>" scroll the
// value in n columns (editor hint).
//
// Numbers: the value is rounded half away from zero to the template's
// decimals; the minus sign sits just before the first digit. When the value
// does not fit in the template's digit positions, or a negative value leaves
// no position for the sign, every position of the template (literals,
// separators and point included) shows the overflow mark '*', as xBase does
// ("999" of 1000 is "***", "99,999,999.99" of 100,000,000 is
// "*************").
//
// Without a template a number is shown as STR(value) with no width (its own
// decimals, ten positions for the whole part), and text unchanged. Function flags other than the
// ones above (E, X, C, ( ...) are accepted and ignored.
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/number.h"
#include "runtime/value.h"

namespace xb {

class Picture {
public:
    // What an editable position accepts.
    enum class Slot {
        Literal,    // not editable
        Digit,      // '9'
        DigitOrSign,// '#'
        Any,        // 'X'
        Upper,      // '!' (or any position with the "@!" flag)
        Letter,     // 'A'
        Alnum,      // 'N'
        Logical,    // 'L'
        YesNo,      // 'Y'
    };

    Picture() = default;
    explicit Picture(std::string_view picture);
    // The editing template of a date in `fmt`: its digit positions are '9'
    // and its separators literals ("99-99-99").
    static Picture forDate(const DateFormat& fmt);
    // The template of a number without a picture: `width` positions with
    // `decimals` of them after a point ("9999999.99" for 10, 2).
    static Picture forNumber(int width, int decimals);

    const std::string& source() const { return source_; }
    // The template part (may be empty).
    const std::string& mask() const { return mask_; }
    bool hasMask() const { return !mask_.empty(); }

    bool upperCase() const { return upper_; }            // "@!"
    bool insertLiterals() const { return insertLiterals_; }  // "@R"
    bool blankWhenZero() const { return blankZero_; }    // "@Z"
    bool leftAlign() const { return leftAlign_; }        // "@B"
    bool clearOnFirstKey() const { return clearFirst_; } // "@K"
    int scrollWidth() const { return scroll_; }          // "@S<n>", 0 if none

    // Template width in bytes.
    int width() const { return static_cast<int>(mask_.size()); }
    // True when the template has only digit slots, ',' and '.' (a numeric
    // template).
    bool isNumeric() const;
    // 0-based position of the decimal point in the template, or -1.
    int decimalPoint() const { return point_; }
    // Digit slots after the decimal point.
    int decimals() const { return decimals_; }

    // Kind of position i (0-based); Literal outside the template. Without a
    // template every position is Any (or Upper with "@!").
    Slot slot(int i) const;
    bool isEditable(int i) const { return slot(i) != Slot::Literal; }
    // Whether position i accepts byte c, for a field of type `type`
    // ('C', 'N', 'D', 'L'); '9' accepts signs in numbers only.
    bool accepts(int i, char c, char type = 'C') const;
    // The byte stored when c is typed at position i (upper-cased where the
    // picture says so).
    char convert(int i, char c) const;
    // First / next / previous editable position, or -1.
    int firstEditable() const;
    int nextEditable(int i) const;
    int previousEditable(int i) const;

private:
    std::string source_;
    std::string mask_;
    bool upper_ = false;
    bool insertLiterals_ = false;
    bool blankZero_ = false;
    bool leftAlign_ = false;
    bool clearFirst_ = false;
    int scroll_ = 0;
    int point_ = -1;
    int decimals_ = 0;
};

// TRANSFORM of a number.
std::string formatNumber(Decimal value, const Picture& picture);
std::string formatNumber(Amount value, const Picture& picture);
// TRANSFORM of text: with a template, exactly one output byte per template
// position: editable positions take the text's bytes in turn (blanks once
// the text runs out, the rest of a longer text is dropped) and literals are
// shown; a literal takes the place of a text byte, or with "@R" is inserted
// between them. Without a template, the text (upper-cased for "@!").
std::string formatText(std::string_view text, const Picture& picture);
// TRANSFORM of a date: DTOC in `fmt` (the picture's flags do not apply).
std::string formatDate(Date value, const DateFormat& fmt);
// TRANSFORM of a logical: "T"/"F", or "Y"/"N" with a "Y" template.
std::string formatLogical(bool value, const Picture& picture);
// TRANSFORM of any value.
std::string transform(const Value& value, const Picture& picture, const DateFormat& fmt);

}  // namespace xb
