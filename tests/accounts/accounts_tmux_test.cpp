// The real program in a pseudo-terminal: an operator fills two notes tables
// of a new company, types the management report and certifies a meeting
// with model C4 through option 6, and the sections land in the tables as
// another program reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dbf.h"
#include "runtime/text.h"
#include "tests/statements/amounts_table.h"
#include "tests/support/program_tmux.h"

namespace tav {
namespace {

// The TEXTO of each record of a text section of company 1, in the order of
// the table, trailing blanks removed.
std::vector<std::string> textsOf(const std::filesystem::path& work, const std::string& code) {
    xb::Table table = xb::Table::open((work / "SOCCARAC.DBF").string(), xb::Share::Shared);
    std::vector<std::string> texts;
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        const xb::Record rec = table.read(r);
        if (rec.deleted()) continue;
        if (xb::trim(rec.text(rec.requireField("EMPRESA"))) != "1" || rec.text(rec.requireField("APARTADO")) != code)
            continue;
        texts.push_back(xb::toUtf8(xb::trimRight(rec.text(rec.requireField("TEXTO")))));
    }
    return texts;
}

using AccountsTmux = testing::OneCompanyInTmux;

TEST_F(AccountsTmux, OperatorFillsNotesReportAndCertificate) {
    t.type("6");
    ASSERT_TRUE(t.screenHas("1.6.- OTROS DATOS CUENTAS ANUALES")) << t.screen();

    // The notes tables of a new company open for editing at once. MP5:
    // item 1 of the current year, the other screens accepted as shown.
    t.type("1");
    ASSERT_TRUE(t.screenHas("MP5 (Pantalla 1/4)")) << t.screen();
    t.type("1000{Enter}");
    ASSERT_TRUE(t.screenHas("1,000.00")) << t.screen();
    t.type("{PgDn}");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    for (const char* next : {"MP5 (Pantalla 2/4)", "MP5 (Pantalla 3/4)", "MP5 (Pantalla 4/4)", "MP6 (Pantalla 1/5)"}) {
        t.type(" ");
        ASSERT_TRUE(t.screenHas(next)) << t.screen();
    }
    // MP6 to MP10/11 left at once; each goes on to the next table.
    for (const char* next : {"MP7 (Pantalla 1/6)", "MP10/11 (Pantalla 1/2)", "MP12/13 (Pantalla 1/3)"}) {
        t.type("{Esc}");
        ASSERT_TRUE(t.screenHas(next)) << t.screen();
    }
    // MP12/13: the directors' salaries of both years.
    t.type("2500{Enter}2400{Enter}{PgDn}");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    for (const char* next : {"MP12/13 (Pantalla 2/3)", "MP12/13 (Pantalla 3/3)", "MP15 (Pantalla 1/1)"}) {
        t.type(" ");
        ASSERT_TRUE(t.screenHas(next)) << t.screen();
    }
    t.type("{Esc}");
    ASSERT_TRUE(t.screenHas("[4] Datos Presentante para Instancia de Cuentas")) << t.screen();

    // The management report: shown first, then opened and typed.
    t.type("2");
    ASSERT_TRUE(t.screenHas("1.6.2.- INFORME DE GESTION")) << t.screen();
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    t.type("+VENTAS EN AUMENTO{Enter}SIN DEUDAS{PgDn}");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[4] Datos Presentante para Instancia de Cuentas")) << t.screen();

    // A C4 certification, asked in full at once: nothing stored yet.
    t.type("3");
    ASSERT_TRUE(t.screenHas("TABLA DE MODELOS")) << t.screen();
    t.type("4");
    ASSERT_TRUE(t.screenHas("Modelo C4 : Sociedad Anónima Junta Convocada Con Auditoría")) << t.screen();
    t.type("{Enter}{Enter}EL DIA{Enter}010618020618210{Enter}60{Enter}3{Enter}30{Enter}75{Enter}1{Enter}12{Enter}"
           "{Enter}{Enter}POR UNANIMIDAD{Enter}{Enter}150718");
    ASSERT_TRUE(t.screenHas("¿ CORRECTO ?")) << t.screen();
    ASSERT_TRUE(t.screenHas("NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR.")) << t.screen();
    t.type(" ");
    ASSERT_TRUE(t.screenHas("[4] Datos Presentante para Instancia de Cuentas")) << t.screen();

    t.type("-");
    ASSERT_TRUE(t.screenHas("[6] Otros datos Cuentas Anuales")) << t.screen();
    testing::leaveThrough(t, {"¿ EMPRESA ?", "MENU DE TAVIREN-17", "¿ SEGURO ?"});
    if (::testing::Test::HasFatalFailure()) return;

    const auto amounts = testing::amountsInIndexOrder(drive.work());
    const auto m1 = testing::sectionOf(amounts, 1, "M1");
    ASSERT_EQ(m1.size(), 2u);
    EXPECT_EQ(m1[0][0], 1000'00);
    EXPECT_EQ(m1[1][0], 0);
    const auto m5 = testing::sectionOf(amounts, 1, "M5");
    ASSERT_EQ(m5.size(), 2u);
    EXPECT_EQ(m5[0][0], 2500'00);
    EXPECT_EQ(m5[1][0], 2400'00);
    for (const char* untouched : {"M2", "M3", "M4", "M6"})
        EXPECT_TRUE(testing::sectionOf(amounts, 1, untouched).empty()) << untouched;

    EXPECT_EQ(textsOf(drive.work(), "IG"),
              (std::vector<std::string>{"VENTAS EN AUMENTO", "SIN DEUDAS", "", "", "", "", "", ""}));
    EXPECT_EQ(textsOf(drive.work(), "CE"), (std::vector<std::string>{std::string(17, ' ') + "30-06-18"}));
    const auto cj = textsOf(drive.work(), "CJ");
    ASSERT_EQ(cj.size(), 5u);
    EXPECT_EQ(cj[0].substr(0, 1), "4");
    EXPECT_EQ(cj[0].substr(16), "15-07-18  1 12EL DIA         01-06-1802-06-182 10 60  3 30 75");
    EXPECT_EQ(cj[1], "NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR.");
    EXPECT_EQ(cj[3], "POR UNANIMIDAD");
}

}  // namespace
}  // namespace tav
