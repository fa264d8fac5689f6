#pragma once
// Walking the lines of a statement page ("b ", "pe") through the listing
// renderer: the pages of the accounts run (both years) and of the return's
// visualisation (the current year) lay out the same lines, each with its
// own figures.
//
// The texts table must stand just before the first line (seekPageLines).
// A line passed over is never shown and takes no output line: the next
// line shown skips it. Each figure goes at its year's column, or at the
// year's sub-item column on a sub-item line.
#include <functional>
#include <span>
#include <string_view>

#include "core/program.h"
#include "rules/statement_lines.h"

namespace tav {

// One column of figures: where they go and where each line's comes from.
struct StatementColumn {
    int col;         // figures of the main lines
    int subItemCol;  // figures of the sub-item lines
    std::function<xb::Amount(const rules::StatementLine&)> figure;
};

// A text the page writes into one of its lines beside the fixed text.
struct LineCaption {
    int line;
    int col;
    std::string_view text;
};

// The columns of the accounts pages: the current year at 52 (sub-items
// at 49) and the previous year at 65 (62); the previous year's heading at
// column 67.
inline constexpr int kCurrentYearColumn = 52;
inline constexpr int kCurrentYearSubItemColumn = 49;
inline constexpr int kPreviousYearColumn = 65;
inline constexpr int kPreviousYearSubItemColumn = 62;
inline constexpr int kPreviousYearHeadingColumn = 67;
inline constexpr std::string_view kPreviousYearHeading = "EJERCI.2016";

// Shows `lines` in order with the figures of `columns` and the captions,
// asking the pager after each line listed in `breaks`. False as soon as
// the pager answers "SI".
bool showStatementLines(Program& p, std::span<const rules::StatementLine> lines,
                        std::span<const StatementColumn> columns, std::span<const int> breaks,
                        std::span<const LineCaption> captions = {});

// The distribution of the result: positions the texts table just before
// its first line (line 79 of "pe"). False when the texts have no "pe".
bool seekDistributionLines(Program& p);

// One column of the distribution: where its figures go (lines 4 to 6 at the
// sub-item column) and the year's distribution.
struct DistributionColumn {
    int col;
    int subItemCol;
    const rules::Distribution* dist;
};
// The columns of the notes table of the distribution: the current year at
// 49 (46), the previous year at 65 (62).
inline constexpr int kDistributionCurrentColumn = 49;
inline constexpr int kDistributionCurrentSubItemColumn = 46;
inline constexpr int kDistributionPreviousColumn = 65;
inline constexpr int kDistributionPreviousSubItemColumn = 62;

// Shows the 19 lines of the distribution from the current position of the
// texts table, with the figures of `columns`. It does not ask the pager:
// the caller does after it.
void showDistributionLines(Program& p, std::span<const DistributionColumn> columns);

}  // namespace tav
