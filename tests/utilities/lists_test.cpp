/*
 * Tests the listings of declarants. A table of cases checks listedStates, the rule that decides
 * whether a company is listed, how each of its three states is shown and which states count toward
 * the totals. The Lists fixture stores companies in the companies area, sets a fixed date and page
 * length, and drives ENTRALIS through the harness with keystrokes. The results are checked on the
 * screen rows, in the text file LISSOCIE.TXT that the viewer receives, and in the printer jobs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tests/support/harness.h"
#include "utilities/list_rules.h"
#include "utilities/utilities.h"

namespace tav {
namespace {

using testing::ProgramHarness;

// In each case the states are ESTADO, CUENTA and MEMORIA in that order, texts holds the three
// nine-column labels of the line, and counted says which of them add to the totals. For example,
// Unfinished lists "L " in ESTADO but not "L " in CUENTA.
TEST(ListRules, EachListTakesItsDeclarationsAndCountsTheStatesItNames) {
    struct Case {
        ListKind kind;
        DeclarationStates states;
        bool listed;
        std::array<std::string, 3> texts;
        std::array<bool, 3> counted;
    };
    // Nine blanks, the width of each label ("INACABADA", "PTE.IMPR.", "IMPRESA  "), shown for a
    // state the list does not name.
    const std::string none(9, ' ');
    const Case cases[] = {
        // Unfinished: "  " anywhere, "L " only in the tax return.
        {ListKind::Unfinished, {"  ", "+ ", "+ "}, true, {"INACABADA", none, none}, {true, false, false}},
        {ListKind::Unfinished, {"L ", "- ", "- "}, true, {"INACABADA", none, none}, {true, false, false}},
        {ListKind::Unfinished, {"+ ", "+ ", "  "}, true, {none, none, "INACABADA"}, {false, false, true}},
        {ListKind::Unfinished, {"+ ", "L ", "- "}, false, {}, {}},
        {ListKind::Unfinished, {"- ", "+ ", "- "}, false, {}, {}},
        // Pending printing and printed: each field on its own.
        {ListKind::PendingPrint, {"- ", "+ ", "- "}, true, {"PTE.IMPR.", none, "PTE.IMPR."}, {true, false, true}},
        {ListKind::PendingPrint, {"L ", "  ", "+ "}, false, {}, {}},
        {ListKind::Printed, {"+ ", "- ", "  "}, true, {"IMPRESA  ", none, none}, {true, false, false}},
        {ListKind::Printed, {"- ", "- ", "- "}, false, {}, {}},
        // Every declarant, each state by its name, nothing counted.
        {ListKind::All, {"L ", "- ", "+ "}, true, {"INACABADA", "PTE.IMPR.", "IMPRESA  "}, {false, false, false}},
        {ListKind::All, {"  ", "  ", "  "}, true, {"INACABADA", "INACABADA", "INACABADA"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        const auto line = listedStates(c.kind, c.states);
        // The label names the kind by number and the three states, so a failing case can be told
        // from the others.
        const std::string label = std::to_string(static_cast<int>(c.kind)) + " [" + c.states.estado + "|" +
                                  c.states.cuenta + "|" + c.states.memoria + "]";
        ASSERT_EQ(line.has_value(), c.listed) << label;
        if (!line) continue;
        EXPECT_EQ(line->texts, c.texts) << label;
        EXPECT_EQ(line->counted, c.counted) << label;
    }
    // listKind maps the menu option text: "4" gives All, and text naming no list, such as "-",
    // gives nullopt.
    EXPECT_EQ(listKind("4"), ListKind::All);
    EXPECT_EQ(listKind("-"), std::nullopt);
}

struct Company {
    int number;
    std::string name, estado, cuenta, memoria;
};

class Lists : public ::testing::Test {
protected:
    // The saved screen serves as the menu background, and the fixed date makes the heading read
    // "15-03-18".
    void SetUp() override {
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        p().MFECHA = xb::Date::fromYmd(2018, 3, 15);
        p().MLONG = 20;  // twelve lines of margin: eight lines a page, six of them the heading
    }
    Program& p() { return h.program(); }

    // Each company is appended blank, filled and unlocked so the record is released. The states
    // are written as given, two characters each.
    void store(std::initializer_list<Company> companies) {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        for (const Company& c : companies) {
            ASSERT_TRUE(empre.appendBlank());
            empre.put("NUMERO", xb::Value(xb::Decimal(c.number, 0)));
            empre.put("NOMBRE", xb::Value(xb::fromUtf8(c.name)));
            empre.put("ESTADO", xb::Value(c.estado));
            empre.put("CUENTA", xb::Value(c.cuenta));
            empre.put("MEMORIA", xb::Value(c.memoria));
            empre.unlock();
        }
    }
    // Returns what h.run returns: true once the listing has ended, false when it still waits for
    // keys. The companies area is selected first because ENTRALIS works on the current area.
    bool list(char option, const std::string& keys) {
        p().MOPCION = std::string(1, option);
        p().areas.select(kAreaEmpre);
        return h.run(keys, [&] { ENTRALIS(p()); });
    }
    std::string listFile() {
        // An empty string when the file was never written.
        std::ifstream in(h.work() / "LISSOCIE.TXT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        // The search resumes one character after each match, so overlapping matches count: "aa"
        // appears twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    ProgramHarness h;
};

// The lines of a text file as the printer device writes them, from line 1.
std::string lines(std::initializer_list<std::string> rows) {
    std::string out;
    // Every row is preceded by CR LF and none is followed by one, so lines({"a", "b"}) is
    // "\r\na\r\nb".
    for (const std::string& row : rows) out += "\r\n" + row;
    return out;
}

// One line: each text from its column on.
std::string line(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string out;
    for (const auto& [col, text] : parts) {
        // Pads with blanks up to the column. A column left of the text so far cuts the line back:
        // {{5, "X"}, {10, "Y"}} gives five blanks, X, four blanks, Y.
        out.resize(static_cast<size_t>(col), ' ');
        out += text;
    }
    return out;
}

// A blank state label on a printer line.
const std::string kNone(9, ' ');

TEST_F(Lists, EveryDeclarantIntoTheViewerWithOneHeading) {
    // Company 3's Ñ is passed as UTF-8 and stored through fromUtf8. All five companies are listed,
    // and since All counts nothing every total on the last line is zero.
    store({{1, "ALFA SA", "L ", "- ", "+ "},
           {2, "BETA SL", "  ", "  ", "  "},
           {3, "CAÑAS SL", "+ ", "+ ", "+ "},
           {4, "DELTA SA", "- ", "+ ", "  "},
           {5, "EPSILON SL", "+ ", "- ", "- "}});
    // Range 0 to 999, accepted; the viewer left with Esc.
    ASSERT_TRUE(list('4', "{Enter}{Enter} {Esc}"));
    EXPECT_NE(h.row(3).find("2.4.- LISTADO TOTAL DE DECLARANTES"), std::string::npos);
    // Rows 8 and 9 show the limits with their descriptions.
    EXPECT_EQ(h.row(8), line({{10, "Desde la Empresa :   0"}, {35, "DESDE LA EMPRESA INICIAL"}}));
    EXPECT_EQ(h.row(9), line({{10, "Hasta  \"    \"    : 999"}, {35, "HASTA LA EMPRESA FINAL"}}));

    // In the file names and states lose their trailing blanks and the Ñ is
    // the Latin one.
    const std::string expected = lines({
        line({{5, "Fecha : 15-03-18"}}),
        "",
        line({{13, "LISTADO TOTAL DE DECLARANTES"}}),
        "",
        line({{5, "NUMERO  NOMBRE"}, {50, "I.SOCIED. BAL./PER. MEM./I.G."}}),
        line({{5, std::string(74, '-')}}),
        line({{8, "  1"}, {13, "ALFA SA"}, {50, "INACABADA PTE.IMPR. IMPRESA"}}),
        line({{8, "  2"}, {13, "BETA SL"}, {50, "INACABADA INACABADA INACABADA"}}),
        // A page is full here: in the file the lines go on without a break.
        line({{8, "  3"}, {13, "CA\xD1" "AS SL"}, {50, "IMPRESA   IMPRESA   IMPRESA"}}),
        line({{8, "  4"}, {13, "DELTA SA"}, {50, "PTE.IMPR. IMPRESA   INACABADA"}}),
        line({{8, "  5"}, {13, "EPSILON SL"}, {50, "IMPRESA   PTE.IMPR. PTE.IMPR."}}),
        line({{8, "  5"}, {13, "DECLARACIONES LISTADAS"}, {56, "  0"}, {66, "  0"}, {76, "  0"}}),
    });
    EXPECT_EQ(listFile(), expected);
}

// With MMEMIMPWIN at "-" the listing goes to the printer as one job. Four companies are unfinished
// (DELTA is not), and with eight lines a page less six of heading each page takes two: ALFA and
// BETA, then GAMMA and EPSILON.
TEST_F(Lists, PrinterPagesHoldTheCapacityLessTheHeading) {
    p().setSetting("MMEMIMPWIN", "-");
    store({{1, "ALFA SA", "  ", "+ ", "+ "},
           {2, "BETA SL", "L ", "+ ", "+ "},
           {3, "GAMMA SA", "+ ", "+ ", "  "},
           {4, "DELTA SA", "+ ", "+ ", "+ "},
           {5, "EPSILON SL", "+ ", "  ", "+ "}});
    ASSERT_TRUE(list('1', "{Enter}{Enter} "));
    ASSERT_EQ(h.printer().jobs.size(), 1u);
    const std::string job = h.printer().jobs[0];
    // The page length first; two detail lines a page, a heading on each.
    EXPECT_EQ(job.substr(0, 4), std::string("\x1b" "C\x14\r", 4));
    EXPECT_EQ(count(job, "NUMERO  NOMBRE"), 2u);
    EXPECT_EQ(count(job, "\f"), 2u);  // between the pages, and after the last
    const size_t secondPage = job.find('\f');
    // Builds a detail line with the name padded to 35 and drops the eight leading blanks, so the
    // search does not depend on how the job starts its lines.
    const auto detail = [](const char* number, const char* name, const std::string& states) {
        return line({{8, number}, {13, xb::padRight(name, 35)}, {50, states}}).substr(8);
    };
    EXPECT_LT(job.find(detail("  1", "ALFA SA", "INACABADA " + kNone + " " + kNone)), secondPage);
    EXPECT_LT(job.find(detail("  2", "BETA SL", "INACABADA " + kNone + " " + kNone)), secondPage)
        << "L counts as unfinished";
    EXPECT_GT(job.find(detail("  3", "GAMMA SA", kNone + " " + kNone + " INACABADA")), secondPage);
    EXPECT_NE(job.find(detail("  5", "EPSILON SL", kNone + " INACABADA " + kNone)), std::string::npos);
    EXPECT_EQ(job.find("DELTA SA"), std::string::npos);
    // Four listed; the counts per column are 2 (ALFA and BETA in ESTADO), 1 (EPSILON in CUENTA)
    // and 1 (GAMMA in MEMORIA).
    EXPECT_NE(job.find(line({{8, "  4"}, {13, "DECLARACIONES LISTADAS"}, {56, "  2"}, {66, "  1"}, {76, "  1"}})
                           .substr(8)),
              std::string::npos)
        << job;
}

TEST_F(Lists, APrinterThatIsNotReadyCanBeGivenUp) {
    p().setSetting("MMEMIMPWIN", "-");
    store({{1, "ALFA SA", "+ ", "+ ", "+ "}});
    h.printer().ready = false;
    // "x" answers "another key continues", the printer is still not ready so the message comes
    // back, and "-" gives up.
    ASSERT_TRUE(list('3', "{Enter}{Enter} x-"));
    EXPECT_EQ(h.row(23), "    ¡ IMPRESORA NO PREPARADA !  [-] Salir / Otra tecla continua");
    EXPECT_TRUE(h.printer().jobs.empty());
}

TEST_F(Lists, TheRangeIsCheckedAndAnEmptySelectionTold) {
    // Company 12 is printed in every field; company 15 has no printed field.
    store({{12, "ALFA SA", "+ ", "+ ", "+ "}, {15, "BETA SL", "- ", "- ", "- "}});
    // 20 to 10 is refused and asked again; the limits are named by their
    // companies, or as limits; "-" leaves.
    EXPECT_FALSE(list('3', "20{Enter}10{Enter}"));
    EXPECT_EQ(h.row(10), "          ¡ LIMITES NO VALIDOS !");
    // 12 to 14 is accepted. Company 12 exists, so its name is shown, while no company 14 exists
    // and the upper limit is named as a limit.
    EXPECT_FALSE(list('3', "12{Enter}14{Enter}"));
    EXPECT_EQ(h.row(8).substr(35), "ALFA SA");
    EXPECT_EQ(h.row(9).substr(35), "LIMITE SUPERIOR");
    EXPECT_EQ(h.row(23), "    ¿ CORRECTO ?  [ ]  [+] Revisar / [-] Salir  ¡ PREPARE LA IMPRESORA !");
    // No company 13 exists either, so the lower limit is named as a limit too; "-" at the
    // confirmation leaves.
    ASSERT_TRUE(list('3', "13{Enter}14{Enter}-"));
    EXPECT_EQ(h.row(8).substr(35), "LIMITE INFERIOR");
    // "+" at the confirmation asks the range again, from the limits typed.
    EXPECT_FALSE(list('3', "12{Enter}{Enter}+{Enter}14{Enter}"));
    EXPECT_EQ(h.row(8).substr(35), "ALFA SA");
    EXPECT_EQ(h.row(9).substr(35), "LIMITE SUPERIOR");
    EXPECT_EQ(h.row(23), "    ¿ CORRECTO ?  [ ]  [+] Revisar / [-] Salir  ¡ PREPARE LA IMPRESORA !");

    // Only company 15 falls in 13 to 999, and it has nothing printed, so the message is shown and
    // no file is written; "x" dismisses it.
    ASSERT_TRUE(list('3', "13{Enter}{Enter} x"));
    EXPECT_EQ(h.row(23), "    ¡ NO HAY DECLARACIONES IMPRESAS !");
    EXPECT_FALSE(std::filesystem::exists(h.work() / "LISSOCIE.TXT"));
}

}  // namespace
}  // namespace tav
