// The line table of the statement pages: which items each line adds up,
// that the totals add up as the small-company model does, that a line and
// the form's box for it always agree, and the registry codes the deposit
// questionnaire takes from the same lines.
#include "rules/statement_lines.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace tav::rules {
namespace {

using Kind = LineKind;
using Arr = StatementArray;

// The items of one year.
struct YearItems {
    // These are the items of one year, one 1-based array per statement part, sized 21, 32 and 50.
    OneBased<Amount, 21> assets;
    OneBased<Amount, 32> equity;
    OneBased<Amount, 50> results;
    // The year is built from the addresses of the three arrays, so it must not be used after this
    // YearItems is gone.
    StatementYear year() const { return {&assets, &equity, &results}; }

    template <typename F>
    static YearItems each(F value) {
        // Element k gets value(k) in all three arrays alike. A figure tells which indices it adds
        // but not which array they came from, so each line's array comes from the table.
        YearItems items;
        for (int k = 1; k <= 21; ++k) items.assets[k] = value(k);
        for (int k = 1; k <= 32; ++k) items.equity[k] = value(k);
        for (int k = 1; k <= 50; ++k) items.results[k] = value(k);
        return items;
    }
    // Each element k holds 2^k cents, so a figure tells exactly which
    // elements it added up.
    static YearItems powersOfTwo() {
        // With k at most 50, each value fits in int64_t, and even the sum of all fifty stays below
        // 2^51.
        return each([](int k) { return Amount::fromCents(int64_t{1} << k); });
    }
    static YearItems random(std::mt19937& rng) {
        // The range runs from about -1 million to 10 million euros per item, so it includes
        // negatives and keeps the sums well within int64_t.
        std::uniform_int_distribution<int64_t> cents(-99'999'999, 999'999'999);
        return each([&](int) { return Amount::fromCents(cents(rng)); });
    }
};

// This adds up 2^k cents over each inclusive range, matching powersOfTwo. For example, {{5, 6}}
// gives 32 + 64 = 96 cents, and {{1, 2}, {4, 4}} would give 2 + 4 + 16 = 22.
Amount elements(std::initializer_list<std::pair<int, int>> ranges) {
    int64_t cents = 0;
    for (auto [from, to] : ranges)
        for (int k = from; k <= to; ++k) cents += int64_t{1} << k;
    return Amount::fromCents(cents);
}

// Line n is stored at index n - 1. The test below checks this by comparing each found line's own
// number with n.
const StatementLine& lineOf(std::span<const StatementLine> lines, int n) { return lines[static_cast<size_t>(n - 1)]; }

TEST(StatementLines, EachLineAddsUpTheItemsOfItsRegistryCode) {
    const YearItems items = YearItems::powersOfTwo();
    struct Case {
        int line;
        Kind kind;
        int code;
        Amount figure;
    };
    const std::vector<Case> balance = {
        {4, Kind::Amount, 11000, elements({{1, 10}})},      {5, Kind::Amount, 11100, elements({{1, 2}})},
        {10, Kind::Amount, 11400, elements({{5, 6}})},     {13, Kind::Amount, 11500, elements({{7, 8}})},
        {17, Kind::Amount, 11700, elements({{10, 10}})},   {19, Kind::Amount, 12000, elements({{11, 21}})},
        {21, Kind::Amount, 12300, elements({{12, 15}})},   {22, Kind::SubItem, 12380, elements({{12, 13}})},
        {23, Kind::SubItem, 12381, elements({{12, 12}})},  {25, Kind::SubItem, 12370, elements({{14, 14}})},
        {26, Kind::SubItem, 12390, elements({{15, 15}})},  {27, Kind::Amount, 12400, elements({{16, 17}})},
        {30, Kind::Amount, 12500, elements({{18, 19}})},   {35, Kind::Amount, 10000, elements({{1, 21}})},
        {38, Kind::Amount, 20000, elements({{1, 13}})},    {39, Kind::Amount, 21000, elements({{1, 11}})},
        {42, Kind::SubItem, 21120, elements({{2, 2}})},    {44, Kind::Amount, 21300, elements({{4, 6}})},
        {45, Kind::Amount, 21350, elements({{4, 4}})},     {47, Kind::Amount, 0, elements({{6, 6}})},
        {51, Kind::Amount, 21700, elements({{10, 10}})},   {54, Kind::Amount, 23000, elements({{13, 13}})},
        {55, Kind::Amount, 31000, elements({{14, 22}})},   {57, Kind::Amount, 31200, elements({{15, 17}})},
        {60, Kind::SubItem, 31290, elements({{17, 17}})},  {65, Kind::Amount, 31700, elements({{22, 22}})},
        {66, Kind::Amount, 32000, elements({{23, 32}})},   {68, Kind::Amount, 32300, elements({{24, 26}})},
        {73, Kind::Amount, 32500, elements({{28, 30}})},   {74, Kind::SubItem, 32580, elements({{28, 29}})},
        {77, Kind::SubItem, 32590, elements({{30, 30}})},  {79, Kind::Amount, 32700, elements({{32, 32}})},
        {80, Kind::Amount, 30000, elements({{1, 32}})},
    };
    const std::vector<Case> profitAndLoss = {
        {5, Kind::Amount, 40100, elements({{1, 1}})},      {8, Kind::Amount, 40400, elements({{4, 9}})},
        {17, Kind::Amount, 40500, elements({{10, 12}})},   {22, Kind::Amount, 40600, elements({{13, 19}})},
        {33, Kind::Amount, 41000, elements({{23, 23}})},   {34, Kind::Amount, 41100, elements({{24, 27}})},
        {41, Kind::Amount, 41300, elements({{28, 28}})},   {42, Kind::Amount, 49100, elements({{1, 28}})},
        {43, Kind::Amount, 41400, elements({{29, 33}})},   {51, Kind::SubItem, 41430, elements({{33, 33}})},
        {52, Kind::SubItem, 41490, elements({{29, 32}})},  {53, Kind::Amount, 41500, elements({{34, 36}})},
        {59, Kind::Amount, 41800, elements({{39, 46}})},   {70, Kind::Amount, 42100, elements({{47, 49}})},
        {73, Kind::SubItem, 42130, elements({{49, 49}})},  {74, Kind::Amount, 49200, elements({{29, 49}})},
        {75, Kind::Amount, 49300, elements({{1, 49}})},    {76, Kind::Amount, 41900, elements({{50, 50}})},
        {77, Kind::Amount, 49500, elements({{1, 50}})},
    };
    // Both tables are checked against the powers-of-two year, so a wrong, missing or extra item
    // changes the figure's bit pattern and the comparison fails.
    for (const auto& [lines, cases] : {std::pair{balanceSheetLines(), balance}, {profitAndLossLines(), profitAndLoss}})
        for (const Case& c : cases) {
            const StatementLine& line = lineOf(lines, c.line);
            SCOPED_TRACE("line " + std::to_string(c.line));
            EXPECT_EQ(line.line, c.line);
            EXPECT_EQ(line.kind, c.kind);
            EXPECT_EQ(line.code, c.code);
            EXPECT_EQ(lineFigure(line, items.year()), c.figure);
        }
}

TEST(StatementLines, LinesWithoutFiguresAreTheHeadingsAndTheItemsPassedOver) {
    // This collects the numbers of all lines of one kind in a table.
    auto linesOf = [](std::span<const StatementLine> lines, Kind kind) {
        std::set<int> found;
        for (const StatementLine& l : lines)
            if (l.kind == kind) found.insert(l.line);
        return found;
    };
    EXPECT_EQ(linesOf(balanceSheetLines(), Kind::Text), (std::set<int>{1, 2, 3, 18, 36, 37}));
    EXPECT_EQ(linesOf(balanceSheetLines(), Kind::Skipped),
              (std::set<int>{6, 7, 11, 12, 14, 15, 28, 29, 31, 32}));
    EXPECT_EQ(linesOf(profitAndLossLines(), Kind::Text), (std::set<int>{1, 2, 3, 4, 78}));
    std::set<int> passedOver;
    // The skipped profit and loss lines form whole runs, which are listed as inclusive ranges.
    for (auto [from, to] : {std::pair{9, 16}, {18, 21}, {23, 29}, {35, 40}, {44, 50}, {54, 56}, {60, 69}})
        for (int n = from; n <= to; ++n) passedOver.insert(n);
    EXPECT_EQ(linesOf(profitAndLossLines(), Kind::Skipped), passedOver);
    const YearItems items = YearItems::powersOfTwo();
    // Every item is nonzero here, so a zero figure shows that a heading or skipped line adds up
    // nothing at all, not just items that happen to be zero.
    for (auto lines : {balanceSheetLines(), profitAndLossLines()})
        for (const StatementLine& l : lines)
            if (!l.showsFigure()) {
                EXPECT_TRUE(lineFigure(l, items.year()).isZero()) << l.line;
            }
}

TEST(StatementLines, TotalsAddUpTheirLinesAsTheModelDoes) {
    // With random items, every total equals the lines under it, and every
    // item reaches the grand totals exactly once.
    std::mt19937 rng(17);
    for (int round = 0; round < 20; ++round) {
        const YearItems items = YearItems::random(rng);
        const StatementYear year = items.year();
        // These look up a line by its number in each table and compute its figure for this round's
        // items.
        auto b = [&](int n) { return lineFigure(lineOf(balanceSheetLines(), n), year); };
        auto pe = [&](int n) { return lineFigure(lineOf(profitAndLossLines(), n), year); };
        EXPECT_EQ(b(4), b(5) + b(8) + b(9) + b(10) + b(13) + b(16) + b(17));
        EXPECT_EQ(b(19), b(20) + b(21) + b(27) + b(30) + b(33) + b(34));
        EXPECT_EQ(b(21), b(22) + b(25) + b(26));
        EXPECT_EQ(b(22), b(23) + b(24));
        EXPECT_EQ(b(35), b(4) + b(19));
        // The total assets line must also equal totalAssets computed straight from the items,
        // which ties the line table to that function.
        EXPECT_EQ(b(35), totalAssets(items.assets));
        EXPECT_EQ(b(38), b(39) + b(53) + b(54));
        EXPECT_EQ(b(39), b(40) + b(43) + b(44) + b(48) + b(49) + b(50) + b(51) + b(52));
        EXPECT_EQ(b(40), b(41) + b(42));
        EXPECT_EQ(b(44), b(45) + b(46) + b(47));
        EXPECT_EQ(b(55), b(56) + b(57) + b(61) + b(62) + b(63) + b(64) + b(65));
        EXPECT_EQ(b(57), b(58) + b(59) + b(60));
        EXPECT_EQ(b(66), b(67) + b(68) + b(72) + b(73) + b(78) + b(79));
        EXPECT_EQ(b(68), b(69) + b(70) + b(71));
        EXPECT_EQ(b(73), b(74) + b(77));
        EXPECT_EQ(b(74), b(75) + b(76));
        EXPECT_EQ(b(80), b(38) + b(55) + b(66));
        EXPECT_EQ(b(80), totalEquityAndLiabilities(items.equity));
        EXPECT_EQ(pe(42), pe(5) + pe(6) + pe(7) + pe(8) + pe(17) + pe(22) + pe(30) + pe(31) + pe(32) + pe(33) +
                              pe(34) + pe(41));
        EXPECT_EQ(pe(43), pe(51) + pe(52));
        EXPECT_EQ(pe(70), pe(71) + pe(72) + pe(73));
        EXPECT_EQ(pe(74), pe(43) + pe(53) + pe(57) + pe(58) + pe(59) + pe(70));
        EXPECT_EQ(pe(75), pe(42) + pe(74));
        EXPECT_EQ(pe(77), pe(75) + pe(76));
        EXPECT_EQ(pe(77), resultOfTheYear(items.results));
    }
}

TEST(StatementLines, EveryLineTheFormHasABoxForShowsThatBox) {
    std::mt19937 rng(5);
    const YearItems items = YearItems::random(rng);
    const StatementYear year = items.year();
    // This picks the page's box sequence for the line's array and returns that page's figures in
    // box order. Any array other than assets and equity reads the results items.
    auto boxes = [&](Arr array, size_t page) {
        const std::string_view sequence = formPagesOf(array)[page];
        switch (array) {
            case Arr::Assets: return figuresInFormOrder(sequence, items.assets);
            case Arr::EquityAndLiabilities: return figuresInFormOrder(sequence, items.equity);
            default: return figuresInFormOrder(sequence, items.results);
        }
    };
    std::vector<int> withoutBox;
    for (auto lines : {balanceSheetLines(), profitAndLossLines()})
        for (const StatementLine& l : lines) {
            // formBoxOf gives the page index and 0-based box index of a line's form box, or
            // nothing if the line has none.
            const auto box = formBoxOf(l);
            // Headings and skipped lines must have no box, since there is no figure to show in
            // one.
            if (!l.showsFigure()) {
                EXPECT_FALSE(box) << l.line;
                continue;
            }
            if (!box) {
                withoutBox.push_back(l.line);
                continue;
            }
            // Only that page's figures are computed, and the box index is checked against their
            // count before indexing.
            const auto figures = boxes(l.array, box->page);
            ASSERT_LT(box->box, figures.size()) << l.line;
            EXPECT_EQ(figures[box->box], lineFigure(l, year)) << "line " << l.line << " " << l.formula;
        }
    // Only the other financial income of the profit and loss account (items
    // 29 to 32 together) has no box of its own on the form.
    EXPECT_EQ(withoutBox, std::vector<int>{52});
    // A box after a run of empty boxes is counted past the whole run: the
    // reserves' first item (equity item 4) is the eleventh box of page 5.
    const auto reserve = formBoxOf(lineOf(balanceSheetLines(), 45));
    ASSERT_TRUE(reserve);
    // The page is index 0 among the equity and liability pages, and box 10 is the eleventh box,
    // counted from 0.
    EXPECT_EQ(reserve->page, 0u);
    EXPECT_EQ(reserve->box, 10u);
}

TEST(StatementLines, DepositQuestionnaireTakesTheLinesCodesInOrder) {
    const auto balance = balanceSheetDepositFigures();
    const auto results = profitAndLossDepositFigures();
    // Each list has a fixed length: 63 balance sheet codes and 28 profit and loss codes, in the
    // order the questionnaire takes them.
    ASSERT_EQ(balance.size(), 63u);
    ASSERT_EQ(results.size(), 28u);
    EXPECT_EQ(balance.front().code, 11000);
    EXPECT_EQ(balance.back().code, 30000);
    EXPECT_EQ(results.front().code, 40100);
    EXPECT_EQ(results.back().code, 49500);
    std::vector<int> reserves;
    // Dividing by 100 and comparing with 213 keeps the codes from 21300 to 21399, the reserve
    // codes.
    for (size_t k = 0; k < balance.size(); ++k)
        if (balance[k].code / 100 == 213) reserves.push_back(balance[k].code);
    EXPECT_EQ(reserves, (std::vector<int>{21300, 21350, 21360}));
    const YearItems items = YearItems::powersOfTwo();
    std::map<int, Amount> byCode;
    // Each deposit figure carries its own array and formula, so it is computed without going
    // through the line table.
    for (const auto& f : balance) byCode[f.code] = statementFigure(f.array, f.formula, items.year());
    EXPECT_EQ(byCode.size(), 63u);  // no code twice
    // Code 21360 adds equity items 5 and 6, which is 96 cents here. With 21350, which is item 4,
    // it must make up 21300, items 4 to 6.
    EXPECT_EQ(byCode[21360], elements({{5, 6}}));
    EXPECT_EQ(byCode[21350] + byCode[21360], byCode[21300]);
    EXPECT_EQ(byCode[12380], elements({{12, 13}}));
}

TEST(StatementLines, DistributionLinesShowNegativeItemsAsZero) {
    struct Case {
        std::vector<std::pair<int, int64_t>> items;  // A_DIST1 item, euros
        int64_t base, reserves, remainder;
    };
    // Each case sets a few items in euros and gives the expected base, reserves and remainder
    // lines. Negative items, such as -500 for item 1, must show as zero on their own lines.
    const std::vector<Case> cases = {
        {{{1, 1000}, {7, 1000}}, 1000, 0, 0},
        {{{1, -500}, {2, 200}, {4, 50}}, 200, 50, 150},
        {{{1, 10000}, {2, 500}, {4, 1000}, {5, 2000}, {6, -300}, {9, 4000}, {11, 1500}}, 10500, 3000, 2000},
    };
    for (const Case& c : cases) {
        OneBased<Amount, 13> dist;
        for (auto [k, euros] : c.items) dist[k] = Amount::fromWhole(euros);
        const Distribution d = distributionOfResult(dist);
        std::vector<Amount> shown;
        for (const DistributionLine& line : distributionLines()) shown.push_back(distributionFigure(line, d));
        ASSERT_EQ(shown.size(), 19u);
        // This is an item as its own line shows it: unchanged, or zero when negative.
        auto notBelowZero = [&](int k) { return dist[k].sign() < 0 ? Amount() : dist[k]; };
        // There are nineteen lines in form order. The first two lines and the last are zero, items
        // 1 to 11 appear on their own lines, and the base appears twice, sixth and eighteenth.
        const std::vector<Amount> expected = {
            Amount(), Amount(), notBelowZero(1), notBelowZero(2), notBelowZero(3), Amount::fromWhole(c.base),
            Amount(), Amount::fromWhole(c.reserves), notBelowZero(4), notBelowZero(5), notBelowZero(6),
            notBelowZero(7), notBelowZero(8), notBelowZero(9), notBelowZero(10), Amount::fromWhole(c.remainder),
            notBelowZero(11), Amount::fromWhole(c.base), Amount()};
        EXPECT_EQ(shown, expected);
    }
    int subItems = 0;
    // Each line's subItem flag counts as 1 when set, so exactly three of the nineteen lines must
    // be marked.
    for (const DistributionLine& line : distributionLines()) subItems += line.subItem;
    EXPECT_EQ(subItems, 3);
}

}  // namespace
}  // namespace tav::rules
