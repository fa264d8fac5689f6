// The liquidation driven by keys: the balance checks, the five screens,
// what they show and what they write, and the state of the declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/text.h"
#include "store/adjustment_sections.h"
#include "store/cooperative_sections.h"
#include "store/deductions.h"
#include "store/liquidation_sections.h"
#include "store/special_sections.h"
#include "tax/liquidation.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

// Twelve characters wide, the width that seen() and onScreen() read for each amount field.
constexpr std::string_view kPicture = "99999,999.99";
// The five screens accepted as shown.
const std::string kAllAsShown = "     ";

// liquidate() runs F_SOCLIQUI with a string of keys. The helpers store sections element by element
// and read the stored records back one-based.
class Liquidation : public testing::StatementEntry {
protected:
    // A balanced balance sheet and a tax base of `base` cents.
    void withTaxBase(int64_t base) {
        storeElements("A6", {{adjust::a6::kTaxBase, base}});
    }
    void storeElements(const char* code, const std::vector<std::pair<int, int64_t>>& elements) {
        // kAmountsPerRecord amounts, zero except the listed one-based elements.
        std::vector<int64_t> record(kAmountsPerRecord);
        for (auto [k, c] : elements) record[static_cast<size_t>(k - 1)] = c;
        store(code, {record});
    }
    bool liquidate(const std::string& keys) {
        snapshots.clear();
        // completed is reset before each run, so it stays false when the keys run out before
        // F_SOCLIQUI returns.
        completed = false;
        return h.run(keys, [&] { completed = F_SOCLIQUI(p()); });
    }
    // Expects exactly one record for the code. When there is none it returns an empty record, so
    // indexing it in a failing test does not crash.
    OneBased<xb::Amount, 70> section(const char* code) {
        auto run = stored(code);
        EXPECT_EQ(run.size(), 1u) << code;
        return run.empty() ? OneBased<xb::Amount, 70>() : run.front();
    }
    bool exists(const char* code) { return !stored(code).empty(); }
    static std::string amount(int64_t c) { return shown(c, kPicture); }
    // Reads the live screen, not a snapshot; used when a run stopped waiting for a key on the
    // field being checked.
    std::string onScreen(int row, int col, int width = 12) {
        return xb::toUtf8(p().screen().text(row, col, width));
    }

    bool completed = false;
};

TEST_F(Liquidation, UnbalancedBalanceSheetStopsTheRunWithItsMessageAndChangesNothing) {
    const struct {
        const char* what;
        int record;  // 0 current assets, 3 previous liabilities
        const char* message;
    } cases[] = {
        {"current year", 0, "¡ BALANCE EJERCICIO ACTUAL CON DESCUADRE ! ... "},
        {"previous year", 3, "¡ BALANCE EJERCICIO ANTERIOR CON DESCUADRE ! ... "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<int64_t>> balance(4, std::vector<int64_t>(kAmountsPerRecord));
        // A single nonzero amount in one of the four "B " records is enough to unbalance the
        // sheet.
        balance[static_cast<size_t>(c.record)][0] = 100'00;
        store("B ", balance);
        withTaxBase(1000'00);
        const int bells = h.keys().bellCount();
        // With no keys the run stops on the message, which is shown on row 23 with a bell.
        EXPECT_FALSE(liquidate("")) << "waits for a key";
        EXPECT_EQ(h.row(23), xb::trimRight(std::string("    ") + c.message)) << "shown until a key is pressed";
        EXPECT_GT(h.keys().bellCount(), bells);
        // Any key, here "x", dismisses the message and ends the run without liquidating.
        ASSERT_TRUE(liquidate("x"));
        EXPECT_FALSE(completed);
        for (const char* code : {"L1", "L2", "L4", "L7", "L5"}) EXPECT_FALSE(exists(code)) << code;
        EXPECT_EQ(state("ESTADO"), "+ ") << "the declaration as it was";
    }
}

TEST_F(Liquidation, GeneralRegimeThroughTheFiveScreensToLiquidated) {
    withTaxBase(100000'00);
    storeElements("D7", {{12, 300'00}});
    // Each "q" snapshots a screen and the space after it accepts it, so all five screens are
    // captured.
    ws().A_DEDUC[28] = cents(300'00);  // the bonuses of "D7"
    ASSERT_TRUE(liquidate("q q q q q "));
    EXPECT_TRUE(completed);
    ASSERT_EQ(snapshots.size(), 5u);
    // L1: base 100,000.00 at 25 %.
    EXPECT_EQ(seen(0, 5, 63, 12), amount(100000'00));
    EXPECT_EQ(seen(0, 12, 59, 4), "25.0");
    EXPECT_EQ(seen(0, 13, 63, 12), amount(25000'00));
    EXPECT_EQ(seen(0, 20, 63, 12), amount(25000'00));
    // L2 opens on it, with the bonuses of "D7" applied on line 9.
    EXPECT_EQ(seen(1, 5, 63, 12), amount(25000'00));
    EXPECT_EQ(seen(1, 12, 48, 12), amount(300'00));
    EXPECT_EQ(seen(1, 12, 66, 12), amount(300'00));
    EXPECT_EQ(seen(1, 21, 66, 12), amount(24700'00));
    EXPECT_EQ(seen(2, 5, 63, 12), amount(24700'00));
    EXPECT_EQ(seen(2, 14, 63, 12), amount(24700'00));
    EXPECT_EQ(seen(3, 16, 66, 12), amount(24700'00));
    EXPECT_EQ(seen(3, 18, 48, 12), amount(24700'00)) << "the State's share is the whole";
    EXPECT_EQ(seen(4, 15, 48, 12), amount(24700'00));

    const auto L1 = section("L1");
    EXPECT_EQ(L1[liq::l1::kTaxBase], cents(100000'00));
    EXPECT_EQ(L1[liq::l1::kTaxRate], cents(25'00));
    EXPECT_EQ(L1[liq::l1::kGrossTax], cents(25000'00));
    EXPECT_EQ(L1[liq::l1::kResult], cents(25000'00));
    const auto L2 = section("L2");
    // L2 elements 9 and 29 hold the 300.00 applied, and element 40 holds the result, 25,000.00 -
    // 300.00.
    EXPECT_EQ(L2[9], cents(300'00));
    EXPECT_EQ(L2[29], cents(300'00));
    EXPECT_EQ(L2[40], cents(24700'00));
    EXPECT_EQ(section("L4")[25], cents(24700'00));
    EXPECT_EQ(section("L7")[22], cents(24700'00));
    const auto L5 = section("L5");
    EXPECT_EQ(L5[liq::l5::kStateShare], cents(24700'00));
    EXPECT_EQ(L5[liq::l5::kStateResult], cents(24700'00));
    EXPECT_EQ(section("D7")[39], cents(300'00)) << "field 41: the bonuses applied";
    EXPECT_EQ(section("D7")[12], cents(300'00)) << "the rest of D7 as entered";
    EXPECT_FALSE(exists("D8")) << "a section never entered stays missing";
    EXPECT_EQ(state("ESTADO"), "L ");
    EXPECT_EQ(state("CUENTA"), "+ ") << "the accounts do not depend on the liquidation";
}

TEST_F(Liquidation, AbandoningTheLimitedDeductionsLeavesTheScreensBeforeWrittenAndThePendingState) {
    withTaxBase(10000'00);
    for (const char* abandon : {"-", "+{Esc}"}) {
        SCOPED_TRACE(abandon);
        // The L sections are deleted on each pass, so the checks below see only what this pass
        // wrote.
        for (const char* code : {"L1", "L2", "L4", "L7", "L5"}) deleteSection(p(), kCompany, code);
        setState("ESTADO", "L ");
        // Two spaces accept L1 and L2; the third screen is then abandoned with "-", or opened and
        // left with Esc.
        ASSERT_TRUE(liquidate(std::string("  ") + abandon));
        EXPECT_FALSE(completed);
        // 10,000.00 at 25 % gives 2,500.00, kept in L1 and L2, which were written before the
        // abandoned screen.
        EXPECT_EQ(section("L1")[liq::l1::kResult], cents(2500'00));
        EXPECT_EQ(section("L2")[liq::l2::kResult], cents(2500'00));
        for (const char* code : {"L4", "L7", "L5"}) EXPECT_FALSE(exists(code)) << code;
        EXPECT_EQ(state("ESTADO"), "  ");
    }
}

TEST_F(Liquidation, RequestAboveItsCeilingIsRefusedAndCut) {
    withTaxBase(100000'00);
    ws().A_DEDUC[28] = cents(500'00);
    // L1 as shown; on L2 from line 3 down to line 9 (row 12), 700.00 typed.
    const std::string toLine9 = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
    int bells = h.keys().bellCount();
    // " +" accepts L1 and opens the fields of L2.
    EXPECT_FALSE(liquidate(" +" + toLine9 + "700{Enter}"));
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_EQ(p().screen().cursorRow(), 12) << "the cursor stays on the line";
    EXPECT_EQ(onScreen(12, 48), amount(500'00)) << "cut to its ceiling";
    EXPECT_EQ(onScreen(12, 66), amount(500'00));

    // Within it, the line is taken and the result follows.
    ASSERT_TRUE(liquidate(" +" + toLine9 + "200{Enter}{PgDn}q    "));
    EXPECT_TRUE(completed);
    EXPECT_EQ(seen(0, 12, 66, 12), amount(200'00));
    EXPECT_EQ(section("L2")[9], cents(200'00));
    // 25,000.00 - 200.00 = 24,800.00.
    EXPECT_EQ(section("L2")[40], cents(24800'00));
    EXPECT_EQ(state("ESTADO"), "L ");
}

TEST_F(Liquidation, OpeningTheFieldsShowsTheCalculatorKeys) {
    withTaxBase(1000'00);
    EXPECT_FALSE(liquidate("+"));
    EXPECT_EQ(h.row(23), "    [+] Calculadora; [/] Conversor Euros");
    // For a general company the cursor opens on the rate, on row 12.
    EXPECT_EQ(p().screen().cursorRow(), 12) << "the rate, the first field a general company enters";
}

TEST_F(Liquidation, JointTaxationSplitsTheTaxOfTheYearBetweenStateAndTerritories) {
    // 40,000.00 at 25 %: a tax of 10,000.00; the State 60 %, the first
    // territory 40 % (stored × 100).
    withTaxBase(40000'00);
    // The TR percentages are stored multiplied by 100, so 6000'00 means 60 %.
    storeElements("TR", {{conju::kStatePercent, 6000'00}, {conju::territoryPercent(1), 4000'00}});
    ws().M_REGCONJU = "+";
    // L1, L2, L4 accepted, then L7, L5 and the territories' split kept.
    ASSERT_TRUE(liquidate("   q q q "));
    EXPECT_TRUE(completed);
    ASSERT_EQ(snapshots.size(), 3u);
    // Row 9, column 14 of the split screen holds the first territory's share.
    EXPECT_EQ(seen(2, 9, 14, 12), "    4,000.00") << "the territories' share, all to the first territory";
    EXPECT_EQ(seen(0, 18, 48, 12), amount(6000'00));
    EXPECT_EQ(seen(0, 18, 66, 12), amount(4000'00));
    EXPECT_EQ(seen(0, 21, 32, 6), " 60.00");
    EXPECT_EQ(seen(0, 21, 42, 6), " 40.00");
    EXPECT_EQ(seen(1, 7, 48, 12), amount(6000'00));
    EXPECT_EQ(seen(1, 7, 66, 12), amount(4000'00));
    const auto L7 = section("L7");
    EXPECT_EQ(L7[liq::l7::kStateShare], cents(6000'00));
    EXPECT_EQ(L7[liq::l7::kTerritoriesShare], cents(4000'00));
    const auto L5 = section("L5");
    EXPECT_EQ(L5[liq::l5::kStateResult], cents(6000'00));
    EXPECT_EQ(L5[liq::l5::kTerritoriesResult], cents(4000'00));
    EXPECT_EQ(state("ESTADO"), "L ");
}

TEST_F(Liquidation, TheTerritoriesColumnIsEnteredOnlyUnderJointTaxation) {
    withTaxBase(40000'00);
    // L5 opened: the first payment, then Enter to the next field.
    EXPECT_FALSE(liquidate("    +100{Enter}"));
    EXPECT_EQ(p().screen().cursorRow(), 9) << "alone, down the State's column";
    // M_REGCONJU keeps this value for the rest of the test.
    ws().M_REGCONJU = "+";
    EXPECT_FALSE(liquidate("    +100{Enter}"));
    EXPECT_EQ(p().screen().cursorRow(), 8);
    EXPECT_EQ(p().screen().cursorCol(), 66) << "jointly, across to the territories'";
}

// --- the special regimes ------------------------------------------------------

TEST_F(Liquidation, CooperativeRunsItsResultsScreenThenTaxesItsTwoBases) {
    // Cooperative results 10,000.00 at 20 % and other results 4,000.00 at
    // 25 %: 3,000.00; 500.00 of negative tax amounts pending.
    withTaxBase(14000'00);
    storeElements("CO", {{1, 10000'00}, {5, 4000'00}});
    storeElements("D5", {{kD5PendingCooperativeAmounts, 500'00}});
    ws().M_REGTRIBU = "4";
    // 10,000.00 at 20 % plus 4,000.00 at 25 % gives 2,000.00 + 1,000.00 = 3,000.00.
    ws().M_TIPOCOOP = 20;
    ws().A_DIST1[1] = cents(14000'00);
    // The results screen accepted as shown; on the gross tax, 900.00
    // requested: refused and cut to what is pending.
    const std::string toOffset = "{Enter}{Enter}{Enter}{Enter}{Enter}";
    int bells = h.keys().bellCount();
    // " +" accepts the cooperative results screen and opens L1. Five Enters reach the offset field
    // on row 16, where 900.00 exceeds the 500.00 pending.
    EXPECT_FALSE(liquidate(" +" + toOffset + "900{Enter}"));
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_EQ(p().screen().cursorRow(), 16);
    EXPECT_EQ(onScreen(16, 49), amount(500'00));
    // CO is written as soon as the results screen is accepted, although this run stopped on L1.
    EXPECT_EQ(section("CO")[coop::kCooperativeBase], cents(10000'00)) << "written although accepted as shown";
    EXPECT_EQ(section("CO")[coop::kOtherBase], cents(4000'00));

    // The results screen is accepted, L1 is snapshotted and accepted, and four more spaces accept
    // L2, L4, L7 and L5.
    ASSERT_TRUE(liquidate(" q     "));
    EXPECT_TRUE(completed);
    EXPECT_EQ(seen(0, 6, 48, 12), amount(10000'00));
    EXPECT_EQ(seen(0, 7, 48, 12), amount(4000'00));
    EXPECT_EQ(seen(0, 13, 63, 12), amount(3000'00));
    EXPECT_EQ(seen(0, 16, 66, 12), amount(500'00));
    const auto L1 = section("L1");
    EXPECT_EQ(L1[liq::l1::kTaxRate], cents(20'00));
    EXPECT_EQ(L1[liq::l1::kGrossTax], cents(3000'00));
    EXPECT_EQ(L1[liq::l1::kOffsetPending], cents(500'00));
    EXPECT_EQ(L1[liq::l1::kOffsetApplied], cents(500'00));
    // 3,000.00 - 500.00 applied = 2,500.00, carried through to the State's result in L5.
    EXPECT_EQ(L1[liq::l1::kResult], cents(2500'00));
    EXPECT_EQ(section("L5")[liq::l5::kStateResult], cents(2500'00));
    EXPECT_EQ(state("ESTADO"), "L ");
}

TEST_F(Liquidation, TransparencyEntityStoresItsPartnersThenTaxesTheNonResidentShare) {
    // A grouping with one non-resident partner of 30 %: 15,000.00 of a
    // base of 50,000.00, taxed at 25 %.
    withTaxBase(50000'00);
    // A partner text built from fixed-width pieces: a ten-character identifier, a 29-character
    // name, "28", ten blanks, the percentage " 30.0000" and "JX".
    ASSERT_TRUE(writeTextSection(p(), kCompany, "T1",
                                 {xb::padRight("B22222222", 10) + xb::padRight("DOS SA", 29) + "28" +
                                  xb::spaces(10) + " 30.0000" + "JX"}));
    ws().M_REGTRIBU = "3";
    ws().M_TIPOTRAN = "3";
    setState("ESTADO", "+ ");
    ASSERT_TRUE(liquidate(" q     "));
    EXPECT_TRUE(completed);
    // 30 % of 50,000.00 gives 15,000.00, taxed at 25 % for 3,750.00. The other 35,000.00 goes to
    // the unidentified share.
    EXPECT_EQ(seen(0, 9, 48, 12), amount(15000'00));
    EXPECT_EQ(seen(0, 13, 63, 12), amount(3750'00));
    EXPECT_EQ(ws().M_NORETRAN, xb::Decimal(300000, 4)) << "from the partners list written";
    const auto L1 = section("L1");
    EXPECT_EQ(L1[liq::l1::kNonResidentShare], cents(15000'00));
    EXPECT_EQ(L1[liq::l1::kUnidentifiedShare], cents(35000'00));
    EXPECT_EQ(L1[liq::l1::kTaxRate], cents(25'00));
    EXPECT_EQ(L1[liq::l1::kGrossTax], cents(3750'00));
    EXPECT_EQ(state("ESTADO"), "L ");
}

TEST_F(Liquidation, AbandonedCooperativeScreenStopsTheRunBeforeTheGrossTax) {
    withTaxBase(14000'00);
    ws().M_REGTRIBU = "4";
    // "-" abandons the cooperative screen, so no L1 is written and ESTADO goes back to blank.
    ASSERT_TRUE(liquidate("-"));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(exists("L1"));
    EXPECT_EQ(state("ESTADO"), "  ");
}

// --- the screen texts ---------------------------------------------------------

TEST_F(Liquidation, PagesHoldALabelOnEveryFieldRowAndNothingUnderTheFigures) {
    struct Place {
        int row, col, width = 12;
    };
    // The places for one field column, rows firstRow to lastRow, at the default width of 12.
    auto column = [](int firstRow, int lastRow, int col) {
        std::vector<Place> out;
        for (int row = firstRow; row <= lastRow; ++row) out.push_back({row, col});
        return out;
    };
    auto join = [](std::initializer_list<std::vector<Place>> parts) {
        std::vector<Place> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    // One list per liquidation screen, in order, giving the row, column and width of each field.
    const std::vector<std::vector<Place>> pages = {
        join({{{5, 63}, {11, 49}, {12, 59, 4}, {13, 63}, {14, 36}, {14, 49}, {15, 36}, {15, 49}, {16, 49},
               {16, 66}, {17, 36}, {17, 49}, {18, 63}, {19, 63}, {20, 63}},
              column(6, 10, 48)}),
        join({{{5, 63}, {21, 66}}, column(6, 20, 48), column(6, 20, 66)}),
        join({{{5, 63}, {14, 63}}, column(6, 13, 48), column(7, 11, 66), {{13, 66}}}),
        join({{{5, 63}, {15, 66}, {16, 66}, {18, 48}, {18, 66}},
              column(7, 14, 48),
              column(7, 14, 66),
              {{21, 32, 6}, {21, 42, 6}, {21, 52, 6}, {21, 62, 6}, {21, 72, 6}}}),
        join({{{5, 63}, {21, 32, 6}, {21, 42, 6}, {21, 52, 6}, {21, 62, 6}, {21, 72, 6}},
              column(7, 15, 48),
              column(7, 15, 66)}),
    };
    // The texts are read in index order from the first "L " key for as long as the key stays "L ".
    xb::WorkArea& texts = p().areas.select(kAreaTexto);
    ASSERT_TRUE(texts.seek("L "));
    std::vector<std::string> records;
    for (; !texts.eof() && texts.text("CLAVE") == "L "; texts.skip(1)) records.push_back(texts.text("TEXTO"));
    ASSERT_EQ(records.size(), pages.size() * 19);
    for (size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_FALSE(xb::isBlank(records[n * 19])) << "title";
        std::map<int, int> firstField;
        for (const Place& at : pages[n]) {
            const std::string& line = records[n * 19 + 2 + static_cast<size_t>(at.row - 5)];
            // The text under every field must be blank, so that no label shows through a figure.
            EXPECT_TRUE(xb::isBlank(line.substr(static_cast<size_t>(at.col - 1), static_cast<size_t>(at.width))))
                << "under (" << at.row << "," << at.col << "): " << xb::toUtf8(line);
            auto [it, fresh] = firstField.emplace(at.row, at.col);
            // Keeps the leftmost field column of each row for the label check below.
            if (!fresh) it->second = std::min(it->second, at.col);
        }
        for (auto [row, col] : firstField) {
            const std::string& line = records[n * 19 + 2 + static_cast<size_t>(row - 5)];
            // Everything before the first field, stopping two columns short of it, must hold a
            // label. For a field at column 48 that is characters 1 to 46.
            EXPECT_FALSE(xb::isBlank(line.substr(0, static_cast<size_t>(col - 2)))) << "no label on row " << row;
        }
    }
}

}  // namespace
}  // namespace tav
