// The shipped texts of the statement pages against what the pages take
// from them: the line counts and the lines passed over that every figure's
// place depends on, room for each figure after its label, and the lines
// the statement of changes in equity shows twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page_engine.h"
#include "core/statement_pages.h"
#include "rules/statement_lines.h"
#include "runtime/text.h"
#include "store/statement_texts.h"
#include "store/tables.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

namespace st = statement_texts;

class StatementPageTexts : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }

    // The lines of `key` as the pages read them, trailing blanks removed
    // (CP850).
    std::vector<std::string> lines(std::string_view key) {
        std::vector<std::string> found;
        xb::WorkArea& texts = h.program().area(kAreaTexto);
        if (!texts.seek(std::string(key))) return found;
        while (!texts.eof() && texts.text("CLAVE") == key) {
            found.push_back(xb::trimRight(texts.text("TEXTO")));
            texts.skip(1);
        }
        return found;
    }
    static std::string utf8(const std::string& cp) { return xb::toUtf8(cp); }

    testing::ProgramHarness h;
};

TEST_F(StatementPageTexts, SectionsHaveTheLinesThePagesWalk) {
    EXPECT_EQ(lines(st::kBalanceSheetKey).size(), static_cast<size_t>(st::kBalanceSheetLines));
    EXPECT_EQ(lines(st::kProfitAndLossKey).size(),
              static_cast<size_t>(st::kDistributionFirstLine - 1 + st::kDistributionLines));
    EXPECT_EQ(lines(st::kChangesInEquityKey).size(),
              static_cast<size_t>(st::kChangesInEquityBlocks * st::kChangesInEquityBlockLines));
    EXPECT_EQ(rules::balanceSheetLines().size(), static_cast<size_t>(st::kBalanceSheetLines));
    EXPECT_EQ(rules::profitAndLossLines().size(), static_cast<size_t>(st::kProfitAndLossLines));
    EXPECT_EQ(rules::distributionLines().size(), static_cast<size_t>(st::kDistributionLines));
    // The screen and printer keys differ from the entry screens' only in case.
    EXPECT_NE(lines("B ").size(), lines(st::kBalanceSheetKey).size());
}

TEST_F(StatementPageTexts, LabelsEndBeforeTheirFigures) {
    struct Section {
        std::string_view key;
        std::span<const rules::StatementLine> table;
    };
    for (const Section& s : {Section{st::kBalanceSheetKey, rules::balanceSheetLines()},
                             Section{st::kProfitAndLossKey, rules::profitAndLossLines()}}) {
        const auto text = lines(s.key);
        for (const rules::StatementLine& line : s.table) {
            const std::string& t = text[static_cast<size_t>(line.line - 1)];
            SCOPED_TRACE(std::string(s.key) + " line " + std::to_string(line.line) + ": " + utf8(t));
            // The line is written from column 1: character i at column i + 1;
            // one blank column at least before the figure.
            if (line.kind == rules::LineKind::Amount) {
                EXPECT_LE(t.size() + 1, size_t{kCurrentYearColumn - 1});
            } else if (line.kind == rules::LineKind::SubItem) {
                EXPECT_LE(t.size() + 1, size_t{kCurrentYearSubItemColumn - 1});
            } else if (line.kind == rules::LineKind::Skipped) {
                EXPECT_FALSE(xb::isBlank(t));
            }
        }
    }
    // The headings leave the previous year's heading its place (column 67)
    // and carry the current year's over its figures (ending at column 64).
    for (auto [key, n] : {std::pair{st::kBalanceSheetKey, 3}, {st::kBalanceSheetKey, 37}, {st::kProfitAndLossKey, 3}}) {
        const std::string t = lines(key)[static_cast<size_t>(n - 1)];
        EXPECT_LE(t.size() + 1, size_t{kPreviousYearHeadingColumn}) << key << n;
        EXPECT_EQ(xb::substr(t, 54, 11), "EJERCI.2017") << key << n;
    }
    // The distribution: lines 4 to 6 at 46, the others at 49.
    const auto pe = lines(st::kProfitAndLossKey);
    int n = st::kDistributionFirstLine;
    for (const rules::DistributionLine& line : rules::distributionLines()) {
        const std::string& t = pe[static_cast<size_t>(n - 1)];
        const int col = line.subItem ? kDistributionCurrentSubItemColumn : kDistributionCurrentColumn;
        if (line.showsFigure()) {
            EXPECT_LE(t.size() + 1, size_t(col - 1)) << n << ": " << utf8(t);
        }
        ++n;
    }
    // Changes in equity: the row lines end before column 36.
    const auto ec = lines(st::kChangesInEquityKey);
    for (size_t k = 0; k < ec.size(); ++k) {
        const size_t inBlock = k % st::kChangesInEquityBlockLines;
        if (inBlock >= st::kChangesInEquityHeadings && inBlock + 1 < st::kChangesInEquityBlockLines) {
            EXPECT_LE(ec[k].size(), 34u) << k + 1 << ": " << utf8(ec[k]);
        }
    }
}

TEST_F(StatementPageTexts, ChangesInEquityBlocksRepeatTheirShape) {
    // Each block: the first year's 13 lines, then the second year's 13,
    // whose first line (the balance at the end of 2016) also titles the
    // first year's total on screen, then the second year's total.
    const auto ec = lines(st::kChangesInEquityKey);
    const size_t block = st::kChangesInEquityBlockLines;
    for (size_t b = 0; b < st::kChangesInEquityBlocks; ++b) {
        auto line = [&](size_t n) { return utf8(ec[b * block + n - 1]); };
        SCOPED_TRACE("block " + std::to_string(b + 1));
        EXPECT_NE(line(1).find(std::to_string(b + 1) + "/4"), std::string::npos) << line(1);
        EXPECT_EQ(line(5), " A. SALDO, FINAL DEL AÑO 2015");
        EXPECT_EQ(line(18), " C. SALDO, FINAL DEL AÑO 2016");
        EXPECT_EQ(line(31), " E. SALDO, FINAL DEL AÑO 2017");
        for (size_t n = 9; n <= 17; ++n) EXPECT_EQ(line(n), line(n + 13)) << n;
        EXPECT_EQ(line(4), line(32));
    }
}

}  // namespace
}  // namespace tav
