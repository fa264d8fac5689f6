// The visualisation pages of the offsets and deductions (15, 16, 17) and
// of the special regimes (22, 24, 26) on the headless console with scripted
// keys, and in the text file of a printed run: figures at their columns,
// lists under a limit with pending, applied and left, the pager, and the
// figures the page writers put in the submission file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/page_format.h"
#include "return/visualisation_pages.h"
#include "store/tables.h"
#include "tests/return/return_fixture.h"
#include "tests/support/listing_runs.h"

namespace tav {
namespace {

using testing::euros;
using testing::fileBytes;
using testing::ProgramHarness;
namespace fs = std::filesystem;

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// An amount as the pages show it, right-aligned in its 13 columns.
std::string shown(int64_t cents) { return pageAmountText(euros(cents).toDecimal()); }

// A fixed line on screen from column 0, where its text starts at column
// 1: a blank, the label, a blank and dots up to `width` characters of
// text (UTF-8 in, UTF-8 out).
std::string dotted(const std::string& label, int width) {
    const int length = 1 + static_cast<int>(xb::fromUtf8(label).size());
    return "  " + label + " " + std::string(static_cast<size_t>(width - length - 1), '.');
}

// A screen row (UTF-8, as the harness reads it): `label` from column 0,
// then each figure's text placed at its column.
std::string rowWith(const std::string& label, std::initializer_list<std::pair<int, std::string>> figures) {
    std::string r = xb::fromUtf8(label);
    for (const auto& [col, text] : figures) {
        if (static_cast<int>(r.size()) < col) r += blanks(col - static_cast<int>(r.size()));
        r.replace(static_cast<size_t>(col), text.size(), text);
    }
    return xb::toUtf8(r);
}

AmountSection amounts(std::initializer_list<std::pair<int, int64_t>> fields) {
    AmountRecord r;
    for (auto [field, cents] : fields) r[field - 2] = euros(cents);
    return AmountSection({r});
}

// A company under joint taxation: its volumes of operations by territory
// (percentages stored × 100) and the split of the territories' share.
ReturnData jointTaxationReturn() {
    ReturnData d = testing::realisticReturn();
    d.ws.M_REGCONJU = "+";
    d.amounts["TR"] = amounts({{3, 1000000'00}, {4, 100000'00}, {5, 900000'00}, {6, 90000'00}, {7, 180000'00},
                               {8, 0}, {9, 0}, {10, 630000'00}, {11, 1000'00}, {12, 2000'00}, {15, 7000'00}});
    d.amounts["L5"] = amounts({{3, 30000'00}, {5, 10000'00}, {6, 3000'00}, {12, 300'00}, {13, 200'00},
                               {14, 100'00}, {16, 100'00}, {20, 50'00}, {22, 2350'00}});
    d.amounts["L6"] = amounts({{4, 100'00}, {5, 60'00}, {9, 10'00}, {14, 200'00}, {19, 20'00}});
    return d;
}

class DeductionAndRegimePages : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }
    Program& p() { return h.program(); }

    void screenRun() { testing::screenListing(p()); }
    // Runs page `code` on screen with `keys`; true when it returned.
    bool onScreen(std::string_view code, const ReturnData& d, const std::string& keys) {
        const VisualisationPage page = visualisationPage(code);
        EXPECT_NE(page, nullptr) << code;
        if (page == nullptr) return false;
        screenRun();
        return h.run(keys, [&] { page(p(), d); });
    }
    // The text file of page `code` printed as the printed run does it.
    std::string inTextFile(std::string_view code, const ReturnData& d) {
        const fs::path file = h.root() / "VISSOCIE.TXT";
        testing::textFileListing(p(), file);
        EXPECT_TRUE(h.run("", [&] { visualisationPage(code)(p(), d); })) << "a printed page never waits";
        testing::endListing(p());
        return fileBytes(file);
    }
    // The amount field at `offset` of the bytes a page writer appends.
    xb::Amount writtenAmount(std::string_view code, const ReturnData& d, size_t offset) {
        const fs::path file = h.root() / "page.txt";
        p().device.setPrinterFile(file.string());
        p().device.setDevice(xb::Device::Target::Printer);
        p().device.setPrc(0, 0);
        p().MCOL = 0;
        p().MPAGACTU = 1;
        p().MPAGCOMP = 1;
        pageWriter(code)(p(), d);
        p().device.closePrinter();
        p().device.setDevice(xb::Device::Target::Console);
        const std::string field = fileBytes(file).substr(offset, 17);
        const bool negative = field[0] == 'N';
        const int64_t cents = std::stoll(negative ? field.substr(1) : field);
        return euros(negative ? -cents : cents);
    }

    ProgramHarness h;
};

TEST_F(DeductionAndRegimePages, NegativeBasesShowPendingAppliedAndLeftUnderTheOffset) {
    ReturnData d = testing::realisticReturn();
    // 1996 and 1997 pending, 1998 nothing, 1999 below 0 (takes no part),
    // 2000 pending: the offset of 1,200.00 takes 1996 whole and 200.00 of
    // 1997.
    d.amounts["D5"] = amounts({{3, 1000'00}, {4, 500'00}, {6, -20'00}, {7, 300'00}});
    d.amounts["A6"] = amounts({{27, 1200'00}, {42, -75'50}});
    ASSERT_FALSE(onScreen("15", d, ""));

    EXPECT_EQ(h.row(3), " PAG. 15 - COMPENSACION DE BASES IMPONIBLES NEGATIVAS (D5)");
    auto year = [](int y) { return dotted("Ejercicio " + std::to_string(y), 38); };
    EXPECT_EQ(h.row(6), rowWith(year(1996), {{40, shown(1000'00)}, {53, shown(1000'00)}}));
    EXPECT_EQ(h.row(7), rowWith(year(1997), {{40, shown(500'00)}, {53, shown(200'00)}, {66, shown(300'00)}}));
    EXPECT_EQ(h.row(8), year(1998));
    EXPECT_EQ(h.row(9), year(1999));  // below 0: left out
    EXPECT_EQ(h.row(10), rowWith(year(2000), {{40, shown(300'00)}, {66, shown(300'00)}}));
    EXPECT_EQ(h.row(21), year(2011));

    // The second screenful carries the totals and the base of the year.
    ASSERT_FALSE(onScreen("15", d, "{Enter}"));
    EXPECT_EQ(h.row(3), year(2012));
    EXPECT_EQ(h.row(8), rowWith(dotted("TOTAL", 38), {{40, shown(1800'00)}, {53, shown(1200'00)}, {66, shown(600'00)}}));
    EXPECT_EQ(h.row(9), rowWith(dotted("Base imponible negativa del periodo", 38), {{66, shown(75'50)}}));
}

TEST_F(DeductionAndRegimePages, DonationsShowTheAmountLeftThatTheFileWritesAsZero) {
    ReturnData d = testing::realisticReturn();
    // Two donations of 35 % under a limit of 400.00.
    d.amounts["D8"] = amounts({{3, 1000'00}, {4, 200'00}, {29, 35'00}, {30, 35'00}, {17, 350'00}, {18, 70'00},
                               {41, 400'00}});
    ASSERT_FALSE(onScreen("15", d, "{Enter}{Enter}{Enter}"));
    EXPECT_EQ(h.row(3), " PAG. 16 - DONATIVOS Y OTRAS DEDUCCIONES SIN LIMITE (D8)");
    EXPECT_EQ(h.row(5), rowWith("  Donativos ......", {{19, shown(1000'00)}, {33, " 35.00"}, {40, shown(350'00)},
                                                       {53, shown(350'00)}}));
    EXPECT_EQ(h.row(6), rowWith("  Donat.recurrent.", {{19, shown(200'00)}, {33, " 35.00"}, {40, shown(70'00)},
                                                       {53, shown(50'00)}, {66, shown(20'00)}}));
    EXPECT_EQ(h.row(14), rowWith("  Total donativos", {{19, shown(1200'00)}, {40, shown(420'00)}, {53, shown(400'00)},
                                                      {66, shown(20'00)}}));

    // The file has the same lines with 0 where the screen shows what is
    // left: the second line's applied amount, then a zero amount.
    const size_t secondLine = 72 + (17 + 4 + 3 * 17);
    EXPECT_EQ(writtenAmount("16", d, secondLine + 17 + 4 + 17), euros(50'00));
    EXPECT_EQ(writtenAmount("16", d, secondLine + 17 + 4 + 34), xb::Amount());
}

TEST_F(DeductionAndRegimePages, TheGeneralGroupCarriesWhatTheD1LinesLeaveOfTheLimit) {
    ReturnData d = testing::realisticReturn();
    d.amounts["D1"] = amounts({{11, 300'00}, {12, 200'00}, {39, 400'00}});
    d.amounts["D2"] = amounts({{3, 500'00}, {64, 650'00}});
    ASSERT_FALSE(onScreen("17", d, ""));
    // The first line has no amount left on the form.
    EXPECT_EQ(h.row(5), rowWith(dotted("Investigación y desarrollo 2003", 38), {{40, shown(300'00)}, {53, shown(300'00)}}));
    EXPECT_EQ(h.row(6), rowWith(dotted("Investigación y desarrollo 2004", 38),
                                {{40, shown(200'00)}, {53, shown(100'00)}, {66, shown(100'00)}}));
    ASSERT_FALSE(onScreen("17", d, "{Enter}"));
    // D2 takes the limit of D2 less the 400.00 the D1 lines took.
    EXPECT_EQ(h.row(15), rowWith(dotted("Innovación tecnológica 2002", 38),
                                 {{40, shown(500'00)}, {53, shown(250'00)}, {66, shown(250'00)}}));
}

TEST_F(DeductionAndRegimePages, EndStopsThePageAtOnce) {
    ReturnData d = testing::realisticReturn();
    int keys = 0;
    // Every screenful waits for a key; End on the first ends the page.
    ASSERT_TRUE(onScreen("17", d, "{End}"));
    EXPECT_EQ(p().MCORTAR, "SI");
    EXPECT_EQ(h.row(3), " PAG. 17 - DEDUCCIONES CAPITULO IV LIS PENDIENTES (D1)");
    EXPECT_EQ(h.row(21), dotted("Innovación tecnológica 2016", 38));
    // Paged to the end, the page takes a key for each of its seven
    // screenfuls.
    for (std::string script; !onScreen("17", d, script); script += "{Enter}") ++keys;
    EXPECT_EQ(keys, 7);
    EXPECT_EQ(p().MCORTAR, "NO");
}

TEST_F(DeductionAndRegimePages, NoPageWritesOutsideThePageWindow) {
    ReturnData d = testing::filledReturn(0);  // the widest values, 40 members
    d.ws.M_REGTRIBU = "4";
    d.ws.M_REGCONJU = "+";
    for (std::string_view code : {"15", "16", "17", "22", "24", "26"}) {
        p().screen().write(1, 0, std::string(80, 'x'));
        p().screen().write(22, 0, std::string(80, 'x'));
        p().screen().setCursor(0, 0);
        std::string keys;
        while (!onScreen(code, d, keys)) keys += "{Enter}";
        EXPECT_EQ(h.row(1), std::string(80, 'x')) << code;
        EXPECT_EQ(h.row(22), std::string(80, 'x')) << code;
        EXPECT_LE(p().MLIN, 21) << code;
    }
}

TEST_F(DeductionAndRegimePages, EveryPageReadsExactlyItsOwnLines) {
    ReturnData d = testing::filledReturn(0);
    d.ws.M_REGTRIBU = "4";  // the cooperative's blocks of page 22 too
    d.ws.M_REGCONJU = "+";
    xb::WorkArea& texts = p().area(kAreaTexto);
    for (std::string_view code : {"15", "16", "17", "22", "24", "26"}) {
        inTextFile(code, d);
        EXPECT_EQ(texts.text("CLAVE"), code) << "the last line shown is the page's own";
        texts.skip(1);
        EXPECT_TRUE(texts.eof() || texts.text("CLAVE") != code) << code << ": lines left unshown";
    }
}

TEST_F(DeductionAndRegimePages, JointTaxationShowsNothingWithoutTheRegime) {
    ReturnData d = jointTaxationReturn();
    for (const char* flag : {" ", "-", ""}) {
        d.ws.M_REGCONJU = flag;
        p().screen().write(3, 0, "intacto");
        EXPECT_TRUE(onScreen("26", d, "")) << "no key is waited for";
        EXPECT_EQ(h.row(3), "intacto");
        EXPECT_EQ(p().MLIN, 2);
        EXPECT_EQ(inTextFile("26", d), "");
    }
}

TEST_F(DeductionAndRegimePages, JointTaxationInTheTextFile) {
    const std::string text = inTextFile("26", jointTaxationReturn());
    const fs::path golden = fs::path(TAVIREN_SOURCE_DIR) / "tests/return/golden/visso26.txt";
    if (std::getenv("TAVIREN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
    EXPECT_EQ(text, fileBytes(golden));
}

TEST_F(DeductionAndRegimePages, ShownFiguresAreTheOnesTheWritersWrite) {
    ReturnData d = jointTaxationReturn();
    d.ws.M_REGTRIBU = "3";
    d.ws.M_TIPOTRAN = "1";
    d.amounts["A6"] = amounts({{3, 10000'00}, {42, 10000'00}});
    d.texts["T1"] = TextSection({testing::textRecord({{1, "12345678Z"}, {11, "SOCIO UNO"}, {40, "28"}, {52, "33.3333"}})});

    // Page 24: the first member's share of the base.
    ASSERT_FALSE(onScreen("24", d, "{Enter}"));
    const size_t firstMember = 7 + 17 + 17 + 3 * 17 + 4 * 22 + 3 * 17 + 3 * 17;
    const xb::Amount share = writtenAmount("24", d, firstMember + 9 + 1 + 1 + 1 + 34 + 2);
    EXPECT_EQ(share, euros(3333'33));
    EXPECT_EQ(h.row(5), rowWith(" 12345678Z SOCIO UNO", {{45, "28"}, {53, shown(share.cents())}, {70, "  33.3333"}}));

    // Page 26: what the first territory pays, the last row of the table.
    ASSERT_FALSE(onScreen("26", d, "{Enter}"));
    const size_t rowTwelve = 2 * 17 + 5 * 17 + 5 * 5 + 6 * 5 * 17 + 5 * 17 + 2 * 5 * 17 + 2 * 5 * 17;
    const xb::Amount paid = writtenAmount("26", d, rowTwelve);
    EXPECT_NE(paid, xb::Amount());
    EXPECT_EQ(h.row(13).substr(14, 13), shown(paid.cents()));
}

}  // namespace
}  // namespace tav
