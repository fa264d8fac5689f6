#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "tests/statements/statement_fixture.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "statements/statements.h"
#include "core/section_writer.h"
#include "core/section_io.h"
#include "store/tables.h"

namespace tav {
namespace {

using Record = OneBased<xb::Amount, 70>;

// Where an element of the grid is stored: record 1 holds elements 1-60,
// record 2 61-110, record 3 111-170 and record 4 171-220, each from the
// record's first amount field (field 3) on.
struct Place {
    int record;
    int amount;
};
Place storedPlace(int element) {
    if (element <= 60) return {1, element};
    if (element <= 110) return {2, element - 60};
    if (element <= 170) return {3, element - 110};
    return {4, element - 170};
}

class ChangesInEquity : public testing::StatementEntry {
protected:
    // Runs the option as the declaration menu does; false when it was still
    // waiting for keys.
    bool enter(const std::string& keys) { return run(ENTRACAM, keys); }

    std::string cell(int row, int col, int width) { return xb::toUtf8(p().screen().text(row, col, width)); }
    // The amount shown in the field or total at (row, col).
    std::string amountAt(int row, int col) { return xb::trim(cell(row, col, 13)); }

    // Stores a grid with the given elements, the rest zero, as an earlier
    // save would have, and marks the company finished again.
    void store(const std::map<int, xb::Amount>& elements) {
        const std::vector<Record> records = expectedRecords(elements);
        ASSERT_TRUE(writeSection(p(), kCompany, "EC", 4, [&](RecordImage& a, int r) { putAmounts(a, records[r - 1]); }));
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) setState(f, "+ ");
    }

    std::vector<Record> stored() { return StatementEntry::stored("EC"); }

    // The stored records as they should be with only `elements` non-zero.
    static std::vector<Record> expectedRecords(const std::map<int, xb::Amount>& elements) {
        std::vector<Record> records(4);
        for (const auto& [element, amount] : elements) {
            const Place at = storedPlace(element);
            records[at.record - 1][at.amount] = amount;
        }
        return records;
    }

    void expectStates(const char* value) {
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) EXPECT_EQ(state(f), value) << f;
    }
};

// Keys that put 1,000.00 in row 1 and 250.00 in row 2 of column 2 of the
// first screen, leaving the read open.
const std::string kTypeColumn2 = "+{Enter}1000{Enter}{Enter}{Enter}250{Enter}";

TEST_F(ChangesInEquity, EachScreenShowsItsNumberHeadingsAndBalancesOfItsYear) {
    struct Case {
        int accepted;         // screens accepted before the one looked at
        char number;          // screen number at column 59 of the title
        const char* heading;  // row 5 over the first column
    };
    const char* kFirstYear[3] = {"A. SALDO, FINAL DEL AÑO      2015", "B. SALDO AJUSTADO INICIO AÑO 2016",
                                 "C. SALDO, FINAL DEL AÑO      2016"};
    const char* kSecondYear[3] = {"C. SALDO, FINAL DEL AÑO      2016", "D. SALDO AJUSTADO INICIO AÑO 2017",
                                  "E. SALDO, FINAL DEL AÑO      2017"};
    const Case cases[] = {
        {0, '1', "Capital"},      {1, '2', "Capital"},      {2, '3', "Reservas"},   {3, '4', "Reservas"},
        {4, '5', "Otras aport."}, {5, '6', "Otras aport."}, {6, '7', "Ajustes en"}, {7, '8', "Ajustes en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted);
        ASSERT_FALSE(enter(std::string(c.accepted, ' ')));  // waits at "¿ CORRECTO ?"
        EXPECT_EQ(cell(3, 59, 1), std::string(1, c.number));
        EXPECT_NE(h.row(3).find(std::string(" ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (HOJA ") + c.number + " DE 8) "),
                  std::string::npos)
            << h.row(3);
        EXPECT_EQ(xb::trim(cell(5, 36, 13)), c.heading);
        const auto& balances = c.accepted % 2 == 0 ? kFirstYear : kSecondYear;
        EXPECT_EQ(cell(7, 1, 33), balances[0]);
        EXPECT_EQ(cell(10, 1, 33), balances[1]);
        EXPECT_EQ(cell(20, 1, 33), balances[2]);
        EXPECT_EQ(xb::trimRight(cell(11, 1, 35)), "  I. Total ingr. y gastos reconoc.");
    }
}

TEST_F(ChangesInEquity, TextsKeepClearOfTheFieldsTheLettersAndTheYears) {
    xb::WorkArea& texts = p().areas.select(kAreaTexto);
    ASSERT_TRUE(texts.seek(std::string("EC")));
    std::vector<std::string> lines;
    for (; !texts.eof() && texts.currentKey() == "EC"; texts.skip(1))
        lines.push_back(xb::padRight(texts.text("TEXTO"), 80));
    ASSERT_EQ(lines.size(), 4u * 19u);  // four screens: title, hidden record, rows 5-21
    for (int screen = 0; screen < 4; ++screen) {
        for (int row = 5; row <= 21; ++row) {
            const std::string& line = lines[screen * 19 + 2 + (row - 5)];
            SCOPED_TRACE(std::to_string(screen) + ": " + xb::toUtf8(line));
            if (row <= 6) {  // headings: blank but for columns 36-48, 51-63 and 66-78
                for (auto [col, width] : {std::pair{1, 35}, {49, 2}, {64, 2}, {79, 2}})
                    EXPECT_TRUE(xb::isBlank(xb::substr(line, col, width))) << col;
                continue;
            }
            EXPECT_TRUE(xb::isBlank(xb::substr(line, 35, 46)));  // the fields start at column 36
            if (row == 7 || row == 10 || row == 20) {
                EXPECT_EQ(xb::substr(line, 1, 1), " ");
                EXPECT_TRUE(xb::isBlank(xb::substr(line, 30, 4)));
            }
        }
    }
}

TEST_F(ChangesInEquity, ColumnTotalsFollowTheEditsAndCarryIntoTheSecondYear) {
    ASSERT_FALSE(enter(kTypeColumn2));
    EXPECT_EQ(amountAt(7, 51), "1,000.00");
    EXPECT_EQ(amountAt(8, 51), "250.00");
    EXPECT_EQ(amountAt(10, 51), "1,250.00");  // rows 1-3
    EXPECT_EQ(amountAt(12, 51), "0.00");      // rows 5-6
    EXPECT_EQ(amountAt(20, 51), "1,250.00");  // closing balance
    EXPECT_EQ(amountAt(20, 36), "0.00");

    ASSERT_FALSE(enter(kTypeColumn2 + "{PgDn} "));  // accepted: the second year shows
    EXPECT_EQ(cell(3, 59, 1), "2");
    EXPECT_EQ(amountAt(7, 51), "1,250.00");
    EXPECT_EQ(amountAt(20, 51), "1,250.00");
    EXPECT_EQ(amountAt(7, 36), "0.00");
}

TEST_F(ChangesInEquity, EscOnTheSecondYearKeepsTheAcceptedFirstYearAndItsCarry) {
    // Column 2 of block 1: elements 11 and 12; its second-year opening, 121.
    // The 5 typed into the second year's first field (element 111) is lost.
    ASSERT_TRUE(enter(kTypeColumn2 + "{PgDn} +5{Esc}"));
    EXPECT_EQ(stored(), expectedRecords({{11, cents(100000)}, {12, cents(25000)}, {121, cents(125000)}}));
    expectStates("  ");
}

TEST_F(ChangesInEquity, AcceptingTheFirstYearUneditedStillRefreshesTheCarry) {
    // Column 1 of block 1 holds 1,000.00 and 5.00; a stale opening of 7.00.
    const std::map<int, xb::Amount> before = {{1, cents(100000)}, {2, cents(500)}, {111, cents(700)}};
    store(before);

    ASSERT_FALSE(enter(" "));
    EXPECT_EQ(amountAt(7, 36), "1,005.00");

    ASSERT_TRUE(enter(" -"));  // nothing was edited: nothing is written
    EXPECT_EQ(stored(), expectedRecords(before));
    expectStates("+ ");

    ASSERT_TRUE(enter(" +{PgDn}-"));  // the second year is discarded: still nothing
    EXPECT_EQ(stored(), expectedRecords(before));

    ASSERT_TRUE(enter(" +{PgDn} -"));  // the second year is accepted after editing
    EXPECT_EQ(stored(), expectedRecords({{1, cents(100000)}, {2, cents(500)}, {111, cents(100500)}}));
    expectStates("  ");
}

TEST_F(ChangesInEquity, FirstSaveWritesFourRecordsAndLaterSavesReuseThem) {
    ASSERT_TRUE(stored().empty());
    // 7.00 in the first field of the first screen (element 1) and 9.00 in
    // the last field of the last screen (element 220).
    std::string toLastField;
    for (int i = 1; i < 20; ++i) toLastField += "{Enter}";
    ASSERT_TRUE(enter("+7{PgDn} " + std::string(6, ' ') + "+" + toLastField + "9{Enter} "));
    EXPECT_EQ(stored(), expectedRecords({{1, cents(700)}, {111, cents(700)}, {220, cents(900)}}));
    expectStates("  ");

    ASSERT_TRUE(enter("+8{PgDn} -"));
    EXPECT_EQ(stored(), expectedRecords({{1, cents(800)}, {111, cents(800)}, {220, cents(900)}}));
}

TEST_F(ChangesInEquity, LoadedAmountsShowAtTheirPlaces) {
    // Element 61 opens record 2 (block 3, first year); 170 closes record 3
    // (block 2, second year, column 3, row 10); record 4 holds 171 on (block
    // 3 of the second year) up to 220 (block 4, column 2, row 10).
    store({{61, cents(6100)}, {170, cents(17000)}, {171, cents(17100)}, {172, cents(17200)}, {220, cents(22000)}});
    struct Case {
        int accepted;  // screens accepted before the one looked at
        int row, col;
        const char* shown;
    };
    const Case cases[] = {
        {4, 7, 36, "61.00"},    // element 61
        {3, 19, 66, "170.00"},  // element 170
        {5, 8, 36, "172.00"},   // element 172
        {5, 7, 36, "61.00"},    // 171 replaced by the first year's closing balance
        {7, 19, 51, "220.00"},  // element 220
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted);
        ASSERT_FALSE(enter(std::string(c.accepted, ' ')));
        EXPECT_EQ(amountAt(c.row, c.col), c.shown);
    }
}

TEST_F(ChangesInEquity, Block4ShowsTheTotalsAcrossTheYearInsteadOfAThirdField) {
    // First year: row 1 in blocks 1 to 4 (elements 1, 51, 71, 101), row 5
    // in blocks 1 and 4 (15, 95); a second-year amount (112) stays out.
    store({{1, cents(10000)},
           {51, cents(2000)},
           {71, cents(300)},
           {101, cents(45)},
           {15, cents(100000)},
           {95, cents(-100)},
           {112, cents(500000)}});
    const std::string toBlock4 = std::string(6, ' ');
    ASSERT_FALSE(enter(toBlock4));
    EXPECT_EQ(cell(3, 59, 1), "7");
    struct Shown {
        int row, col;
        const char* amount;
    };
    const Shown drawn[] = {
        {7, 66, "123.45"},  {8, 66, "0.00"},   {10, 66, "123.45"}, {13, 66, "999.00"},  {12, 66, "999.00"},
        {15, 66, "0.00"},   {20, 66, "1,122.45"}, {7, 51, "0.45"}, {13, 36, "-1.00"}, {20, 36, "-1.00"},
    };
    for (const Shown& s : drawn) EXPECT_EQ(amountAt(s.row, s.col), s.amount) << s.row << "," << s.col;

    // Three amounts typed go to row 1 columns 1 and 2, then row 2 column 1:
    // no field at column 66. The totals across follow each of them.
    ASSERT_FALSE(enter(toBlock4 + "+1{Enter}2{Enter}3{Enter}"));
    const Shown edited[] = {
        {7, 36, "1.00"},    {7, 51, "2.00"},    {8, 36, "3.00"},       {7, 66, "126.00"},
        {8, 66, "3.00"},    {10, 66, "129.00"}, {20, 66, "1,128.00"}, {20, 36, "3.00"},
    };
    for (const Shown& s : edited) EXPECT_EQ(amountAt(s.row, s.col), s.amount) << s.row << "," << s.col;
}

}  // namespace
}  // namespace tav
