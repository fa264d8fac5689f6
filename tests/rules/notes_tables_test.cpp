// The computed items of the notes tables, column by column.
#include <gtest/gtest.h>

#include "rules/notes_tables.h"

namespace tav::rules {
namespace {

using notes::Column;

// Items are written in cents: 129'50 is 129.50.
xb::Amount cents(int64_t c) { return xb::Amount::fromCents(c); }

struct Case {
    const char* what;
    const char* code;
    std::vector<std::pair<int, int64_t>> items;  // item, cents
    // Number of the item just edited; 0 stands for drawing the column, when no item was edited.
    int edited;
    std::vector<std::pair<int, int64_t>> expected;
};

TEST(NotesItems, ComputedItemsFollowTheirSumsWithinTheColumn) {
    // Worked: with 23 edited, 24 becomes 10.00 + 5.00 = 15.00 over the 999.00 stored, and 29 sums
    // 24 to 28, 15.00 + 1.00 + 2.00 = 18.00. Likewise 40 sums 35 to 39, 3.00 + 4.00 = 7.00.
    const Case cases[] = {
        {"M1: 35 is 36 + 37 whatever was edited", "M1", {{35, 1}, {36, 150'00}, {37, -20'50}}, 34, {{35, 129'50}}},
        {"M1: also when drawing", "M1", {{36, 1'00}}, 0, {{35, 1'00}}},
        {"M2: an edit of 19-23 makes 24 their sum, 29 the sum of 24-28", "M2",
         {{19, 10'00}, {23, 5'00}, {24, 999'00}, {25, 1'00}, {28, 2'00}}, 23, {{24, 15'00}, {29, 18'00}}},
        {"M2: 24 typed stands, 29 follows it", "M2", {{19, 10'00}, {24, 700'00}, {26, 1'00}}, 24, {{24, 700'00}, {29, 701'00}}},
        {"M2: drawing keeps 24 and 35 as stored", "M2", {{19, 10'00}, {24, 3'00}, {30, 4'00}, {35, 8'00}, {39, 1'00}}, 0,
         {{24, 3'00}, {29, 3'00}, {35, 8'00}, {40, 9'00}}},
        {"M2: an edit of 30-34 makes 35 their sum, 40 the total", "M2",
         {{30, 1'00}, {34, 2'00}, {35, 50'00}, {36, 4'00}}, 30, {{35, 3'00}, {40, 7'00}}},
        {"M2: an edit on the first screens still keeps the totals", "M2", {{1, 5'00}, {24, 2'00}, {25, 3'00}}, 1,
         {{1, 5'00}, {24, 2'00}, {29, 5'00}}},
        {"M3: no computed items", "M3", {{24, 6'00}, {29, 1'00}}, 20, {{24, 6'00}, {29, 1'00}}},
    };
    // Items a case does not list start at Amount's default, and only the expected items are
    // checked.
    for (const Case& c : cases) {
        Column column;
        for (auto [k, v] : c.items) column[k] = cents(v);
        recomputeNotesItems(c.code, column, c.edited);
        for (auto [k, v] : c.expected) EXPECT_EQ(column[k], cents(v)) << c.what << ", item " << k;
    }
}

}  // namespace
}  // namespace tav::rules
