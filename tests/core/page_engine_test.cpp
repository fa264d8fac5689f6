#include "core/page_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using namespace xb::literals;
using testing::ProgramHarness;
namespace fs = std::filesystem;

xb::Amount euros(const char* text) { return xb::Amount::fromDecimal(*xb::Decimal::parse(text)); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The fixed lines of a test page "zz". The third runs on past the values
// written into it: a name at column 24 after "Delegación ...", a date at 69
// after "Período desde ..", which starts at column 52.
const std::string kLine1 = "PRIMERA LINEA";
const std::string kLine2 = "Cifra de negocios ......";  // 24 characters
const std::string kLine3 = xb::padRight("Delegación ..........."_cp, 51) + "Período desde .."_cp;
const std::string kLine4 = "Compañía ╔═╗ fin"_cp;
const xb::Date kStart = xb::Date::fromYmd(2017, 1, 1);

class PageEngine : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        addPage("zz", {kLine1, kLine2, kLine3, kLine4});
    }

    Program& p() { return h.program(); }

    // Appends the CP850 lines of a page to the texts table under `key`.
    void addPage(const std::string& key, const std::vector<std::string>& lines) {
        xb::WorkArea& texts = p().area(kAreaTexto);
        for (const std::string& line : lines) {
            ASSERT_TRUE(texts.appendBlank());
            texts.put("CLAVE", xb::Value(key));
            texts.put("TEXTO", xb::Value(line));
            texts.unlock();
        }
    }

    // The three set-ups a run makes before its pages.
    void screenRun() {
        p().setSetting("MMEMLASER", "-");
        p().MOPCION = "2";
        p().MLIN = 2;
        p().device.setDevice(xb::Device::Target::Console);
    }
    void printerRun() {
        p().setSetting("MMEMLASER", "+");
        p().setSetting("MMEMIMPWIN", "-");
        p().MOPCION = "3";
        p().MLIN = 0;
        p().device.setPrinterToPrinter();
        p().device.setDevice(xb::Device::Target::Printer);
        p().device.setPrc(0, 0);
        p().device.pageLength(66);
    }
    void textFileRun(const fs::path& file) {
        p().setSetting("MMEMLASER", "+");
        p().setSetting("MMEMIMPWIN", "+");
        p().MOPCION = "3";
        p().MLIN = 0;
        p().device.setPrinterFile(file.string());
        p().device.setDevice(xb::Device::Target::Printer);
        p().device.setPrc(0, 0);
    }
    void endRun() {
        p().device.closePrinter();
        p().device.setDevice(xb::Device::Target::Console);
    }

    // The lines of page "zz" with a figure, a name and a date laid into
    // them, as a page function writes them.
    void writeTestPage() {
        ASSERT_TRUE(seekPageLines(p(), "zz"));
        F_VISSO(p(), 1, 1, 1, {});
        F_VISSO(p(), 1, 1, 40, euros("1234.5"));
        F_VISSO(p(), 0, 0, 60, euros("0"));
        F_VISSO(p(), 1, 1, 24, "Peña"_cp, 1, 22);
        F_VISSO(p(), 0, 0, 69, kStart, 52, 16);
    }

    ProgramHarness h;
};

TEST_F(PageEngine, ScreenShowsWholeLinesFromRow3WithTheirFigures) {
    screenRun();
    p().areas.select(kAreaEmpre);
    writeTestPage();
    F_VISSO(p(), 0, 1, 60, euros("100000000"));
    F_VISSO(p(), 0, 1, 1, "TEXTO LIBRE");
    F_VISSO(p(), 0, 1, 67, euros("1"));
    F_VISSO(p(), 0, 1, 5, "");
    F_VISSO(p(), 0, 0, 5, xb::Date());

    EXPECT_EQ(h.row(3), " PRIMERA LINEA");
    EXPECT_EQ(h.row(4), " Cifra de negocios ......" + blanks(15) + "     1,234.50");
    // The whole fixed line is shown by the call that skips to it; the
    // date's call, which skips nothing, leaves it as it is.
    EXPECT_EQ(h.row(5), " Delegación ........... Peña" + blanks(24) + "Período desde .. 01-01-17");
    EXPECT_EQ(h.row(6), blanks(60) + "100000,000.00");
    EXPECT_EQ(h.row(7), " TEXTO LIBRE");
    EXPECT_EQ(h.row(8), blanks(67) + "         1.00");  // no column limit on screen
    EXPECT_EQ(h.row(9), "");
    EXPECT_EQ(p().MLIN, 9);
    EXPECT_EQ(p().areas.currentNumber(), kAreaEmpre);  // the current area stays
}

TEST_F(PageEngine, ScreenPagesByTheScreenfulAndStopsOnEnd) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 25; ++i) lines.push_back("LINEA " + xb::strZero(xb::Decimal(i, 0), 2));
    addPage("zy", lines);
    bool stopped = false;
    auto page = [&] {
        stopped = false;
        seekPageLines(p(), "zy");
        for (int i = 1; i <= 25; ++i) {
            F_VISSO(p(), 1, 1, 1, {});
            if ((i == 19 || i == 25) && F_CORTAR(p()) == "SI") {
                stopped = true;
                return;
            }
        }
    };

    screenRun();
    EXPECT_TRUE(h.run("{Enter}x", page));
    EXPECT_FALSE(stopped);
    EXPECT_EQ(h.row(3), " LINEA 20");
    EXPECT_EQ(h.row(8), " LINEA 25");
    for (int r = 9; r <= 21; ++r) EXPECT_EQ(h.row(r), "") << r;  // the first screenful's lines are gone
    EXPECT_EQ(p().MCORTAR, "NO");
    EXPECT_EQ(p().MLIN, 2);

    screenRun();
    EXPECT_TRUE(h.run("{End}", page));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(p().MCORTAR, "SI");
    EXPECT_EQ(h.row(3), " LINEA 01");
    EXPECT_EQ(h.row(21), " LINEA 19");
    EXPECT_EQ(p().MLIN, 21);  // End leaves the line where it was
}

TEST_F(PageEngine, PagerBlanksOnlyThePageWindowBelowTheCursor) {
    screenRun();
    for (int r = 2; r <= 22; ++r) p().screen().write(r, 0, std::string(80, 'x'));
    p().screen().setCursor(10, 30);
    EXPECT_TRUE(h.run("a", [&] { EXPECT_EQ(F_CORTAR(p()), "NO"); }));
    EXPECT_EQ(h.row(10), std::string(80, 'x'));
    for (int r = 11; r <= 21; ++r) EXPECT_EQ(h.row(r), "x" + blanks(78) + "x") << r;
    EXPECT_EQ(h.row(22), std::string(80, 'x'));
    EXPECT_EQ(p().MLIN, 2);

    // On row 21 (or below) it clears nothing and still waits for a key.
    for (int row : {21, 23}) {
        p().screen().write(21, 0, std::string(80, 'y'));
        p().screen().setCursor(row, 0);
        EXPECT_FALSE(h.run("", [&] { F_CORTAR(p()); })) << row;
        EXPECT_EQ(h.row(21), std::string(80, 'y'));
    }
}

TEST_F(PageEngine, PagerNeverWaitsWhenPrinting) {
    printerRun();
    p().MLIN = 40;
    p().screen().write(15, 0, "intacto");
    p().screen().setCursor(5, 0);
    for (const char* option : {"3", "7", " "}) {
        p().MOPCION = option;
        std::string answer;
        EXPECT_TRUE(h.run("", [&] { answer = F_CORTAR(p()); })) << option;
        EXPECT_EQ(answer, "NO");
    }
    EXPECT_EQ(p().MLIN, 40);
    EXPECT_EQ(h.row(15), "intacto");
    endRun();
}

TEST_F(PageEngine, PrinterGetsTrimmedLinesWithOverprintFormFeedsAndPageLength) {
    printerRun();
    F_VISSO(p(), 0, 1, 1, "Empresa : 012 PRUEBA  PAGINA zz");
    writeTestPage();
    F_VISSO(p(), 0, 0, 20, euros("-10000000"));  // left of the line's end: overprint
    F_VISSO(p(), 0, 1, 70, euros("1"));           // no column limit on the printer
    p().device.eject();                           // the run's page break
    p().MLIN = 0;
    F_VISSO(p(), 1, 1, 1, {});
    F_VISSO(p(), 0, 1, 1, "Y");
    p().MLIN = 0;                                 // an earlier row: a new sheet
    F_VISSO(p(), 0, 1, 3, "Z");
    p().device.eject();
    endRun();

    ASSERT_EQ(h.printer().jobs.size(), 1u);
    const std::string expected =
        std::string("\x1b" "C") + char(66) +
        "\r\n Empresa : 012 PRUEBA  PAGINA zz" +
        "\r\n " + kLine1 +
        "\r\n " + kLine2 + blanks(15) + "     1,234.50" +
        "\r\n " + kLine3 + "\r" + blanks(24) + "Pe\xA4" "a" + blanks(41) + "01-01-17" +
        "\r" + blanks(20) + "-10000,000.00" +
        "\r\n" + blanks(70) + "         1.00" +
        "\f\r" +
        "\r\n " + kLine4 +
        "\r\n Y" +
        "\f\r\r\n   Z" +
        "\f\r";
    EXPECT_EQ(h.printer().jobs[0], expected);
}

TEST_F(PageEngine, TextFileNeverMovesLeftAndHoldsLatinCharacters) {
    const fs::path file = h.work() / "VISSOCIE.TXT";
    std::ofstream(file) << "contenido anterior que debe desaparecer";
    textFileRun(file);
    F_VISSO(p(), 0, 1, 1, "Empresa : 012 Peña"_cp);
    writeTestPage();
    F_VISSO(p(), 1, 1, 70, euros("1"));  // column 70 becomes 66
    F_VISSO(p(), 0, 1, 70, "col 70");    // only amounts are held back
    F_VISSO(p(), 0, 1, 1, xb::replicate("-", 79));
    endRun();

    const std::string expected =
        std::string("\r\n Empresa : 012 Pe\xF1" "a") +
        "\r\n " + kLine1 +
        "\r\n " + kLine2 + blanks(15) + "     1,234.50" +
        "\r\n Delegaci\xF3n ........... Pe\xF1" "a" + blanks(24) + "Per\xEDodo desde .. 01-01-17" +
        "\r\n Compa\xF1\xED" "a     fin" + blanks(49) + "         1.00" +
        "\r\n" + blanks(70) + "col 70" +
        "\r\n " + std::string(79, '-');
    const std::string written = readFile(file);
    EXPECT_EQ(written, expected);
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\r') {
            EXPECT_EQ(written[i + 1], '\n') << "a carriage return that overprints, at " << i;
        }
    }
}

TEST_F(PageEngine, SubmissionFieldsAreAppendedWithExactWidths) {
    const fs::path folder = h.root() / "AEAT" / "200";
    fs::create_directories(folder);
    const fs::path file = folder / "20017012.SOC";
    std::ofstream(file) << "un fichero anterior";
    p().device.setPrinterFile(file.string());
    p().device.setDevice(xb::Device::Target::Printer);
    p().device.setPrc(0, 0);
    p().MCOL = 0;
    p().device.say(0, 0, "<T20001000>");  // tags are the run's, written as they are
    p().MCOL = 11;

    struct Step {
        std::function<void()> call;
        std::string field;
    };
    const xb::Date end = xb::Date::fromYmd(2017, 12, 31);
    const std::vector<Step> steps = {
        {[&] { F_IMPSO(p(), " ", 1); }, " "},
        {[&] { F_IMPSO(p(), euros("1.50")); }, std::string(14, '0') + "150"},
        {[&] { F_IMPSO(p(), euros("-1.50")); }, "N" + std::string(13, '0') + "150"},
        {[&] { F_IMPSO(p(), euros("0")); }, std::string(17, '0')},
        {[&] { F_IMPSO(p(), 0, 8); }, "00000000"},
        {[&] { F_IMPSO(p(), xb::Date()); }, blanks(8)},
        {[&] {
             PageDateFormat ymd(p(), kDateYearMonthDay);
             F_IMPSO(p(), end);
         },
         "20171231"},
        {[&] {
             PageDateFormat dmy(p(), kDateDayMonthYear6);
             F_IMPSO(p(), end, 6);
         },
         "311217"},
        {[&] { F_IMPSO(p(), "Peña & Cía, S.L."_cp, 20); }, "PE\xD1" "A & C A, S.L.    "},
        {[&] { F_IMPSO(p(), "  b12345678 "); }, "B12345678   "},
        {[&] { F_IMPSO(p(), "no debe salir", 13, false); }, ""},
        {[&] { F_IMPSO(p(), euros("5"), 17, false); }, ""},
        {[&] { F_IMPSO(p(), 2500, 5); }, "02500"},
        {[&] { F_IMPSO(p(), 0, 51); }, std::string(51, '0')},
        {[&] { F_IMPSO(p(), true, 1); }, "1"},
        {[&] { F_IMPSO(p(), 12345678, 9); }, "012345678"},
    };
    std::string expected = "<T20001000>";
    for (size_t i = 0; i < steps.size(); ++i) {
        const int64_t before = p().MCOL;
        steps[i].call();
        EXPECT_EQ(p().MCOL - before, static_cast<int64_t>(steps[i].field.size())) << "step " << i;
        expected += steps[i].field;
    }
    EXPECT_EQ(p().readOptions.dateFormat.pattern, "dd-mm-yy");  // put back after each page

    // Three persons side by side, written one person at a time.
    const char* names[] = {"ANA", "LUIS", "EVA"};
    const char* nifs[] = {"1A", "2B", "3C"};
    for (int pass = 1; pass <= 3; ++pass)
        for (int person = 1; person <= 3; ++person) {
            F_IMPSO(p(), names[person - 1], 6, pass == person);
            F_IMPSO(p(), nifs[person - 1], 9, pass == person);
        }
    expected += "ANA   1A       LUIS  2B       EVA   3C       ";

    p().device.say(0, static_cast<int>(p().MCOL), "</T20001000>");
    p().device.out("\r\n");
    p().device.closePrinter();
    p().device.setDevice(xb::Device::Target::Console);
    expected += "</T20001000>\r\n";

    const std::string written = readFile(file);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(static_cast<int64_t>(written.size()), p().MCOL + 12 + 2);
    EXPECT_EQ(written.find('\r'), written.size() - 2);  // one line
}

}  // namespace
}  // namespace tav
