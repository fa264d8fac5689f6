// The documents of the accounts as pages: the notes with their tables, the
// management report, the certificate of the general meeting in every
// model's wording and the list of administrators; on screen with the
// pager, and printed into the viewer's text file (golden files for a
// small company's notes and each model's certificate).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/page_engine.h"
#include "rules/notes_pages.h"
#include "store/notes_sections.h"
#include "store/statement_texts.h"
#include "tests/accounts/documents_fixture.h"

namespace tav {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The shipped lines of the texts of `key`, trailing blanks removed, UTF-8.
std::vector<std::string> shippedLines(Program& p, std::string_view key) {
    // Reads consecutive records from the seek position while CLAVE equals `key`. A key that is not
    // found gives an empty vector.
    std::vector<std::string> lines;
    xb::WorkArea& texts = p.area(kAreaTexto);
    if (!texts.seek(std::string(key))) return lines;
    for (; !texts.eof() && texts.text("CLAVE") == key; texts.skip(1))
        lines.push_back(xb::toUtf8(xb::trimRight(texts.text("TEXTO"))));
    return lines;
}

// A line of a file with texts placed at their columns (UTF-8 texts count
// one column a character).
std::string placed(std::initializer_list<std::pair<int, std::string>> texts) {
    // The work is done in CP850 so that each character takes one column. For example,
    // {{1,"A"},{49,"B"}} pads to 1, appends A, pads to 49 and appends B.
    std::string cp;
    for (const auto& [col, utf8] : texts) cp = xb::padRight(cp, col) + xb::fromUtf8(utf8);
    return xb::toUtf8(cp);
}

// `lines` as one text, each line ending in a line feed.
std::string joined(const std::vector<std::string>& lines) {
    // Every line ends in "\n", including the last, so the result matches a golden file that ends
    // with a line feed.
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Compares with tests/accounts/golden/`name`; TAVIREN_UPDATE_GOLDEN=1
// rewrites the file instead (read every changed line before committing).
void expectGolden(const std::string& actual, const std::string& name) {
    // TAVIREN_SOURCE_DIR locates the source tree, so golden files are read and written there, not
    // in the build directory.
    const std::string path = std::string(TAVIREN_SOURCE_DIR) + "/tests/accounts/golden/" + name;
    // Only the presence of the variable is tested, so any value, even 0, rewrites the file.
    if (std::getenv("TAVIREN_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        // A rewrite still fails the test, so an updated golden file never passes unnoticed.
        ADD_FAILURE() << "rewrote " << path;
        return;
    }
    // A missing golden file reads as empty, and the comparison then fails showing the actual text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << path;
}

class DocumentPages : public testing::AccountsDocuments {
protected:
    // One blank amount cell, 13 characters wide.
    static inline const std::string kBlank = std::string(13, ' ');
    // 13 characters of the screen at (row, col), CP850.
    std::string cell(int row, int col) { return xb::substr(p().screen().rowText(row), col + 1, 13); }

    // A small company's notes: a profit, its distribution, a few figures
    // in the tables and the activity.
    void smallCompany() {
        // The result of 12,345.67 is fully applied: 1,234.57 + 11,111.10 = 12,345.67, so the
        // remainder is blank. Last year's -800.00 is a loss.
        p().ws.A_DIST1[1] = cents(12'345'67);
        p().ws.A_DIST1[4] = cents(1'234'57);
        p().ws.A_DIST1[6] = cents(11'111'10);
        p().ws.A_DIST2[1] = cents(-800'00);
        storeAmounts("M1", {{10'000'00, 2'500'00, -500'00}, {9'000'00, 1'000'00}});
        // Only columns 9 and 10 of M4 hold figures.
        storeAmounts("M4", {{0, 0, 0, 0, 0, 0, 0, 0, 3'000'00, 150'00}, {0, 0, 0, 0, 0, 0, 0, 0, 2'900'00}});
        storeAmounts("M6", {{45'00}, {52'00}});
        storeTexts("I2", {"REPARACION DE VEHICULOS"});
    }
};

TEST_F(DocumentPages, PrintedNotesHoldEveryTemplateLineAndTheTables) {
    smallCompany();
    const std::vector<std::string> file = printedLines([&] { EXPECT_TRUE(F_VISCUM1(p())); });
    expectGolden(joined(file), "notes_small_company.txt");

    // Each line of "ME" in order, the tables' lines between them: after
    // the title's advance of 3, the notes' lines, the tables' lines and the
    // two empty lines printed before MP13.
    const std::vector<std::string> template_ = shippedLines(p(), notes::kNotesCode);
    // The shipped template must have exactly kNotesTemplateLines lines, or the count below is
    // meaningless.
    ASSERT_EQ(static_cast<int>(template_.size()), notes::kNotesTemplateLines);
    // Two extra lines each for the tables that have no layout here: the distribution table (MP3)
    // and the average payment period (MP15).
    int tableLines = statement_texts::kDistributionLines + 3;  // MP3 and MP15
    for (const char* page : {"MP5", "MP6", "MP7", "MP10", "MP11", "MP12", "MP13"})
        tableLines += rules::notesTableLayout(page).lineCount();
    // Three lines for the title's advance, then the template lines, the table lines and the two
    // empty lines printed before MP13.
    EXPECT_EQ(static_cast<int>(file.size()), 3 + notes::kNotesTemplateLines + tableLines + 2);
    size_t at = 0;
    for (const std::string& line : template_) {
        // Empty template lines cannot be located, so only non-empty lines are matched.
        if (line.empty()) continue;
        const std::string shown = line.substr(0, 40);
        while (at < file.size() && file[at].rfind(shown, 0) != 0) ++at;
        ASSERT_LT(at, file.size()) << "not found in order: " << line;
        ++at;
    }
    // The company block.
    EXPECT_THAT(file[3], StartsWith(" MEMORIA DEL EJERCICIO 2017"));
    EXPECT_EQ(file[5], placed({{1, "Ejercicio económico cerrado el ................"}, {49, "31-12-17"}}));
    EXPECT_EQ(file[9], " Sociedad  : TALLERES LA PALMA, S.L.");
    EXPECT_EQ(file[10], " N.I.F: B38123456");
    EXPECT_EQ(file[11], " Domicilio social      : SANTA CRUZ DE LA PALMA (38700) CL REAL 12");
    EXPECT_EQ(file[12], " CNAE 4520");
    EXPECT_EQ(file[14], " REPARACION DE VEHICULOS");
}

TEST_F(DocumentPages, NotesOnScreenStopAtOnceOnEnd) {
    smallCompany();
    screenRun();
    // End stops the pager at once; the tests expect F_VISCUM1 to return false then.
    ASSERT_TRUE(run("{End}", [&] { EXPECT_FALSE(F_VISCUM1(p())); }));
    EXPECT_THAT(h.row(3), StartsWith(" MEMORIA DEL EJERCICIO 2017"));
    EXPECT_EQ(h.row(9), " Sociedad  : TALLERES LA PALMA, S.L.");
    // Row 15 is empty because the company block ends on the first screenful.
    EXPECT_EQ(h.row(15), "");

    // Six screenfuls on (the company block and five runs of text), the
    // distribution of the result from row 3, both years.
    ASSERT_TRUE(run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{End}", [&] { EXPECT_FALSE(F_VISCUM1(p())); }));
    EXPECT_EQ(cell(5, 49), "    12,345.67") << "the result of the year, line 3 of the table";
    // Last year's -800.00 is shown as nothing, not as a negative amount.
    EXPECT_EQ(cell(5, 65), kBlank) << "last year's loss shows as nothing";
    EXPECT_EQ(cell(11, 46), "     1,234.57") << "a reserve in the sub-item column";
    // The remainder 12,345.67 - 1,234.57 - 11,111.10 = 0.00 is shown blank.
    EXPECT_EQ(cell(18, 49), kBlank) << "all of it applied";
}

TEST_F(DocumentPages, DistributionRemainderIsBlankWhenEverythingIsApplied) {
    // This year: 1,000.00 - 1,000.00 leaves 0, shown blank. Last year: -500.00 counts as 0, plus
    // 300.00 gives 300.00 on rows 8 and 18.
    p().ws.A_DIST1[1] = cents(1000'00);
    p().ws.A_DIST1[7] = cents(1000'00);
    p().ws.A_DIST2[1] = cents(-500'00);
    p().ws.A_DIST2[2] = cents(300'00);
    screenRun();
    ASSERT_TRUE(run("{End}", [&] { EXPECT_FALSE(F_V_MP3(p())); }));
    // Line n of the table on row n + 2.
    EXPECT_EQ(cell(5, 49), "     1,000.00");
    EXPECT_EQ(cell(14, 49), "     1,000.00") << "line 7 of the distribution";
    EXPECT_EQ(cell(18, 49), kBlank) << "nothing left to distribute";
    EXPECT_EQ(cell(5, 65), kBlank) << "a loss counts as 0";
    EXPECT_EQ(cell(8, 65), "       300.00") << "the sum leaves the loss out";
    EXPECT_EQ(cell(18, 65), "       300.00");
}

TEST_F(DocumentPages, TablesPageByPanelAndKeepTheNotesPlace) {
    // The three long-term figures 1 + 2 + 3 make the 6.00 total of the first class.
    storeAmounts("M2", {{1'00, 2'00, 3'00}, {}});
    screenRun();
    // The title and the first panel from row 3; End at the first pager.
    ASSERT_TRUE(run("{End}", [&] { EXPECT_FALSE(F_V_MP6(p())); }));
    EXPECT_THAT(h.row(3), StartsWith(" 6. ACTIVOS FINANCIEROS"));
    EXPECT_EQ(cell(9, 49), "         6.00") << "the long-term total of the first class";
    // Panel 4 starts on row 3.
    ASSERT_TRUE(run("{Enter}{Enter}{Enter}{End}", [&] { EXPECT_FALSE(F_V_MP6(p())); }));
    EXPECT_THAT(h.row(3), StartsWith(" ACTIVOS FINANCIEROS SEGUN BALANCE"));

    // Printed, the notes' texts go on where they were after a table.
    const std::vector<std::string> lines = printedLines([&] {
        // Positions the texts four lines into the notes. F_V_MP15 prints its table, and F_VISSO
        // then continues from that same record.
        ASSERT_TRUE(seekPageLines(p(), notes::kNotesCode));
        p().area(kAreaTexto).skip(4);
        F_V_MP15(p());
        F_VISSO(p(), 1, 1, 1, {});
    });
    // Four lines from the table, then the notes' fifth line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], " IDENTIFICACION DE LA EMPRESA") << "the fifth line of the notes";
}

TEST_F(DocumentPages, AveragePaymentPeriodBesideItsTextInAFile) {
    storeAmounts("M6", {{45'00}, {52'50}});
    // The title's three lines are followed by the single line of the table.
    const std::vector<std::string> lines = printedLines([&] { F_V_MP15(p()); });
    ASSERT_EQ(lines.size(), 4u);
    // This year's 45.00 is in column 42 and last year's 52.50 in column 61.
    EXPECT_EQ(lines[3], placed({{1, " Periodo medio de pago a proveedores"}, {42, "        45.00"}, {61, "        52.50"}}));
}

// --- the management report ----------------------------------------------

TEST_F(DocumentPages, ReportWithRegistryDataFiguresAndItsLines) {
    // The report shows 50,000.00 - 1,000.00 = 49,000.00, the sum of both entries.
    p().ws.A_RESU1[1] = cents(50'000'00);
    p().ws.A_RESU1[2] = cents(-1'000'00);
    p().ws.A_DIST1[1] = cents(7'500'00);
    storeTexts("IG", {"LINEA UNO", "LINEA DOS", "", "LINEA CUATRO", "", "", "LINEA SIETE", "LINEA OCHO"});
    const std::vector<std::string> f = printedLines([&] { VISCUI(p()); });
    // The whole report is 31 lines; the indexes below depend on it.
    ASSERT_EQ(f.size(), 31u);
    EXPECT_EQ(f[3], " INFORME DE GESTION");
    EXPECT_EQ(f[6], placed({{1, "Sociedad  : TALLERES LA PALMA, S.L."}, {51, "N.I.F.: B38123456"}}));
    EXPECT_EQ(f[7], " Dom. SANTA CRUZ DE LA PALMA (38700) CL REAL 12");
    EXPECT_EQ(f[8], placed({{1, "Registro Mercantil de"}, {25, "SANTA CRUZ DE TENERIFE"}}));
    EXPECT_EQ(f[9], placed({{1, "Tomo 1234"}, {34, "Folio: 56"}, {48, "Hoja: TF-7890"}}));
    EXPECT_THAT(f[14], EndsWith("ón ......    49,000.00")) << "the same figure as the report's screen";
    EXPECT_THAT(f[15], EndsWith(" ......     7,500.00"));
    EXPECT_EQ(f[17], " LINEA UNO");
    EXPECT_EQ(f[18], " LINEA DOS");
    EXPECT_THAT(f[20], StartsWith(" 2. Acontecimientos"));
    EXPECT_EQ(f[21], "");
    EXPECT_EQ(f[22], " LINEA CUATRO");
    EXPECT_THAT(f[28], StartsWith(" 4. Actividades de I+D"));
    EXPECT_EQ(f[29], " LINEA SIETE");
    EXPECT_EQ(f[30], " LINEA OCHO");
}

// --- the certificate --------------------------------------------------------

class CertificatePage : public DocumentPages {
protected:
    // A certificate of `model` with the meeting, the notices and the
    // attendance filled in, and its lines of the result and the model.
    void storeCertificate(char model, const std::string& call = "1", int present = 60, int represented = 30,
                          int approved = 75) {
        notes::Certificate c;
        c.model = std::string(1, model);
        c.place = "LOS LLANOS";
        c.signedOn = "15-07-18";
        c.firstSheet = notes::threeCharNumber(1);
        c.lastSheet = notes::threeCharNumber(9);
        c.newspaper = "EL DIA";
        c.newspaperDate = "01-06-18";
        c.gazetteDate = "02-06-18";
        c.call = call;
        c.present = notes::threeCharNumber(4);
        c.presentShare = notes::threeCharNumber(present);
        c.represented = notes::threeCharNumber(2);
        c.representedShare = notes::threeCharNumber(represented);
        c.approvedShare = notes::threeCharNumber(approved);
        // The first CJ record is the certificate itself, and the four lines after it are the
        // model's text lines.
        storeTexts("CJ", {notes::certificateRecord(c), "LAS BENEFICIOS DEL EJERCICIO POR IMPORTE DE   12345.67 EUROS,",
                          "SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2.", "CUARTA LINEA DEL MODELO",
                          "QUINTA LINEA DEL MODELO"});
        // These dates are placed at fixed columns, 17 for CE and 69 for I3. The I3 date is the one
        // printed as the date the accounts were drawn up.
        storeTexts("CE", {std::string(17, ' ') + "30-06-18"});
        storeTexts("I3", {std::string(69, ' ') + "31-03-18"});
    }
    void signers(int count, bool everyoneSigns = true) {
        const char* names[] = {"GARCIA PEREZ, ANA", "LOPEZ RUIZ, JUAN", "MARTIN SOLA, EVA"};
        std::vector<std::pair<std::string, std::string>> persons;
        for (int n = 0; n < count; ++n)
            persons.push_back({administrator(names[n], static_cast<char>('5' + n), true, everyoneSigns || n > 0), ""});
        storeAdministrators(persons);
    }
    std::vector<std::string> certificate(const char* mode = "1") {
        // MDEPODIGI picks the wording, "1" for a support or "2" for telematic filing; the default
        // is "1".
        p().MDEPODIGI = mode;
        return printedLines([&] { VISCUC(p()); });
    }
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(CertificatePage, EachModelInItsWordingAgainstItsGoldenFile) {
    signers(1);
    std::string all;
    // Models 1 to 8 are rendered in turn into one golden file, each headed "==== C" and its
    // number.
    for (char model = '1'; model <= '8'; ++model) {
        storeCertificate(model);
        all += "==== C" + std::string(1, model) + "\n" + joined(certificate());
    }
    expectGolden(all, "certificates_by_model.txt");
}

TEST_F(CertificatePage, SecondCallOfAPublicCompanyWithItsAttendance) {
    signers(1);
    // Second call, with 60% present and 30% represented, which is the total of 90% checked below.
    storeCertificate('4', "2", 60, 30);
    const std::vector<std::string> f = certificate();
    EXPECT_TRUE(has(f, " Que la Junta General se celebró en     segunda convocatoria, con")) << joined(f);
    EXPECT_TRUE(has(f, "    4 socios presentes, con un porcentaje del capital   60"));
    EXPECT_TRUE(has(f, " y   2 socios representados, con porcentaje  30"));
    EXPECT_TRUE(has(f, " lo que supone un total  90% del capital social con derecho de voto."));
    EXPECT_TRUE(has(f, " Que los acuerdos se adoptaron por    mayoría    con el voto favorable"));
    EXPECT_TRUE(has(f, " se indica sobre el capital concurrente: 75%."));
    EXPECT_TRUE(has(f, placed({{1, "- el diario"}, {24, "EL DIA"}, {40, "de fecha 01-06-18"}})));
    EXPECT_TRUE(has(f, placed({{1, "- el Boletín Oficial del Registro Mercantil de fecha"}, {61, "02-06-18"}})));
    EXPECT_TRUE(has(f, " CUARTA LINEA DEL MODELO")) << "the minutes";
}

TEST_F(CertificatePage, ThreeSignersTheFirstOnTheTemplateLine) {
    signers(3);
    storeCertificate('1');
    const std::vector<std::string> f = certificate();
    EXPECT_EQ(f[3], placed({{58, "MODELO (C1)"}}));
    EXPECT_EQ(f[4], placed({{1, "D./Dña."}, {12, "GARCIA PEREZ, ANA"}}));
    // The second and third signers each get their own line at column 8.
    EXPECT_EQ(f[5], placed({{8, "y don LOPEZ RUIZ, JUAN"}}));
    EXPECT_EQ(f[6], placed({{8, "y don MARTIN SOLA, EVA"}}));
    EXPECT_EQ(f[7], " en su calidad de PRESID.CONSEJO VICEPRES.CONS. SECRETAR.CONS.");
    EXPECT_EQ(f[8], " de la sociedad   TALLERES LA PALMA, S.L. N.I.F. B38123456");
}

TEST_F(CertificatePage, ClosingLinesFollowTheSignaturesAndTheReport) {
    storeCertificate('5');
    signers(2, true);
    std::vector<std::string> f = certificate();
    EXPECT_TRUE(has(f, placed({{1, "Que las cuentas anuales aprobadas se formularon con fecha"}, {62, "31-03-18"}})));
    EXPECT_TRUE(has(f, " y se han firmado por todos los administradores de la sociedad."));
    EXPECT_FALSE(has(f, " han hecho por las causas que se hacen constar en el documento."));

    // Now the first administrator does not sign, and an IG text exists. The closing line then
    // names the exception and adds the management report.
    signers(2, false);
    storeTexts("IG", {"UNA LINEA"});
    f = certificate();
    EXPECT_FALSE(has(f, " y se han firmado por todos los administradores de la sociedad."));
    const auto closing = std::find(f.begin(), f.end(), " han hecho por las causas que se hacen constar en el documento, así");
    ASSERT_NE(closing, f.end()) << joined(f);
    EXPECT_EQ(*(closing + 1), " como el informe de gestión.");
    EXPECT_THAT(*(closing - 1), StartsWith(" y se han firmado por los administradores, salvo"));
    EXPECT_TRUE(has(f, " así como el informe de gestión.")) << "the report among the accounts approved";
}

TEST_F(CertificatePage, FilingModeChoosesTheWordingOfTheAccountsFiled) {
    storeCertificate('2');
    signers(1);
    std::vector<std::string> f = certificate("1");
    EXPECT_TRUE(has(f, " estado de cambios en el patrimonio neto y memoria, en soporte digital"));
    EXPECT_TRUE(has(f, " en el soporte informático que se acompaña, cuya huella digital"));
    EXPECT_FALSE(has(f, " estado de cambios en el patrimonio neto y memoria, por vía telemática"));
    f = certificate("2");
    EXPECT_TRUE(has(f, " estado de cambios en el patrimonio neto y memoria, por vía telemática"));
    EXPECT_TRUE(has(f, " por vía telemática al Registro Mercantil, cuya huella digital figura"));
    EXPECT_FALSE(has(f, " estado de cambios en el patrimonio neto y memoria, en soporte digital"));
}

TEST_F(CertificatePage, WithoutCertificateOnlyTheCommonPartsAreDrawn) {
    signers(1);
    const std::vector<std::string> f = certificate();
    // With no CJ record the model letter is blank and only the common lines appear.
    EXPECT_EQ(f[3], placed({{58, "MODELO (C )"}}));
    EXPECT_FALSE(has(f, " se constituyó con carácter de Junta Universal."));
    EXPECT_FALSE(has(f, " Que los acuerdos se adoptaron por unanimidad."));
    EXPECT_TRUE(has(f, " Y para que así conste, expido la presente certificación"));
}

TEST_F(CertificatePage, OnScreenByScreenfulsUntilEnd) {
    signers(1);
    storeCertificate('3');
    screenRun();
    ASSERT_TRUE(run("{End}", [&] { VISCUC(p()); }));
    EXPECT_EQ(h.row(3), placed({{58, "MODELO (C3)"}}));
    EXPECT_THAT(h.row(13), StartsWith(" fue convocada mediante anuncios"));
    // Row 19 is empty, so the first screenful ends after the notices.
    EXPECT_EQ(h.row(19), "") << "the notices end the first screenful";
    ASSERT_TRUE(run("{Enter}{End}", [&] { VISCUC(p()); }));
    EXPECT_EQ(h.row(4), " Que la Junta General se celebró en     primera convocatoria, con");
}

// --- the administrators ---------------------------------------------------

TEST_F(DocumentPages, AdministratorsWithPostsAndRegistryData) {
    // The partner with post ' ' gets no line of his own. Only f[9] and f[10] list persons, and the
    // appointment " 5" prints as 5 at column 61.
    storeAdministrators({
        {administrator("GARCIA PEREZ, ANA", '1', true, true), appointment("01-02-15", " 5", "1234", "56", "3")},
        {administrator("SOCIO SIN CARGO", ' ', false, false), appointment("01-02-15", " 5", "1", "2", "3")},
        {administrator("ASESORES REUNIDOS, S.L.", 'R', false, false), appointment("", "", "", "", "")},
    });
    const std::vector<std::string> f = printedLines([&] { VISCUR(p()); });
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[2], " COMPONENTES DEL ORGANO DE ADMINISTRACION Y AUDITORES EN SU CASO");
    EXPECT_EQ(f[5], placed({{1, "EMPRESA : TALLERES LA PALMA, S.L."}, {46, "N.I.F. B38123456"}}));
    EXPECT_EQ(f[7], placed({{36, "*     C A R G O S          *INSCRIP.RGTRO.*"}}));
    EXPECT_EQ(f[9], placed({{1, "GARCIA PEREZ, ANA"}, {37, "ADMIN.UNICO"}, {51, "01-02-15"}, {61, "5"}, {64, "1234"},
                            {70, "56"}, {76, "3"}}));
    EXPECT_EQ(f[10], placed({{1, "ASESORES REUNIDOS, S.L."}, {37, "REPRESENTANTE"}}));
    EXPECT_EQ(f[12], placed({{10, "Firma del certificante"}}));
}

TEST_F(DocumentPages, AdministratorsPageAfterTenOnScreen) {
    std::vector<std::pair<std::string, std::string>> persons;
    // Twelve persons: person n is on row 9 + n, so ten fill rows 10 to 19. The second screenful
    // starts at row 3 with person 11.
    for (int n = 1; n <= 12; ++n)
        persons.push_back({administrator("PERSONA " + std::to_string(n), '8', false, false), ""});
    storeAdministrators(persons);
    screenRun();
    ASSERT_TRUE(run("{End}", [&] { VISCUR(p()); }));
    EXPECT_THAT(h.row(19), StartsWith(" PERSONA 10"));
    ASSERT_TRUE(run("{Enter}{End}", [&] { VISCUR(p()); }));
    EXPECT_THAT(h.row(3), StartsWith(" PERSONA 11"));
    EXPECT_THAT(h.row(6), HasSubstr("Firma del certificante"));
}

}  // namespace
}  // namespace tav
