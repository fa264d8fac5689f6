#include "accounts/statement_pages.h"

#include "core/page_engine.h"
#include "core/statement_pages.h"
#include "store/statement_texts.h"

namespace tav {

namespace {

namespace st = statement_texts;

// The current year's figures at 52 (sub-items 49), the previous year's at
// 65 (62), each line's from the one line table.
void showBothYears(Program& p, std::string_view key, std::span<const rules::StatementLine> lines,
                   std::span<const int> breaks, std::span<const LineCaption> captions) {
    if (!seekPageLines(p, key)) return;
    const rules::StatementYear current = rules::currentYear(p.ws);
    const rules::StatementYear previous = rules::previousYear(p.ws);
    const StatementColumn columns[] = {
        {kCurrentYearColumn, kCurrentYearSubItemColumn,
         [&](const rules::StatementLine& line) { return rules::lineFigure(line, current); }},
        {kPreviousYearColumn, kPreviousYearSubItemColumn,
         [&](const rules::StatementLine& line) { return rules::lineFigure(line, previous); }},
    };
    showStatementLines(p, lines, columns, breaks, captions);
}

}  // namespace

void VISCU1(Program& p) {
    // The previous year's heading over the assets and over equity and
    // liabilities.
    constexpr LineCaption kHeadings[] = {{3, kPreviousYearHeadingColumn, kPreviousYearHeading},
                                         {37, kPreviousYearHeadingColumn, kPreviousYearHeading}};
    showBothYears(p, st::kBalanceSheetKey, rules::balanceSheetLines(), st::kBalanceSheetBreaks, kHeadings);
}

void VISCU2(Program& p) {
    constexpr LineCaption kHeadings[] = {{3, kPreviousYearHeadingColumn, kPreviousYearHeading}};
    showBothYears(p, st::kProfitAndLossKey, rules::profitAndLossLines(), st::kProfitAndLossBreaks, kHeadings);
}

}  // namespace tav
