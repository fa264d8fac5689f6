// Option 8 as the operator drives it: the pages offered, the switch between
// the screen and printing, the printer check, printing to the printer and
// into VISSOCIE.TXT with the viewer, and the way to the submission file.
// The pages here are stand-ins that say which page ran and how the run had
// set things up for it; the real pages have tests of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/page_engine.h"
#include "return/visualisation.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tests/return/return_fixture.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

// kCompany is the company number the return is stored under; the headings in the expected output
// show it as "007".
constexpr int kCompany = 7;

// What a stand-in page saw when the run called it.
struct Seen {
    // The code exactly as standIn got it, so a one-character code keeps its trailing blank, e.g.
    // "1 ".
    std::string code;
    // The run leaves MLIN at 2 before a page on the screen, so the page's first F_VISSO line lands
    // on row 3.
    int64_t line;  // MLIN
    // These are MOPCION and the MMEMLASER setting at the call: "2" and "-" on the screen, "3" and
    // "+" when printing, as the tests expect.
    std::string option, laser;
    // This is row 23 read as UTF-8: the status line the run writes before it calls the page.
    std::string messageLine;
};
// All pages and tests share this vector. SetUp clears it, and the case loop clears it again, so
// codesSeen covers a single run.
std::vector<Seen> seen;

// A code's position here is the template argument of page<I>. lookupIn compares whole strings, so
// each code must be two characters, padded with a blank.
constexpr std::string_view kCodes[] = {"1 ", "2 ", "3 ", "7 ", "10", "12", "15",
                                       "16", "17", "21", "22", "23", "24", "26"};

// Two lines of its own, the pager, and another work area selected.
void standIn(Program& p, std::string_view code) {
    // The call is recorded before the page writes anything, so MLIN and row 23 are still as the
    // run left them.
    seen.push_back({std::string(code), p.MLIN, p.MOPCION, p.setting("MMEMLASER"), xb::rowUtf8(p.screen(), 23)});
    F_VISSO(p, 0, 1, 1, xb::Value("PAGE " + std::string(code) + " LINE 1"));
    F_VISSO(p, 0, 1, 1, xb::Value(std::string("LINE 2")));
    // Another work area is left selected so the tests can check that the run makes kAreaEmpre
    // current again after the page.
    p.areas.select(kAreaTexto);
    // On the screen F_CORTAR waits for a key: "x" goes on and {End} stops. In printed runs the
    // tests never feed it a key.
    F_CORTAR(p);
}

// Each index gets its own function, so every page has a plain address that fits VisualisationPage
// without captures.
template <size_t I>
void page(Program& p, const ReturnData&) {
    standIn(p, kCodes[I]);
}

template <size_t... I>
VisualisationPage lookupIn(std::string_view code, std::index_sequence<I...>) {
    // The pack expansion builds one entry per kCodes element. The search is linear, and any code
    // not listed ("00", "99", "P1") gives nullptr.
    static constexpr VisualisationPage pages[] = {page<I>...};
    for (size_t i = 0; i < sizeof...(I); ++i)
        if (kCodes[i] == code) return pages[i];
    return nullptr;
}
VisualisationPage standInPages(std::string_view code) {
    // This passes the indices 0 to 13, one for each of the 14 codes.
    return lookupIn(code, std::make_index_sequence<std::size(kCodes)>());
}
// The same lookup without "12", so the run meets a page it offers but cannot find.
VisualisationPage withoutTwelve(std::string_view code) { return code == "12" ? nullptr : standInPages(code); }

std::vector<std::string> codesSeen() {
    std::vector<std::string> codes;
    for (const Seen& s : seen) codes.push_back(s.code);
    return codes;
}

class VisualisationRun : public ::testing::Test {
protected:
    // MLONG 66 is the page length the printer test expects after ESC C. MMEMIMPRE "+" turns on the
    // printer check. MMEMIMPWIN "-" sends printing to the printer rather than to the text file.
    void SetUp() override {
        seen.clear();
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        ReturnData d = testing::realisticReturn();
        d.company.NOMBRE = "TALLERES ARAGON SL";
        testing::storeReturn(h, d, kCompany);
        p().MLONG = 66;
        p().setSetting("MMEMIMPRE", "+");
        p().setSetting("MMEMIMPWIN", "-");
    }
    Program& p() { return h.program(); }

    // Returns true only when VISUASOC returned; false means it is still waiting for a key once the
    // script is used up.
    bool run(const std::string& keys, PageLookup pages = standInPages) {
        return h.run(keys, [&] { VISUASOC(p(), pages); });
    }
    fs::path textFile() const { return h.work() / "VISSOCIE.TXT"; }
    // A viewer program that notes its arguments in a file.
    std::string viewer() {
        const fs::path script = h.root() / "viewer.sh";
        {
            std::ofstream out(script);
            // The script appends the argument count, then each argument on its own line, so
            // viewing the file once leaves "1\n" followed by its path and "\n".
            out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << (h.root() / "viewed").string() << "'\n";
        }
        // Without execute permission the run could not start the viewer.
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }
    std::string viewed() const { return fileBytes(h.root() / "viewed"); }

    testing::ProgramHarness h;
};

// This is the start of row 23 common to both modes; its tail depends on screen or printing.
const std::string kPrompt = "    ¿ PAGINA ?   [  ]  [- ] Salir ";

TEST_F(VisualisationRun, APlainCompanyOffersItsSixPagesAndTheFilesOnly) {
    struct Case {
        const char* code;
        bool runs;
    } cases[] = {{"1 ", true},  {"2 ", true},  {"3 ", true},  {"7 ", true},  {"10", true},
                 {"12", true},  {"15", false}, {"16", false}, {"17", false}, {"21", false},
                 {"22", false}, {"23", false}, {"24", false}, {"26", false}, {"00", false},
                 {"99", false}, {"P1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        seen.clear();
        // A page that runs waits for a key at its end; "-" then leaves.
        EXPECT_TRUE(run(std::string(c.code) + (c.runs ? "x" : "") + "-"));
        // MMENU holds two characters per offered page: here six codes.
        EXPECT_EQ(p().MMENU, "1 2 3 7 1012");
        EXPECT_EQ(codesSeen(), c.runs ? std::vector<std::string>{c.code} : std::vector<std::string>{});
    }
    EXPECT_EQ(h.row(3).find("1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA") != std::string::npos, true);
    // "»" marks an offered page: row 10 (page 12) has it, while row 11 (page 15) does not for this
    // company.
    EXPECT_EQ(h.row(10), "                »[12] Liquidación                (Pág. 12, 13 y 14)");
    EXPECT_EQ(h.row(11), "                 [15] Compensaciones/Deducciones  (I)");
    EXPECT_EQ(h.row(18), "                 [26] Tributación Conjunta");
    EXPECT_EQ(p().MMENSAJE, "");
}

TEST_F(VisualisationRun, AnOptionalPageIsOfferedWhenTheCompanyHasItsRegime) {
    p().ws.M_REGCONJU = "+";
    p().ws.M_REGTRIBU = "4";
    EXPECT_TRUE(run("26x22x-"));
    // The two-character codes of the regimes follow the six common ones in MMENU.
    EXPECT_EQ(p().MMENU, "1 2 3 7 1012" "22" "26");
    EXPECT_EQ(codesSeen(), (std::vector<std::string>{"26", "22"}));
    EXPECT_EQ(h.row(15), "                »[22] Reser.Canarias/Cooperativas");
    EXPECT_EQ(h.row(18), "                »[26] Tributación Conjunta");
}

TEST_F(VisualisationRun, APageOnTheScreenStartsOnRowThreeOverABlankWindow) {
    // Run stops inside the page's F_CORTAR with no keys left, so it returns false.
    EXPECT_FALSE(run("12"));  // waiting in the page's pager
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].line, 2);
    EXPECT_EQ(seen[0].option, "2");
    EXPECT_EQ(seen[0].laser, "-");
    EXPECT_EQ(seen[0].messageLine, "    VISUALIZANDO PAGINA 12  / [Fin] FINALIZA");
    EXPECT_EQ(h.row(3), " PAGE 12 LINE 1");
    EXPECT_EQ(h.row(4), " LINE 2");
    for (int row = 5; row <= 21; ++row) EXPECT_EQ(h.row(row), "") << row;

    // After the page: the menu again, with the companies table current.
    EXPECT_FALSE(run("12{End}"));
    EXPECT_EQ(p().areas.currentNumber(), kAreaEmpre);
    // The last answer comes back in the brackets as the default.
    EXPECT_EQ(h.row(23), "    ¿ PAGINA ?   [12]  [- ] Salir / [+ ] Por Impresora");  // the last answer offered again
    EXPECT_EQ(h.row(5), "                »[1 ] Carátula Declaración");
}

TEST_F(VisualisationRun, PlusSwitchesBetweenTheScreenAndPrinting) {
    EXPECT_FALSE(run("+"));
    EXPECT_NE(h.row(3).find("1.8.- I.SOCIEDADES VISUALIZAR POR IMPRESORA"), std::string::npos) << h.row(3);
    // "00" (all pages) is offered only in this printing prompt.
    EXPECT_EQ(h.row(23), kPrompt + "/ [+ ] Por Pantalla / [00] Todas con \"»\"");
    EXPECT_EQ(p().setting("MMEMLASER"), "+");
    EXPECT_EQ(p().MOPCION, "3");

    EXPECT_FALSE(run("++"));
    EXPECT_NE(h.row(3).find("1.8.- I.SOCIEDADES VISUALIZAR POR PANTALLA"), std::string::npos) << h.row(3);
    EXPECT_EQ(h.row(23), kPrompt + "/ [+ ] Por Impresora");
    EXPECT_EQ(p().setting("MMEMLASER"), "-");
    EXPECT_EQ(p().MOPCION, "2");

    // "00" only when printing.
    EXPECT_TRUE(run("00-"));
    // On the screen "00" is no page, so nothing runs.
    EXPECT_TRUE(seen.empty());
}

TEST_F(VisualisationRun, TheTextFileNeverAsksThePrinterAndIsAlwaysViewed) {
    p().setSetting("MMEMIMPWIN", "+");
    p().setSetting("MMEMDIRWIN", viewer());
    h.printer().ready = false;  // and checked: the file does not care
    p().ws.M_REGCONJU = "+";
    // The keys: "+" switches to printing, "00" prints all pages, "+" goes back to the screen,
    // "12x" shows page 12 and answers its pager, and "-" leaves. Page 26 is included because
    // M_REGCONJU is "+".
    EXPECT_TRUE(run("+00" "+" "12x-"));  // all pages, then back to the screen
    EXPECT_EQ(codesSeen(), (std::vector<std::string>{"1 ", "2 ", "3 ", "7 ", "10", "12", "26", "12"}));
    // Every entry but the last comes from the printed run.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].option, "3");
        EXPECT_EQ(seen[i].laser, "+");
        EXPECT_EQ(seen[i].messageLine, "    IMPRIMIENDO TODAS LAS PAGINAS");
    }
    EXPECT_EQ(seen.back().option, "2");
    EXPECT_TRUE(h.printer().jobs.empty());
    EXPECT_EQ(viewed(), "1\n" + textFile().string() + "\n");

    // In the file, a blank then 79 dashes follow each page where the printer would get a form
    // feed.
    const std::string dashes = "\r\n " + std::string(79, '-');
    std::string expected;
    for (std::string code : {"1 ", "2 ", "3 ", "7 ", "10", "12", "26"}) {
        if (!expected.empty()) expected += dashes;
        // The heading trims the code ("PAGINA 1"), while the page's own line keeps the blank
        // ("PAGE 1 ").
        expected += "\r\n Empresa : 007 TALLERES ARAGON SL  PAGINA " + xb::trimRight(code) + "\r\n PAGE " + code +
                    " LINE 1\r\n LINE 2";
    }
    EXPECT_EQ(fileBytes(textFile()), expected + dashes);

    // One page makes the file anew.
    EXPECT_TRUE(run("+7 -"));
    EXPECT_EQ(fileBytes(textFile()), "\r\n Empresa : 007 TALLERES ARAGON SL  PAGINA 7\r\n PAGE 7  LINE 1\r\n LINE 2" + dashes);
    EXPECT_EQ(viewed(), "1\n" + textFile().string() + "\n1\n" + textFile().string() + "\n");
}

TEST_F(VisualisationRun, ThePrinterGetsThePageLengthTheHeadingsAndAnEjectAfterEachPage) {
    EXPECT_TRUE(run("+00-"));
    EXPECT_EQ(codesSeen(), (std::vector<std::string>{"1 ", "2 ", "3 ", "7 ", "10", "12"}));
    ASSERT_EQ(h.printer().jobs.size(), 1u);
    // The literal is split so that "C" is not read as a hex digit of the escape; char(66) is
    // MLONG.
    std::string expected = "\x1b" "C" + std::string(1, char(66));
    for (std::string code : {"1 ", "2 ", "3 ", "7 ", "10", "12"})
        expected += "\r\n Empresa : 007 TALLERES ARAGON SL  PAGINA " + code + "\r\n PAGE " + code +
                    " LINE 1\r\n LINE 2\f\r";
    EXPECT_EQ(h.printer().jobs[0], expected);
    EXPECT_FALSE(fs::exists(textFile()));
    // The run goes on printing.
    EXPECT_EQ(p().setting("MMEMLASER"), "+");
    EXPECT_NE(h.row(3).find("POR IMPRESORA"), std::string::npos);
}

TEST_F(VisualisationRun, APrinterThatIsNotReadyCanBeGivenUpForTheScreen) {
    h.printer().ready = false;
    // While the printer is not ready, a key other than "-" checks again, so the run keeps waiting.
    EXPECT_FALSE(run("+12x"));  // another key checks again
    EXPECT_EQ(h.row(23), "    ¡ IMPRESORA NO PREPARADA !  (-) No Imprimir");

    EXPECT_FALSE(run("+12-"));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(h.printer().jobs.empty());
    EXPECT_NE(h.row(3).find("POR PANTALLA"), std::string::npos);
    EXPECT_EQ(h.row(23), "    ¿ PAGINA ?   [12]  [- ] Salir / [+ ] Por Impresora");
    EXPECT_EQ(p().setting("MMEMLASER"), "-");

    // Without the check in the settings the job goes to the queue.
    p().setSetting("MMEMIMPRE", "-");
    // With the check off, the job is queued even though the printer is not ready.
    EXPECT_TRUE(run("+12-"));
    EXPECT_EQ(codesSeen(), std::vector<std::string>{"12"});
    EXPECT_EQ(h.printer().jobs.size(), 1u);
}

TEST_F(VisualisationRun, APageTheProgramHasNotIsSaidAndLeftOutOfAllPages) {
    EXPECT_FALSE(run("12", withoutTwelve));
    EXPECT_EQ(h.row(23), "    ¡ PAGINA 12 NO DISPONIBLE !");
    p().setSetting("MMEMIMPWIN", "+");
    p().setSetting("MMEMDIRWIN", viewer());
    // Printing all pages skips "12" because the lookup gives nullptr for it, and the file has no
    // heading for it.
    EXPECT_TRUE(run("12x+00-", withoutTwelve));
    EXPECT_EQ(codesSeen(), (std::vector<std::string>{"1 ", "2 ", "3 ", "7 ", "10"}));
    EXPECT_EQ(fileBytes(textFile()).find("PAGINA 12"), std::string::npos);
}

TEST_F(VisualisationRun, PAndEPrepareTheFileAndGoBackToTheDeclarationMenu) {
    // The submission file is written under AEAT/200, so the directory must exist first.
    fs::create_directories(h.root() / "AEAT" / "200");
    for (const char* answer : {"P ", "E "}) {
        SCOPED_TRACE(answer);
        // The file is removed first so its existence afterwards shows that this answer wrote it.
        fs::remove(h.root() / "AEAT" / "200" / "20017007.SOC");
        EXPECT_TRUE(run(std::string(answer) + " -"));
        EXPECT_TRUE(fs::exists(h.root() / "AEAT" / "200" / "20017007.SOC"));
        // After P or E the run leaves MPAGINA blank and MOPCION at "7", and no page has run.
        EXPECT_EQ(p().MPAGINA, "  ");
        EXPECT_EQ(p().MOPCION, "7");
        EXPECT_TRUE(seen.empty());
    }
}

}  // namespace
}  // namespace tav
