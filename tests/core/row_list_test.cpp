#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/section_writer.h"
#include "core/locking.h"
#include "core/section_io.h"
#include "store/tables.h"
#include "core/list_layouts.h"
#include "core/row_list.h"

namespace tav {
namespace {

using testing::ProgramHarness;

// One stored record of a list.
struct Stored {
    std::string text;  // TEXTO without trailing blanks
    bool deleted;
};

class RowLists : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(12);  // the selected company
        p().MNUMERO = 12;
        // As the menu opens the lists: deleted records in sight.
        p().area(kAreaCarac).setHideDeleted(false);
    }
    Program& p() { return h.program(); }

    // Stores rows of a list as earlier saves would have.
    void store(const char* code, const std::vector<std::string>& rows) {
        ASSERT_TRUE(writeSection(p(), 12, code, static_cast<int>(rows.size()),
                     [&](RecordImage& a, int r) { a.put("TEXTO", xb::Value(rows[r - 1])); }));
        finishedStates();
    }
    void finishedStates() {
        p().areas.select(kAreaEmpre);
        lockWaiting(p());
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) p().area(kAreaEmpre).put(f, xb::Value("+ "));
        p().area(kAreaEmpre).unlock();
    }
    // `width` characters of the screen from (row, col), as UTF-8.
    std::string cell(int row, int col, int width) { return xb::toUtf8(p().screen().text(row, col, width)); }

    // The records of a list in index order, deleted ones too.
    std::vector<Stored> stored(const char* code) {
        std::vector<Stored> run;
        xb::WorkArea& carac = p().areas.select(kAreaCarac);
        const std::string key = sectionKey(12, code);
        if (!carac.seek(key)) return run;
        for (; !carac.eof() && carac.currentKey() == key; carac.skip(1))
            run.push_back({xb::trimRight(carac.text("TEXTO")), carac.deleted()});
        return run;
    }

    // Runs the register; false when it was still waiting for keys.
    bool enter(const char* code, const char* title, const std::string& keys, bool* result = nullptr) {
        bool r = false;
        const bool done = h.run(keys, [&] { r = F_ENTRA(p(), code, title); });
        if (result) *result = r;
        return done;
    }

    std::string state(const char* field) { return p().area(kAreaEmpre).text(field); }

    ProgramHarness h;
};

TEST_F(RowLists, EmptyListOpensForEditingAndSavesTheRowsTyped) {
    bool accepted = false;
    ASSERT_TRUE(enter("I2", "PA",
                      "VENTA DE MAQUINARIA{Enter}A12345"
                      "REPARACIONES{Enter}B2{Enter}"
                      "- ",
                      &accepted));
    EXPECT_TRUE(accepted);
    auto run = stored("I2");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text, xb::padRight("VENTA DE MAQUINARIA", 50) + "A12345");
    EXPECT_EQ(run[1].text, xb::padRight("REPARACIONES", 50) + "B2");
    // Activities feed the return and the accounts: both to be finished again.
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(state("CUENTA"), "  ");
    EXPECT_EQ(state("MEMORIA"), "  ");
}

TEST_F(RowLists, RowsOfEachLayoutLandAtTheirPositions) {
    struct Case {
        const char* code;
        const char* keys;   // one row, then "-" and acceptance
        std::string text;   // the stored record
        const char* estado, *cuenta;
    };
    const std::vector<Case> cases = {
        {"P1", "A11111111{Enter}UNO SL{Enter}281000{Enter}50{Enter}- ",
         xb::padRight("A11111111", 10) + xb::padRight("UNO SL", 35) + "28" + "   1000.00" + " 50.00", "  ", "  "},
        {"P2", "B22222222{Enter}XJDOS SA{Enter}08250{Enter}12.5{Enter}- 10{Enter}20{Enter} ",
         xb::padRight("B22222222", 10) + xb::padRight("DOS SA", 29) + "08" + "    250.00" + " 12.50" + "JX" +
             " 10.00" + " 20.00",
         "  ", "+ "},
        {"P3", "GB123{Enter}TRES LTD{Enter}JGIGIBRALTAR  5{Enter}- ",
         xb::padRight("GB123", 17) + xb::padRight("TRES LTD", 21) + "J" + "GI" + "GIBRALTAR  " + "      5.00", "  ",
         "+ "},
        {"P4", "ACUATRO INC{Enter}ISLAS CAIMAN{Enter}KY7{Enter}100{Enter}- ",
         "A" + xb::padRight("CUATRO INC", 23) + xb::padRight("ISLAS CAIMAN", 20) + "KY" + "      7.00" + "100.00", "  ",
         "+ "},
        {"VI", "B55555555{Enter}JCINCO SA{Enter}A281 IP{Enter}900{Enter}- ",
         xb::padRight("B55555555", 15) + xb::padRight("CINCO SA", 26) + "28" + "    900.00" + "J" + "A" + "1 " +
             "I" + "P",
         "  ", "+ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        bool accepted = false;
        ASSERT_TRUE(enter(c.code, "PA", c.keys, &accepted));
        EXPECT_TRUE(accepted);
        auto run = stored(c.code);
        ASSERT_EQ(run.size(), 1u);
        EXPECT_EQ(run[0].text, c.text);
        EXPECT_EQ(state("ESTADO"), c.estado);
        EXPECT_EQ(state("CUENTA"), c.cuenta);
        finishedStates();
    }
}

TEST_F(RowLists, StoredListIsShownAndKeptWhenAcceptedUnchanged) {
    store("P1", {xb::padRight("A11111111", 10) + xb::padRight("UNO SL", 35) + "28" + "   1000.00" + " 50.00"});
    bool accepted = false;
    ASSERT_TRUE(enter("P1", "PA", " ", &accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(cell(8, 2, 10), "A11111111 ");
    EXPECT_EQ(cell(8, 13, 7), "UNO SL ");
    EXPECT_EQ(cell(8, 53, 2), "28");
    EXPECT_EQ(cell(8, 59, 12), "    1,000.00");
    EXPECT_EQ(cell(8, 72, 6), " 50.00");
    EXPECT_EQ(state("ESTADO"), "+ ");  // nothing written
}

TEST_F(RowLists, ValueOutsideAColumnsAnswersIsRefused) {
    // "Q" as person type, then a valid "J".
    bool accepted = false;
    const int bells = h.keys().bellCount();
    ASSERT_TRUE(enter("P3", "PF", "GB123{Enter}TRES LTD{Enter}Q{Home}JGIGIBRALTAR  5{Enter}- ", &accepted));
    EXPECT_TRUE(accepted);
    EXPECT_GT(h.keys().bellCount(), bells);
    auto run = stored("P3");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text.substr(38, 1), "J");
}

TEST_F(RowLists, ErasedRowsRecordIsDeletedAndReusedByTheNextSave) {
    const std::string one = xb::padRight("A11111111", 10) + xb::padRight("UNO SL", 35) + "28";
    const std::string two = xb::padRight("B22222222", 10) + xb::padRight("DOS SL", 35) + "08";
    const std::string three = xb::padRight("C33333333", 10) + xb::padRight("TRES SL", 35) + "46";
    store("P1", {one, two, three});
    const uint32_t records = p().area(kAreaCarac).recordCount();

    // Blank the identifier of the first row, leave, accept.
    ASSERT_TRUE(enter("P1", "PA", "+{Ctrl-Y}{Enter}- "));
    auto run = stored("P1");
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].text, two);
    EXPECT_EQ(run[1].text, three);
    EXPECT_FALSE(run[0].deleted);
    EXPECT_TRUE(run[2].deleted);

    // A new third row takes the deleted record back.
    ASSERT_TRUE(enter("P1", "PA", "+{Down}{Down}D44444444{Enter}CUATRO SL{Enter}33{Enter}{Enter}- "));
    run = stored("P1");
    ASSERT_EQ(run.size(), 3u);
    for (const Stored& s : run) EXPECT_FALSE(s.deleted);
    EXPECT_EQ(run[2].text, xb::padRight("D44444444", 10) + xb::padRight("CUATRO SL", 35) + "33");
    EXPECT_EQ(p().area(kAreaCarac).recordCount(), records);
}

TEST_F(RowLists, OperationTypesAreTheCodesOneToThirteen) {
    struct Case {
        const char* type;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"1 ", true}, {"13", true}, {"9 ", true}, {"14", false},
                                          {"0 ", false}, {" 1", false}, {"3 ", true}}) {
        SCOPED_TRACE(c.type);
        // Each case starts from an empty list (deleting needs the deleted
        // records out of sight).
        p().area(kAreaCarac).setHideDeleted(true);
        deleteSection(p(), 12, "VI");
        p().area(kAreaCarac).setHideDeleted(false);
        const int bells = h.keys().bellCount();
        const bool done =
            enter("VI", "VI", std::string("B55555555{Enter}JCINCO SA{Enter}A28") + c.type + "IP{Enter}900{Enter}- ");
        EXPECT_EQ(done, c.ok);
        auto run = stored("VI");
        if (c.ok) {
            ASSERT_FALSE(run.empty());
            EXPECT_FALSE(run[0].deleted);
            EXPECT_EQ(run[0].text.substr(55, 2), c.type);
        } else {
            EXPECT_GT(h.keys().bellCount(), bells);
            for (const Stored& r : run) EXPECT_TRUE(r.deleted);
        }
    }
}

TEST_F(RowLists, AmountTheRecordCannotHoldIsRefused) {
    const int bells = h.keys().bellCount();
    EXPECT_FALSE(enter("P1", "PA", "A11111111{Enter}UNO SL{Enter}2812345678{Enter}"));
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_NE(h.row(23).find("[+] Calculadora; [/] Conversor Euros"), std::string::npos);  // still on the amount
}

TEST_F(RowLists, AbandonedRegisterWritesNothing) {
    store("I2", {xb::padRight("VENTA", 50)});
    for (const char* keys :
         {"+{Ctrl-Y}OTRA{Enter}X{Enter}{Esc}", "+{Ctrl-Y}OTRA{Enter}X{Enter}--", "+{Ctrl-Y}OTRA{Enter}X{Enter}-{Esc}"}) {
        SCOPED_TRACE(keys);
        bool accepted = true;
        ASSERT_TRUE(enter("I2", "PA", keys, &accepted));
        EXPECT_FALSE(accepted);
        auto run = stored("I2");
        ASSERT_EQ(run.size(), 1u);
        EXPECT_EQ(run[0].text, "VENTA");
        EXPECT_EQ(state("ESTADO"), "+ ");
    }
}

TEST_F(RowLists, GridScrollsAndPagesOverALongList) {
    std::vector<std::string> rows;
    for (int n = 1; n <= 14; ++n) rows.push_back(xb::padRight("ACTIVIDAD " + std::to_string(n), 50));
    store("I2", rows);
    // Ten rows down: the grid has scrolled one line.
    EXPECT_FALSE(enter("I2", "PA", "+{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"));
    EXPECT_EQ(cell(8, 2, 13), "ACTIVIDAD 2  ");
    EXPECT_EQ(cell(17, 2, 13), "ACTIVIDAD 11 ");

    // A page down from the first row: the tenth row becomes the first.
    EXPECT_FALSE(enter("I2", "PA", "+{PgDn}"));
    EXPECT_EQ(cell(8, 2, 13), "ACTIVIDAD 10 ");
    EXPECT_EQ(cell(12, 2, 13), "ACTIVIDAD 14 ");
    EXPECT_EQ(cell(13, 2, 13), std::string(13, ' '));
    // Up from the top line of the grid scrolls it down.
    EXPECT_FALSE(enter("I2", "PA", "+{PgDn}{Up}"));
    EXPECT_EQ(cell(8, 2, 13), "ACTIVIDAD 9  ");
    EXPECT_EQ(cell(9, 2, 13), "ACTIVIDAD 10 ");
    // A second page down stops on the last row; a page up goes back nine.
    EXPECT_FALSE(enter("I2", "PA", "+{PgDn}{PgDn}{PgUp}"));
    EXPECT_EQ(cell(8, 2, 13), "ACTIVIDAD 5  ");

    // A row added past the end of the long list is saved after the others.
    ASSERT_TRUE(enter("I2", "PA", "+{PgDn}{Down}{Down}{Down}{Down}{Down}NUEVA{Enter}{Enter}- "));
    auto run = stored("I2");
    ASSERT_EQ(run.size(), 15u);
    EXPECT_EQ(run[14].text, "NUEVA");
}


TEST_F(RowLists, SharesOfThePartnersAndTheUnidentifiedRemainder) {
    p().ws.M_BASETRAN = Amount::fromWhole(1000);
    // 60 % of a base of 1,000.00: 400.00 and 40.0000 are left unidentified.
    EXPECT_FALSE(enter("T1", "TG", "A11111111{Enter}{Enter}FRUNO SA{Enter}2860{Enter}"));
    EXPECT_EQ(cell(8, 57, 12), "      600.00");
    EXPECT_EQ(cell(19, 24, 23), "SOCIOS NO IDENTIFICADOS");
    EXPECT_EQ(cell(19, 57, 12), "      400.00");
    EXPECT_EQ(cell(19, 70, 8), " 40.0000");

    // A second partner with 50 % would pass 100 %: refused.
    const int bells = h.keys().bellCount();
    EXPECT_FALSE(enter("T1", "TG", "A11111111{Enter}{Enter}FRUNO SA{Enter}2860{Enter}"
                                   "B22222222{Enter}{Enter}JXDOS SA{Enter}0850{Enter}"));
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_EQ(cell(19, 57, 12), "      400.00");
    EXPECT_EQ(cell(9, 57, 12), "        0.00");

    // 60 % resident and 40 % not: nothing is left, and the shares of the
    // base are stored with the rows.
    bool accepted = false;
    ASSERT_TRUE(enter("T1", "TG",
                      "A11111111{Enter}{Enter}FRUNO SA{Enter}2860{Enter}"
                      "B22222222{Enter}{Enter}JXDOS SA{Enter}0840{Enter}- ",
                      &accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(cell(19, 57, 12), "        0.00");
    EXPECT_EQ(cell(19, 70, 8), "  0.0000");
    auto run = stored("T1");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text, xb::padRight("A11111111", 10) + xb::padRight("UNO SA", 29) + "28" + "    600.00" +
                               " 60.0000" + "FR");
    EXPECT_EQ(run[1].text, xb::padRight("B22222222", 10) + xb::padRight("DOS SA", 29) + "08" + "    400.00" +
                               " 40.0000" + "JX");
    EXPECT_EQ(p().ws.M_RESITRAN, xb::Decimal(600000, 4));
    EXPECT_EQ(p().ws.M_NORETRAN, xb::Decimal(400000, 4));
    EXPECT_EQ(p().ws.M_NOIDTRAN, xb::Decimal(0, 4));
    EXPECT_EQ(state("ESTADO"), "  ");
    EXPECT_EQ(state("CUENTA"), "+ ");
}

TEST_F(RowLists, SharesAreRecomputedFromTheBaseWhenTheListOpens) {
    store("T1", {xb::padRight("A11111111", 10) + xb::padRight("UNO SA", 29) + "28" + "    600.00" + " 25.0000" + "FR"});
    p().ws.M_BASETRAN = Amount::fromWhole(2000);
    bool accepted = false;
    // Forced save: written back even though nothing was edited.
    ASSERT_TRUE(h.run(" ", [&] { accepted = F_ENTRA(p(), "T1", "TG", true); }));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(cell(8, 57, 12), "      500.00");
    EXPECT_EQ(cell(19, 57, 12), "    1,500.00");
    EXPECT_EQ(cell(19, 70, 8), " 75.0000");
    auto run = stored("T1");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text.substr(41, 10), "    500.00");
    EXPECT_EQ(p().ws.M_RESITRAN, xb::Decimal(250000, 4));
    EXPECT_EQ(p().ws.M_NOIDTRAN, xb::Decimal(750000, 4));
}

TEST_F(RowLists, ListPercentagesOfTheShareholdersStayWithTheFirstRow) {
    const std::string one = xb::padRight("A11111111", 10) + xb::padRight("UNO SA", 29) + "28" + xb::spaces(16) +
                            "FX" + " 10.00" + " 20.00";
    const std::string two = xb::padRight("B22222222", 10) + xb::padRight("DOS SA", 29) + "08" + xb::spaces(16) + "J ";
    store("P2", {one, two});
    // Shown below the grid, read-only until "+".
    EXPECT_FALSE(enter("P2", "PA", ""));
    EXPECT_EQ(cell(19, 72, 6), " 10.00");
    EXPECT_EQ(cell(20, 72, 6), " 20.00");

    // With the first row erased the second one is stored first: the
    // percentages typed now go with it.
    ASSERT_TRUE(enter("P2", "PA", "+{Ctrl-Y}{Enter}-15{Enter}25{Enter} "));
    auto run = stored("P2");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text, two + " 15.00" + " 25.00");
    EXPECT_TRUE(run[1].deleted);
}

// The lists complete a tax identifier as the identification screen does:
// the bare number shows with its letter, and a second Enter accepts it.
TEST_F(RowLists, TaxIdentifiersAreCompletedAndTakenOnTheSecondEnter) {
    struct Case {
        const char* code;
        const char* rest;  // the keys after the identifier: the rest of the row, "-" and acceptance
    };
    const Case cases[] = {
        {"I4", "GARCIA PEREZ JUAN{Enter}F1 ++P+- "},
        {"P1", "UNO SL{Enter}281000{Enter}50{Enter}- "},
        {"P2", "XJDOS SA{Enter}08250{Enter}12.5{Enter}- 10{Enter}20{Enter} "},
        {"T1", "{Enter}FRUNO SA{Enter}28100{Enter}- "},
    };
    p().ws.M_BASETRAN = Amount::fromWhole(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(enter(c.code, "PA", "12345678{Enter}"));
        EXPECT_EQ(cell(8, 2, 10), " 12345678Z");  // shown completed, the cursor still there

        bool accepted = false;
        ASSERT_TRUE(enter(c.code, "PA", std::string("12345678{Enter}{Enter}") + c.rest, &accepted));
        EXPECT_TRUE(accepted);
        auto run = stored(c.code);
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(run[0].text.substr(0, 10), " 12345678Z");
    }
}

// "-" ends the list as the first key of the first column only; inside a
// text it is a character.
TEST_F(RowLists, AMinusInsideTheFirstColumnIsPartOfTheText) {
    bool accepted = false;
    ASSERT_TRUE(enter("I2", "PA", "COMPRA-VENTA DE COCHES{Enter}A1{Enter}- ", &accepted));
    EXPECT_TRUE(accepted);
    auto run = stored("I2");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text, xb::padRight("COMPRA-VENTA DE COCHES", 50) + "A1");

    // Typed after a character of an untouched row it is a character too:
    // "X-" makes the text "X-" and the list goes on to the next row.
    ASSERT_TRUE(enter("I2", "PA", "+X-{Enter}{Enter}- ", &accepted));
    run = stored("I2");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text, xb::padRight("X-MPRA-VENTA DE COCHES", 50) + "A1");

    // Typed after the cursor was moved into a stored text to mend it, it
    // is a character too.
    ASSERT_TRUE(enter("I2", "PA", "+{Right}{Right}-{Enter}{Enter}- ", &accepted));
    run = stored("I2");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text, xb::padRight("X--PRA-VENTA DE COCHES", 50) + "A1");
}

// Esc in the " DATOS DEL CARGO " box closes it: at "¿VALE?" as "-" does,
// and while the details are edited it drops them.
TEST_F(RowLists, EscClosesThePostDetails) {
    for (const char* keys : {"A11111111{Enter}GARCIA PEREZ JUAN{Enter}F1{Esc}++P+- ",
                             "A11111111{Enter}GARCIA PEREZ JUAN{Enter}F1+01/06/1705{Esc}++P+- "}) {
        SCOPED_TRACE(keys);
        bool accepted = false;
        ASSERT_TRUE(enter("I4", "PA", keys, &accepted));
        EXPECT_TRUE(accepted);
        EXPECT_EQ(h.row(8).find("DATOS DEL CARGO"), std::string::npos);
        auto run = stored("I4");
        ASSERT_EQ(run.size(), 2u);
        EXPECT_EQ(run[0].text, xb::padRight("A11111111", 10) + xb::padRight("GARCIA PEREZ JUAN", 35) + "F1++P+");
        EXPECT_EQ(run[1].text, "");  // no appointment details
    }
}

TEST_F(RowLists, AdministratorsPostAndAppointment) {
    // Entering the post column shows the table of posts.
    EXPECT_FALSE(enter("I4", "PA", "A11111111{Enter}GARCIA PEREZ JUAN{Enter}F"));
    EXPECT_NE(h.row(6).find("TABLA DE CARGOS"), std::string::npos);
    EXPECT_EQ(cell(8, 63, 16), "1 ADMIN.UNICO   ");
    EXPECT_EQ(cell(17, 63, 16), "0 AUDITOR       ");
    EXPECT_EQ(cell(19, 63, 16), "R REPRESENTANTE ");

    // A post outside the table is refused; a good one shows its details.
    const int bells = h.keys().bellCount();
    EXPECT_FALSE(enter("I4", "PA", "A11111111{Enter}GARCIA PEREZ JUAN{Enter}FX{Home}1"));
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_NE(h.row(8).find("DATOS DEL CARGO"), std::string::npos);
    EXPECT_EQ(cell(11, 49, 24), "Cargo   : ADMIN.UNICO   ");
    EXPECT_EQ(cell(12, 49, 9), "Fecha    ");

    bool accepted = false;
    ASSERT_TRUE(enter("I4", "PA",
                      "A11111111{Enter}GARCIA PEREZ JUAN{Enter}F1"
                      "+01/06/1705LOPEZ{Enter}MAYOR 1{Enter}28 "
                      "++P+- ",
                      &accepted));
    EXPECT_TRUE(accepted);
    auto run = stored("I4");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text, xb::padRight("A11111111", 10) + xb::padRight("GARCIA PEREZ JUAN", 35) + "F1++P+");
    EXPECT_EQ(run[1].text, "01/06/1705" + xb::padRight("LOPEZ", 15) + xb::spaces(11) + "28" + "MAYOR 1");

    // Reopened, the details are kept; "-" at "¿VALE?" after editing keeps
    // them too, and the untouched positions of the block stay as they were.
    xb::WorkArea& carac = p().areas.select(kAreaCarac);
    carac.seek(sectionKey(12, "I4"));
    carac.skip(1);
    lockWaiting(p());
    carac.put("TEXTO", xb::Value(run[1].text.substr(0, 25) + "ABCDEFGHIJK" + "28" + xb::padRight("MAYOR 1", 15) +
                                 xb::padRight("TAIL", 25)));
    carac.unlock();
    ASSERT_TRUE(enter("I4", "PA", "+{Enter}{Enter}{Enter}{Enter}+{Ctrl-Y}99{Enter}{Enter}{Enter}{Enter}{Enter}-{Enter}{Enter}{Enter}{Enter}- "));
    run = stored("I4");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[1].text, "01/06/1705" + xb::padRight("LOPEZ", 15) + "ABCDEFGHIJK" + "28" +
                               xb::padRight("MAYOR 1", 15) + "TAIL");
}

}  // namespace
}  // namespace tav
