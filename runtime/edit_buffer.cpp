/*
 * Keeps one field's text, one byte per position, with a cursor pos_, taking editability from the
 * picture or, for dates, from dateSlots_ built by forDate. In type(), the core, the position is
 * checked with accepts, a fresh field is cleared and insert shifts the section. Then convert's
 * byte is stored and the cursor advances with next, or typedOut_ or integerFull_ is set when it
 * cannot move on. The cursor keys leave those states through settle; every change goes through
 * edited, which ends the fresh state that reset restores.
 */
#include "runtime/edit_buffer.h"

#include <cctype>

namespace xb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

EditBuffer::EditBuffer(Kind kind, Picture picture, std::string text)
    : EditBuffer(kind, std::move(picture), std::move(text), {}) {}

EditBuffer::EditBuffer(Kind kind, Picture picture, std::string text, std::vector<bool> dateSlots)
    : kind_(kind), picture_(std::move(picture)), dateSlots_(std::move(dateSlots)), text_(std::move(text)) {
    // A masked text or number field is forced to the template's width, padding the formatted text
    // with blanks or cutting it; dates keep the pattern width set by forDate.
    if (kind_ != Kind::Date && picture_.hasMask() && width() != picture_.width())
        text_.resize(static_cast<size_t>(picture_.width()), ' ');
    pos_ = firstEditable();
}

EditBuffer EditBuffer::forDate(const DateFormat& format, std::string text) {
    std::string pattern = format.effectivePattern();
    std::vector<bool> slots(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i)
        slots[i] = std::isalpha(static_cast<unsigned char>(pattern[i])) != 0;
    text.resize(pattern.size(), ' ');
    return EditBuffer(Kind::Date, Picture(), std::move(text), std::move(slots));
}

bool EditBuffer::isEditable(int i) const {
    if (i < 0 || i >= width()) return false;
    // dateSlots_ has one entry per position, because forDate sizes the text to the pattern.
    if (kind_ == Kind::Date) return dateSlots_[static_cast<size_t>(i)];
    return picture_.isEditable(i);
}

bool EditBuffer::accepts(int i, char c) const {
    if (!isEditable(i)) return false;
    switch (kind_) {
        case Kind::Date: return isDigit(c);
        case Kind::Number: return picture_.accepts(i, c, 'N');
        case Kind::Text: return picture_.accepts(i, c, 'C');
    }
    return false;
}

char EditBuffer::convert(int i, char c) const {
    return kind_ == Kind::Date ? c : picture_.convert(i, c);
}

int EditBuffer::nextFrom(int i) const {
    for (; i < width(); ++i)
        if (isEditable(i)) return i;
    return -1;
}

int EditBuffer::previous(int i) const {
    for (--i; i >= 0; --i)
        if (isEditable(i)) return i;
    return -1;
}

int EditBuffer::lastEditable() const { return previous(width()); }

int EditBuffer::pointPos() const { return kind_ == Kind::Number ? picture_.decimalPoint() : -1; }

int EditBuffer::sectionEnd(int i) const {
    if (kind_ == Kind::Date) return i;
    int point = pointPos();
    // Before the decimal point, the section ends at the last integer slot, so insert and Del never
    // move digits across the point.
    if (point >= 0 && i < point) return previous(point);
    return lastEditable();
}

void EditBuffer::edited() {
    changed_ = true;
    fresh_ = false;
}

void EditBuffer::settle() {
    typedOut_ = false;
    integerFull_ = false;
}

// The digits go; the separators stay, so the operator sees the shape of
// the number while typing it.
void EditBuffer::clearAll() {
    const std::string& mask = picture_.mask();
    for (int i = 0; i < width(); ++i) {
        if (isEditable(i)) text_[static_cast<size_t>(i)] = ' ';
        else if (kind_ == Kind::Number && mask[static_cast<size_t>(i)] == ',')
            text_[static_cast<size_t>(i)] = ',';
    }
}

// Right-aligns the digits typed in the integer part against the decimal
// point, with the sign before them and separators between digits.
void EditBuffer::alignInteger() {
    int point = pointPos();
    if (point < 0) return;
    std::string digits;
    bool negative = false;
    int slots = 0;
    for (int i = 0; i < point; ++i) {
        if (!isEditable(i)) continue;
        ++slots;
        char c = text_[static_cast<size_t>(i)];
        if (isDigit(c)) digits += c;
        else if (c == '-') negative = true;
    }
    // Leading zeros are dropped and all zeros become one 0; when the digits plus sign do not fit
    // the integer slots, the text is left alone. With mask "9,999.99" and "1,2  .  " typed, "12"
    // is written leftwards from slot 4, giving "   12.  " with the unused comma blanked.
    size_t lead = digits.find_first_not_of('0');
    digits = lead == std::string::npos ? (digits.empty() ? "" : "0") : digits.substr(lead);
    if (static_cast<int>(digits.size()) + (negative ? 1 : 0) > slots) return;
    const std::string& mask = picture_.mask();
    size_t left = digits.size();
    bool signDone = !negative;
    for (int i = point - 1; i >= 0; --i) {
        char& out = text_[static_cast<size_t>(i)];
        if (isEditable(i)) {
            if (left > 0) out = digits[--left];
            else if (!signDone) out = '-', signDone = true;
            else out = ' ';
        } else if (mask[static_cast<size_t>(i)] == ',') {
            out = left > 0 ? ',' : ' ';
        }
    }
}

bool EditBuffer::type(char c, bool insert) {
    if (pos_ < 0 || typedOut_) return false;
    const int point = pointPos();
    const bool hasDecimals = point >= 0 && picture_.decimals() > 0;
    // The decimal part is reached with the point, or with the comma that a
    // Spanish keyboard puts there.
    if (kind_ == Kind::Number && (c == '.' || c == ',')) {
        if (!hasDecimals) return false;
        // A point typed first into an untouched field also clears it, so ".5" replaces the old
        // value with 0.5.
        if (fresh_) clearAll();
        alignInteger();
        edited();
        integerFull_ = false;
        pos_ = nextFrom(point);
        return true;
    }
    if (integerFull_) return false;
    bool clearFirst = kind_ == Kind::Number || (kind_ == Kind::Text && picture_.clearOnFirstKey());
    if (!accepts(pos_, c)) return false;
    // Only the first key at the first position clears; a key typed after moving the cursor edits
    // the old value in place.
    if (fresh_ && clearFirst && pos_ == firstEditable()) clearAll();
    if (insert) {
        int end = sectionEnd(pos_);
        // Shift the editable positions pos_..end one slot to the right.
        int to = end;
        // Copies each editable byte into the next editable slot, working from the section end back
        // to the cursor; the byte at the section end is lost.
        for (int from = previous(to); to > pos_ && from >= pos_; to = from, from = previous(from))
            text_[static_cast<size_t>(to)] = text_[static_cast<size_t>(from)];
    }
    text_[static_cast<size_t>(pos_)] = convert(pos_, c);
    edited();
    int n = next(pos_);
    if (n < 0) typedOut_ = true;
    else if (kind_ == Kind::Number && hasDecimals && pos_ < point && n > point) integerFull_ = true;
    else pos_ = n;
    return true;
}

void EditBuffer::left() {
    // In these states the cursor already sits on the last typed position, so Left only clears the
    // state.
    if (typedOut_ || integerFull_) {
        settle();
        return;
    }
    int p = previous(pos_);
    if (p >= 0) pos_ = p;
}

void EditBuffer::right() {
    if (pos_ < 0) return;
    integerFull_ = false;
    int n = next(pos_);
    if (n >= 0) pos_ = n;
}

void EditBuffer::home() {
    settle();
    pos_ = firstEditable();
}

void EditBuffer::end() {
    settle();
    int last = lastEditable();
    if (kind_ != Kind::Text) {
        pos_ = last;
        return;
    }
    // Just after the last character typed, or the last position when full.
    int p = last;
    while (p >= 0 && text_[static_cast<size_t>(p)] == ' ') p = previous(p);
    // When every position is blank the cursor goes home; when the last character fills the last
    // position it stays there.
    pos_ = p < 0 ? firstEditable() : (next(p) >= 0 ? next(p) : last);
}

void EditBuffer::deleteChar() {
    if (pos_ < 0) return;
    settle();
    int end = sectionEnd(pos_);
    int at = pos_;
    // Each following position in the section takes its right neighbour's byte and the section's
    // last slot becomes blank; a date shifts nothing, since its section is the position itself.
    for (int n = next(at); n >= 0 && n <= end; at = n, n = next(n))
        text_[static_cast<size_t>(at)] = text_[static_cast<size_t>(n)];
    text_[static_cast<size_t>(at)] = ' ';
    edited();
}

void EditBuffer::backspace() {
    if (pos_ < 0) return;
    if (typedOut_ || integerFull_) {  // the cursor shows on the last position typed
        deleteChar();
        return;
    }
    int p = previous(pos_);
    if (p < 0) return;
    pos_ = p;
    deleteChar();
}

void EditBuffer::clearToEnd() {
    if (pos_ < 0) return;
    settle();
    // Unlike Del, this blanks across the decimal point, up to the last editable position.
    for (int i = pos_; i >= 0; i = next(i)) text_[static_cast<size_t>(i)] = ' ';
    edited();
}

void EditBuffer::reset(std::string text) {
    // The new text is padded or cut to the buffer's width, which no method changes after
    // construction.
    text.resize(text_.size(), ' ');
    text_ = std::move(text);
    pos_ = firstEditable();
    changed_ = false;
    settle();
    fresh_ = true;
}

}  // namespace xb
