// Option 9: the accounts run. The codes it offers by the company's data,
// "0" only when printing, the filing mode asked before the certificate,
// the printer check, and a printed run into the viewer's text file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/accounts/documents_fixture.h"

namespace tav {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class AccountsRun : public testing::AccountsDocuments {
protected:
    void SetUp() override {
        AccountsDocuments::SetUp();
        p().MNOMBRE = xb::padRight("TALLERES LA PALMA, S.L.", 35);  // as the companies table holds it
        p().setSetting("MMEMIMPWIN", "+");
        p().setSetting("MMEMDIRWIN", "C:\\WINDOWS\\NOTEPAD");
    }
    bool runAccounts(const std::string& keys) { return run(keys, [&] { VISUACUE(p()); }); }
    std::vector<std::string> listing() { return fileLines(h.work() / "VISSOCIE.TXT"); }
    static size_t count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(AccountsRun, WithoutReportAndCertificateTheirCodesAreRefused) {
    // "I" and "C" ring and stay; "0" is only for printing; "-" leaves.
    ASSERT_TRUE(runAccounts("IC0q-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 3).find(" 1.9.- CUENTAS VISUALIZAR POR PANTALLA"), std::string::npos);
    EXPECT_EQ(seenRow(0, 6), std::string(16, ' ') + "»[1] Balance");
    EXPECT_EQ(seenRow(0, 9), std::string(16, ' ') + "»[M] Páginas de la Memoria Anual");
    EXPECT_EQ(seenRow(0, 10), std::string(17, ' ') + "[I] Informe de Gestión") << "not marked";
    EXPECT_EQ(seenRow(0, 11), std::string(17, ' ') + "[C] Certificación de Junta");
    EXPECT_EQ(seenRow(0, 12), std::string(16, ' ') + "»[R] Relación de Administradores");
    EXPECT_EQ(seenRow(0, 16), std::string(17, ' ') + "[S] Depósito Digital: Soporte");
    EXPECT_EQ(seenRow(0, 23), "    ¿ PAGINA ?    [0]  [-] Salir / [+] Por Impresora")
        << "the refused answer stays in the field";
}

TEST_F(AccountsRun, WithReportAndCertificateBothAreMarkedAndOffered) {
    storeTexts("IG", {"UNA LINEA"});
    storeTexts("CJ", {"1"});
    // The report on screen, left with End; then the list again.
    ASSERT_TRUE(runAccounts("I{End}q-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seenRow(0, 10), std::string(16, ' ') + "»[I] Informe de Gestión");
    EXPECT_EQ(seenRow(0, 11), std::string(16, ' ') + "»[C] Certificación de Junta");
}

TEST_F(AccountsRun, TheCertificateAsksTheFilingModeFirst) {
    storeTexts("CJ", {"2"});
    ASSERT_TRUE(runAccounts("Cq2{End}-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seenRow(0, 23), "    PRESENTACION  [ ]  [1] Soporte Digital / [2] Telemática");
    EXPECT_EQ(p().MDEPODIGI, "2");
}

TEST_F(AccountsRun, AllPagesPrintedIntoTheTextFileWithDashedLinesAndOneViewer) {
    storeAdministrators({{administrator("GARCIA PEREZ, ANA", '1', true, true), ""}});
    // "+" to printing, "0" every page, the filing mode, the viewer left
    // with Esc once, and "-" from the list.
    ASSERT_TRUE(runAccounts("+01{Esc}q-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 3).find(" 1.9.- CUENTAS VISUALIZAR POR IMPRESORA"), std::string::npos)
        << "the run stays in printing";
    EXPECT_EQ(seenRow(0, 23), "    ¿ PAGINA ?    [ ]  [-] Salir / [+] Por Pantalla / [0] Todas con \"»\"");

    const std::vector<std::string> file = listing();
    const std::string dashes = " " + std::string(79, '-');
    EXPECT_EQ(count(file, dashes), 5u) << "between the five pages and after the last";
    EXPECT_EQ(file.back(), dashes);
    std::vector<std::string> headings;
    const std::string heading = " Empresa : 012 " + xb::padRight("TALLERES LA PALMA, S.L.", 35) + "  ";
    for (const std::string& line : file)
        if (line.rfind(heading, 0) == 0) headings.push_back(line.substr(heading.size()));
    EXPECT_EQ(headings, (std::vector<std::string>{"PAGINA 1", "PAGINA 2", "PAGINA 3", "PAGINA M", "PAGINA R"}));
    EXPECT_EQ(count(file, " GARCIA PEREZ, ANA                   ADMIN.UNICO"), 1u) << "the administrators' page";
    EXPECT_TRUE(h.printer().jobs.empty());
}

TEST_F(AccountsRun, OneDocumentPrintedUnderItsTitle) {
    ASSERT_TRUE(runAccounts("+R{Esc}-"));
    const std::vector<std::string> file = listing();
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[1], " Empresa : 012 " + xb::padRight("TALLERES LA PALMA, S.L.", 35) + "  RELACION DE ADMINISTRADORES");
    EXPECT_EQ(file[3], " COMPONENTES DEL ORGANO DE ADMINISTRACION Y AUDITORES EN SU CASO");
}

TEST_F(AccountsRun, APrinterNotReadyCanBeGivenUp) {
    p().setSetting("MMEMIMPWIN", "-");
    p().setSetting("MMEMIMPRE", "+");
    h.printer().ready = false;
    // Any key waits on; "-" gives up and the run is back on screen.
    ASSERT_TRUE(runAccounts("+Rx-q-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(seenRow(0, 3).find("VISUALIZAR POR PANTALLA"), std::string::npos);
    EXPECT_TRUE(h.printer().jobs.empty());

    h.printer().ready = true;
    ASSERT_TRUE(runAccounts("+R-"));
    ASSERT_EQ(h.printer().jobs.size(), 1u);
    EXPECT_THAT(h.printer().jobs[0], HasSubstr("RELACION DE ADMINISTRADORES"));
}

TEST_F(AccountsRun, TheDepositEndsTheRun) {
    // The deposit: "-" writes nothing, "-" leaves the accounts pending.
    ASSERT_TRUE(runAccounts("T--"));
    ASSERT_EQ(snapshots.size(), 0u) << "the run ended without a page";
    EXPECT_EQ(p().MDEPODIGI, "2");
    EXPECT_EQ(state("CUENTA"), "- ");
}

}  // namespace
}  // namespace tav
