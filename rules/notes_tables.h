#pragma once
// The computed items of the notes tables. Each computation works within one
// column (one year): the entry screens call it after every edited item, and
// the pages and the deposit file read the items as stored.
//
//   "M1"  item 35 = items 36 + 37 (the minimum lease payments: within a
//         year and beyond it).
//   "M2"  item 24 = items 19 to 23 and item 35 = items 30 to 34, the
//         financial investments: typed, but recomputed whenever one of the
//         five items under them is edited; item 29 = items 24 to 28 and
//         item 40 = items 35 to 39, the totals, after every edit.
// The other tables have no computed items.
#include <string_view>

#include "store/notes_sections.h"

namespace tav::rules {

// Recomputes the computed items of table `code` in one column after item
// `edited` changed; `edited` 0 (the screen being drawn) recomputes only the
// items that always follow their sums (the totals and M1's item 35).
void recomputeNotesItems(std::string_view code, notes::Column& column, int edited);

}  // namespace tav::rules
