// The submission file is a contract: each page record has one length,
// whatever the company holds. Every page writer is run over an empty
// return, the widest return and a series of returns of random values (every
// regime, negative and edge amounts, names of Ñ and accents, lists over
// several sheets), and each sheet must have exactly the length that the
// page's field table of the record design adds up to.
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "return/submission_check.h"
#include "return/submission_file.h"
#include "tests/return/return_fixture.h"

namespace tav {
namespace {

using testing::ReturnPageTest;

constexpr int A = 17;  // an amount box
constexpr int amounts(int n) { return n * A; }

// The length of each page's fields, box by box in the order of the record
// design (the widths of the form, transcribed here apart from the writers).
const std::map<std::string, int>& fieldLengths() {
    static const std::map<std::string, int> lengths = {
        // Identification: kind, NIF, name, year, period, dates, kind of
        // period, activity, telephone, zeros; regime flags; characteristic
        // flags and fixed boxes; blanks; staff; complementary return;
        // signatory; date; three representatives; blanks; reference;
        // contact; telephone; zeros; blanks.
        {"1 ", 1 + 9 + 80 + 4 + 2 + 8 + 8 + 1 + 4 + 9 + 9 + 5 + 7 +
                   (3 + 2 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 4 + 4 + 1 + 4 + 2 + 1 + 1 + 1 + 2 + 2 + 4 + 1 + 4) +
                   (7 + 9 + 15) + (9 + 9) + (1 + 13) + (21 + 9) + 8 + 3 * (18 + 18 + 9 + 8 + 12) + 21 + 20 + 50 + 9 +
                   9 + (50 + 13)},
        // Six administrators, three holdings, their total and two zero runs,
        // six shareholders, two percentages.
        {"2 ", 6 * (9 + 1 + 1 + 40 + 17 + 2) + 3 * (15 + 30 + 2 + 5 + A + 187) + (A + 119 + 68) +
                   6 * (15 + 1 + 1 + 37 + 2 + A + 5) + 2 * 5},
        // Statement pages: the boxes named, then the runs of empty boxes.
        {"3 ", amounts(16 + (3 + 4 + 3 + 2 + 5 + 5 + 1 + 11))},
        {"4 ", amounts(15 + (5 + 5 + 5 + 2))},
        {"5 ", amounts(28 + (1 + 1 + 2 + 7 + 4 + 1 + 2))},
        {"6 ", amounts(15 + (1 + 2 + 1 + 2 + 6))},
        {"7 ", amounts(38 + (7 + 5 + 2))},
        {"8 ", amounts(34 + (2 + 1))},
        // Changes in equity: 21 rows, groups and runs of 7 boxes; on the
        // second page rows 4-6 and the group 5-6 have no middle boxes, and
        // its zero runs are 102 long.
        {"10", 21 * amounts(7)},
        {"11", 8 * amounts(7) + 3 * amounts(5) + 3 * amounts(7) + amounts(5) + 5 * 102 + 119},
        // Corrections: the result lines, "A1", "A2", "A3", empty boxes.
        {"12", amounts((4 + 2) + (12 * 2 + 2 + 1) +
                       ((2 + 4) + (2 + 6) + 4 * 2 + (1 + 1) + 1 + 2 + 1 + (2 + 2) + (1 + 2) + (2 + 1) + 2) +
                       (13 * 2 + 1 - 1) + 4)},
        {"13", amounts((2 + 2 + 2 + 2) + (15 + 14 + 3 + 2 + 4) + (2 + 5) + 7 + (2 + 3 + 2) + (2 + 2))},
        {"14", 4 + amounts(9 + 2 + 15 + 5 + 1 + 4 + 2 + 1)},
        {"4B", amounts(16 + 2 + 6 + 1 + 1 + 2 + 2 + 2 + 2 + 6 + 2 + 6)},
        // Negative bases, then three groups of generated deductions (base,
        // percentage, three amounts; four totals and a coefficient), then a
        // line written twice.
        {"15", amounts(21 * 3 + 3 + 2) + 7 * (A + 4 + amounts(3)) + amounts(4) + 7 + 3 * (A + 4 + amounts(3)) +
                   amounts(4) + 7 + amounts(2 * 3)},
        {"16", 72 + 9 * (A + 4 + amounts(3)) + amounts(4) + 7 + 3 * (A + 4 + amounts(3)) + amounts(4) + 7 +
                   amounts(2 * 3 + 3) + amounts(2 + 3 + 3) + amounts(14 * 3 + 3)},
        {"6B", amounts(2 + 6 * 3 + 3) + amounts(3 + 6 * 3 + 3 + 3 + (2 + 3 + 3 + 3) + 15 * 3 + 3 + 3)},
        {"17", amounts(2 + 25 * 3 + 35 * 3)},
        {"18", amounts(16 * 3 + 45 + 12 + 3 + 3 + (4 + 4) + 8 * 4 + 1 + 3)},
        {"8B", amounts(2 + 11 * 3 + 3 + 1 + 40 + 3 * 3 + 3 + 3 + 4 + 2 + 2 + 4 + 2 + 2 + 2 + 2)},
        {"19", amounts(3 + 1 + 1 + 3 + 2 + 1 + 2 + 1 + 1 + 1 + 1 + 2 + 52) + 66 + 26},
        {"2B", amounts(5 + 3 + 3 + 3 + 1) + 630},
        {"21", A + 9 * 9 + A + 3 + 5 * 9 + A + 72},
        {"22", amounts(3 + 4 * 4 + 2 + 22 + 18 * 3 + 3 + 2)},
        {"23", 5 * (1 + 9 + 40 + 9 + 40 + 8 + amounts(3))},
        {"24", 7 + amounts(5) + 4 * (A + 5) + amounts(3) + amounts(3) + 11 * (9 + 1 + 1 + 1 + 34 + 2 + A + 7) +
                   11 * (22 + 68)},
        {"26", amounts(7) + 5 * 5 + amounts(5 * 14)},
        // The payment document; the two boxes between the kind of payment
        // and its amount are one position each.
        {"D ", 1 + 4 + 1 + 2 + 6 + 6 + 9 + 80 + amounts(3 + 4) + (1 + A + 34) + 11 + (1 + 1 + 1 + A + 34) +
                   amounts(2) + 1},
    };
    return lengths;
}

// Every page of the longest page list.
std::vector<std::string> allPages() {
    std::vector<std::string> codes;
    const std::string_view list = kReturnWithChangesFile.pages;
    for (size_t i = 0; i + 1 < list.size(); i += 2) codes.emplace_back(list.substr(i, 2));
    return codes;
}

class PageLengths : public ReturnPageTest {
protected:
    // Writes every sheet of every page of `d` and checks each length.
    void expectFixedLengths(const ReturnData& d, const std::string& what) {
        for (const std::string& code : allPages()) {
            SCOPED_TRACE(what + ", page " + code);
            const int expected = fieldLengths().at(code);
            int64_t sheets = 1;
            for (int sheet = 1; sheet <= sheets; ++sheet) {
                const std::string bytes = writePage(code, d, sheet, &sheets);
                EXPECT_EQ(static_cast<int>(bytes.size()), expected) << "sheet " << sheet;
                seen[code].insert(bytes.size() + kPageTagsLength);
                EXPECT_EQ(bytes.find_first_of("\r\n\x1A"), std::string::npos);
                ASSERT_LE(sheets, 20) << "a page that never stops asking for sheets";
            }
            maxSheets[code] = std::max<int64_t>(maxSheets[code], sheets);
        }
    }
    std::map<std::string, int64_t> maxSheets;
    std::map<std::string, std::set<size_t>> seen;  // record lengths met, tags included
};

TEST_F(PageLengths, TheLengthsOfTheFileCheckAreThoseOfTheRecordDesign) {
    for (const std::string& code : allPages()) {
        SCOPED_TRACE(code);
        EXPECT_EQ(pageRecordLength(pageIdentifier(code)),
                  static_cast<size_t>(fieldLengths().at(code) + kPageTagsLength));
    }
    EXPECT_EQ(pageRecordLength("999"), 0u);
}

TEST_F(PageLengths, AnEmptyCompanyWritesEveryBoxOfEveryPage) {
    expectFixedLengths(ReturnData{}, "no sections at all");
    for (const auto& [code, sheets] : maxSheets) EXPECT_EQ(sheets, 1) << code;
}

TEST_F(PageLengths, TheWidestValuesChangeNoLength) {
    expectFixedLengths(testing::filledReturn(0), "widest values");
    // Forty administrators, holdings, shareholders and members: fourteen
    // sheets of page 2 (three holdings a sheet), four of page 24 (eleven
    // members a sheet).
    EXPECT_EQ(maxSheets["2 "], 14);
    EXPECT_EQ(maxSheets["24"], 4);
}

TEST_F(PageLengths, RandomReturnsOfEveryRegimeChangeNoLength) {
    for (unsigned seed = 1; seed <= 40; ++seed) expectFixedLengths(testing::filledReturn(seed), "seed " + std::to_string(seed));
}

TEST_F(PageLengths, TheRealisticCompanyKeepsTheLengthsToo) {
    expectFixedLengths(testing::realisticReturn(), "realistic company");
}

// The whole table of companies at once, printed as the record length of
// each page (tags, sheet indicator and reserved blanks included) with the
// lengths met over every company and sheet: one each.
TEST_F(PageLengths, OneRecordLengthPerPageOverTheTableOfCompanies) {
    expectFixedLengths(ReturnData{}, "empty");
    expectFixedLengths(testing::realisticReturn(), "realistic");
    expectFixedLengths(testing::filledReturn(0), "widest");
    ReturnData negative = testing::realisticReturn();
    for (auto& [code, section] : negative.amounts) {
        std::vector<AmountRecord> records;
        for (int r = 1; r <= std::max(1, section.count()); ++r) {
            AmountRecord rec = section.record(r);
            for (int k = 1; k <= 70; ++k) rec[k] = -testing::euros(9'999'999'99);
            records.push_back(rec);
        }
        section = AmountSection(records);
    }
    expectFixedLengths(negative, "negative figures");
    for (const char* regime : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        ReturnData d = testing::filledReturn(100 + static_cast<unsigned>(regime[0]));
        d.ws.M_REGTRIBU = regime;
        expectFixedLengths(d, std::string("regime ") + regime);
    }
    std::cout << "page  record length  lengths met  most sheets\n";
    for (const std::string& code : allPages()) {
        std::cout << pageIdentifier(code) << "   " << std::setw(13) << pageRecordLength(pageIdentifier(code)) << "  ";
        std::string met;
        for (size_t length : seen[code]) met += (met.empty() ? "" : ",") + std::to_string(length);
        std::cout << std::setw(11) << met << "  " << std::setw(11) << maxSheets[code] << "\n";
        EXPECT_EQ(seen[code], (std::set<size_t>{pageRecordLength(pageIdentifier(code))})) << code;
    }
}

}  // namespace
}  // namespace tav
