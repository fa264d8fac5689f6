#include "return/listing_lines.h"

#include "return/visualisation_text.h"

namespace tav {

ListingLines& ListingLines::next(int count) {
    for (int k = 0; k < count; ++k) F_VISSO(p_, 1, 1, 1, {});
    return *this;
}

ListingLines& ListingLines::at(int col, const xb::Value& value) {
    F_VISSO(p_, 0, 0, col, value);
    return *this;
}

ListingLines& ListingLines::percentAt(int col, xb::Amount percent) {
    return at(col, visPercentage(percent.toDecimal()));
}

ListingLines& ListingLines::limited(const rules::LimitedLine& line, bool withLeft) {
    at(kListingPendingCol, line.pending);
    at(kListingAppliedCol, line.applied);
    if (withLeft) at(kListingLeftCol, line.left);
    return *this;
}

ListingLines& ListingLines::freeLine(int col, const xb::Value& value) {
    // On screen the row may still hold a line of the last screenful (the
    // pager blanks only below the cursor): a fixed line covers it whole, a
    // free one must blank it first. Printed, every row is new.
    constexpr int kPageWindowWidth = 78;
    if (p_.setting("MMEMLASER") != "+") {
        p_.MLIN += 1;
        p_.screen().write(static_cast<int>(p_.MLIN), 1, std::string(kPageWindowWidth, ' '));
        return at(col, value);
    }
    F_VISSO(p_, 0, 1, col, value);
    return *this;
}

}  // namespace tav
