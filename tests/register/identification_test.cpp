// The identification screen of a company: the tax identifier check, the
// handing out of new numbers and the period limits.
#include "register/identification.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "core/nif.h"
#include "runtime/keyboard.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "store/sections.h"
#include "store/tables.h"

namespace tav {
namespace {

using testing::ProgramHarness;

TEST(TaxIdentifier, CompletesTheLetterAndAcceptsItOnTheSecondPass) {
    struct Case {
        std::string typed;
        bool accepted;
        std::string after;
    };
    const Case cases[] = {
        {"12345678  ", false, " 12345678Z"},  // bare number: completed, refused once
        {" 12345678Z", true, " 12345678Z"},   // as it was completed: accepted
        {"12345678Z ", true, " 12345678Z"},   // typed with its letter: accepted
        {"12345678A ", false, " 12345678Z"},  // wrong letter: corrected, refused once
        {"23        ", false, "       23T"}, // remainder 0 takes the letter T
        {"B12345678 ", true, "B12345678 "},   // starts with a letter: not validated
        {"X1234567L ", true, "X1234567L "},
        {"-5        ", false, "-5        "},  // a sign is no identifier
        {"1234567890", false, "1234567890"},  // nor are ten digits
    };
    ProgramHarness h;
    for (const Case& c : cases) {
        std::string nif = c.typed;
        EXPECT_EQ(F_NIF(h.program(), nif), c.accepted) << c.typed;
        EXPECT_EQ(nif, c.after) << c.typed;
    }
}

// Appends company `number` and returns its record number.
uint32_t addCompany(Program& p, int number, const std::string& name = "EMPRESA", const std::string& nif = "B12345678") {
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    EXPECT_TRUE(empre.appendBlank());
    empre.put("NUMERO", xb::Value(xb::Decimal(number, 0)));
    empre.put("NOMBRE", xb::Value(name));
    empre.put("NIF", xb::Value(nif));
    empre.put("PERINI", xb::Value(xb::Date::fromYmd(2017, 1, 1)));
    empre.put("PERFIN", xb::Value(xb::Date::fromYmd(2017, 12, 31)));
    empre.put("PERIODO", xb::Value("1"));
    for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) empre.put(f, xb::Value("+ "));
    empre.unlock();
    return empre.recNo();
}

void startUp(ProgramHarness& h) {
    h.startUpWithoutMenus();
    h.program().MSOCPERINI = xb::Date::fromYmd(2017, 1, 1);
    h.program().MSOCPERFIN = xb::Date::fromYmd(2017, 12, 31);
}

class Identification : public ::testing::Test {
protected:
    void SetUp() override { startUp(h); }
    Program& p() { return h.program(); }

    xb::WorkArea& company(int number) {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        EXPECT_TRUE(empre.seek(xb::Decimal(number, 0))) << number;
        return empre;
    }

    ProgramHarness h;
};

TEST_F(Identification, PlusGivesTheNumberAfterTheHighest) {
    for (int n : {1, 10, 2}) addCompany(p(), n);
    p().MNUMERO = 999;
    p().ws.M_REGTRIBU = "4";
    bool created = false;
    ASSERT_TRUE(h.run("+", [&] { created = newCompanyNumber(p()); }));
    EXPECT_TRUE(created);
    EXPECT_EQ(p().MNUMERO, 11);
    xb::WorkArea& empre = company(11);
    EXPECT_EQ(empre.recNo(), static_cast<uint32_t>(p().MREGISLIS));
    EXPECT_EQ(empre.text("CARACTER"), "R ");
    EXPECT_EQ(p().ws.M_REGTRIBU, "0");  // the workspace starts afresh
    EXPECT_FALSE(p().keyboard().isBound('+'));
    // The numbering lock is released: another holder can take it.
    p().areas.select(kAreaTexto).goTo(1);
    EXPECT_TRUE(p().area(kAreaTexto).lockRecord());
}

TEST_F(Identification, PlusOnAnEmptyTableGivesOneAndATypedNumberIsTaken) {
    ASSERT_TRUE(h.run("+", [&] { newCompanyNumber(p()); }));
    EXPECT_EQ(p().MNUMERO, 1);
    ASSERT_TRUE(h.run("57{Enter}", [&] { newCompanyNumber(p()); }));
    EXPECT_EQ(p().MNUMERO, 57);
    EXPECT_EQ(company(57).text("CARACTER"), "R ");
}

TEST(NewNumber, InUseOrTooHighIsRefusedAndMinusLeaves) {
    struct Case {
        std::vector<int> companies;
        std::string keys;
        std::string status;
    };
    const Case cases[] = {
        {{1, 2, 10}, "2{Enter}", "¡ YA EXISTE ESTE NUMERO !"},
        {{1, 998}, "+", "¡ NUMERO DEMASIADO ALTO !"},
    };
    for (const Case& c : cases) {
        ProgramHarness h;
        startUp(h);
        for (int n : c.companies) addCompany(h.program(), n);
        const uint32_t before = h.program().area(kAreaEmpre).recordCount();
        const int bells = h.keys().bellCount();
        // The refusal shows on the prompt asked again, which "-" leaves.
        ASSERT_FALSE(h.run(c.keys, [&] { newCompanyNumber(h.program()); })) << c.keys;
        EXPECT_NE(h.row(23).find("(-) Salir / (+) Correlativo  " + c.status), std::string::npos)
            << h.row(23);
        EXPECT_GE(h.keys().bellCount(), bells + 2);
        bool created = true;
        ASSERT_TRUE(h.run("-", [&] { created = newCompanyNumber(h.program()); }));
        EXPECT_FALSE(created);
        EXPECT_EQ(h.program().area(kAreaEmpre).recordCount(), before);
    }
}

// A new company: the screen opens for editing at once, the identifier is
// completed, and the number is handed out after acceptance.
TEST_F(Identification, NewCompanyIsCreatedWithItsRecord) {
    addCompany(p(), 4);
    p().MNUMERO = 999;
    const std::string keys =
        "DELEG{Enter}ADMIN{Enter}12345{Enter}"   // group 1
        "{Enter}{Enter}{Enter}{Enter}"           // period as proposed, CNAE blank
        "{PgDn}"                                 // rings: identifier still empty
        "12345678{Enter}{Enter}nueva sl{Enter}"  // completed, then accepted
        "{PgDn}{PgDn}{PgDn}"                     // address and registry
        " "                                      // accepted
        "+";                                     // the next number
    const int bells = h.keys().bellCount();
    bool saved = false;
    ASSERT_TRUE(h.run(keys, [&] { saved = F_DATOS1(p()); }));
    EXPECT_TRUE(saved);
    EXPECT_EQ(p().MNUMERO, 5);
    xb::WorkArea& empre = company(5);
    EXPECT_EQ(empre.recNo(), static_cast<uint32_t>(p().MREGISLIS));
    EXPECT_EQ(xb::trim(empre.text("NOMBRE")), "NUEVA SL");
    EXPECT_EQ(empre.text("NIF"), " 12345678Z");
    EXPECT_EQ(xb::trim(empre.text("DELEG")), "DELEG");
    EXPECT_EQ(empre.text("CODIGADM"), "12345");
    EXPECT_EQ(empre.date("PERINI"), xb::Date::fromYmd(2017, 1, 1));
    EXPECT_EQ(empre.date("PERFIN"), xb::Date::fromYmd(2017, 12, 31));
    EXPECT_EQ(empre.text("PERIODO"), "1");
    EXPECT_EQ(empre.text("JURIDICA"), "+");
    EXPECT_EQ(empre.text("CARACTER"), "R ");
    EXPECT_EQ(empre.text("ESTADO"), "  ");
    EXPECT_EQ(xb::trim(p().MNOMBRE), "NUEVA SL");
    EXPECT_EQ(h.row(1), "    Empresa    :   5 NUEVA SL");
    EXPECT_GE(h.keys().bellCount(), bells + 1);
    EXPECT_FALSE(p().keyboard().isBound(xb::K_PGDN));
    EXPECT_FALSE(p().keyboard().isBound(xb::K_ESC));
}

TEST_F(Identification, PageKeysOnlyRingWhileTheIdentifierIsEmpty) {
    p().MNUMERO = 999;
    const int bells = h.keys().bellCount();
    // Groups 1 and 2 left with Enter, then PgDn twice on the empty
    // identifier: two bells and the read waits there.
    EXPECT_FALSE(h.run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{PgDn}{PgUp}", [&] { F_DATOS1(p()); }));
    EXPECT_EQ(h.keys().bellCount(), bells + 2);
    EXPECT_NE(h.row(23).find("Dato obligatorio . Cálculo Automático del N.I.F."), std::string::npos) << h.row(23);
}

TEST_F(Identification, NewCompanyRunsOnThroughTheChain) {
    addCompany(p(), 4);
    p().MNUMERO = 999;
    const std::string keys =
        "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}B87654321{Enter}ALTA NUEVA SL{Enter}"
        "{PgDn}{PgDn}{PgDn} +"  // identification accepted, next number
        "- "                    // the empty activities list left and accepted
        " "                     // characteristics accepted as shown
        "- ";                   // the empty administrators list left and accepted
    ASSERT_TRUE(h.run(keys, [&] { ENTRACAR(p()); }));
    EXPECT_EQ(p().MNUMERO, 5);
    EXPECT_EQ(xb::trim(company(5).text("NOMBRE")), "ALTA NUEVA SL");
    EXPECT_TRUE(p().areas.hideDeleted());
    EXPECT_TRUE(p().A_MARCO.empty());
}

TEST_F(Identification, NewCompanyAbandonedCreatesNothing) {
    addCompany(p(), 4);
    const uint32_t before = p().area(kAreaEmpre).recordCount();
    for (const char* keys : {"{Esc}",                                                     // at the first field
                             "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}B1{Enter}X{Enter}"
                             "{PgDn}{PgDn}{PgDn}-",                                        // discarded
                             "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}B1{Enter}X{Enter}"
                             "{PgDn}{PgDn}{PgDn} -"}) {                                    // no number
        p().MNUMERO = 999;
        ASSERT_TRUE(h.run(keys, [&] { ENTRACAR(p()); })) << keys;
        EXPECT_EQ(p().MNUMERO, 0) << keys;
        EXPECT_EQ(p().area(kAreaEmpre).recordCount(), before) << keys;
        EXPECT_TRUE(p().areas.hideDeleted()) << keys;
    }
}

TEST_F(Identification, PeriodIsOfTheYearAndAtMostOneYearLong) {
    struct Case {
        std::string start, end;
        bool accepted;
    };
    const Case cases[] = {
        {"010717", "010718", true},   // 365 days later: still one year
        {"010717", "020718", false},  // 366 days later
        {"010717", "300617", false},  // ends before it starts
        {"010116", "311216", false},  // starts outside the year declared
        {"010118", "311218", false},
        {"010117", "311217", true},
    };
    const uint32_t recno = addCompany(p(), 3, "CONOCIDA SA", "B12345678");
    for (const Case& c : cases) {
        p().MNUMERO = 3;
        p().MREGISLIS = recno;
        // Open for editing, pass group 1, type both dates and leave every
        // group; a refused date keeps the cursor, and Esc leaves then.
        const std::string keys = "+{Enter}{Enter}{Enter}" + c.start + c.end + "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn} {Esc}";
        bool saved = false;
        ASSERT_TRUE(h.run(keys, [&] { saved = F_DATOS1(p()); })) << c.start << " " << c.end;
        EXPECT_EQ(saved, c.accepted) << c.start << " " << c.end;
        xb::WorkArea& empre = company(3);
        if (c.accepted) {
            const xb::Date end = xb::Date::fromYmd(2000 + std::stoi(c.end.substr(4, 2)), std::stoi(c.end.substr(2, 2)),
                                                   std::stoi(c.end.substr(0, 2)));
            EXPECT_EQ(empre.date("PERFIN"), end);
            EXPECT_EQ(p().MPERFIN, empre.date("PERFIN"));
        }
        // Back to the standard year for the next case.
        ASSERT_TRUE(empre.lockRecord());
        empre.put("PERINI", xb::Value(xb::Date::fromYmd(2017, 1, 1)));
        empre.put("PERFIN", xb::Value(xb::Date::fromYmd(2017, 12, 31)));
        empre.unlock();
    }
}

// A refused date says why on the message line, and keeps in sight what was
// typed, "000000" included.
TEST_F(Identification, ARefusedDateOrPeriodSaysWhy) {
    const uint32_t recno = addCompany(p(), 3, "CONOCIDA SA", "B12345678");
    struct Case {
        const char* keys;     // after opening for editing and passing group 1
        const char* shown;    // the period start afterwards
        const char* message;
    };
    const Case cases[] = {
        {"000000", "00-00-00", "¡ FECHA INCORRECTA !"},
        {"310217", "31-02-17", "¡ FECHA INCORRECTA !"},
        {"010116", "01-01-16", "¡ EL PERIODO DEBE EMPEZAR EN 2017 !"},
        {"{Enter}300616", "01-01-17", "¡ EL PERIODO ACABA ANTES DE EMPEZAR O DURA MÁS DE UN AÑO !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        p().MNUMERO = 3;
        p().MREGISLIS = recno;
        const int bells = h.keys().bellCount();
        EXPECT_FALSE(h.run(std::string("+{Enter}{Enter}{Enter}") + c.keys, [&] { F_DATOS1(p()); }));
        EXPECT_EQ(xb::toUtf8(p().screen().text(6, 69, 8)), c.shown);
        EXPECT_NE(h.row(23).find(c.message), std::string::npos) << h.row(23);
        EXPECT_GT(h.keys().bellCount(), bells);
    }
}

// The chain draws its screens one after the other from the texts table:
// each has its title, a hidden record and 17 lines, in chain order.
TEST_F(Identification, ChainScreensFollowOneAnotherInTheTexts) {
    xb::WorkArea& texts = p().areas.select(kAreaTexto);
    for (const char* key : {"I ", "I2", "I3", "I4"}) {
        int records = 0;
        ASSERT_TRUE(texts.seek(key)) << key;
        for (; !texts.eof() && texts.text("CLAVE") == key; texts.skip(1)) ++records;
        EXPECT_EQ(records, 19) << key;
    }
    F_TITULO(p(), "I ");
    EXPECT_NE(h.row(3).find("DATOS DE IDENTIFICACIÓN"), std::string::npos);
    EXPECT_NE(h.row(6).find("Delegación AEAT"), std::string::npos);
    for (const char* title : {"ACTIVIDADES", "CARACTERES DE LA DECLARACIÓN", "ADMINISTRADORES"}) {
        F_TITULO(p(), "NO");
        EXPECT_NE(h.row(3).find(title), std::string::npos) << h.row(3);
    }
}

TEST_F(Identification, ExistingCompanyAcceptedUnchangedWritesNothing) {
    const uint32_t recno = addCompany(p(), 3, "CONOCIDA SA", "B12345678");
    p().MNUMERO = 3;
    p().MREGISLIS = recno;
    p().MNOMBRE = xb::padRight("CONOCIDA SA", 35);
    bool hiddenDuringChain = true;
    // Identification accepted as shown; the activities list abandoned, which
    // ends the chain before anything else is shown.
    ASSERT_TRUE(h.run(" {Esc}", [&] {
        ENTRACAR(p());
        hiddenDuringChain = false;
    }));
    EXPECT_FALSE(hiddenDuringChain);
    EXPECT_TRUE(p().areas.hideDeleted());
    EXPECT_EQ(company(3).text("ESTADO"), "+ ");  // nothing saved, states kept
    xb::WorkArea& carac = p().areas.select(kAreaCarac);
    EXPECT_FALSE(carac.seek(sectionKey(3, "I3")));
    EXPECT_EQ(p().MNUMERO, 3);
}

TEST_F(Identification, EditedExistingCompanyIsWrittenBackAndItsStatesCleared) {
    const uint32_t recno = addCompany(p(), 3, "CONOCIDA SA", "B12345678");
    p().MNUMERO = 3;
    p().MREGISLIS = recno;
    // Open, pass groups 1 and 2, keep the identifier, retype the name.
    bool saved = false;
    ASSERT_TRUE(h.run("+{PgDn}{PgDn}{Enter}{Ctrl-Y}OTRO NOMBRE SL{Enter}{PgDn}{PgDn}{PgDn} ",
                      [&] { saved = F_DATOS1(p()); }));
    EXPECT_TRUE(saved);
    xb::WorkArea& empre = company(3);
    EXPECT_EQ(xb::trim(empre.text("NOMBRE")), "OTRO NOMBRE SL");
    EXPECT_EQ(empre.text("NIF"), "B12345678 ");
    for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) EXPECT_EQ(empre.text(f), "  ") << f;
    EXPECT_EQ(h.row(1), "    Empresa    :   3 OTRO NOMBRE SL");
}

}  // namespace
}  // namespace tav
