#include "rules/statement_lines.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tav::rules {

namespace {

constexpr LineKind T = LineKind::Text;
constexpr LineKind X = LineKind::Skipped;
constexpr LineKind M = LineKind::Amount;
constexpr LineKind I = LineKind::SubItem;
constexpr StatementArray N = StatementArray::None;
constexpr StatementArray A = StatementArray::Assets;
constexpr StatementArray P = StatementArray::EquityAndLiabilities;
constexpr StatementArray R = StatementArray::ProfitAndLoss;

constexpr std::array<StatementLine, 80> kBalanceSheet = {{
    {1, T, N, "", 0},
    {2, T, N, "", 0},
    {3, T, N, "", 0},
    // Non-current assets.
    {4, M, A, "S1-10", 11000},
    {5, M, A, "1+2", 11100},
    {6, X, N, "", 0},
    {7, X, N, "", 0},
    {8, M, A, "3", 11200},
    {9, M, A, "4", 11300},
    {10, M, A, "5+6", 11400},
    {11, X, N, "", 0},
    {12, X, N, "", 0},
    {13, M, A, "7+8", 11500},
    {14, X, N, "", 0},
    {15, X, N, "", 0},
    {16, M, A, "9", 11600},
    {17, M, A, "10", 11700},
    {18, T, N, "", 0},
    // Current assets.
    {19, M, A, "S11-21", 12000},
    {20, M, A, "11", 12200},
    {21, M, A, "12+13+14+15", 12300},
    {22, I, A, "12+13", 12380},
    {23, I, A, "12", 12381},
    {24, I, A, "13", 12382},
    {25, I, A, "14", 12370},
    {26, I, A, "15", 12390},
    {27, M, A, "16+17", 12400},
    {28, X, N, "", 0},
    {29, X, N, "", 0},
    {30, M, A, "18+19", 12500},
    {31, X, N, "", 0},
    {32, X, N, "", 0},
    {33, M, A, "20", 12600},
    {34, M, A, "21", 12700},
    {35, M, A, "S1-21", 10000},
    {36, T, N, "", 0},
    {37, T, N, "", 0},
    // Equity.
    {38, M, P, "S1-13", 20000},
    {39, M, P, "S1-11", 21000},
    {40, M, P, "1+2", 21100},
    {41, I, P, "1", 21110},
    {42, I, P, "2", 21120},
    {43, M, P, "3", 21200},
    {44, M, P, "4+5+6", 21300},
    {45, M, P, "4", 21350},
    {46, M, P, "5", 0},
    {47, M, P, "6", 0},
    {48, M, P, "7", 21400},
    {49, M, P, "8", 21500},
    {50, M, P, "9", 21600},
    {51, M, P, "10", 21700},
    {52, M, P, "11", 21800},
    {53, M, P, "12", 22000},
    {54, M, P, "13", 23000},
    // Non-current liabilities.
    {55, M, P, "S14-22", 31000},
    {56, M, P, "14", 31100},
    {57, M, P, "15+16+17", 31200},
    {58, I, P, "15", 31220},
    {59, I, P, "16", 31230},
    {60, I, P, "17", 31290},
    {61, M, P, "18", 31300},
    {62, M, P, "19", 31400},
    {63, M, P, "20", 31500},
    {64, M, P, "21", 31600},
    {65, M, P, "22", 31700},
    // Current liabilities.
    {66, M, P, "S23-32", 32000},
    {67, M, P, "23", 32200},
    {68, M, P, "24+25+26", 32300},
    {69, I, P, "24", 32320},
    {70, I, P, "25", 32330},
    {71, I, P, "26", 32390},
    {72, M, P, "27", 32400},
    {73, M, P, "28+29+30", 32500},
    {74, I, P, "28+29", 32580},
    {75, I, P, "28", 32581},
    {76, I, P, "29", 32582},
    {77, I, P, "30", 32590},
    {78, M, P, "31", 32600},
    {79, M, P, "32", 32700},
    {80, M, P, "S1-32", 30000},
}};

constexpr std::array<StatementLine, 78> kProfitAndLoss = {{
    {1, T, N, "", 0},
    {2, T, N, "", 0},
    {3, T, N, "", 0},
    {4, T, N, "", 0},
    // Operating result.
    {5, M, R, "1", 40100},
    {6, M, R, "2", 40200},
    {7, M, R, "3", 40300},
    {8, M, R, "S4-9", 40400},
    {9, X, N, "", 0},
    {10, X, N, "", 0},
    {11, X, N, "", 0},
    {12, X, N, "", 0},
    {13, X, N, "", 0},
    {14, X, N, "", 0},
    {15, X, N, "", 0},
    {16, X, N, "", 0},
    {17, M, R, "10+11+12", 40500},
    {18, X, N, "", 0},
    {19, X, N, "", 0},
    {20, X, N, "", 0},
    {21, X, N, "", 0},
    {22, M, R, "S13-19", 40600},
    {23, X, N, "", 0},
    {24, X, N, "", 0},
    {25, X, N, "", 0},
    {26, X, N, "", 0},
    {27, X, N, "", 0},
    {28, X, N, "", 0},
    {29, X, N, "", 0},
    {30, M, R, "20", 40700},
    {31, M, R, "21", 40800},
    {32, M, R, "22", 40900},
    {33, M, R, "23", 41000},
    {34, M, R, "S24-27", 41100},
    {35, X, N, "", 0},
    {36, X, N, "", 0},
    {37, X, N, "", 0},
    {38, X, N, "", 0},
    {39, X, N, "", 0},
    {40, X, N, "", 0},
    {41, M, R, "28", 41300},
    {42, M, R, "S1-28", 49100},
    // Financial result.
    {43, M, R, "S29-33", 41400},
    {44, X, N, "", 0},
    {45, X, N, "", 0},
    {46, X, N, "", 0},
    {47, X, N, "", 0},
    {48, X, N, "", 0},
    {49, X, N, "", 0},
    {50, X, N, "", 0},
    {51, I, R, "33", 41430},
    {52, I, R, "29+30+31+32", 41490},
    {53, M, R, "34+35+36", 41500},
    {54, X, N, "", 0},
    {55, X, N, "", 0},
    {56, X, N, "", 0},
    {57, M, R, "37", 41600},
    {58, M, R, "38", 41700},
    {59, M, R, "S39-46", 41800},
    {60, X, N, "", 0},
    {61, X, N, "", 0},
    {62, X, N, "", 0},
    {63, X, N, "", 0},
    {64, X, N, "", 0},
    {65, X, N, "", 0},
    {66, X, N, "", 0},
    {67, X, N, "", 0},
    {68, X, N, "", 0},
    {69, X, N, "", 0},
    {70, M, R, "47+48+49", 42100},
    {71, I, R, "47", 42110},
    {72, I, R, "48", 42120},
    {73, I, R, "49", 42130},
    {74, M, R, "S29-49", 49200},
    {75, M, R, "S1-49", 49300},
    {76, M, R, "50", 41900},
    {77, M, R, "S1-50", 49500},
    {78, T, N, "", 0},
}};

// The other reserves: equity items 5 and 6, listed by the questionnaire
// right after the first reserve (code 21350).
constexpr DepositFigure kOtherReserves{21360, P, "5+6"};

constexpr std::array<std::string_view, 2> kAssetsPages = {kAssetsPage1, kAssetsPage2};
constexpr std::array<std::string_view, 2> kEquityAndLiabilitiesPages = {kEquityAndLiabilitiesPage1,
                                                                        kEquityAndLiabilitiesPage2};
constexpr std::array<std::string_view, 2> kProfitAndLossPages = {kProfitAndLossPage1, kProfitAndLossPage2};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The box of the first item of `sequence` equal to `formula`.
std::optional<size_t> boxOf(std::string_view sequence, std::string_view formula) {
    size_t box = 0;
    size_t start = 0;
    while (start < sequence.size()) {
        size_t end = sequence.find(';', start);
        if (end == std::string_view::npos) end = sequence.size();
        const std::string_view item = trimmed(sequence.substr(start, end - start));
        start = end + 1;
        if (item.empty()) continue;
        if (item == formula) return box;
        box += item.front() == 'Z' ? static_cast<size_t>(std::stoi(std::string(item.substr(1)))) : 1;
    }
    return std::nullopt;
}

std::vector<DepositFigure> depositFiguresOf(std::span<const StatementLine> lines) {
    std::vector<DepositFigure> figures;
    for (const StatementLine& line : lines) {
        if (line.code == 0) continue;
        figures.push_back({line.code, line.array, line.formula});
        if (line.code == 21350) figures.push_back(kOtherReserves);
    }
    return figures;
}

constexpr DistributionLine kText{DistributionRole::Text, 0, false};
constexpr DistributionLine item(int k, bool subItem = false) { return {DistributionRole::Item, k, subItem}; }

constexpr std::array<DistributionLine, 19> kDistribution = {{
    kText,
    kText,
    item(1),
    item(2),
    item(3),
    {DistributionRole::Base, 0, false},
    kText,
    {DistributionRole::Reserves, 0, false},
    item(4, true),
    item(5, true),
    item(6, true),
    item(7),
    item(8),
    item(9),
    item(10),
    {DistributionRole::Remainder, 0, false},
    item(11),
    {DistributionRole::Base, 0, false},
    kText,
}};

}  // namespace

std::span<const StatementLine> balanceSheetLines() { return kBalanceSheet; }
std::span<const StatementLine> profitAndLossLines() { return kProfitAndLoss; }

StatementYear currentYear(const Workspace& ws) { return {&ws.A_ACTI1, &ws.A_PASI1, &ws.A_RESU1}; }
StatementYear previousYear(const Workspace& ws) { return {&ws.A_ACTI2, &ws.A_PASI2, &ws.A_RESU2}; }

Amount statementFigure(StatementArray array, std::string_view formula, const StatementYear& year) {
    std::vector<Amount> figures;
    switch (array) {
        case StatementArray::None: return Amount();
        case StatementArray::Assets: figures = figuresInFormOrder(formula, *year.assets); break;
        case StatementArray::EquityAndLiabilities:
            figures = figuresInFormOrder(formula, *year.equityAndLiabilities);
            break;
        case StatementArray::ProfitAndLoss: figures = figuresInFormOrder(formula, *year.profitAndLoss); break;
    }
    if (figures.size() != 1) throw std::invalid_argument("not one figure: " + std::string(formula));
    return figures.front();
}

Amount lineFigure(const StatementLine& line, const StatementYear& year) {
    if (!line.showsFigure()) return Amount();
    return statementFigure(line.array, line.formula, year);
}

std::span<const std::string_view> formPagesOf(StatementArray array) {
    switch (array) {
        case StatementArray::Assets: return kAssetsPages;
        case StatementArray::EquityAndLiabilities: return kEquityAndLiabilitiesPages;
        case StatementArray::ProfitAndLoss: return kProfitAndLossPages;
        case StatementArray::None: break;
    }
    return {};
}

std::optional<FormBox> formBoxOf(const StatementLine& line) {
    if (!line.showsFigure()) return std::nullopt;
    const auto pages = formPagesOf(line.array);
    for (size_t page = 0; page < pages.size(); ++page)
        if (const auto box = boxOf(pages[page], line.formula)) return FormBox{page, *box};
    return std::nullopt;
}

std::vector<DepositFigure> balanceSheetDepositFigures() { return depositFiguresOf(kBalanceSheet); }
std::vector<DepositFigure> profitAndLossDepositFigures() { return depositFiguresOf(kProfitAndLoss); }

std::span<const DistributionLine> distributionLines() { return kDistribution; }

Amount distributionFigure(const DistributionLine& line, const Distribution& dist) {
    switch (line.role) {
        case DistributionRole::Text: break;
        case DistributionRole::Item: return dist.line[line.item];
        case DistributionRole::Base: return dist.toDistribute;
        case DistributionRole::Reserves: return dist.toReserves;
        case DistributionRole::Remainder: return dist.undistributed;
    }
    return Amount();
}

}  // namespace tav::rules
