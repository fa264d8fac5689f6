#pragma once
// Writing a visualisation page of the return line by line through the
// listing renderer: the next fixed line of the page, the figures laid into
// it at their columns, and free lines for lists of any length.
//
// The figure columns of the pages leave the 13 characters of an amount
// inside the 80 columns (a text file moves amounts beyond 66 to 66): a
// list under a limit shows pending, applied and left at 40, 53 and 66; a
// deduction generated in the year shows its base at 19 and its percentage
// (six characters) at 33 before them.
#include <string>

#include "core/page_engine.h"
#include "rules/return_figures.h"

namespace tav {

inline constexpr int kListingBaseCol = 19;
inline constexpr int kListingRateCol = 33;
inline constexpr int kListingPendingCol = 40;
inline constexpr int kListingAppliedCol = 53;
inline constexpr int kListingLeftCol = 66;

class ListingLines {
public:
    explicit ListingLines(Program& p) : p_(p) {}

    // Positions the texts table before the page's first fixed line.
    bool open(std::string_view key) { return seekPageLines(p_, key); }
    // The next fixed line, and `count` - 1 more after it.
    ListingLines& next(int count = 1);
    // A figure on the current line (nothing for 0 or an empty value).
    ListingLines& at(int col, const xb::Value& value);
    // A percentage with two decimals in six characters (nothing for 0).
    ListingLines& percentAt(int col, xb::Amount percent);
    // The pending, applied and left amounts of a line under a limit; the
    // left one only `withLeft`.
    ListingLines& limited(const rules::LimitedLine& line, bool withLeft = true);
    // A line of its own with `value` at `col`, for a list of any length.
    ListingLines& freeLine(int col, const xb::Value& value);

private:
    Program& p_;
};

}  // namespace tav
