/*
 * Binds an entry field to one caller variable through a Target variant of pointers; the
 * constructor fixes the decimals and picture that every later step uses. A read builds an
 * EditBuffer with editBuffer, lets the operator edit it, reads it back with valueOf and writes the
 * result with assign. formatted and display show the field when it is not being edited. All number
 * kinds pass through Decimal, with int64_t taken at scale 0.
 */
#include "runtime/get.h"

#include "runtime/screen.h"
#include "runtime/text.h"

namespace xb {

namespace {

// A numeric picture for a number edited without a numeric template: ten
// integer digits and the variable's decimals, keeping any function flags.
std::string numericPicture(std::string_view given, int decimals) {
    Picture p(given);
    // A picture that already has a numeric template is kept whole. Otherwise "@Z" with 2 decimals
    // becomes "@Z 9999999999.99": the flags are everything up to the first blank, and any
    // non-numeric template is dropped.
    if (p.hasMask() && p.isNumeric()) return std::string(given);
    std::string mask(10, '9');
    if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '9');
    if (!given.empty() && given.front() == '@') {
        std::string flags(given.substr(0, given.find(' ')));
        return flags + " " + mask;
    }
    return mask;
}

int pictureDecimals(std::string_view picture, int fallback) {
    Picture p(picture);
    return p.hasMask() && p.isNumeric() ? p.decimals() : fallback;
}

}  // namespace

Get::Get(int row, int col, std::string name, Target target, std::string_view picture)
    : row_(row), col_(col), name_(std::move(name)), target_(target) {
    // An Amount always has 2 decimals; a Decimal takes the template's decimals when there is one,
    // else its own scale; a whole number stays at 0.
    if (std::holds_alternative<Amount*>(target_)) decimals_ = 2;
    else if (auto d = std::get_if<Decimal*>(&target_)) decimals_ = pictureDecimals(picture, (*d)->scale());
    if (type() == 'N') picture_ = Picture(numericPicture(picture, decimals_));
    else picture_ = Picture(picture);
}

Get::Get(int row, int col, std::string name, std::string& var, std::string_view picture)
    : Get(row, col, std::move(name), Target(&var), picture) {}
Get::Get(int row, int col, std::string name, Amount& var, std::string_view picture)
    : Get(row, col, std::move(name), Target(&var), picture) {}
Get::Get(int row, int col, std::string name, Decimal& var, std::string_view picture)
    : Get(row, col, std::move(name), Target(&var), picture) {}
Get::Get(int row, int col, std::string name, int64_t& var, std::string_view picture)
    : Get(row, col, std::move(name), Target(&var), picture) {}
Get::Get(int row, int col, std::string name, Date& var, std::string_view picture)
    : Get(row, col, std::move(name), Target(&var), picture) {}

char Get::type() const {
    if (std::holds_alternative<std::string*>(target_)) return 'C';
    if (std::holds_alternative<Date*>(target_)) return 'D';
    return 'N';
}

Value Get::value() const {
    return std::visit(
        [](auto* var) -> Value {
            using T = std::remove_pointer_t<decltype(var)>;
            if constexpr (std::is_same_v<T, int64_t>) return Value(Decimal(*var, 0));
            else return Value(*var);
        },
        target_);
}

void Get::assign(const Value& value) {
    std::visit(
        [&](auto* var) {
            using T = std::remove_pointer_t<decltype(var)>;
            // Each alternative is written in its own type; a Decimal is rescaled to decimals_, and
            // a whole number to scale 0 before its mantissa is taken.
            if constexpr (std::is_same_v<T, std::string>) *var = value.text();
            else if constexpr (std::is_same_v<T, Date>) *var = value.date();
            else if constexpr (std::is_same_v<T, Amount>) *var = Amount::fromDecimal(value.number());
            else if constexpr (std::is_same_v<T, Decimal>) *var = value.number().rescaled(decimals_);
            else *var = value.number().rescaled(0).mantissa();
        },
        target_);
}

int Get::width(const DateFormat& fmt) const {
    switch (type()) {
        case 'D': return fmt.width();
        case 'N': return picture_.width();
        default: {
            if (picture_.hasMask()) return picture_.width();
            int n = static_cast<int>(std::get<std::string*>(target_)->size());
            // An empty text variable still gets one position to edit.
            return n > 0 ? n : 1;
        }
    }
}

std::string Get::formatted(const DateFormat& fmt) const {
    std::string text = std::visit(
        [&](auto* var) -> std::string {
            using T = std::remove_pointer_t<decltype(var)>;
            if constexpr (std::is_same_v<T, std::string>) return formatText(*var, picture_);
            else if constexpr (std::is_same_v<T, Date>) return dtoc(*var, fmt);
            else if constexpr (std::is_same_v<T, Amount>) return formatNumber(*var, picture_);
            else if constexpr (std::is_same_v<T, Decimal>) return formatNumber(*var, picture_);
            else return formatNumber(Decimal(*var, 0), picture_);
        },
        target_);
    // Pads the formatted value to the field width, so the whole field is drawn over.
    return padRight(text, width(fmt));
}

void Get::display(Screen& screen, ColourSlot slot, const DateFormat& fmt) const {
    screen.write(row_, col_, formatted(fmt), slot);
}

EditBuffer Get::editBuffer(const DateFormat& fmt) const {
    switch (type()) {
        case 'D': return EditBuffer::forDate(fmt, formatted(fmt));
        case 'N': {
            std::string text = formatted(fmt);
            int point = picture_.decimalPoint();
            // A blank zero ("@Z") still shows its decimal point while edited.
            if (point >= 0 && text[static_cast<size_t>(point)] == ' ') text[static_cast<size_t>(point)] = '.';
            return EditBuffer(EditBuffer::Kind::Number, picture_, std::move(text));
        }
        default: return EditBuffer(EditBuffer::Kind::Text, picture_, formatted(fmt));
    }
}

std::optional<Value> Get::valueOf(const EditBuffer& buffer, const DateFormat& fmt) const {
    const std::string& text = buffer.text();
    switch (type()) {
        case 'D': {
            auto date = parseDate(text, fmt);
            if (!date) return std::nullopt;
            return Value(*date);
        }
        case 'N': {
            // Integer digits in order, blanks ignored; decimals by position,
            // a blank counting as 0; a '-' anywhere makes it negative.
            int point = picture_.decimalPoint();
            int64_t mantissa = 0;
            bool negative = false;
            for (int i = 0; i < buffer.width(); ++i) {
                if (!buffer.isEditable(i)) continue;
                char c = text[static_cast<size_t>(i)];
                bool fraction = point >= 0 && i > point;
                if (c == '-') negative = true;
                // With template "999.99" and " 12. 5", the integer blank is skipped and the digits
                // give 12. The blank decimal makes 120 and the 5 gives 1205, read at scale 2 as
                // 12.05.
                if (c >= '0' && c <= '9') mantissa = mantissa * 10 + (c - '0');
                else if (fraction) mantissa *= 10;
            }
            // Without a decimal point the value is whole.
            int scale = point >= 0 ? picture_.decimals() : 0;
            return Value(Decimal(negative ? -mantissa : mantissa, scale));
        }
        default: {
            const std::string& var = *std::get<std::string*>(target_);
            std::string result = text;
            // Bytes of the variable beyond the field's width, present when a template is narrower
            // than the variable, are kept after the edited text.
            if (var.size() > text.size()) result += var.substr(text.size());
            return Value(std::move(result));
        }
    }
}

}  // namespace xb
