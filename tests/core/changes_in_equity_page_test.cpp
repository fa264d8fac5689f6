// The statement of changes in equity as a listing: the return's version
// (the current year only) and the accounts version (both years, each year
// a table of its own on screen, one continuous table per block printed),
// with block 4's third column the total of the year's eleven columns.
#include "core/changes_in_equity_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page_format.h"
#include "core/section_writer.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "tests/support/harness.h"
#include "tests/support/listing_runs.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::listingFileLines;

constexpr int kCompany = 12;

// Every amount of both years different: half h, column c, row r holds
// h,0c0,r00 cents, so 2,301.00 is row 1 of column 3 of the current year.
int64_t cellCents(int half, int column, int row) { return half * 1'000'00 + column * 100'00 + row * 1'00; }

std::string amountText(int64_t cents) { return pageAmountText(xb::Amount::fromCents(cents).toDecimal()); }

// A line as a page shows it: the fixed text from column 1, then the three
// columns' figures at 36, 51 and 66 (a zero shows nothing).
std::string figureLine(const std::string& label, int64_t c1, int64_t c2, int64_t c3) {
    std::string line = " " + xb::fromUtf8(label);
    int at = 36;
    for (int64_t cents : {c1, c2, c3}) {
        if (cents != 0) line = xb::padRight(line, at) + amountText(cents);
        at += 15;
    }
    return xb::toUtf8(line);
}

class ChangesInEquityPage : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(kCompany);
        p().MNUMERO = kCompany;
        // Records 1 and 3: the year's first 60 amounts; 2 and 4 the other 50.
        ASSERT_TRUE(writeSection(p(), kCompany, "EC", 4, [](RecordImage& record, int number) {
            const int half = (number + 1) / 2;
            const bool first = number % 2 == 1;
            for (int k = 1; k <= (first ? 60 : 50); ++k) {
                const int cell = first ? k : 60 + k;
                const int column = (cell - 1) / 10 + 1, row = (cell - 1) % 10 + 1;
                record.put(k + 2, xb::Value(xb::Amount::fromCents(cellCents(half, column, row))));
            }
        }));
    }
    Program& p() { return h.program(); }

    // The row total of the year over its eleven columns, and the total of
    // all 110 amounts.
    static int64_t rowTotal(int half, int row) {
        int64_t total = 0;
        for (int c = 1; c <= 11; ++c) total += cellCents(half, c, row);
        return total;
    }
    static int64_t yearTotal(int half) {
        int64_t total = 0;
        for (int r = 1; r <= 10; ++r) total += rowTotal(half, r);
        return total;
    }
    static int64_t columnTotal(int half, int column) {
        int64_t total = 0;
        for (int r = 1; r <= 10; ++r) total += cellCents(half, column, r);
        return total;
    }

    std::vector<std::string> printed(const std::string& page) {
        const fs::path file = h.work() / "VISSOCIE.TXT";
        p().MPAGINA = page;
        testing::textFileListing(p(), file);
        VISSO10(p());
        testing::endListing(p());
        return listingFileLines(file);
    }

    testing::ProgramHarness h;
};

TEST_F(ChangesInEquityPage, ReturnVersionShowsTheCurrentYearBlockByBlock) {
    p().MPAGINA = "10";
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}{Enter}{End}", [&] { VISSO10(p()); }));
    // Block 4: columns 10 and 11, and the total of the eleven columns.
    EXPECT_EQ(h.row(3), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (4/4)");
    EXPECT_EQ(h.row(7), figureLine(" C. SALDO, FINAL DEL AÑO 2016", cellCents(2, 10, 1), cellCents(2, 11, 1),
                                   rowTotal(2, 1)));
    EXPECT_EQ(rowTotal(2, 1), 28'611'00);
    EXPECT_EQ(h.row(10), figureLine(" D. SALDO AJUSTADO INICIO AÑO 2017",
                                    cellCents(2, 10, 1) + cellCents(2, 10, 2) + cellCents(2, 10, 3),
                                    cellCents(2, 11, 1) + cellCents(2, 11, 2) + cellCents(2, 11, 3),
                                    rowTotal(2, 1) + rowTotal(2, 2) + rowTotal(2, 3)));
    EXPECT_EQ(h.row(20), figureLine(" E. SALDO, FINAL DEL AÑO 2017", columnTotal(2, 10), columnTotal(2, 11),
                                    yearTotal(2)));
    EXPECT_EQ(h.row(21), "  " + std::string(77, '-'));
    EXPECT_EQ(p().MCORTAR, "SI");
}

TEST_F(ChangesInEquityPage, EndStopsThePageAtOnce) {
    p().MPAGINA = "10";
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{End}", [&] { VISSO10(p()); }));
    EXPECT_EQ(h.row(3), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (1/4)");
    EXPECT_EQ(h.row(7), figureLine(" C. SALDO, FINAL DEL AÑO 2016", cellCents(2, 1, 1), cellCents(2, 2, 1),
                                   cellCents(2, 3, 1)));
}

TEST_F(ChangesInEquityPage, AccountsVersionOnScreenShowsEachYearAsItsOwnTable) {
    p().MPAGINA = "3";
    testing::screenListing(p());
    // The first year of block 1, ending with its total on the line of the
    // balance at the end of 2016.
    EXPECT_TRUE(h.run("{End}", [&] { VISSO10(p()); }));
    EXPECT_EQ(h.row(3), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (1/4)");
    EXPECT_EQ(h.row(7), figureLine(" A. SALDO, FINAL DEL AÑO 2015", cellCents(1, 1, 1), cellCents(1, 2, 1),
                                   cellCents(1, 3, 1)));
    EXPECT_EQ(h.row(12), figureLine("  II. Aumentos (reducc.) capital", cellCents(1, 1, 5) + cellCents(1, 1, 6),
                                    cellCents(1, 2, 5) + cellCents(1, 2, 6),
                                    cellCents(1, 3, 5) + cellCents(1, 3, 6)));
    EXPECT_EQ(h.row(20), figureLine(" C. SALDO, FINAL DEL AÑO 2016", columnTotal(1, 1), columnTotal(1, 2),
                                    columnTotal(1, 3)));
    EXPECT_EQ(h.row(21), "");

    // Then the second year under the same headings, from its opening
    // balance to its total and the closing line.
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{End}", [&] { VISSO10(p()); }));
    EXPECT_EQ(h.row(3), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (1/4)");
    EXPECT_EQ(h.row(7), figureLine(" C. SALDO, FINAL DEL AÑO 2016", cellCents(2, 1, 1), cellCents(2, 2, 1),
                                   cellCents(2, 3, 1)));
    EXPECT_EQ(h.row(20), figureLine(" E. SALDO, FINAL DEL AÑO 2017", columnTotal(2, 1), columnTotal(2, 2),
                                    columnTotal(2, 3)));
    EXPECT_EQ(h.row(21), "  " + std::string(77, '-'));

    // The first year of block 4: its third column adds up all eleven.
    testing::screenListing(p());
    EXPECT_TRUE(h.run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{End}", [&] { VISSO10(p()); }));
    EXPECT_EQ(h.row(3), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (4/4)");
    EXPECT_EQ(h.row(7), figureLine(" A. SALDO, FINAL DEL AÑO 2015", cellCents(1, 10, 1), cellCents(1, 11, 1),
                                   rowTotal(1, 1)));
    EXPECT_EQ(h.row(20), figureLine(" C. SALDO, FINAL DEL AÑO 2016", columnTotal(1, 10), columnTotal(1, 11),
                                    yearTotal(1)));
}

TEST_F(ChangesInEquityPage, PrintedAccountsVersionIsOneContinuousTablePerBlock) {
    const auto lines = printed("3");
    ASSERT_EQ(lines.size(), 1u + 4 * 32);
    for (int block = 1; block <= 4; ++block) {
        auto line = [&](size_t n) { return lines[static_cast<size_t>(block - 1) * 32 + n]; };
        SCOPED_TRACE("block " + std::to_string(block));
        EXPECT_EQ(line(1), "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (" + std::to_string(block) + "/4)");
        const int c = 3 * (block - 1) + 1;
        const int64_t third = block == 4 ? rowTotal(1, 1) : cellCents(1, c + 2, 1);
        EXPECT_EQ(line(5), figureLine(" A. SALDO, FINAL DEL AÑO 2015", cellCents(1, c, 1), cellCents(1, c + 1, 1),
                                      third));
        // No total for the first year: the second year opens with the
        // balance at the end of 2016 as entered.
        const int64_t opening = block == 4 ? rowTotal(2, 1) : cellCents(2, c + 2, 1);
        EXPECT_EQ(line(18), figureLine(" C. SALDO, FINAL DEL AÑO 2016", cellCents(2, c, 1), cellCents(2, c + 1, 1),
                                       opening));
        const int64_t total = block == 4 ? yearTotal(2) : columnTotal(2, c + 2);
        EXPECT_EQ(line(31), figureLine(" E. SALDO, FINAL DEL AÑO 2017", columnTotal(2, c), columnTotal(2, c + 1),
                                       total));
        EXPECT_EQ(line(32), "  " + std::string(77, '-'));
    }
}

TEST_F(ChangesInEquityPage, PrintedReturnVersionHasTheHeadingsAndTheCurrentYear) {
    const auto lines = printed("10");
    ASSERT_EQ(lines.size(), 1u + 4 * 19);
    for (const std::string& line : lines) EXPECT_EQ(line.find("2015"), std::string::npos) << line;
    EXPECT_EQ(lines[1], "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (1/4)");
    EXPECT_EQ(lines[5], figureLine(" C. SALDO, FINAL DEL AÑO 2016", cellCents(2, 1, 1), cellCents(2, 2, 1),
                                   cellCents(2, 3, 1)));
    EXPECT_EQ(lines[18], figureLine(" E. SALDO, FINAL DEL AÑO 2017", columnTotal(2, 1), columnTotal(2, 2),
                                    columnTotal(2, 3)));
    EXPECT_EQ(lines[20], "  ESTADO DE CAMBIOS EN EL PATRIMONIO NETO (2/4)");

    // The version can also be given outright, whatever MPAGINA holds.
    const fs::path file = h.work() / "VISSOCIE.TXT";
    p().MPAGINA = "3";
    testing::textFileListing(p(), file);
    VISSO10(p(), false);
    testing::endListing(p());
    EXPECT_EQ(listingFileLines(file), lines);
}

TEST_F(ChangesInEquityPage, CompanyWithoutTheSectionShowsTheLinesBlank) {
    h.addFinishedCompany(13);
    p().MNUMERO = 13;
    const auto lines = printed("3");
    ASSERT_EQ(lines.size(), 1u + 4 * 32);
    EXPECT_EQ(lines[5], figureLine(" A. SALDO, FINAL DEL AÑO 2015", 0, 0, 0));
    EXPECT_EQ(lines[31], figureLine(" E. SALDO, FINAL DEL AÑO 2017", 0, 0, 0));
}

}  // namespace
}  // namespace tav
