/*
 * Refills the computed items of tables M1 and M2 within one column from the items they sum; any
 * other code returns at once.
 */
#include "rules/notes_tables.h"

#include "rules/item_sums.h"

namespace tav::rules {

void recomputeNotesItems(std::string_view code, notes::Column& column, int edited) {
    if (code == "M1") {
        column[notes::m1::kMinimumPayments] =
            column[notes::m1::kPaymentsWithinYear] + column[notes::m1::kPaymentsBeyondYear];
        return;
    }
    if (code != "M2") return;
    for (const notes::m2::AssetBlock& b : notes::m2::kBlocks) {
        // With edited 0 no block's range matches, so typed investments stay while the totals still
        // follow.
        if (edited >= b.first && edited < b.investments) column[b.investments] = sumOf(column, b.first, b.investments - 1);
        column[b.total] = sumOf(column, b.investments, b.total - 1);
    }
}

}  // namespace tav::rules
