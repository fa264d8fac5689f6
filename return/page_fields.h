#pragma once
// The boxes of a page of the submission file, each written through the
// field writer F_IMPSO at the width the form gives it. A page writer says
// what each box holds; the widths live here once.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"
#include "core/page_engine.h"
#include "rules/return_figures.h"

namespace tav {

class PageFields {
public:
    explicit PageFields(Program& p) : p_(p) {}
    Program& program() { return p_; }

    // An amount: 17 digits of cents, "N" first when negative.
    void amount(xb::Amount a, bool include = true);
    void amounts(const std::vector<xb::Amount>& list);
    // Three amounts of a line under a limit: pending, applied, left.
    void line(const rules::LimitedLine& line);
    // `n` empty amount boxes (Z n).
    void emptyAmounts(int n) { zeros(n * kFileAmountWidth); }
    // A run of `width` zeros.
    void zeros(int width, bool include = true);
    void blanks(int width, bool include = true);
    // A whole number in `width` digits.
    void number(int64_t n, int width, bool include = true);
    // A value with `decimals` decimals written as a whole number of `width`
    // digits: a percentage of 2 decimals × 100, a coefficient of 4 × 10000.
    void scaled(xb::Decimal value, int decimals, int width);
    void scaled(xb::Amount value, int decimals, int width) { scaled(value.toDecimal(), decimals, width); }
    // Text through the alphanumeric conversion, padded or cut to `width`.
    void text(std::string_view value, int width, bool include = true);
    // A text filled with zeros on its left up to `width` (a tax identifier,
    // a receipt number); blanks when the text is blank and `blankWhenEmpty`.
    void zeroFilled(std::string_view value, int width, bool blankWhenEmpty = false, bool include = true);
    // A flag of the form: "1" or "0".
    void flag(bool set) { text(set ? "1" : "0", 1); }
    // A date in the page's date format; zeros instead of blanks when the
    // date is empty and `zerosWhenEmpty`.
    void date(xb::Date d, int width, bool zerosWhenEmpty = false, bool include = true);

private:
    Program& p_;
};

// The numeric value of a text stretch (VAL).
xb::Decimal valueOf(std::string_view text);
// A text of a section that stores an amount (right-aligned digits with
// their decimals), to cents.
xb::Amount amountOf(std::string_view text);

}  // namespace tav
