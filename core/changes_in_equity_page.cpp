#include "core/changes_in_equity_page.h"

#include "core/page_engine.h"
#include "core/section_io.h"
#include "rules/return_figures.h"
#include "runtime/text.h"
#include "store/statement_texts.h"
#include "store/tables.h"

namespace tav {

namespace {

namespace st = statement_texts;

constexpr int kYearCells = rules::ChangesInEquity::kRows * rules::ChangesInEquity::kColumns;  // 110
constexpr int kBlockColumns = 3;
constexpr int kLastBlock = st::kChangesInEquityBlocks;
constexpr int kColumnAt[kBlockColumns + 1] = {0, 36, 51, 66};
// On screen the first year's lines end with its total, which takes the
// line of the second year's opening balance: the texts go back over the
// headings, the 13 lines and that one.
constexpr int kBackToTheHeadings = st::kChangesInEquityHeadings + st::kChangesInEquityYearLines + 1;

// The figures one block shows for one year.
class BlockFigures {
public:
    BlockFigures(const ChangesInEquityCells& cells, int block, int half)
        : year_(yearOf(cells, half)), block_(block) {}

    // Column `column` (1-3) of the block, rows `from` to `to` added up. Block
    // 4's third column is the total of the eleven columns.
    xb::Amount rows(int column, int from, int to) const {
        if (computed(column)) return year_.groupTotal(from, to);
        return year_.group(from, to, (block_ - 1) * kBlockColumns + column);
    }

private:
    static rules::ChangesInEquity yearOf(const ChangesInEquityCells& cells, int half) {
        rules::ChangesInEquity::Cells year;
        for (int k = 1; k <= kYearCells; ++k) year[k] = cells[(half - 1) * kYearCells + k];
        return rules::ChangesInEquity(year);
    }
    bool computed(int column) const { return block_ == kLastBlock && column == kBlockColumns; }

    rules::ChangesInEquity year_;
    int block_;
};

// One line of the block: the next text line with a figure in each column.
void blockLine(Program& p, const BlockFigures& f, int from, int to) {
    F_VISSO(p, 1, 1, 1, {});
    for (int c = 1; c <= kBlockColumns; ++c) F_VISSO(p, 0, 0, kColumnAt[c], f.rows(c, from, to));
}

}  // namespace

ChangesInEquityCells loadChangesInEquity(Program& p, int company) {
    // Records 1 and 3 hold 60 amounts, records 2 and 4 the other 50 of
    // their year.
    constexpr int kFirstRecordAmounts = 60;
    ChangesInEquityCells cells;
    const auto records = TableSections(p).amounts(company, "EC");
    for (int half = 1; half <= 2; ++half) {
        const int base = (half - 1) * kYearCells;
        const size_t first = static_cast<size_t>(2 * (half - 1));
        for (int k = 1; k <= kYearCells; ++k) {
            const bool inFirst = k <= kFirstRecordAmounts;
            const size_t r = first + (inFirst ? 0 : 1);
            if (r < records.size()) cells[base + k] = records[r][inFirst ? k : k - kFirstRecordAmounts];
        }
    }
    return cells;
}

bool F_VISCAMB(Program& p, const ChangesInEquityCells& ACAMBI, int block, int half, bool M_CTAS) {
    const bool onScreen = p.MOPCION == "2";
    const bool printedAccounts = p.MOPCION == "3" && M_CTAS;
    const bool currentYear = half == 2;
    xb::WorkArea& texts = p.area(kAreaTexto);
    const BlockFigures f(ACAMBI, block, half);

    if (!(currentYear && printedAccounts))
        for (int k = 0; k < st::kChangesInEquityHeadings; ++k) F_VISSO(p, 1, 1, 1, {});
    if (currentYear && !printedAccounts) texts.skip(st::kChangesInEquityYearLines);
    // Rows 1 to 10 with the balance adjusted after row 3 and the two groups
    // of operations before rows 5 and 7.
    blockLine(p, f, 1, 1);
    blockLine(p, f, 2, 2);
    blockLine(p, f, 3, 3);
    blockLine(p, f, 1, 3);
    blockLine(p, f, 4, 4);
    blockLine(p, f, 5, 6);
    blockLine(p, f, 5, 5);
    blockLine(p, f, 6, 6);
    blockLine(p, f, 7, 9);
    for (int row = 7; row <= 10; ++row) blockLine(p, f, row, row);
    if (currentYear || onScreen) blockLine(p, f, 1, 10);
    if (currentYear) F_VISSO(p, 1, 1, 1, {});
    if (!currentYear && onScreen) texts.skip(-kBackToTheHeadings);
    return F_CORTAR(p) != "SI";
}

void VISSO10(Program& p) { VISSO10(p, xb::trim(p.MPAGINA) == "3"); }

void VISSO10(Program& p, bool M_CTAS) {
    const ChangesInEquityCells ACAMBI = loadChangesInEquity(p, static_cast<int>(p.MNUMERO));
    if (!seekPageLines(p, st::kChangesInEquityKey)) return;
    for (int block = 1; block <= kLastBlock; ++block)
        for (int half = 1; half <= 2; ++half) {
            if (half == 1 && !M_CTAS) continue;
            if (!F_VISCAMB(p, ACAMBI, block, half, M_CTAS)) return;
        }
}

}  // namespace tav
