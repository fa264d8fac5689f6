// The visualisation pages of the declarant (cover page, page 2), of the
// liquidation (pages 12 to 14 bis), of the group and of the restructuring:
// on the headless console with scripted keys, in a text file, and against
// the page writers of the same figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/page_engine.h"
#include "return/declarant_figures.h"
#include "return/liquidation_figures.h"
#include "return/return_pages.h"
#include "return/visualisation_identification.h"
#include "return/visualisation_liquidation.h"
#include "return/visualisation_pages.h"
#include "return/visualisation_special_situations.h"
#include "store/tables.h"
#include "tests/return/return_fixture.h"
#include "tests/support/listing_runs.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::euros;
using testing::textRecord;

// The realistic company with its identification filled in.
ReturnData identifiedReturn() {
    ReturnData d = testing::realisticReturn();
    CompanyRecord& c = d.company;
    c.DELEG = "MADRID", c.ADMIN = "CHAMARTIN", c.CODIGADM = "28607";
    c.CODIGVIA = "CL", c.NOMBRVIA = "MAYOR", c.NUMERVIA = "12", c.ESCALVIA = "A", c.PISOVIA = "3", c.PUERTVIA = "B";
    c.MUNIC = "ALCOBENDAS", c.PROVI = "MADRID", c.CODIGPOS = "28100";
    return d;
}

// An amounts section of one record whose field f holds base + f × 1.01.
AmountSection distinctAmounts(int64_t base) {
    AmountRecord r;
    for (int k = 1; k <= 70; ++k) r[k] = euros(base + (k + 2) * 101);
    return AmountSection({r});
}

class DeclarantAndLiquidationPages : public ::testing::Test {
protected:
    void SetUp() override { h.startUpWithoutMenus(); }
    Program& p() { return h.program(); }

    void screenRun() { testing::screenListing(p()); }
    // Runs `page` into a text file as a printed run does; its bytes.
    std::string textFile(VisualisationPage page, const ReturnData& d) {
        const fs::path file = h.root() / "VISSOCIE.TXT";
        testing::textFileListing(p(), file);
        EXPECT_TRUE(h.run("", [&] { page(p(), d); }));  // printing never waits
        testing::endListing(p());
        return testing::fileBytes(file);
    }
    // The bytes the page writers of `codes` append, one after the other.
    std::string writerBytes(std::initializer_list<const char*> codes, const ReturnData& d) {
        const fs::path file = h.root() / "pages.txt";
        p().device.setPrinterFile(file.string());
        p().device.setDevice(xb::Device::Target::Printer);
        p().device.setPrc(0, 0);
        p().MCOL = 0;
        p().MPAGACTU = p().MPAGCOMP = 1;
        for (const char* code : codes) pageWriter(code)(p(), d);
        p().device.closePrinter();
        p().device.setDevice(xb::Device::Target::Console);
        return testing::fileBytes(file);
    }

    // `length` characters of screen row `row` from column `col`, trailing
    // blanks removed, in UTF-8.
    std::string cell(int row, int col, int length) const {
        const std::string cp = xb::fromUtf8(h.row(row));
        return xb::toUtf8(xb::trimRight(xb::substr(cp, col + 1, length)));
    }

    testing::ProgramHarness h;
};

// --- the cover page ---------------------------------------------------------------

TEST_F(DeclarantAndLiquidationPages, CoverPageShowsIdentificationAtTheColumnsOfTheForm) {
    const ReturnData d = identifiedReturn();
    screenRun();
    EXPECT_FALSE(h.run("", [&] { VISSO1(p(), d); }));  // waiting after the first screenful

    EXPECT_EQ(cell(3, 1, 23), " Delegación AEAT ......");
    EXPECT_EQ(cell(3, 24, 20), "MADRID");
    EXPECT_EQ(cell(3, 52, 17), "Fecha de inicio .");
    EXPECT_EQ(cell(3, 69, 8), "01-01-17");
    EXPECT_EQ(cell(4, 24, 9), "CHAMARTIN");
    EXPECT_EQ(cell(4, 69, 8), "31-12-17");
    EXPECT_EQ(cell(5, 24, 5), "28607");
    EXPECT_EQ(cell(5, 52, 20) + cell(5, 72, 1), "Tipo de período ....1");
    EXPECT_EQ(cell(6, 67, 4), ") 47");  // the first two digits of the activity code at 69
    EXPECT_EQ(cell(8, 0, 30), "  B12345678  PEÑA & CÍA, S.L.");
    EXPECT_EQ(cell(10, 0, 80),
              "  CL     MAYOR                          12      A     3     B      915551234");
    EXPECT_EQ(cell(12, 0, 56), "  ALCOBENDAS                 MADRID                28100");
    EXPECT_EQ(cell(14, 38, 1), "");  // not a complementary return
    EXPECT_EQ(h.row(15), "");
    EXPECT_EQ(h.row(16), "");  // the rest of the window blanked by the pager
}

TEST_F(DeclarantAndLiquidationPages, CoverPageMarksTheRegimeAndTheCharacteristicsInFormOrder) {
    ReturnData d = identifiedReturn();
    d.ws.M_REGTRIBU = "3", d.ws.M_TIPOTRAN = "4", d.ws.M_REGGRUPO = "+";
    d.texts["I3"] = TextSection({textRecord({{1, "3"}, {4, "+"}, {7, "+"}, {8, "+"}, {47, "+"}, {53, "1"}})});
    d.amounts["L1"] = AmountSection({AmountRecord()});  // a tax base of 0
    screenRun();
    EXPECT_FALSE(h.run("", [&] { VISSO1(p(), d); }));
    EXPECT_EQ(cell(14, 38, 1), "X");  // complementary return
    EXPECT_FALSE(h.run("{Enter}", [&] { VISSO1(p(), d); }));

    EXPECT_EQ(cell(3, 74, 1), "X");  // a holding entity
    // Rows 4 to 20: the seventeen pairs of marks; the fixed text ends
    // before each mark.
    const std::vector<std::pair<int, std::string>> left = {{9, "X"}, {13, "X"}};
    const std::vector<std::pair<int, std::string>> right = {{4, "X"}, {13, "X"}, {15, "X"}, {20, "X"}};
    for (int row = 4; row <= 20; ++row) {
        std::string l, r;
        for (const auto& [at, mark] : left) if (at == row) l = mark;
        for (const auto& [at, mark] : right) if (at == row) r = mark;
        EXPECT_EQ(cell(row, 38, 1), l) << row;
        EXPECT_EQ(cell(row, 74, 1), r) << row;
        EXPECT_NE(cell(row, 37, 1), "") << row;  // the line's dots run up to the mark
    }
    EXPECT_EQ(cell(13, 1, 37), " Agrupación europea interés econ. ...");

    // The size flag holding the kind of new entity shows its digit.
    d.texts["I3"] = TextSection({textRecord({{1, "3"}, {4, "2"}})});
    EXPECT_FALSE(h.run("{Enter}", [&] { VISSO1(p(), d); }));
    EXPECT_EQ(cell(9, 38, 1), "2");
}

TEST_F(DeclarantAndLiquidationPages, CoverPageShowsStaffSignatoryAndRepresentatives) {
    const ReturnData d = identifiedReturn();
    screenRun();
    EXPECT_TRUE(h.run("{Enter}{Enter}{Enter}", [&] { VISSO1(p(), d); }));
    EXPECT_EQ(cell(4, 64, 13), "        12.50");  // the same staff figures page 1 writes
    EXPECT_EQ(cell(5, 64, 13), "         3.00");
    EXPECT_EQ(cell(7, 0, 52), "  Sr.GARCÍA PÉREZ, JUAN ANTONIO DE LA FUNIF12345678Z");
    EXPECT_EQ(cell(13, 0, 73),
              "  12345678Z  GARCÍA PÉREZ, JUAN ANTONIO DE LA FU 15-03-10 NOTARIO LÓPEZ M");
    EXPECT_EQ(h.row(14), "");  // no second representative
    EXPECT_EQ(p().MCORTAR, "NO");
}

TEST_F(DeclarantAndLiquidationPages, CoverPageInATextFileNeverMovesLeftOnALine) {
    ReturnData d = identifiedReturn();
    d.ws.M_REGTRIBU = "4", d.ws.M_TIPOTRAN = "2";
    d.texts["I3"] = TextSection(
        {textRecord({{1, "4"}, {7, "+"}, {8, "+"}, {12, "+"}, {15, "  12.5"}, {27, "   3"}, {52, "+"}})});
    const std::string bytes = textFile(VISSO1, d);
    // An overprint would show as a carriage return inside a line (the
    // last line is open: the run ends it).
    size_t from = 0;
    for (size_t end = bytes.find('\n'); end != std::string::npos; from = end + 1, end = bytes.find('\n', from))
        EXPECT_EQ(bytes.find('\r', from), end - 1) << bytes.substr(from, end - from);

    // The layout is the contract: compare with the golden file, bytes
    // outside printable ASCII as \xHH. TAVIREN_UPDATE_GOLDEN=1 rewrites it.
    std::ostringstream shown;
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n' || (byte >= 0x20 && byte < 0x7F && ch != '\\')) {
            shown << ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown << hex;
        }
    }
    const std::string path = std::string(TAVIREN_SOURCE_DIR) + "/tests/return/golden/visualisation_cover_page.txt";
    if (std::getenv("TAVIREN_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << shown.str();
        ADD_FAILURE() << "rewrote " << path;
        return;
    }
    EXPECT_EQ(shown.str(), testing::fileBytes(path));
}

// --- page 2 -----------------------------------------------------------------------

TEST_F(DeclarantAndLiquidationPages, Page2ShowsTheListsThenTheirPercentages) {
    ReturnData d = identifiedReturn();
    d.ws.M_REGTRIBU = "9";  // a permanent establishment shows the domiciles
    screenRun();
    EXPECT_FALSE(h.run("", [&] { VISSO2(p(), d); }));
    EXPECT_EQ(cell(5, 0, 78),
              "  12345678Z  GARCÍA PÉREZ, JUAN ANTONIO DE LA FU  F   1    C/ MAYOR 1       28");
    EXPECT_EQ(h.row(6), "");  // the auditor is no administrator
    EXPECT_EQ(cell(13, 0, 73),
              "  A28000001  DISTRIBUCIONES DEL NORTE, S.A.      28  25.00      15,000.00");
    EXPECT_EQ(h.row(14), "");

    EXPECT_TRUE(h.run("{Enter}{Enter}", [&] { VISSO2(p(), d); }));
    EXPECT_EQ(cell(5, 0, 75), "  12345678Z  GARCÍA PÉREZ, JUAN ANTONIO     F  X  28      3,000.00    60.00");
    EXPECT_EQ(cell(6, 0, 75), "  B87654321  INVERSIONES ÁGUILA, S.L.       J     08      2,000.00    40.00");
    EXPECT_EQ(cell(12, 73, 6), " 60.00");
    EXPECT_EQ(cell(13, 73, 6), " 40.00");
}

// --- the liquidation ----------------------------------------------------------------

TEST_F(DeclarantAndLiquidationPages, LiquidationRunsOnFromPage12ToPage14UnlessEndStopsIt) {
    const ReturnData d = testing::realisticReturn();
    screenRun();
    EXPECT_FALSE(h.run("", [&] { VISSO12(p(), d); }));
    EXPECT_EQ(cell(3, 1, 48), " PÁG. 12 - RESULTADO CONTABLE Y CORRECCIONES (I)");
    EXPECT_EQ(cell(5, 66, 13), "     9,250.00");   // the accounting result
    EXPECT_EQ(cell(6, 38, 13), "     3,083.33");   // the income tax added back
    EXPECT_EQ(cell(7, 66, 13), "    12,333.33");   // the result before it
    EXPECT_EQ(cell(8, 38, 27), "     1,000.00        400.00");  // a correction: increase, decrease

    // End on the first screenful: the page stops, page 14 is not shown.
    screenRun();
    EXPECT_TRUE(h.run("{End}", [&] { VISSO12(p(), d); }));
    EXPECT_EQ(p().MCORTAR, "SI");
    EXPECT_EQ(cell(3, 1, 48), " PÁG. 12 - RESULTADO CONTABLE Y CORRECCIONES (I)");

    // Six screenfuls of pages 12 and 13, then page 14 from the top.
    screenRun();
    EXPECT_FALSE(h.run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", [&] { VISSO12(p(), d); }));
    EXPECT_EQ(cell(3, 1, 37), " PÁG. 14 - LIQUIDACIÓN: CUOTA ÍNTEGRA");
    EXPECT_EQ(cell(5, 66, 13), "        25.00");  // the tax rate
    EXPECT_EQ(cell(12, 66, 13), "     3,333.33");  // the adjusted gross tax

    // End inside page 14 ends the whole liquidation.
    screenRun();
    EXPECT_TRUE(h.run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{End}", [&] { VISSO12(p(), d); }));
    EXPECT_EQ(p().MCORTAR, "SI");
    EXPECT_EQ(cell(3, 1, 50), " PÁG. 14 - BONIFICACIONES Y DEDUCCIONES SIN LÍMITE");
}

TEST_F(DeclarantAndLiquidationPages, PrintedLiquidationHoldsPages12To14BisWithoutPausing) {
    const std::string bytes = textFile(VISSO12, testing::realisticReturn());
    for (const char* heading : {"12 - RESULTADO CONTABLE", "13 - BASE IMPONIBLE POR R", "14 - LIQUIDACI",
                                "14 BIS - PAGOS FRACCIONADOS"})
        EXPECT_NE(bytes.find(heading), std::string::npos) << heading;
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

// Every amount a liquidation page shows is one its page writer writes, and
// the other way round: the same figures from the same functions.
TEST_F(DeclarantAndLiquidationPages, LiquidationShowsTheFiguresItsPageWritersWrite) {
    const std::vector<std::pair<std::string, std::string>> regimes = {{"0", " "}, {"3", "1"}, {"3", "4"}, {"4", "1"}};
    for (const auto& [regime, type] : regimes) {
        ReturnData d;
        d.ws.M_REGTRIBU = regime, d.ws.M_TIPOTRAN = type;
        d.ws.A_DIST1[1] = euros(1234567);
        int64_t base = 100000;
        for (const char* code : {"A1", "A2", "A3", "A4", "A6", "L1", "L2", "L4", "L5", "L7"}) {
            d.amounts[code] = distinctAmounts(base);
            base += 100000;
        }
        // The rate is written in 4 digits, not as an amount: leave it out.
        AmountRecord l1 = d.amounts["L1"].record();
        l1[7] = xb::Amount();
        d.amounts["L1"] = AmountSection({l1});

        // Page 14 opens with its rate in 4 digits; every other field is an
        // amount of 17.
        const std::string pages12And13 = writerBytes({"12", "13"}, d);
        const std::string pages14 = writerBytes({"14", "4B"}, d);
        ASSERT_EQ(pages12And13.size() % 17, 0u);
        ASSERT_EQ((pages14.size() - 4) % 17, 0u);
        ASSERT_EQ(pages14.substr(0, 4), "0000");
        const std::string fields = pages12And13 + pages14.substr(4);
        std::vector<int64_t> written;
        for (size_t at = 0; at + 17 <= fields.size(); at += 17) {
            const std::string f = fields.substr(at, 17);
            const int64_t cents = f[0] == 'N' ? -std::stoll(f.substr(1)) : std::stoll(f);
            if (cents != 0) written.push_back(cents);
        }

        std::vector<int64_t> shown;
        std::istringstream lines(textFile(VISSO12, d));
        for (std::string line; std::getline(lines, line);) {
            for (int col : {38, 52, 66}) {
                if (static_cast<int>(line.size()) < col + 13) continue;
                const std::string box = xb::trim(line.substr(static_cast<size_t>(col), 13));
                std::string digits;
                for (char ch : box) if (ch != ',') digits += ch;
                const auto value = xb::Decimal::parse(digits);
                if (box.empty() || !value) continue;
                shown.push_back(xb::Amount::fromDecimal(*value).cents());
            }
        }
        std::sort(written.begin(), written.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, written) << "regime " << regime << type;
        EXPECT_GT(shown.size(), 100u);
    }
}

// --- group and restructuring ---------------------------------------------------------

TEST_F(DeclarantAndLiquidationPages, GroupAndRestructuringShowTheirSections) {
    ReturnData d = identifiedReturn();
    d.ws.M_REGFUSIO = "+";
    d.texts["GR"] = TextSection({
        textRecord({{1, "A11111111"}, {10, "B22222222"}, {55, "G77777777"}, {67, "  1234567.89"}}),
        textRecord({{1, "H88888888"}, {19, "J10101010"}, {64, " 12"}, {67, "    98765.43"}}),
    });
    d.texts["FU"] = TextSection({
        textRecord({{1, "A"}, {2, "B11111111"}, {11, "ABSORBIDA, S.L."}, {56, "15-06-17"}, {64, "    50000.00"}}),
        textRecord({{1, "A"}, {2, "B22222222"}, {11, "ABSORBENTE, S.A."}, {56, "     1000.00"}, {68, "      500.00"}}),
    });
    screenRun();
    EXPECT_TRUE(h.run("{Enter}", [&] { VISSO21(p(), d); }));
    EXPECT_EQ(cell(5, 66, 13), " 1,234,567.89");
    EXPECT_EQ(cell(7, 0, 54), "     A11111111           B22222222");
    EXPECT_EQ(cell(9, 0, 54), "     G77777777           H88888888");
    EXPECT_EQ(cell(10, 66, 13), "    98,765.43");
    EXPECT_EQ(cell(11, 76, 3), " 12");
    EXPECT_EQ(cell(13, 0, 30), "     J10101010");  // the first dominant entity

    EXPECT_TRUE(h.run("{Enter}", [&] { VISSO23(p(), d); }));
    EXPECT_EQ(cell(5, 40, 8), "A Fusión");
    EXPECT_EQ(cell(8, 0, 30), "  B11111111  ABSORBIDA, S.L.");
    EXPECT_EQ(cell(11, 0, 30), "  B22222222  ABSORBENTE, S.A.");
    EXPECT_EQ(cell(12, 68, 8), "15-06-17");
    EXPECT_EQ(cell(13, 66, 13), "    50,000.00");
    EXPECT_EQ(cell(15, 66, 13), "       500.00");

    // Without the restructuring flag nothing of the section is shown, as
    // nothing of it is written.
    d.ws.M_REGFUSIO = " ";
    EXPECT_TRUE(h.run("{Enter}", [&] { VISSO23(p(), d); }));
    EXPECT_EQ(cell(5, 40, 8), "");
    EXPECT_EQ(cell(13, 66, 13), "");
}

// Each page uses up exactly its own lines of the texts table, and even with
// the widest values its text file never goes back on a line.
TEST_F(DeclarantAndLiquidationPages, EachPageEndsOnTheLastOfItsLinesAndNeverOverprints) {
    const std::pair<const char*, const char*> pages[] = {{"1 ", " 1"}, {"2 ", " 2"}, {"12", "14"}, {"21", "21"}, {"23", "23"}};
    for (const ReturnData& d : {identifiedReturn(), testing::filledReturn(0), testing::filledReturn(7)}) {
        for (const auto& [code, lastKey] : pages) {
            const VisualisationPage page = visualisationPage(code);
            ASSERT_NE(page, nullptr) << code;
            const std::string bytes = textFile(page, d);
            size_t from = 0;
            for (size_t end = bytes.find('\n'); end != std::string::npos; from = end + 1, end = bytes.find('\n', from))
                EXPECT_EQ(bytes.find('\r', from), end - 1) << code << ": " << bytes.substr(from, end - from);
            xb::WorkArea& texts = p().area(kAreaTexto);
            EXPECT_EQ(texts.text("CLAVE"), lastKey) << code;
            texts.skip(1);
            EXPECT_NE(texts.text("CLAVE"), lastKey) << code;
        }
    }
}

// --- the figures the writers and the pages share ------------------------------------

TEST(DeclarantFigures, TaxBaseNilOrNegative) {
    const struct {
        bool l1;
        int64_t base;
        bool expected;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, -1, true}, {true, 1, false}};
    for (const auto& c : cases) {
        ReturnData d;
        if (c.l1) {
            AmountRecord r;
            r[1] = euros(c.base);
            d.amounts["L1"] = AmountSection({r});
        }
        EXPECT_EQ(taxBaseNilOrNegative(d), c.expected) << c.l1 << ' ' << c.base;
    }
}

TEST(DeclarantFigures, HoldingsAreTotalledOnlyBelowTheThirdSlot) {
    const struct {
        int holdings;
        int64_t total;
    } cases[] = {{0, 0}, {1, 100'00}, {2, 300'00}, {3, 0}, {4, 0}};
    for (const auto& c : cases) {
        ReturnData d;
        std::vector<std::string> rows;
        for (int k = 1; k <= c.holdings; ++k)
            rows.push_back(textRecord({{1, "A0000000" + std::to_string(k)}, {48, "   " + std::to_string(k * 100) + ".00"}}));
        d.texts["P1"] = TextSection(rows);
        EXPECT_EQ(holdingsTotalOf(holdingsOf(d)), euros(c.total)) << c.holdings;
    }
}

TEST(DeclarantFigures, AverageStaffAndListPercentagesAreReadAsNumbers) {
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {{"  12.5", "12.5"}, {"      ", "0"}, {"3     ", "3"}, {"-1.25 ", "-1.25"}};
    for (const auto& c : cases) {
        ReturnData d;
        d.texts["I3"] = TextSection({textRecord({{15, c.stored}, {27, c.stored}})});
        d.texts["P2"] = TextSection({textRecord({{1, "B1"}, {60, c.stored}, {66, c.stored}})});
        const xb::Decimal expected = *xb::Decimal::parse(c.expected);
        EXPECT_EQ(averageStaffOf(d).fixed, expected) << c.stored;
        EXPECT_EQ(averageStaffOf(d).notFixed, expected) << c.stored;
        EXPECT_EQ(shareholderPercentagesOf(d).residents, expected) << c.stored;
    }
    EXPECT_FALSE(shareholderPercentagesOf(ReturnData()).present);
}

TEST(DeclarantFigures, TheRestructuringNeedsItsFlagAndItsSection) {
    const struct {
        const char* flag;
        bool section, present;
    } cases[] = {{" ", true, false}, {"+", false, false}, {"+", true, true}};
    for (const auto& c : cases) {
        ReturnData d;
        d.ws.M_REGFUSIO = c.flag;
        if (c.section)
            d.texts["FU"] = TextSection({textRecord({{1, "C"}, {56, "31-12-17"}, {64, "      100.00"}}),
                                         textRecord({{68, "       -1.50"}})});
        const Restructuring r = restructuringOf(d);
        EXPECT_EQ(r.present, c.present) << c.flag << c.section;
        if (!r.present) continue;
        EXPECT_EQ(r.type, "C");
        EXPECT_EQ(r.date, xb::Date::fromYmd(2017, 12, 31));
        EXPECT_EQ(r.amounts[0], euros(100'00));
        EXPECT_EQ(r.amounts[2], euros(-1'50));
    }
}

TEST(LiquidationFigures, TheRegimeChoosesTheBoxesOfPages13And14) {
    const struct {
        const char* regime;
        const char* type;
        bool cooperative, transparency;
        int64_t rate;
    } cases[] = {
        {"0", " ", false, false, 25'00}, {"4", "1", true, false, 25'00},
        {"3", "1", false, true, 25'00},  {"3", "4", false, true, 0},
    };
    for (const auto& c : cases) {
        ReturnData d;
        d.ws.M_REGTRIBU = c.regime, d.ws.M_TIPOTRAN = c.type;
        AmountRecord l1, a6;
        for (int k = 1; k <= 21; ++k) l1[k] = euros(k * 100);
        l1[7] = euros(25'00);
        a6[5] = euros(777'00);
        d.amounts["L1"] = AmountSection({l1});
        d.amounts["A6"] = AmountSection({a6});

        const Page13RegimeFigures r = page13RegimeFigures(d);
        const std::string label = std::string(c.regime) + c.type;
        EXPECT_EQ(r.cooperativeBase, c.cooperative ? euros(200) : xb::Amount()) << label;
        EXPECT_EQ(r.extraCooperativeBase, c.cooperative ? euros(300) : xb::Amount()) << label;
        EXPECT_EQ(r.residentsBase, c.transparency ? euros(400) : xb::Amount()) << label;
        EXPECT_EQ(r.nonResidentsBase, c.transparency ? euros(500) : xb::Amount()) << label;
        EXPECT_EQ(r.onePercentBase, c.transparency ? euros(1300) : xb::Amount()) << label;
        EXPECT_EQ(r.offsetFixedPart, c.cooperative ? xb::Amount() : euros(777'00)) << label;
        EXPECT_EQ(r.cooperativeOffsetFixedPart, c.cooperative ? euros(777'00) : xb::Amount()) << label;

        const Page14Figures f = page14Figures(d);
        EXPECT_EQ(f.taxRate, euros(c.rate)) << label;
        EXPECT_EQ(f.cooperative, c.cooperative) << label;
    }
}

TEST(LiquidationFigures, TheStatesProportionIsKeptTimesAHundred) {
    const struct {
        int64_t stored, expected;
    } cases[] = {{6000'00, 60'00}, {0, 0}, {10000'00, 100'00}, {3333'00, 33'33}};
    for (const auto& c : cases) {
        ReturnData d;
        AmountRecord tr;
        tr[13] = euros(c.stored);
        d.amounts["TR"] = AmountSection({tr});
        EXPECT_EQ(statePercentageOf(d), euros(c.expected)) << c.stored;
    }
}

}  // namespace
}  // namespace tav
