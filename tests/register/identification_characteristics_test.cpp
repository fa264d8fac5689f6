// The characteristics section "I3": its layout, the reuse of its records,
// the characteristics screen with the regime windows, and the workspace
// flags that follow from it.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/harness.h"
#include "register/identification.h"
#include "core/screen_kit.h"
#include "runtime/keyboard.h"
#include "runtime/text.h"
#include "store/sections.h"
#include "store/tables.h"

namespace tav {
namespace {

using testing::ProgramHarness;

constexpr int kCompany = 7;

// Each test starts with one company record whose ESTADO, CUENTA and MEMORIA hold "+ ", so a save
// that clears them to blanks shows up through state(). MNUMERO and MREGISLIS are then set to that
// company's number and record number.
class Characteristic : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        EXPECT_TRUE(empre.appendBlank());
        empre.put("NUMERO", xb::Value(xb::Decimal(kCompany, 0)));
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) empre.put(f, xb::Value("+ "));
        empre.unlock();
        p().MNUMERO = kCompany;
        p().MREGISLIS = empre.recNo();
        // The chain shows deleted records, so that they are reused.
        p().areas.setHideDeleted(false);
    }
    Program& p() { return h.program(); }

    // One record of the section: its text with trailing blanks removed, and whether it is marked
    // deleted.
    struct Stored {
        std::string text;
        bool deleted;
    };
    // Seeks the key of company 7's "I3" section and collects records while the current key still
    // matches. If the seek fails, it returns an empty run.
    std::vector<Stored> stored() {
        xb::WorkArea& carac = p().areas.select(kAreaCarac);
        std::vector<Stored> run;
        const std::string key = sectionKey(kCompany, "I3");
        if (!carac.seek(key)) return run;
        for (; !carac.eof() && carac.currentKey() == key; carac.skip(1))
            run.push_back({xb::trimRight(carac.text("TEXTO")), carac.deleted()});
        return run;
    }
    // Reads ESTADO from the company record the empresa area is on. The saves below expect it
    // cleared to two blanks.
    std::string state() { return p().areas.select(kAreaEmpre).text("ESTADO"); }

    // Draws the characteristics screen after the identification screens,
    // as the chain does once the activities list is shown.
    void positionTexts() {
        // Each chain screen has 19 records in the texts table, so skipping 18 from the first "I2"
        // record leaves the area on that screen's last record.
        xb::WorkArea& texts = p().areas.select(kAreaTexto);
        ASSERT_TRUE(texts.seek("I2"));
        texts.skip(18);
    }

    ProgramHarness h;
};

// Fills every part of the layout. Flags sit in both flag ranges, there are 14 staff counts padded
// to six columns, carried2 is negative so its sign can be checked, and both omission texts are
// set.
Characteristics sample() {
    Characteristics c;
    c.flag[1] = "3";
    c.flag[2] = "+";
    c.flag[14] = "+";
    c.flag[15] = "+";
    c.flag[22] = "2";
    c.flag[23] = "+";
    for (int k = 1; k <= 14; ++k) c.staff[k] = xb::padLeft(std::to_string(k), 6);
    c.sheets = "12  ";
    c.coopRate = 25;
    c.type = "4";
    c.carried1 = xb::Decimal(1250, 2);
    c.carried2 = xb::Decimal(-375, 2);
    c.formulated = xb::Date::fromYmd(2018, 3, 15);
    c.omission[1] = xb::padRight("PRIMERA CAUSA", 64);
    c.omission[2] = xb::padRight("SEGUNDA CAUSA", 64);
    return c;
}

// Layout of record 1. Flags 1 to 14 take columns 0 to 13, staff 1 to 4 take 14 to 37 (4 × 6), then
// come sheets, the rate, the type and flags 15 to 23 (45 to 53). After three blanks come the two
// carried amounts, six columns each, and the date as dd-mm-yy from column 69.
TEST_F(Characteristic, RecordsFollowTheLayoutAndReadBack) {
    const Characteristics c = sample();
    ASSERT_TRUE(saveCharacteristics(p(), kCompany, c));
    const auto run = stored();
    // Two records hold the fixed fields, then one record is written for each omission text.
    ASSERT_EQ(run.size(), 4u);
    const std::string& r = run[0].text;
    EXPECT_EQ(r.substr(0, 14), "3+           +");
    EXPECT_EQ(r.substr(14, 24), "     1     2     3     4");
    EXPECT_EQ(r.substr(38, 4), "12  ");
    EXPECT_EQ(r.substr(42, 2), "25");
    EXPECT_EQ(r.substr(44, 1), "4");
    EXPECT_EQ(r.substr(45, 9), "+      2+");
    EXPECT_EQ(r.substr(54, 3), "   ");
    EXPECT_EQ(r.substr(57, 12), " 12.50 -3.75");
    EXPECT_EQ(r.substr(69), "15-03-18");
    // Record 2 continues the staff counts: staff 5 starts at column 0, and staff 14 is the tenth
    // field, at 9 × 6 = 54.
    EXPECT_EQ(run[1].text.substr(0, 12), "     5     6");
    EXPECT_EQ(run[1].text.substr(54, 6), "    14");
    EXPECT_EQ(run[2].text, "PRIMERA CAUSA");
    EXPECT_EQ(run[3].text, "SEGUNDA CAUSA");
    EXPECT_EQ(state(), "  ");

    const Characteristics back = loadCharacteristics(p(), kCompany);
    EXPECT_EQ(back.flag, c.flag);
    EXPECT_EQ(back.staff, c.staff);
    EXPECT_EQ(back.sheets, c.sheets);
    EXPECT_EQ(back.coopRate, 25);
    EXPECT_EQ(back.type, "4");
    EXPECT_EQ(back.carried1, c.carried1);
    EXPECT_EQ(back.carried2, c.carried2);
    EXPECT_EQ(back.formulated, c.formulated);
    EXPECT_EQ(back.omission, c.omission);
}

// With no section stored, the regime reads as "0", the other flags as blank and the formulation
// date as 30-03-2018. Sheets start at "8   ".
TEST_F(Characteristic, MissingSectionOrDefaultDateStartsTheSheetsAtEight) {
    Characteristics none = loadCharacteristics(p(), kCompany);
    EXPECT_EQ(none.flag[1], "0");
    EXPECT_EQ(none.flag[2], " ");
    EXPECT_EQ(none.sheets, "8   ");
    EXPECT_EQ(none.formulated, xb::Date::fromYmd(2018, 3, 30));
    EXPECT_TRUE(xb::isBlank(none.omission[1]));

    Characteristics c = sample();
    c.flag[1] = "x";  // not a regime code: read as the general regime
    c.formulated = defaultFormulationDate();
    // The sample's "12  " sheets are saved, but with the default formulation date they read back
    // as "8   ".
    ASSERT_TRUE(saveCharacteristics(p(), kCompany, c));
    const Characteristics back = loadCharacteristics(p(), kCompany);
    EXPECT_EQ(back.sheets, "8   ");
    EXPECT_EQ(back.flag[1], "0");
}

TEST_F(Characteristic, RecordsAreReusedAndTheSecondTextAloneBecomesRecordThree) {
    Characteristics c = sample();
    ASSERT_TRUE(saveCharacteristics(p(), kCompany, c));
    // Record count after the first save, so later saves can be shown to append nothing.
    const uint32_t tableSize = p().area(kAreaCarac).recordCount();

    // No texts: records 3 and 4 are deleted, not removed.
    c.omission[1] = c.omission[2] = std::string(64, ' ');
    ASSERT_TRUE(saveCharacteristics(p(), kCompany, c));
    auto run = stored();
    ASSERT_EQ(run.size(), 4u);
    EXPECT_FALSE(run[1].deleted);
    EXPECT_TRUE(run[2].deleted);
    EXPECT_TRUE(run[3].deleted);
    EXPECT_TRUE(xb::isBlank(loadCharacteristics(p(), kCompany).omission[1]));

    // Only the second text: it goes into record 3, which is recalled.
    c.omission[2] = xb::padRight("SOLO LA SEGUNDA", 64);
    ASSERT_TRUE(saveCharacteristics(p(), kCompany, c));
    run = stored();
    ASSERT_EQ(run.size(), 4u);
    EXPECT_FALSE(run[2].deleted);
    EXPECT_EQ(run[2].text, "SOLO LA SEGUNDA");
    EXPECT_TRUE(run[3].deleted);
    // The run was rewritten twice, and the table is still the same size.
    EXPECT_EQ(p().area(kAreaCarac).recordCount(), tableSize);
    const Characteristics back = loadCharacteristics(p(), kCompany);
    // The lone second text reads back as the first omission, because it now sits in record 3.
    EXPECT_EQ(xb::trim(back.omission[1]), "SOLO LA SEGUNDA");
    EXPECT_TRUE(xb::isBlank(back.omission[2]));
}

// Flag 1 is copied to M_REGTRIBU. Setting flags 2, 3 and 15 makes all three group fields "+". Flag
// 6 gives M_REDUDIME "3" with flag 22 unset, "4" with "1" and "5" with "2". Flag 6 with 16 set
// gives "0", and so do flags 7 or 4 alone.
TEST(RegimeWorkspace, FollowsTheFlags) {
    struct Case {
        std::map<int, std::string> flags;
        std::string regtribu, regconju, reggrupo, regfusio, redudime;
    };
    const Case cases[] = {
        {{}, "0", " ", " ", " ", "0"},
        {{{1, "3"}, {2, "+"}, {3, "+"}, {15, "+"}}, "3", "+", "+", "+", "0"},
        {{{6, "+"}}, "0", " ", " ", " ", "3"},
        {{{22, "1"}, {6, "+"}}, "0", " ", " ", " ", "4"},
        {{{22, "2"}, {6, "+"}}, "0", " ", " ", " ", "5"},
        {{{7, "+"}, {22, "2"}}, "0", " ", " ", " ", "0"},
        {{{16, "+"}, {6, "+"}}, "0", " ", " ", " ", "0"},
        {{{4, "+"}}, "0", " ", " ", " ", "0"},
    };
    ProgramHarness h;
    for (const Case& c : cases) {
        Characteristics ch;
        ch.flag[1] = "0";
        for (const auto& [k, v] : c.flags) ch.flag[k] = v;
        // The workspace is reset before each case, so one case's values cannot carry into the
        // next.
        h.program().ws.reset();
        updateRegimeWorkspace(h.program(), ch);
        const Workspace& ws = h.program().ws;
        EXPECT_EQ(ws.M_REGTRIBU, c.regtribu);
        EXPECT_EQ(ws.M_REGCONJU, c.regconju);
        EXPECT_EQ(ws.M_REGGRUPO, c.reggrupo);
        EXPECT_EQ(ws.M_REGFUSIO, c.regfusio);
        EXPECT_EQ(ws.M_REDUDIME, c.redudime);
    }
}

// Kind "1" takes only blank or "+", and any other answer rings. Kind "3" takes blank, "1" or "2".
// It refuses "3" and "+" without a bell.
TEST(RegimeFlags, YesNoAndArticleAnswers) {
    ProgramHarness h;
    h.startUpWithoutMenus();
    struct Case {
        std::string kind, value;
        bool ok, bell;
    };
    const Case cases[] = {
        {"1", " ", true, false}, {"1", "+", true, false}, {"1", "-", false, true}, {"1", "1", false, true},
        {"3", " ", true, false}, {"3", "1", true, false}, {"3", "2", true, false}, {"3", "3", false, false},
        {"3", "+", false, false},
    };
    for (const Case& c : cases) {
        // Bells are counted before each call, so only that call's bells are compared.
        const int bells = h.keys().bellCount();
        EXPECT_EQ(F_REGIM(h.program(), c.kind, c.value), c.ok) << c.kind << c.value;
        EXPECT_EQ(h.keys().bellCount() > bells, c.bell) << c.kind << c.value;
    }
}

// The screen: open for editing, regime typed, then every group left with PgDn.
TEST_F(Characteristic, ScreenSavesTheRegimeAndUpdatesTheWorkspace) {
    // "+" opens the screen for editing, "5" is the regime, four PgDn leave the groups and the
    // blank accepts.
    positionTexts();
    bool ok = false;
    ASSERT_TRUE(h.run("+5+{PgDn}{PgDn}{PgDn}{PgDn} ", [&] { ok = F_DATOS3(p()); }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(p().ws.M_REGTRIBU, "5");
    EXPECT_EQ(p().ws.M_REDUDIME, "0");  // flag 7 is "+"
    const auto run = stored();
    // Only the two fixed records are written, because no omission text was typed.
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text.substr(0, 1), "5");
    EXPECT_EQ(run[0].text.substr(6, 1), "+");  // flag 7, typed after the regime
    // The sheets and formulation date are the defaults that come from loading a missing section.
    EXPECT_EQ(run[0].text.substr(38, 4), "8   ");
    EXPECT_EQ(run[0].text.substr(69, 8), "30-03-18");
    EXPECT_EQ(state(), "  ");
    EXPECT_NE(h.row(6).find("SOC.INVER.MOBIL./FDO.INV.FIN."), std::string::npos) << h.row(6);
    // Every window opened during the screen has been closed again.
    EXPECT_TRUE(p().A_MARCO.empty());
}

TEST_F(Characteristic, TransparencyTypeIsAskedForRegimeThree) {
    positionTexts();
    bool ok = false;
    // "3" opens the window; type 2 is refused, 4 taken; blank confirms.
    ASSERT_TRUE(h.run("+324 {PgDn}{PgDn}{PgDn}{PgDn} ", [&] { ok = F_DATOS3(p()); }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(p().ws.M_REGTRIBU, "3");
    EXPECT_EQ(p().ws.M_TIPOTRAN, "4");
    // The type is stored at column 44 of record 1.
    EXPECT_EQ(stored()[0].text.substr(44, 1), "4");
    EXPECT_NE(h.row(6).find("AGRUP.EUROPEA I.E."), std::string::npos) << h.row(6);
    EXPECT_TRUE(p().A_MARCO.empty());
    // The Esc binding is not left behind after the screen ends.
    EXPECT_FALSE(p().keyboard().isBound(xb::K_ESC));
}

// While the window of the type is open, the regime field shows the code
// that opened it.
TEST_F(Characteristic, TheRegimeTypedShowsWhileItsWindowIsOpen) {
    for (const char* code : {"3", "4"}) {
        SCOPED_TRACE(code);
        positionTexts();
        // The keys run out with the window still open, so h.run reports false.
        ASSERT_FALSE(h.run(std::string("+") + code, [&] { F_DATOS3(p()); }));
        EXPECT_NE(h.row(7).find(code[0] == '3' ? "CARACTER DE TRANSPARENCIA" : "CARACTER DE COOPERATIVA"),
                  std::string::npos)
            << h.row(7);
        // Row 6, column 24 is where the regime field shows the code.
        EXPECT_EQ(xb::toUtf8(p().screen().text(6, 24, 1)), code);
        while (!p().A_MARCO.empty()) F_CIERCUAD(p());
        p().readOptions.escape = false;
    }
}

TEST_F(Characteristic, TransparencyLeftWithEscKeepsTheCursorOnTheRegime) {
    positionTexts();
    bool ok = false;
    // Esc in the window refuses the regime; "0" is then taken in its place.
    ASSERT_TRUE(h.run("+3{Esc}0{PgDn}{PgDn}{PgDn}{PgDn} ", [&] { ok = F_DATOS3(p()); }));
    EXPECT_TRUE(ok);
    // The "0" typed after Esc is what gets saved.
    EXPECT_EQ(p().ws.M_REGTRIBU, "0");
    EXPECT_EQ(stored()[0].text.substr(0, 1), "0");
    EXPECT_TRUE(p().A_MARCO.empty());
}

TEST_F(Characteristic, CooperativeNeedsOneOfTheFourRates) {
    positionTexts();
    bool ok = false;
    const int bells = h.keys().bellCount();
    // Type 2, then rate 22 (refused with a bell) and 25.
    ASSERT_TRUE(h.run("+422225 {PgDn}{PgDn}{PgDn}{PgDn} ", [&] { ok = F_DATOS3(p()); }));
    EXPECT_TRUE(ok);
    EXPECT_GT(h.keys().bellCount(), bells);
    EXPECT_EQ(p().ws.M_REGTRIBU, "4");
    EXPECT_EQ(p().ws.M_TIPOTRAN, "2");
    EXPECT_EQ(p().ws.M_TIPOCOOP, 25);
    // Rate 25 at columns 42 to 43, then type 2 at column 44.
    EXPECT_EQ(stored()[0].text.substr(42, 3), "252");
    EXPECT_NE(h.row(6).find("COOP.ESPEC.PROTEG."), std::string::npos) << h.row(6);
}

TEST_F(Characteristic, EscOnTheRegimeTableDiscardsAndClosesIt) {
    positionTexts();
    bool ok = true;
    // Esc at the first field leaves the screen before anything is typed.
    ASSERT_TRUE(h.run("+{Esc}", [&] { ok = F_DATOS3(p()); }));
    EXPECT_FALSE(ok);
    // No record of the section is written.
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(p().A_MARCO.empty());
}

}  // namespace
}  // namespace tav
