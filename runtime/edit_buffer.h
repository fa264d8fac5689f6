#pragma once
// The edit buffer of one GET while it has the cursor: the text shown in the
// field, the cursor position and the editing keys. It knows nothing about
// variables; Get turns values into buffers and back.
//
// Positions follow the picture: literal positions (template literals, the
// thousands separators and the decimal point of a number, the separators of
// a date) are skipped by the cursor and never typed over.
//
// Numbers are edited the xBase way, kept simple:
//   * the first data key typed at the first position clears the field
//     (all digit positions blank, the thousands separators still shown), so
//     typing "125" replaces the old value;
//   * digits (and "-", for a negative value) fill the integer positions from
//     the left; the value is read back ignoring blanks, so "12   " is 12;
//   * once the last integer position is typed the cursor stays on it and a
//     further digit is refused (integerFull()): a digit never slips into
//     the decimals unasked;
//   * "." or "," right-aligns the integer digits typed so far against the
//     decimal point (separators put back) and moves to the first decimal
//     position; decimal positions left blank count as 0.
// Text is typed over (or inserted, shifting the rest of the field right);
// with the "@K" picture flag the first key at the first position clears it.
// Dates take digits only in their digit positions.
//
// Typing into the last position leaves the cursor there and sets
// typedOut(): the reader then either moves on (confirm off) or refuses
// further typing (confirm on).
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/picture.h"

namespace xb {

class EditBuffer {
public:
    enum class Kind { Text, Number, Date };

    // A text or number buffer shaped by `picture` (a number needs a numeric
    // template); `text` is the formatted value, one byte per position.
    EditBuffer(Kind kind, Picture picture, std::string text);
    // A date buffer: the digit positions are those of the date pattern.
    static EditBuffer forDate(const DateFormat& format, std::string text);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    int width() const { return static_cast<int>(text_.size()); }
    // 0-based cursor position (-1 when no position is editable).
    int cursor() const { return pos_; }
    bool changed() const { return changed_; }
    bool typedOut() const { return typedOut_; }
    // The integer part of a number with decimals is full: digits are
    // refused until "." or "," (or a cursor key) moves on.
    bool integerFull() const { return integerFull_; }
    // True until the first key edits the buffer.
    bool fresh() const { return fresh_; }

    // A data key at the cursor; false when the position does not take it.
    bool type(char c, bool insert);
    void left();
    void right();
    void home();
    void end();
    void deleteChar();   // Del: the rest of the section moves left
    void backspace();    // the position left of the cursor is deleted
    void clearToEnd();   // Ctrl-Y: blanks from the cursor to the end
    // New contents (a value changed from outside): cursor home, fresh again.
    void reset(std::string text);

    bool isEditable(int i) const;
    int firstEditable() const { return nextFrom(0); }
    int lastEditable() const;

private:
    EditBuffer(Kind kind, Picture picture, std::string text, std::vector<bool> dateSlots);
    bool accepts(int i, char c) const;
    char convert(int i, char c) const;
    int nextFrom(int i) const;  // first editable at or after i
    int next(int i) const { return nextFrom(i + 1); }
    int previous(int i) const;
    // Last editable position of the section holding i (numbers: integer or
    // decimal part; text: the whole field; dates: i itself).
    int sectionEnd(int i) const;
    int pointPos() const;
    void clearAll();
    void alignInteger();
    void edited();
    // Leaves the "typed past the end" states, keeping the cursor where it is.
    void settle();

    Kind kind_;
    Picture picture_;
    std::vector<bool> dateSlots_;
    std::string text_;
    int pos_ = -1;
    bool changed_ = false;
    bool typedOut_ = false;
    bool integerFull_ = false;
    bool fresh_ = true;
};

}  // namespace xb
