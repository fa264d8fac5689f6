#pragma once
// The texts-table sections of the statement pages that the return's
// visualisation and the accounts run share, and the line counts the pages
// rely on (the lines themselves are in data/texts/33_statement_pages.txt).
//
//   "b "  the balance sheet, 80 lines;
//   "pe"  the profit and loss account, lines 1-78, then the distribution of
//         the result, 19 lines from line 79 (page 19 of the return and the
//         notes table of the distribution both show them);
//   "ec"  the statement of changes in equity, four blocks of 32 lines.
#include <array>
#include <string_view>

namespace tav::statement_texts {

inline constexpr std::string_view kBalanceSheetKey = "b ";
inline constexpr std::string_view kProfitAndLossKey = "pe";
inline constexpr std::string_view kChangesInEquityKey = "ec";

inline constexpr int kBalanceSheetLines = 80;
inline constexpr int kProfitAndLossLines = 78;
// The distribution of the result starts on the first line after the
// profit and loss account.
inline constexpr int kDistributionFirstLine = kProfitAndLossLines + 1;
inline constexpr int kDistributionLines = 19;

// The statement of changes in equity: per block of three columns, 4
// headings, 13 lines for each year (ten rows and three subtotals), the
// total of the second year and a closing line.
inline constexpr int kChangesInEquityBlocks = 4;
inline constexpr int kChangesInEquityHeadings = 4;
inline constexpr int kChangesInEquityYearLines = 13;
inline constexpr int kChangesInEquityBlockLines =
    kChangesInEquityHeadings + 2 * kChangesInEquityYearLines + 2;

// A screenful ends (the pager asks) after these lines.
inline constexpr std::array<int, 5> kBalanceSheetBreaks = {18, 36, 54, 65, 80};
inline constexpr std::array<int, 2> kProfitAndLossBreaks = {42, 78};

}  // namespace tav::statement_texts
