/*
 * Turns each kind of box (amount, number, text, date, flag) into one call of the field writer
 * F_IMPSO on the same Program, with the form's width and the include flag. Composite boxes such as
 * `line`, `scaled` and `zeroFilled` go through the simpler methods, so the order of calls is the
 * order of the boxes.
 */
#include "return/page_fields.h"

#include "runtime/text.h"

namespace tav {

void PageFields::amount(xb::Amount a, bool include) { F_IMPSO(p_, xb::Value(a), kFileAmountWidth, include); }

void PageFields::amounts(const std::vector<xb::Amount>& list) {
    for (xb::Amount a : list) amount(a);
}

void PageFields::line(const rules::LimitedLine& l) {
    amount(l.pending);
    amount(l.applied);
    amount(l.left);
}

void PageFields::zeros(int width, bool include) { F_IMPSO(p_, 0, width, include); }

void PageFields::blanks(int width, bool include) { F_IMPSO(p_, xb::Value(""), width, include); }

void PageFields::number(int64_t n, int width, bool include) { F_IMPSO(p_, n, width, include); }

void PageFields::scaled(xb::Decimal value, int decimals, int width) {
    // The value is rescaled to `decimals` and its mantissa is written as a whole number, so 12.5
    // with 2 decimals becomes 1250.
    number(value.rescaled(decimals).mantissa(), width);
}

void PageFields::text(std::string_view value, int width, bool include) {
    F_IMPSO(p_, xb::Value(std::string(value)), width, include);
}

void PageFields::zeroFilled(std::string_view value, int width, bool blankWhenEmpty, bool include) {
    // Converted first, so that what is filled is what the file holds.
    const std::string shown = F_ALFANUM(value);
    // An empty converted text turns into blanks only when asked; otherwise it is padded on the
    // left with zeros like any other text.
    if (shown.empty() && blankWhenEmpty) return blanks(width, include);
    text(xb::padLeft(shown, width, '0'), width, include);
}

void PageFields::date(xb::Date d, int width, bool zerosWhenEmpty, bool include) {
    if (d.empty() && zerosWhenEmpty) return zeros(width, include);
    F_IMPSO(p_, xb::Value(d), width, include);
}

xb::Decimal valueOf(std::string_view text) { return xb::val(text); }

xb::Amount amountOf(std::string_view text) { return xb::Amount::fromDecimal(xb::val(text)); }

}  // namespace tav
