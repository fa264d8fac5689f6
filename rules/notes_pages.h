#pragma once
// The standard tables of the printed notes to the accounts: which lines of
// a notes table's texts carry which figure, panel by panel. The notes
// document shows them on screen, prints them and writes them into the
// deposit's notes file through these same layouts. (The distribution of
// the result, the first table, is the profit and loss account's own:
// rules/statement_lines.h.)
#include <string_view>
#include <vector>

#include "rules/return_figures.h"
#include "store/notes_sections.h"

namespace tav::rules {

// One line of a table: its text alone, or its text with a figure per
// year, an item of the table or the sum of a run of items.
struct NotesLine {
    int first = 0, last = 0;  // 0: text only

    static NotesLine text() { return {}; }
    static NotesLine item(int k) { return {k, k}; }
    static NotesLine sum(int from, int to) { return {from, to}; }
    bool hasFigure() const { return first > 0; }
    friend bool operator==(const NotesLine&, const NotesLine&) = default;
};
// The figure of `line` in one year's column (0 for a text-only line).
Amount notesFigure(const NotesLine& line, const notes::Column& column);

// A screenful of a table. On screen the first panel follows the cleared
// page from row 3; each later panel clears the rows from `firstRow` and
// starts there.
struct NotesPanel {
    int firstRow = 4;
    std::vector<NotesLine> lines;
    bool currentYearOnly = false;  // the previous year's column stays blank
};

struct NotesTableLayout {
    std::string_view page;  // "MP5"
    std::string_view code;  // the amounts section and the key of its texts
    int firstLine = 1;      // the table's first line within those texts
    std::vector<NotesPanel> panels;
    int lineCount() const;
};

// MP5, MP6, MP7, MP10, MP11, MP12 and MP13; throws std::out_of_range for
// another page name.
const NotesTableLayout& notesTableLayout(std::string_view page);

// The average payment period (MP15): the third line of its texts carries
// item 1, current year at column 42 and previous year at 61, after the
// first 40 columns of its text.
inline constexpr int kPaymentPeriodFirstLine = 2;
inline constexpr int kPaymentPeriodTextWidth = 40;
inline constexpr int kPaymentPeriodCurrentColumn = 42;
inline constexpr int kPaymentPeriodPreviousColumn = 61;

}  // namespace tav::rules
