// The digital deposit run ("S" and "T" of the accounts run): the notice
// and the print state, the questionnaire that replaces D2's file, the notes
// and certificate text files, the marking of the accounts and the company
// still reserved afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounts/deposit.h"
#include "core/reservation.h"
#include "runtime/dbf.h"
#include "store/notes_sections.h"
#include "tests/accounts/documents_fixture.h"
#include "tests/support/xml_check.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What D2 leaves in a new deposit before the run replaces it.
constexpr char kD2File[] = "<?xml version=\"1.0\"?><Esquema/>";

// Fixture for the deposit runs. It extends AccountsDocuments with a padded company name, the two
// print settings and filing mode "1", and it creates both text folders, because every test here
// writes the notes and the certificate into them.
class DepositRun : public testing::AccountsDocuments {
protected:
    void SetUp() override {
        AccountsDocuments::SetUp();
        // Padded to 35 characters with xb::padRight, so the stored name has a fixed width.
        p().MNOMBRE = xb::padRight("TALLERES LA PALMA, S.L.", 35);
        p().setSetting("MMEMIMPWIN", "+");
        p().setSetting("MMEMDIRWIN", "C:\\WINDOWS\\NOTEPAD");
        // Filing mode "1" gives the "S" title and the wording for a support.
        // TheCertificateIsWordedForTheFilingMode sets "2" to get the "T" title and the telematic
        // wording.
        p().MDEPODIGI = "1";
        // Both folders must exist before a run. AMissingTextFolderIsReportedAndTheRunGoesOn
        // removes MEMORIAS to provoke the warning for the notes.
        fs::create_directories(h.work() / "MEMORIAS");
        fs::create_directories(h.work() / "CERTIFIC");
    }
    // D2's deposit folder of company `number` with its first file.
    fs::path openDeposit(int number) {
        // The folder is the company number zero-filled to three digits. For example, 7 gives
        // D2_2017/007, which matches depositXmlName(7).
        const fs::path folder = h.root() / "D2_2017" / xb::strZero(xb::Decimal::fromInt(number), 3);
        fs::create_directories(folder);
        // The file is written in binary so that later byte comparisons with kD2File are exact. The
        // stream is a temporary, so it is flushed and closed at the end of this statement, before
        // any run reads the file.
        std::ofstream(folder / "DEPOSITO.XML", std::ios::binary) << kD2File;
        return folder / "DEPOSITO.XML";
    }
    bool deposit(const std::string& keys) {
        // The run works on the current record of the companies area, so the record at MREGISLIS is
        // selected first. A test that changes MREGISLIS, as company seven does, depends on this.
        p().areas.select(kAreaEmpre).goTo(static_cast<uint32_t>(p().MREGISLIS));
        // The tests expect false where the keys run out while a warning waits for a key. They then
        // call again with the full key sequence.
        return run(keys, [&] { DEPOSDIG(p()); });
    }
    static std::string bytes(const fs::path& file) {
        // Binary, so CRLF line ends reach the caller unchanged and can be checked.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The companies table as another workstation reads it.
    std::string stored(const char* field) {
        // A separate shared handle on the file reads what was written to disk, not the run's open
        // table.
        xb::Table t = xb::Table::open((h.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        xb::Record r = t.read(static_cast<uint32_t>(p().MREGISLIS));
        // The text is not trimmed, so a state reads as "+ " or "- ", including its trailing blank.
        return r.text(r.requireField(field));
    }
    // Matches whole lines only; a line that merely contains `text` does not count.
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(DepositRun, TheFilesOfCompanySeven) {
    // All three names come from the number 7 zero-filled to three digits. The notes and the
    // certificate add the prefixes MEM17 and CER17.
    EXPECT_EQ(depositXmlName(7), "\\D2_2017\\007\\DEPOSITO.XML");
    EXPECT_EQ(notesTextName(7), ".\\MEMORIAS\\MEM17007.TXT");
    EXPECT_EQ(certificateTextName(7), ".\\CERTIFIC\\CER17007.TXT");

    h.addFinishedCompany(7);
    // Makes company seven the current one: deposit() positions the area on MREGISLIS, and MNUMERO
    // gives the file names.
    p().MREGISLIS = p().area(kAreaEmpre).recNo();
    p().MNUMERO = 7;
    const fs::path xml = openDeposit(7);
    // Go on, leave the notes and the certificate in the viewer, mark printed.
    ASSERT_TRUE(deposit(" {Esc}{Esc}+"));
    const std::string written = bytes(xml);
    // The questionnaire is rewritten with a UTF-8 declaration and CRLF, replacing D2's bare file.
    EXPECT_THAT(written, ::testing::StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    EXPECT_THAT(written, HasSubstr("<Clave><Codigo>8081209</Codigo>"));
    EXPECT_TRUE(test::wellFormedXmlFile(xml));
    // The temporary file used while writing must not survive the run.
    EXPECT_FALSE(fs::exists(xml.string() + ".TMP"));
    for (const fs::path& text : {h.work() / "MEMORIAS" / "MEM17007.TXT", h.work() / "CERTIFIC" / "CER17007.TXT"}) {
        ASSERT_TRUE(fs::exists(text)) << text;
        const std::string lines = bytes(text);
        // Each text file must have real content (more than 100 bytes) and CRLF line ends.
        EXPECT_GT(lines.size(), 100u) << text;
        EXPECT_NE(lines.find("\r\n"), std::string::npos) << text;
    }
    EXPECT_EQ(stored("CUENTA"), "+ ");
    EXPECT_EQ(stored("MEMORIA"), "+ ");
    // MOPCION keeps the last answer given, here "+".
    EXPECT_EQ(p().MOPCION, "+");
}

TEST_F(DepositRun, ThePrintedStateAndMarkingPending) {
    openDeposit(kCompany);
    // The company was printed; "-" at both questions.
    ASSERT_TRUE(deposit("q--"));
    ASSERT_EQ(snapshots.size(), 1u);
    // Row 3 holds the title; the print state is shown at row 5, column 43.
    EXPECT_THAT(seenRow(0, 3), HasSubstr(" 1.9.S.- DEPOSITO DIGITAL: SOPORTE"));
    EXPECT_EQ(seen(0, 5, 43, 31), "ESTADO DE IMPRESION : IMPRESA  ");
    EXPECT_EQ(seen(0, 7, 3, 48), "¡ ATENCION ! Se pasará a la carpeta \\D2_2017\\012");
    EXPECT_EQ(seen(0, 8, 3, 58), "             el fichero conteniendo los datos DEPOSITO.XML");
    EXPECT_EQ(seen(0, 13, 3, 65), "             que habrá denominado con el número de la empresa 012");
    EXPECT_EQ(seen(0, 16, 3, 62), "             MEM17012.TXT y podrá ser adjuntada como Documento");
    EXPECT_EQ(seen(0, 21, 3, 63), "¡IMPORTANTE! asegúrese de tener creado el Depósito \\D2_2017\\012");
    EXPECT_EQ(seen(0, 23, 4, 26), "¿ CONTINUAR ?  [ ]  [-] No");
    // Nothing written, the accounts pending printing again.
    EXPECT_EQ(bytes(h.root() / "D2_2017" / "012" / "DEPOSITO.XML"), kD2File);
    EXPECT_FALSE(fs::exists(h.work() / "MEMORIAS" / "MEM17012.TXT"));
    // The "-" at the marking question sets both states to "- ", even though the fixture had them
    // printed.
    EXPECT_EQ(stored("CUENTA"), "- ");
    EXPECT_EQ(stored("MEMORIA"), "- ");
    EXPECT_EQ(h.row(1), "") << "the company line cleared";
}

TEST_F(DepositRun, PendingWhenEitherStateIsNotPrinted) {
    openDeposit(kCompany);
    // One pending state is enough for PENDIENTE. The "+" answer then marks both states printed.
    setState("MEMORIA", "- ");
    ASSERT_TRUE(deposit("q-+"));
    EXPECT_EQ(seen(0, 5, 43, 31), "ESTADO DE IMPRESION : PENDIENTE");
    EXPECT_EQ(stored("CUENTA"), "+ ");
    EXPECT_EQ(stored("MEMORIA"), "+ ");
}

TEST_F(DepositRun, WithoutD2sDepositNothingIsWrittenAndNothingMarked) {
    // CUENTA is pending, and no D2 folder exists for the company.
    setState("CUENTA", "- ");
    // Go on: the warning waits for a key, and the run ends there.
    ASSERT_FALSE(deposit(" "));
    EXPECT_EQ(h.row(23), "    ¡ NO ESTA CREADO EL DEPOSITO EN LA CARPETA \\D2_2017 !");
    // The "x" dismisses the warning and the run ends. No folder or text file is created, CUENTA
    // stays "- " and MEMORIA keeps the fixture's "+ ".
    ASSERT_TRUE(deposit(" x"));
    EXPECT_FALSE(fs::exists(h.root() / "D2_2017" / "012"));
    EXPECT_FALSE(fs::exists(h.work() / "MEMORIAS" / "MEM17012.TXT"));
    EXPECT_FALSE(fs::exists(h.work() / "CERTIFIC" / "CER17012.TXT"));
    EXPECT_EQ(stored("CUENTA"), "- ");
    EXPECT_EQ(stored("MEMORIA"), "+ ");
}

TEST_F(DepositRun, TheCertificateIsWordedForTheFilingMode) {
    openDeposit(kCompany);
    storeAdministrators({{administrator("GARCIA PEREZ, ANA", '5', true, true), ""}});
    notes::Certificate c;
    c.model = "2";
    c.place = "LOS LLANOS";
    c.signedOn = "15-07-18";
    c.firstSheet = notes::threeCharNumber(1);
    c.lastSheet = notes::threeCharNumber(9);
    // A stored certificate of model 2 with one administrator, so the wording for the filing mode
    // is actually drawn.
    storeTexts("CJ", {notes::certificateRecord(c)});
    const fs::path certificate = h.work() / "CERTIFIC" / "CER17012.TXT";

    ASSERT_TRUE(deposit(" {Esc}{Esc}-"));
    std::vector<std::string> lines = fileLines(certificate);
    EXPECT_TRUE(has(lines, " en el soporte informático que se acompaña, cuya huella digital")) << lines.size();
    EXPECT_FALSE(has(lines, " por vía telemática al Registro Mercantil, cuya huella digital figura"));

    // Switching to mode "2" changes the title to "T" and the certificate to the telematic wording.
    // The run also leaves MMEMLASER set to "+".
    p().MDEPODIGI = "2";
    ASSERT_TRUE(deposit("q {Esc}{Esc}-"));
    EXPECT_THAT(seenRow(0, 3), HasSubstr(" 1.9.T.- DEPOSITO DIGITAL: TELEMATICO"));
    lines = fileLines(certificate);
    EXPECT_TRUE(has(lines, " por vía telemática al Registro Mercantil, cuya huella digital figura"));
    EXPECT_FALSE(has(lines, " en el soporte informático que se acompaña, cuya huella digital"));
    EXPECT_EQ(p().setting("MMEMLASER"), "+");
    EXPECT_EQ(p().MOPCION, "-");
}

TEST_F(DepositRun, AFigureThatDoesNotAddUpIsShownAndTheOperatorMayGoOn) {
    const fs::path xml = openDeposit(kCompany);
    // Assets of 1000.00 against 900.00 of equity and liabilities do not add up, so a warning shows
    // both figures.
    p().ws.A_ACTI1[1] = xb::Amount::fromCents(1000'00);
    p().ws.A_PASI1[1] = xb::Amount::fromCents(900'00);
    // The warning waits for a key before the first question.
    ASSERT_FALSE(deposit(""));
    EXPECT_EQ(h.row(23), "    ¡ ACTIVO 2017 DISTINTO DE P.NETO Y PASIVO : 1000.00 / 900.00 !");
    // The operator dismisses the warning and goes on. The assets figure is still written to the
    // questionnaire as 1000.00.
    ASSERT_TRUE(deposit("x {Esc}{Esc}+"));
    EXPECT_THAT(bytes(xml), HasSubstr("<Clave><Codigo>10000</Codigo><Valor>1000.00</Valor></Clave>"));
    EXPECT_EQ(stored("CUENTA"), "+ ");
}

TEST_F(DepositRun, TheCompanyStaysReservedUntilTheOperatorLeavesIt) {
    openDeposit(kCompany);
    p().areas.select(kAreaEmpre).goTo(static_cast<uint32_t>(p().MREGISLIS));
    // The company is reserved before the run, so CARACTER reads "R ".
    ASSERT_EQ(reserveCompany(p()), Reservation::Reserved);
    ASSERT_EQ(stored("CARACTER"), "R ");
    ASSERT_TRUE(deposit(" {Esc}{Esc}+"));
    EXPECT_EQ(stored("CUENTA"), "+ ");
    // The run does not release the company; only releaseCompany clears CARACTER to two blanks.
    EXPECT_EQ(stored("CARACTER"), "R ") << "another workstation could open the company";
    releaseCompany(p());
    EXPECT_EQ(stored("CARACTER"), "  ");
}

TEST_F(DepositRun, AMissingTextFolderIsReportedAndTheRunGoesOn) {
    const fs::path xml = openDeposit(kCompany);
    // Without MEMORIAS the notes cannot be written, but the certificate still can.
    fs::remove_all(h.work() / "MEMORIAS");
    // The warning for the notes waits for a key; the certificate is written.
    ASSERT_FALSE(deposit(" "));
    EXPECT_EQ(h.row(23), "    ¡ NO SE PUEDE GRABAR .\\MEMORIAS\\MEM17012.TXT ! ...");
    // Space to continue, "x" for the warning, and one Esc, since only the certificate viewer
    // opens, then "+".
    ASSERT_TRUE(deposit(" x{Esc}+"));
    EXPECT_TRUE(fs::exists(h.work() / "CERTIFIC" / "CER17012.TXT"));
    // The questionnaire is still written, with a namespace declaration on Esquema in place of D2's
    // empty element.
    EXPECT_THAT(bytes(xml), HasSubstr("<Esquema xmlns:xsi"));
    EXPECT_EQ(stored("CUENTA"), "+ ");
}

}  // namespace
}  // namespace tav
