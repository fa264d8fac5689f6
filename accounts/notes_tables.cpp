// The standard tables of the notes to the accounts: six tables named after
// the registry's notes pages, each entered on one to six screens with the
// current year beside the previous one. A table's two records are written
// once, after its last screen, with the screens accepted until then.
//
// The labels of a table come from its section of the texts table ("M1" to
// "M6") and are drawn through the page engine, one line per row: the first
// screen shows the table's title line on row 5, the later ones go on with
// the lines after those of the screen before.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "core/entry_cycle.h"
#include "core/page_engine.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "core/year_columns.h"
#include "rules/notes_tables.h"
#include "runtime/colour.h"

namespace tav {

namespace {

// A computed item shown (not typed) beside its label.
struct ItemRow {
    int item, row;
};

// One screen of a notes table.
struct NotesScreen {
    int firstRow;                       // row of its first label line
    int lines;                          // lines of the texts table it uses
    std::vector<ElementRows> fields;    // typed items
    std::vector<SubtotalRow> subtotals;  // sums of typed items
    std::vector<ItemRow> computed;      // stored computed items shown
    bool currentYearOnly = false;
    bool hidesSecondLine = false;       // the line after the title is left for the pages
};

std::vector<NotesScreen> m1Screens() {
    std::vector<NotesScreen> s;
    // Intangible assets, property, plant and equipment, investment property.
    for (int k : {0, 11, 22})
        s.push_back({k == 0 ? 5 : 6, k == 0 ? 16 : 15, {{k + 1, k + 3, 7}, {k + 4, k + 7, 11}, {k + 8, k + 11, 16}},
                     {{10, k + 1, k + 3}, {15, k + 4, k + 7}, {20, k + 8, k + 11}}, {}});
    // Finance leases.
    s.push_back({6, 7, {{34, 34, 7}, {36, 39, 9}}, {}, {{notes::m1::kMinimumPayments, 8}}, true});
    return s;
}

std::vector<NotesScreen> m2Screens() {
    std::vector<NotesScreen> s;
    // Financial assets by class: long term, then short term.
    for (int k : {0, 6, 12})
        s.push_back({k == 0 ? 5 : 6, k == 0 ? 14 : 13, {{k + 1, k + 3, 8}, {k + 4, k + 6, 15}},
                     {{11, k + 1, k + 3}, {18, k + 4, k + 6}}, {}});
    // The financial assets of the balance sheet, long and short term.
    for (const notes::m2::AssetBlock& b : notes::m2::kBlocks) {
        const bool first = b.first == notes::m2::kLongTerm.first;
        s.push_back({first ? 5 : 6, first ? 14 : 13, {{b.first, b.total - 1, 8}}, {}, {{b.total, 18}}});
    }
    return s;
}

std::vector<NotesScreen> m3Screens() {
    std::vector<NotesScreen> s;
    // Financial liabilities by class: long term, then short term.
    for (int k : {0, 4, 8})
        s.push_back({k == 0 ? 5 : 6, k == 0 ? 12 : 11, {{k + 1, k + 2, 8}, {k + 3, k + 4, 14}},
                     {{10, k + 1, k + 2}, {16, k + 3, k + 4}}, {}});
    // Debts by maturity.
    for (int k : {0, 8, 16})
        s.push_back({5, 12, {{k + 13, k + 17, 7}, {k + 18, k + 20, 13}}, {{12, k + 18, k + 19}, {16, k + 13, k + 20}}, {}});
    return s;
}

std::vector<NotesScreen> m4Screens() {
    return {
        // Income and expenses.
        {5, 17, {{1, 4, 8}, {5, 8, 14}, {9, 11, 19}}, {{6, 1, 4}, {7, 1, 3}, {12, 5, 8}, {13, 5, 7}, {18, 9, 10}}, {}},
        // Grants, donations and legacies.
        {5, 10, {{13, 14, 7}, {15, 17, 11}}, {{14, 15, 17}}, {}},
    };
}

std::vector<NotesScreen> m5Screens() {
    std::vector<NotesScreen> s;
    // Directors and senior management.
    for (int k : {0, 6})
        s.push_back({k == 0 ? 5 : 6, k == 0 ? 10 : 9, {{k + 1, k + 1, 7}, {k + 2, k + 4, 9}, {k + 5, k + 6, 13}},
                     {{8, k + 2, k + 3}, {12, k + 5, k + 6}}, {}});
    // Average staff.
    s.push_back({5, 10, {{13, 19, 7}}, {{14, 13, 19}}, {}});
    return s;
}

std::vector<NotesScreen> m6Screens() {
    // The average period of payment to suppliers.
    return {{5, 8, {{notes::m6::kAveragePaymentDays, notes::m6::kAveragePaymentDays, 7}}, {}, {}, false, true}};
}

const std::vector<NotesScreen>& notesScreens(std::string_view code) {
    static const std::array<std::vector<NotesScreen>, 6> screens = {m1Screens(), m2Screens(), m3Screens(),
                                                                    m4Screens(), m5Screens(), m6Screens()};
    for (size_t i = 0; i < notes::tableSections().size(); ++i)
        if (notes::tableSections()[i].code == code) return screens[i];
    throw std::out_of_range("not a notes table");
}

std::span<const int> sidesOf(const NotesScreen& screen) {
    return screen.currentYearOnly ? std::span<const int>(kCurrentYearOnly) : std::span<const int>(kSides);
}

// A screen of a table while it is open: the table, the screen and the
// working copies of both columns.
struct OpenScreen {
    Program& p;
    std::string_view code;
    const NotesScreen& layout;
    YearCopies<notes::kItems> copies;
    // The columns as last painted: a field left with the value it had is
    // not an edit.
    YearCopies<notes::kItems> painted;
};

// The subtotals and computed items of one column, in the emphasis colour,
// blank when zero.
void paintColumn(OpenScreen& s, int side) {
    notes::Column& column = s.copies.side(side);
    const int col = yearColumn(side);
    s.p.titleColour();
    for (const SubtotalRow& t : s.layout.subtotals) showFigure(s.p, t.row, col, sumOf(column, t.first, t.last));
    for (const ItemRow& c : s.layout.computed) showFigure(s.p, c.row, col, column[c.item]);
    s.p.normalColour();
}

// Shows again the typed fields of a column whose items changed since it was
// last painted: an item the operator may also type, recomputed.
void repaintFields(OpenScreen& s, int side, const notes::Column& before) {
    xb::Read* read = s.p.reads.current();
    if (!read) return;
    const notes::Column& after = s.copies.side(side);
    for (int k = 1; k <= notes::kItems; ++k) {
        if (before[k] == after[k]) continue;
        for (size_t i = 0; i < read->size(); ++i)
            if (read->get(i).name() == yearFieldName(side, k))
                read->get(i).display(s.p.screen(), xb::ColourSlot::Unselected, s.p.readOptions.dateFormat);
    }
}

// What every table's painter does: with `which` "0" every subtotal of the
// screen in both columns; with "1" or "2" (item `item` of the current or the
// previous year's column left) the computed items of that column
// recomputed, those that follow the item only when it changed, and its
// subtotals repainted. Always accepts.
bool paintTable(OpenScreen& s, char which, int item) {
    if (which == '0') {
        for (int side : sidesOf(s.layout)) {
            rules::recomputeNotesItems(s.code, s.copies.side(side), 0);
            paintColumn(s, side);
        }
        s.painted = s.copies;
        return true;
    }
    const int side = which - '0';
    notes::Column& column = s.copies.side(side);
    const notes::Column& before = s.painted.side(side);
    rules::recomputeNotesItems(s.code, column, column[item] == before[item] ? 0 : item);
    repaintFields(s, side, before);
    paintColumn(s, side);
    s.painted.side(side) = column;
    return true;
}

// The subtotal painters of the six tables.
bool F_MEMO11(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }
bool F_MEMO12(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }
bool F_MEMO13(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }
bool F_MEMO14(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }
bool F_MEMO15(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }
bool F_MEMO16(OpenScreen& s, char which, int item) { return paintTable(s, which, item); }

using Painter = bool (*)(OpenScreen&, char, int);
Painter painterOf(std::string_view code) {
    static constexpr Painter painters[] = {F_MEMO11, F_MEMO12, F_MEMO13, F_MEMO14, F_MEMO15, F_MEMO16};
    return painters[code[1] - '1'];
}

// The title band and the label lines of screen `n` of a table: its lines
// follow those of the screens before it in the table's texts.
void drawLabels(Program& p, const notes::TableSection& table, int n) {
    const std::vector<NotesScreen>& screens = notesScreens(table.code);
    const NotesScreen& layout = screens[static_cast<size_t>(n - 1)];
    accountsTitle(p, " 1.6.1.- MEMORIA ANUAL " + std::string(table.page) + " (Pantalla " + std::to_string(n) + "/" +
                         std::to_string(table.screens) + ") ");
    clearBody(p, 6);
    int before = 0;
    for (int i = 0; i < n - 1; ++i) before += screens[static_cast<size_t>(i)].lines;
    seekPageLines(p, table.code);
    p.MLIN = layout.firstRow - 1;
    F_VISSO(p, before + 1, 1, 1, {});
    for (int line = 2; line <= layout.lines; ++line) {
        const bool hidden = layout.hidesSecondLine && line == 2;
        if (hidden) continue;
        F_VISSO(p, layout.hidesSecondLine && line == 3 ? 2 : 1, 1, 1, {});
    }
}

}  // namespace

NotesColumns loadNotesColumns(Program& p, std::string_view code) {
    NotesColumns memo{code, {}, {}, false};
    const auto records = TableSections(p).amounts(static_cast<int>(p.MNUMERO), std::string(code));
    memo.stored = !records.empty();
    for (size_t r = 0; r < records.size() && r < notes::kColumnRecords; ++r)
        for (int k = 1; k <= notes::kItems; ++k) (r == 0 ? memo.AMEMO1 : memo.AMEMO2)[k] = records[r][k];
    return memo;
}

bool F_MEMO1(Program& p, NotesColumns& memo, int n) {
    const notes::TableSection& table = notes::tableSection(memo.code);
    OpenScreen s{p, memo.code, notesScreens(memo.code)[static_cast<size_t>(n - 1)], {}, {}};
    const Painter paint = painterOf(memo.code);

    EntryScreen screen;
    screen.amounts = true;
    // A table never saved opens its first screen for editing at once.
    screen.editAtOnce = n == 1 && !memo.stored;
    screen.draw = [&] {
        drawLabels(p, table, n);
        s.copies = {memo.AMEMO1, memo.AMEMO2};
        paint(s, '0', 0);
    };
    screen.groups = {[&](xb::Read& read) {
        addYearFields(read, s.layout.fields, s.copies,
                      std::function<void(int, int)>([&](int side, int item) { paint(s, static_cast<char>('0' + side), item); }),
                      sidesOf(s.layout));
    }};
    screen.accept = [&] {
        memo.AMEMO1 = s.copies.A_PROV1;
        memo.AMEMO2 = s.copies.A_PROV2;
    };
    return runEntryScreen(p, screen);
}

bool F_CUEMEMOR(Program& p, std::string_view code) {
    const notes::TableSection& table = notes::tableSection(code);
    NotesColumns memo = loadNotesColumns(p, code);
    std::vector<std::function<bool()>> screens;
    for (int n = 1; n <= table.screens; ++n) screens.push_back([&p, &memo, n] { return F_MEMO1(p, memo, n); });
    if (!runChain(p, screens)) return false;
    return writeSection(p, static_cast<int>(p.MNUMERO), code, notes::kColumnRecords, [&memo](RecordImage& r, int record) {
        putAmounts(r, record == 1 ? memo.AMEMO1 : memo.AMEMO2);
    });
}

}  // namespace tav
