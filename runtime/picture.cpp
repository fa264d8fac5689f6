/*
 * Parses a picture (optional "@" function flags up to the first blank, then a template) into
 * flags, a mask, the decimal point and the decimal count. The editing methods classify each
 * template position into a slot kind, then decide which bytes a position accepts and how each is
 * converted. The format functions build display text from a value and a picture. transform()
 * dispatches on the value's type, and dates use only the date format.
 */
#include "runtime/picture.h"

#include <algorithm>
#include <cctype>

#include "runtime/text.h"

namespace xb {

namespace {

// Both '9' and '#' are digit positions, both when counting decimals and when placing digits.
bool isDigitSlotChar(char c) { return c == '9' || c == '#'; }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes above 0x7F count as letters when upperChar or lowerChar changes them.
bool isLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) return std::isalpha(b) != 0;
    return upperChar(c) != c || lowerChar(c) != c;
}

}  // namespace

// Example: "@R 999-99" gives the flags "R" and the mask "999-99"; "999.99" with no '@' is all
// mask.
Picture::Picture(std::string_view picture) : source_(picture) {
    std::string_view rest = picture;
    if (!rest.empty() && rest.front() == '@') {
        // Function flags run to the first blank; the template follows it.
        const auto blank = rest.find(' ');
        // Example: "@!S12 XXX" gives the flags "!S12" and the mask "XXX".
        std::string_view flags = rest.substr(1, blank == std::string_view::npos ? rest.npos : blank - 1);
        // With no blank, the whole picture is flags and the mask stays empty.
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        for (size_t i = 0; i < flags.size(); ++i) {
            // Flags are read case-insensitively, so "@r" acts like "@R".
            switch (std::toupper(static_cast<unsigned char>(flags[i]))) {
                case '!': upper_ = true; break;
                case 'R': insertLiterals_ = true; break;
                case 'Z': blankZero_ = true; break;
                case 'B': leftAlign_ = true; break;
                case 'K': clearFirst_ = true; break;
                case 'S':
                    // "S12" sets 12; a bare "S" sets 0; longer runs of digits stop growing at
                    // 9999.
                    scroll_ = 0;
                    while (i + 1 < flags.size() && isAsciiDigit(flags[i + 1]))
                        scroll_ = std::min(scroll_ * 10 + (flags[++i] - '0'), 9999);
                    break;
                default: break;  // flags that do not change our output (E, X, C, ( ...)
            }
        }
    }
    mask_ = std::string(rest);
    // Only '9' and '#' after the first '.' are counted: "999,999.99" has its point at 7 and 2
    // decimals.
    const auto point = mask_.find('.');
    if (point != std::string::npos) {
        point_ = static_cast<int>(point);
        for (size_t i = point + 1; i < mask_.size(); ++i) decimals_ += isDigitSlotChar(mask_[i]);
    }
}

Picture Picture::forDate(const DateFormat& fmt) {
    // d, m and y in either case become '9' and separators stay literals: "dd/mm/yyyy" becomes
    // "99/99/9999".
    std::string mask = fmt.effectivePattern();
    for (char& c : mask) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (l == 'd' || l == 'm' || l == 'y') c = '9';
    }
    return Picture(mask);
}

Picture Picture::forNumber(int width, int decimals) {
    // A decimal part needs at least one whole digit and the point: forNumber(8, 2) is "99999.99",
    // but forNumber(3, 2) falls back to "999".
    if (width < 1) width = 1;
    if (decimals < 0 || decimals + 2 > width) decimals = 0;
    std::string mask(width, '9');
    if (decimals > 0) mask[width - decimals - 1] = '.';
    return Picture(mask);
}

// An empty mask is not numeric; otherwise every position must be '9', '#', ',' or '.'.
bool Picture::isNumeric() const {
    if (mask_.empty()) return false;
    return std::all_of(mask_.begin(), mask_.end(),
                       [](char c) { return isDigitSlotChar(c) || c == ',' || c == '.'; });
}

Picture::Slot Picture::slot(int i) const {
    // With no mask, every position from 0 up is editable with no right bound (Upper under "@!"),
    // and negative positions are literals.
    if (mask_.empty()) return i < 0 ? Slot::Literal : upper_ ? Slot::Upper : Slot::Any;
    if (i < 0 || i >= width()) return Slot::Literal;
    switch (mask_[i]) {
        case '9': return Slot::Digit;
        case '#': return Slot::DigitOrSign;
        case 'X': return upper_ ? Slot::Upper : Slot::Any;
        case '!': return Slot::Upper;
        case 'A': return Slot::Letter;
        case 'N': return Slot::Alnum;
        case 'L': return Slot::Logical;
        case 'Y': return Slot::YesNo;
        default: return Slot::Literal;
    }
}

// Control bytes and DEL are refused in every slot; a '9' slot also takes a sign when the field
// type is 'N'.
bool Picture::accepts(int i, char c, char type) const {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) return false;
    switch (slot(i)) {
        case Slot::Literal: return false;
        case Slot::Digit: return isAsciiDigit(c) || (type == 'N' && (c == '-' || c == '+'));
        case Slot::DigitOrSign: return isAsciiDigit(c) || c == ' ' || c == '-' || c == '+';
        case Slot::Any:
        case Slot::Upper: return true;
        case Slot::Letter: return isLetter(c);
        case Slot::Alnum: return isLetter(c) || isAsciiDigit(c);
        case Slot::Logical: return std::string_view("TFYNtfyn").find(c) != std::string_view::npos;
        case Slot::YesNo: return std::string_view("YNyn").find(c) != std::string_view::npos;
    }
    return false;
}

char Picture::convert(int i, char c) const {
    const Slot s = slot(i);
    // "@!" uppercases in every slot; Logical and YesNo answers are always stored in upper case.
    if (upper_ || s == Slot::Upper || s == Slot::Logical || s == Slot::YesNo) return upperChar(c);
    return c;
}

int Picture::firstEditable() const { return nextEditable(-1); }

int Picture::nextEditable(int i) const {
    // With no mask there is no last position, so the next one is always editable.
    if (mask_.empty()) return i + 1;
    for (int k = i + 1; k < width(); ++k)
        if (isEditable(k)) return k;
    return -1;
}

int Picture::previousEditable(int i) const {
    // The search starts one before i but never past the last position, and returns -1 when nothing
    // editable lies to the left.
    for (int k = std::min(i - 1, mask_.empty() ? i - 1 : width() - 1); k >= 0; --k)
        if (isEditable(k)) return k;
    return -1;
}

std::string formatNumber(Decimal value, const Picture& picture) {
    const std::string& mask = picture.mask();
    // With no mask the text is STR() of the value; "@Z" blanks it at the same width and "@B" moves
    // it left at the same width.
    if (!picture.hasMask()) {
        std::string s = str(value);
        if (picture.blankWhenZero() && value.isZero()) s.assign(s.size(), ' ');
        if (picture.leftAlign()) s = padRight(trimLeft(s), static_cast<int>(s.size()));
        return s;
    }
    const int width = picture.width();

    // Digits of the magnitude, rounded to the picture's decimals.
    const int decimals = picture.decimals();
    // Example: -1234.567 with the mask "9,999.99" gives "-1234.57", so negative is true, whole is
    // "1234" and fraction is "57".
    std::string digits = toFixed(value, decimals);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    std::string whole = digits, fraction;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    // Tested after rounding: 0.004 with two decimals gives "0.00" and is blank under "@Z".
    if (picture.blankWhenZero() && digits.find_first_not_of("0.") == std::string::npos)
        return std::string(width, ' ');

    std::string out(width, ' ');
    const int point = picture.decimalPoint();
    const int intEnd = point < 0 ? width : point;  // integer part is [0, intEnd)
    const std::string overflow(width, '*');

    // Integer digits from the right; a separator shows only when digits
    // remain to be placed on its left.
    int next = static_cast<int>(whole.size()) - 1;
    int firstDigitPos = -1;
    // Tracing "9,999.99" with whole "1234": positions 4, 3 and 2 take 4, 3 and 2; the comma shows
    // because '1' remains; position 0 takes '1', giving "1,234.57".
    for (int i = intEnd - 1; i >= 0; --i) {
        const char m = mask[i];
        if (isDigitSlotChar(m)) {
            if (next >= 0) {
                out[i] = whole[next--];
                firstDigitPos = i;
            }
        } else if (m == ',') {
            if (next >= 0) out[i] = ',';
        } else {
            out[i] = m;  // a literal of the template
        }
    }
    // A whole part of 0 may be left out when the template has no room for it.
    if (next >= 0 && !(whole == "0" && firstDigitPos < 0)) return overflow;
    if (negative) {
        // The sign goes just before the first digit (or before the point).
        int at = (firstDigitPos < 0 ? intEnd : firstDigitPos) - 1;
        while (at >= 0 && !isDigitSlotChar(mask[at]) && mask[at] != ',') --at;
        if (at < 0) return overflow;
        out[at] = '-';
    }
    if (point >= 0) {
        out[point] = '.';
        int k = 0;
        for (int i = point + 1; i < width; ++i) {
            // fraction holds exactly decimals() digits, one for each digit slot after the point.
            out[i] = isDigitSlotChar(mask[i]) ? fraction[k++] : mask[i];
        }
    }
    if (picture.leftAlign()) out = padRight(trimLeft(out), width);
    return out;
}

std::string formatNumber(Amount value, const Picture& picture) {
    return formatNumber(value.toDecimal(), picture);
}

std::string formatText(std::string_view text, const Picture& picture) {
    // Without a mask the text is neither padded nor cut; only "@!" changes it.
    if (!picture.hasMask()) return picture.upperCase() ? upper(text) : std::string(text);
    const std::string& mask = picture.mask();
    std::string out;
    size_t t = 0;
    // The output is always as wide as the mask: longer text is cut and shorter text padded with
    // blanks.
    for (int i = 0; i < picture.width(); ++i) {
        if (picture.isEditable(i)) {
            out += t < text.size() ? picture.convert(i, text[t++]) : ' ';
        } else {
            out += mask[i];
            // Without "@R" the literal takes the place of a character.
            if (!picture.insertLiterals()) ++t;
        }
    }
    return out;
}

std::string formatDate(Date value, const DateFormat& fmt) { return dtoc(value, fmt); }

std::string formatLogical(bool value, const Picture& picture) {
    // Only a 'Y' in the first template position gives Y/N; every other picture gives T/F.
    const bool yesNo = picture.hasMask() && picture.slot(0) == Picture::Slot::YesNo;
    return yesNo ? (value ? "Y" : "N") : (value ? "T" : "F");
}

std::string transform(const Value& value, const Picture& picture, const DateFormat& fmt) {
    // Any type other than 'C', 'N' or 'D' is formatted as a logical.
    switch (value.type()) {
        case 'C': return formatText(value.text(), picture);
        case 'N': return formatNumber(value.number(), picture);
        case 'D': return formatDate(value.date(), fmt);
        default: return formatLogical(value.logical(), picture);
    }
}

}  // namespace xb
