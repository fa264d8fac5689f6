#include "core/section_writer.h"
#include "core/company_prompt.h"
#include "core/reservation.h"

#include <gtest/gtest.h>

#include "tests/support/company_fixture.h"
#include "runtime/text.h"
#include "core/section_io.h"

namespace tav {
namespace {

using testing::CompanyRegister;
using testing::LockingWorkstation;

class CompanyPrompt : public CompanyRegister {
protected:
    // Runs the prompt; the answer, or "waiting" when it still wanted keys.
    std::string prompt(const std::string& keys) {
        std::string answer = "waiting";
        h.run(keys, [&] { answer = F_RENTA(p()); });
        return answer;
    }
};

TEST_F(CompanyPrompt, ChoosingByNumberReservesTheCompanyAndLoadsItsWorkspace) {
    addCompanies({{3, "ALFA SA"}});
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    {
        xb::WorkArea& empre = p().areas.current();
        ASSERT_TRUE(empre.lockRecord());
        empre.put("PERINI", xb::Value(xb::Date::fromYmd(2017, 7, 1)));
        empre.put("PERFIN", xb::Value(xb::Date::fromYmd(2018, 6, 30)));
        empre.unlock();
    }
    ASSERT_TRUE(writeSection(p(), 12, "B ", 4, [](RecordImage& a, int r) {
        a.put(amountField(1), xb::Value(Amount::fromWhole(100 * r)));
    }));
    p().ws.A_PASI2[1] = Amount::fromWhole(7);  // left over from another company

    EXPECT_EQ(prompt("12{Enter}"), "1");
    EXPECT_EQ(p().MNUMERO, 12);
    EXPECT_EQ(p().MREGISLIS, recno);
    EXPECT_EQ(p().MNOMBRE, xb::padRight("BETA SL", 35));
    EXPECT_EQ(p().MPERINI, xb::Date::fromYmd(2017, 7, 1));
    EXPECT_EQ(p().MPERFIN, xb::Date::fromYmd(2018, 6, 30));
    EXPECT_EQ(p().MMENSAJE, "");
    EXPECT_EQ(h.row(1), "    Empresa    :  12 BETA SL");
    EXPECT_EQ(h.row(23), "");
    // Another workstation sees the marker at once.
    EXPECT_EQ(storedField(recno, "CARACTER"), "R ");
    EXPECT_EQ(storedField(1, "CARACTER"), "  ");
    // The workspace is the chosen company's; its record stays current.
    EXPECT_EQ(p().ws.A_ACTI1[1], Amount::fromWhole(100));
    EXPECT_EQ(p().ws.A_PASI2[1], Amount::fromWhole(400));
    EXPECT_EQ(p().areas.currentNumber(), kAreaEmpre);
    EXPECT_EQ(p().areas.current().recNo(), recno);
}

TEST_F(CompanyPrompt, RefusalsAreToldAfterThePromptByTheNewCompanyRule) {
    addCompanies({{12, "BETA SL"}, {13, "GAMMA SA", "  ", "  ", "  ", "R "}});
    HoldingWorkstation holder(companiesFile(), 2);
    ASSERT_TRUE(holder.holding());
    struct Case {
        std::string before, keys, field, after;
    };
    const Case cases[] = {
        {"(+) Alta ", "77{Enter}", " 77", "(+) Alta  ¡ NO EXISTE !"},
        {" ELIJA LA EMPRESA DE TRABAJO", "77{Enter}", " 77", " ¡ NO EXISTE !"},
        {"(+) Alta ", "13{Enter}", " 13", "(+) Alta  ¡ RESERVADA !"},
        {"", "13{Enter}", " 13", " ¡ EMPRESA RESERVADA !"},
        // A second refusal replaces the first one's text.
        {"(+) Alta ", "77{Enter}13{Enter}", " 13", "(+) Alta  ¡ RESERVADA !"},
    };
    for (const Case& c : cases) {
        p().MMENSAJE = xb::fromUtf8(c.before);
        EXPECT_EQ(prompt(c.keys), "waiting") << c.keys;
        EXPECT_EQ(p().MMENSAJE, xb::fromUtf8(c.after));
        EXPECT_EQ(h.row(23), promptLine(c.field, c.after));
    }
    EXPECT_EQ(storedField(2, "CARACTER"), "R ");
}

TEST_F(CompanyPrompt, ZeroAndNineHundredNinetyNineAreOnlyTheHotKeysAnswers) {
    addCompanies({{12, "BETA SL"}});
    EXPECT_EQ(prompt("0{Enter}"), "waiting");
    EXPECT_TRUE(p().A_VENTANA.empty());  // no search was started
    EXPECT_EQ(prompt("999{Enter}"), "waiting");
    EXPECT_EQ(prompt("{Enter}"), "waiting");
}

TEST_F(CompanyPrompt, PlusAsksForANewCompany) {
    EXPECT_EQ(prompt("+"), "+");
    EXPECT_EQ(p().MNUMERO, 999);
}

TEST_F(CompanyPrompt, MinusLeavesWithoutACompany) {
    p().screen().write(1, 4, "Empresa    :  12 BETA SL");
    p().MNUMERO = 12;
    EXPECT_EQ(prompt("-"), "-");
    EXPECT_EQ(p().MNUMERO, 0);
    EXPECT_EQ(p().MMENSAJE, "");
    EXPECT_EQ(h.row(1), "");
}

TEST_F(CompanyPrompt, CompanyHeldByAnotherWorkstationIsRefusedAndLeftUntouched) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    const xb::Record before = storedRecord(recno);
    {
        LockingWorkstation other(companiesFile(), recno);
        ASSERT_TRUE(other.locked());
        p().MMENSAJE = "";
        EXPECT_EQ(prompt("12{Enter}"), "waiting");
        EXPECT_EQ(h.row(23), promptLine(" 12", " ¡ EMPRESA RESERVADA !"));
        EXPECT_EQ(storedRecord(recno).bytes(), before.bytes());
        EXPECT_EQ(p().MREGISLIS, 0);
    }
    // Once the other workstation has let go the company can be chosen.
    EXPECT_EQ(prompt("12{Enter}"), "1");
    EXPECT_EQ(storedField(recno, "CARACTER"), "R ");
}

TEST_F(CompanyPrompt, CompanyMarkedInUseIsRefusedWithoutKeepingItsLock) {
    const uint32_t recno = addCompanies({{12, "BETA SL", "- ", "  ", "  ", "R "}});
    HoldingWorkstation holder(companiesFile(), recno);
    ASSERT_TRUE(holder.holding());
    const xb::Record before = storedRecord(recno);
    EXPECT_EQ(prompt("12{Enter}"), "waiting");
    EXPECT_EQ(p().MMENSAJE, xb::fromUtf8("(+) Alta  ¡ RESERVADA !"));
    EXPECT_EQ(storedRecord(recno).bytes(), before.bytes());
    EXPECT_TRUE(otherCanLock(recno));
}

// A marker whose holder is gone (killed, power lost) strands nobody: the
// operator is offered the company, "-" leaves it as it was, "+" takes it.
// While its holder lives, the same marker is never offered.
TEST_F(CompanyPrompt, CompanyLeftMarkedByAWorkstationThatDiedCanBeTakenOver) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    HoldingWorkstation holder(companiesFile(), recno);
    ASSERT_TRUE(holder.holding());
    {
        xb::Table t = xb::Table::open(companiesFile(), xb::Share::Shared);
        ASSERT_TRUE(t.lockRecord(recno));
        xb::Record r = t.read(recno);
        r.setText(r.requireField("CARACTER"), "R ");
        t.write(recno, r);
        t.unlockAll();
    }
    p().MMENSAJE = "";
    EXPECT_EQ(prompt("12{Enter}"), "waiting");
    EXPECT_EQ(h.row(23), promptLine(" 12", " ¡ EMPRESA RESERVADA !"));

    holder.kill();
    const xb::Record before = storedRecord(recno);
    EXPECT_EQ(prompt("12{Enter}"), "waiting");
    EXPECT_NE(h.row(23).find("¡ RESERVADA POR UN PUESTO INACTIVO ! ¿ LA TOMA ?"), std::string::npos) << h.row(23);
    EXPECT_EQ(prompt("12{Enter}-"), "waiting");
    EXPECT_EQ(h.row(23), promptLine(" 12", " ¡ EMPRESA RESERVADA !"));
    EXPECT_EQ(storedRecord(recno).bytes(), before.bytes());
    EXPECT_TRUE(otherCanLock(recno));

    p().MOPCION = "1";  // as the main menu leaves it
    EXPECT_EQ(prompt("12{Enter}+"), "1");
    EXPECT_EQ(p().MREGISLIS, recno);
    EXPECT_EQ(storedField(recno, "CARACTER"), "R ");
    // Now this workstation is the live holder.
    HoldingWorkstation other(companiesFile(), recno);
    EXPECT_FALSE(other.holding());
}

// However the program ends while a company is open, the company is free
// again for the others: leaving it, or the program object going away on an
// error or a request to end.
TEST_F(CompanyPrompt, TheProgramsOwnReservationGoesWithIt) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    ASSERT_EQ(prompt("12{Enter}"), "1");
    ASSERT_EQ(storedField(recno, "CARACTER"), "R ");
    releaseCompany(p());
    EXPECT_EQ(storedField(recno, "CARACTER"), "  ");
    HoldingWorkstation next(companiesFile(), recno);
    EXPECT_TRUE(next.holding());
}

TEST_F(CompanyPrompt, ReservationIsReleasedWhenTheProgramObjectGoes) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    ASSERT_EQ(prompt("12{Enter}"), "1");
    ASSERT_EQ(storedField(recno, "CARACTER"), "R ");
    h.endProgram();
    EXPECT_EQ(storedField(recno, "CARACTER"), "  ");
}

TEST_F(CompanyPrompt, ReservationKeepsOtherWorkstationsOut) {
    const uint32_t recno = addCompanies({{12, "BETA SL"}});
    ASSERT_EQ(prompt("12{Enter}"), "1");
    // What a second workstation's prompt finds: the marker, whether or not
    // the record is still locked.
    xbtest::ChildProcess second([&](xbtest::ChildProcess&) {
        xb::Table t = xb::Table::open(companiesFile(), xb::Share::Shared);
        xb::Record r = t.read(recno);
        return r.text(r.requireField("CARACTER")) == "R " ? 0 : 1;
    });
    EXPECT_EQ(second.wait(), 0);
}

}  // namespace
}  // namespace tav
