#pragma once
// The lines of the balance sheet ("b ") and the profit and loss account
// ("pe") as the statement pages walk them, one entry per line of the texts
// table: what the line is (text, passed over, an amount, a sub-item), which
// items of the year it adds up, and the code of the same figure in the
// registry's deposit questionnaire. The accounts pages, the return's
// visualisation and the deposit file all read this one table, so a line
// shows the same figure wherever it appears.
//
// A formula is written as an item of the form's page sequences (see
// figuresInFormOrder): "7" an element, "12+13" a sum of elements, "S1-10"
// the elements 1 to 10, each rounded to cents.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/return_figures.h"
#include "store/workspace.h"

namespace tav::rules {

enum class LineKind {
    Text,     // fixed text only
    Skipped,  // passed over, never shown
    Amount,   // a figure in the main columns
    SubItem,  // a figure in the sub-item columns
};

// The workspace array a line adds up.
enum class StatementArray { None, Assets, EquityAndLiabilities, ProfitAndLoss };

struct StatementLine {
    int line;  // 1-based within its section
    LineKind kind;
    StatementArray array;
    std::string_view formula;
    int code;  // registry code, 0 when the line has none

    bool showsFigure() const { return kind == LineKind::Amount || kind == LineKind::SubItem; }
};

// The 80 lines of "b " and the 78 lines of "pe" (the account; the
// distribution after it has its own table below), in order.
std::span<const StatementLine> balanceSheetLines();
std::span<const StatementLine> profitAndLossLines();

// The items of one year: the current year (A_ACTI1, A_PASI1, A_RESU1) or
// the previous one (A_ACTI2, A_PASI2, A_RESU2).
struct StatementYear {
    const OneBased<Amount, 21>* assets;
    const OneBased<Amount, 32>* equityAndLiabilities;
    const OneBased<Amount, 50>* profitAndLoss;
};
StatementYear currentYear(const Workspace& ws);
StatementYear previousYear(const Workspace& ws);

// The figure of a line in one year; 0 for a line without one.
Amount lineFigure(const StatementLine& line, const StatementYear& year);
// The same for a figure given by its array and formula.
Amount statementFigure(StatementArray array, std::string_view formula, const StatementYear& year);

// --- the form's pages ---------------------------------------------------

// The pages of the return that list the boxes of an array, in order (pages
// 3 and 4 for the assets, 5 and 6 for equity and liabilities, 7 and 8 for
// the profit and loss account).
std::span<const std::string_view> formPagesOf(StatementArray array);

// Where the form shows the figure of a line: the page (an index into
// formPagesOf) and the box (0-based, counting every empty box of a "Z"
// run) of the first item of that page whose formula is the line's. None
// when the form has no box for it.
struct FormBox {
    size_t page;
    size_t box;
};
std::optional<FormBox> formBoxOf(const StatementLine& line);

// --- the deposit questionnaire --------------------------------------------

// A figure of the deposit questionnaire: its code and how it is formed.
struct DepositFigure {
    int code;
    StatementArray array;
    std::string_view formula;
};
// The codes of the balance sheet (63) and of the profit and loss account
// (28) in the order of the questionnaire: the lines' codes in line order,
// with the other reserves (21360, equity items 5 and 6, which the pages
// show as two lines without a code) after the first reserve.
std::vector<DepositFigure> balanceSheetDepositFigures();
std::vector<DepositFigure> profitAndLossDepositFigures();

// --- the distribution of the result ----------------------------------------

// The 19 lines of the distribution that follow the profit and loss account
// in "pe" (from its line 79), as page 19 of the return and the notes table
// of the distribution show them.
enum class DistributionRole {
    Text,       // fixed text only
    Item,       // line `item` of the distribution
    Base,       // lines 1 to 3: the base, and the total of the distribution
    Reserves,   // lines 4 to 6
    Remainder,  // the base less lines 4 to 11, not below 0
};
struct DistributionLine {
    DistributionRole role;
    int item;      // for Item
    bool subItem;  // shown in the sub-item columns (lines 4 to 6)

    bool showsFigure() const { return role != DistributionRole::Text; }
};
std::span<const DistributionLine> distributionLines();
Amount distributionFigure(const DistributionLine& line, const Distribution& dist);

}  // namespace tav::rules
