// The submission file run: the screen, the file at the root of the drive,
// its layout as a whole, the pages its company has, and the state of the
// declaration set under the record's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/section_writer.h"
#include "return/submission_check.h"
#include "return/submission_file.h"
#include "return/visualisation.h"
#include "store/tables.h"
#include "tests/return/return_fixture.h"
#include "tests/support/company_fixture.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

// Each test starts on a program with no menus, with the agency folder made under the drive root
// and the realistic return stored for company 12.
class SubmissionFile : public ::testing::Test {
protected:
    static constexpr int kCompany = 12;

    void SetUp() override {
        h.startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        // Without this folder the file cannot be written; the missing-folder test removes it to
        // show that case.
        fs::create_directories(h.root() / "AEAT" / "200");
        store(testing::realisticReturn());
    }
    Program& p() { return h.program(); }
    // The name is "200", "17" and the company number in three digits, so company 12 gives
    // 20017012.SOC.
    fs::path file() const { return h.root() / "AEAT" / "200" / "20017012.SOC"; }

    // Stores a return in the tables as the screens would have, and selects
    // its company with its workspace.
    void store(const ReturnData& d) { testing::storeReturn(h, d, kCompany); }
    // Opens the company table shared so the state can be read while another workstation holds the
    // record lock; the value is "+ " when marked printed and "- " otherwise.
    std::string estado() {
        xb::Table t = xb::Table::open((h.work() / "SOCEMPRE.DBF").string(), xb::Share::Shared);
        xb::Record r = t.read(1);
        return r.text(r.requireField("ESTADO"));
    }
    // Runs the option with `answer` ("P " or "E "); false when it was still
    // waiting for a key when the keys ran out.
    bool intdirec(const std::string& keys, const char* answer = "P ") {
        // MPAGINA picks the page list before the option runs; "E " adds pages 100 and 110 to those
        // of "P ".
        p().MPAGINA = answer;
        return h.run(keys, [&] { INTDIREC(p()); });
    }
    // Writes the file of list `answer` without the screen.
    SubmissionCheck written(const char* answer = "P ") {
        // Drives the writer directly with the chosen list's pages and file name; on failure the
        // message row 23 is shown.
        p().MMENUCONT = std::string(submissionList(answer)->pages);
        p().M_DISCO = submissionFileName(kCompany);
        EXPECT_TRUE(F_CREAFICH(p())) << h.row(23);
        return checkSubmission(fileBytes(file()));
    }
    static std::vector<std::string> identifiers(const SubmissionCheck& check) {
        std::vector<std::string> ids;
        // A continuation sheet is listed with a "C" suffix so that "020" and "020C" stay apart in
        // the comparisons.
        for (const PageRecordSeen& page : check.pages) ids.push_back(page.identifier + (page.sheet == 'C' ? "C" : ""));
        return ids;
    }

    testing::ProgramHarness h;
};

TEST_F(SubmissionFile, CompanyTwelveGetsItsFileInTheAgencyFolderAndIsMarkedPrinted) {
    // A blank answers the preparation question and "+" answers the marking question with yes.
    ASSERT_TRUE(intdirec(" +"));
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(h.row(3).find("1.7.P.- PREPARAR FICHERO INTERNET : I. SOCIEDADES") != std::string::npos, true);
    EXPECT_EQ(h.row(6), "          Con esta opción se prepara el fichero para Internet");
    EXPECT_EQ(h.row(9), "          con el nombre : 20017012.SOC.");
    EXPECT_EQ(h.row(14), "          del programa \"P \" o la opción \"E \" si desea incluir");
    EXPECT_EQ(h.row(23), "    ¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ? [+] [+] Sí / [-] No");
    EXPECT_EQ(estado(), "+ ");
    EXPECT_EQ(p().MOPCION, "7");
    EXPECT_EQ(p().M_MODEL, "200");
    // The file name is kept relative to the drive root with backslashes; the drive resolves it to
    // the real path.
    EXPECT_EQ(p().M_DISCO, "\\AEAT\\200\\20017012.SOC");
    EXPECT_TRUE(checkSubmission(fileBytes(file())).sound());
}

TEST_F(SubmissionFile, MinusWritesNoFileButTheMarkingIsStillAsked) {
    // The first "-" skips the file and the second answers the marking with no; a later "+" then
    // marks it without writing a file.
    ASSERT_TRUE(intdirec("--"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(estado(), "- ");
    ASSERT_TRUE(intdirec("-+"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(estado(), "+ ");
}

TEST_F(SubmissionFile, OnlyBlankOrMinusPreparesAndOnlyPlusOrMinusMarks) {
    // "x" and "5" are refused at the first question, "x" and " " at the
    // second; the run is still asking after them.
    EXPECT_FALSE(intdirec("x5"));
    EXPECT_FALSE(fs::exists(file()));
    // The blank prepares the file, then "x" and " " are both refused at the marking question, so
    // the state stays "- ".
    EXPECT_FALSE(intdirec(" x "));
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(estado(), "- ");
}

TEST_F(SubmissionFile, OneLineEndedByOneCrLfWithoutEndOfFileByte) {
    written();
    const std::string bytes = fileBytes(file());
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Exactly one carriage return and one line feed in the whole file, the pair at its end.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
    EXPECT_EQ(bytes.find('\x1A'), std::string::npos);
    // Opening tag and AUX block, closing tag.
    EXPECT_EQ(bytes.substr(0, 17), "<T200020170A0000>");
    EXPECT_EQ(bytes.substr(17, 5), "<AUX>");
    EXPECT_EQ(bytes.substr(22, 70), std::string(70, ' '));
    EXPECT_EQ(bytes.substr(92, 4), "2.00");
    EXPECT_EQ(bytes.substr(96, 4), "    ");
    EXPECT_EQ(bytes.substr(100, 9), std::string(9, ' '));  // no developer's NIF set
    EXPECT_EQ(bytes.substr(109, 213), std::string(213, ' '));
    EXPECT_EQ(bytes.substr(322, 6), "</AUX>");
    EXPECT_EQ(bytes.substr(328, 12), "<T20001000> ");
    // The closing tag of 18 bytes followed by the CRLF of 2 ends the file, hence size-20.
    EXPECT_EQ(bytes.substr(bytes.size() - 20, 18), "</T200020170A0000>");
}

TEST_F(SubmissionFile, TheDevelopersNifIsASetting) {
    p().setSetting(kDeveloperNifSetting, "b12345678");
    written();
    // The setting is stored in lower case and written in upper case at offset 100.
    EXPECT_EQ(fileBytes(file()).substr(100, 9), "B12345678");
}

TEST_F(SubmissionFile, PageOrderOfBothListsWithoutSpecialRegimes) {
    EXPECT_EQ(identifiers(written("P ")), (std::vector<std::string>{"010", "020", "030", "040", "050", "060", "070",
                                                                     "080", "120", "130", "140", "14B", "190",
                                                                     "DID"}));
    EXPECT_EQ(identifiers(written("E ")),
              (std::vector<std::string>{"010", "020", "030", "040", "050", "060", "070", "080", "100", "110", "120",
                                        "130", "140", "14B", "190", "DID"}));
}

// Each case sets one flag on a fresh workspace and names the pages it adds to the fourteen every
// return has; only "+" counts as set for the flags tested.
TEST_F(SubmissionFile, PagesOfTheRegimesAreWrittenOnlyWhenTheirConditionHolds) {
    struct Case {
        const char* what;
        void (*set)(Workspace&);
        std::vector<std::string> pages;  // besides those of every return
    };
    const Case cases[] = {
        {"negative bases and generated deductions", [](Workspace& ws) { ws.M_REGDEDU[1] = "+"; }, {"150"}},
        {"deductions (II)", [](Workspace& ws) { ws.M_REGDEDU[2] = "+"; }, {"160"}},
        {"deductions with their own limits", [](Workspace& ws) { ws.M_REGDEDU[3] = "+"; }, {"16B"}},
        {"general deductions", [](Workspace& ws) { ws.M_REGDEDU[4] = "+"; }, {"170"}},
        {"general deductions (IV)", [](Workspace& ws) { ws.M_REGDEDU[5] = "+"; }, {"180"}},
        {"levelling reserve", [](Workspace& ws) { ws.M_REGDEDU[6] = "+"; }, {"18B"}},
        {"capitalisation reserve", [](Workspace& ws) { ws.M_REGDEDU[7] = "+"; }, {"20B", "220"}},
        {"group", [](Workspace& ws) { ws.M_REGGRUPO = "+"; }, {"210"}},
        {"cooperative", [](Workspace& ws) { ws.M_REGTRIBU = "4"; }, {"220"}},
        {"Canary Islands reserve", [](Workspace& ws) { ws.M_RESERCAN = "+"; }, {"220"}},
        {"merger", [](Workspace& ws) { ws.M_REGFUSIO = "+"; }, {"230"}},
        {"transparency", [](Workspace& ws) { ws.M_REGTRIBU = "3"; }, {"240"}},
        {"joint taxation", [](Workspace& ws) { ws.M_REGCONJU = "+"; }, {"260"}},
        {"a flag that is not \"+\"", [](Workspace& ws) { ws.M_REGDEDU[1] = "S"; }, {}},
    };
    const std::vector<std::string> always = {"010", "020", "030", "040", "050", "060", "070",
                                             "080", "120", "130", "140", "14B", "190", "DID"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the workspace each time so the flag of an earlier case does not carry into the
        // next; the tables keep the realistic return.
        p().ws = testing::realisticReturn().ws;
        c.set(p().ws);
        const SubmissionCheck check = written();
        // Soundness also covers page order, since the check names pages out of order; the lists
        // are then compared sorted as sets.
        EXPECT_TRUE(check.sound()) << (check.findings.empty() ? "" : check.findings.front());
        std::vector<std::string> ids = identifiers(check), expected = always;
        expected.insert(expected.end(), c.pages.begin(), c.pages.end());
        std::sort(ids.begin(), ids.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

TEST_F(SubmissionFile, SevenAdministratorsAndTwelveMembersTakeASecondSheet) {
    ReturnData d = testing::realisticReturn();
    std::vector<std::string> i4;
    for (int n = 1; n <= 7; ++n) {
        // Each administrator takes two records, the second left blank, fourteen in all.
        i4.push_back(testing::textRecord({{1, "0000000" + std::to_string(n) + "T"}, {11, "ADMIN " + std::to_string(n)},
                                          {46, "F"}, {47, "2"}}));
        i4.push_back(testing::textRecord({}));
    }
    d.texts["I4"] = TextSection(i4);
    std::vector<std::string> t1;
    for (int n = 1; n <= 12; ++n)
        t1.push_back(testing::textRecord({{1, "B0000000" + std::to_string(n % 10)}, {11, "SOCIO " + std::to_string(n)},
                                          {52, "  8.0000"}, {60, "J"}, {61, "R"}}));
    d.texts["T1"] = TextSection(t1);
    // Transparency adds page 240; the twelve members then need its continuation sheet 240C, as the
    // seven administrators need 020C.
    d.ws.M_REGTRIBU = "3";
    d.ws.M_TIPOTRAN = "3";
    store(d);
    const SubmissionCheck check = written();
    EXPECT_TRUE(check.sound()) << (check.findings.empty() ? "" : check.findings.front());
    EXPECT_EQ(identifiers(check), (std::vector<std::string>{"010", "020", "020C", "030", "040", "050", "060", "070",
                                                             "080", "120", "130", "140", "14B", "190", "240", "240C",
                                                             "DID"}));
}

TEST_F(SubmissionFile, AMissingFolderIsReportedAndNoFileIsMade) {
    fs::remove_all(h.root() / "AEAT");
    // The run stops waiting for a key under the message, so it returns false.
    EXPECT_FALSE(intdirec(" "));  // waits for a key under the message
    EXPECT_EQ(h.row(23), "    ¡ NO EXISTE LA CARPETA \\AEAT\\200 ! FICHERO NO PREPARADO ...");
    EXPECT_FALSE(fs::exists(h.root() / "AEAT"));
    // After the key the marking is asked all the same.
    ASSERT_TRUE(intdirec("  -"));
    EXPECT_EQ(estado(), "- ");
}

TEST_F(SubmissionFile, AFileThatCannotBeWrittenIsReportedNeverPrepared) {
    // A directory at the file's path makes the write fail.
    fs::create_directories(file());  // a folder where the file should go
    p().MMENUCONT = std::string(kReturnFile.pages);
    p().M_DISCO = submissionFileName(kCompany);
    bool prepared = true;
    EXPECT_FALSE(h.run("", [&] { prepared = F_CREAFICH(p()); }));
    EXPECT_EQ(h.row(23), "    ¡ NO SE PUEDE GRABAR \\AEAT\\200\\20017012.SOC ! FICHERO NO PREPARADO ...");
    // The blank dismisses the message; the writer then returns false and leaves the directory as
    // it was, with no .TMP file beside it.
    EXPECT_TRUE(h.run(" ", [&] { prepared = F_CREAFICH(p()); }));
    EXPECT_FALSE(prepared);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(file().string() + ".TMP"));
}

TEST_F(SubmissionFile, OptionEightOffersTheFilesAndMarksTheRegimesPages) {
    p().ws.M_REGDEDU[1] = "+";
    p().ws.M_REGTRIBU = "3";
    // "00" is refused on screen; "-" leaves without a file.
    EXPECT_TRUE(h.run("00-", [&] { VISUASOC(p()); }));
    EXPECT_FALSE(fs::exists(file()));
    // The menu holds two-character codes run together; with the first deduction flag and
    // transparency set, [15] and [24] are shown marked with "»".
    EXPECT_EQ(p().MMENU, "1 2 3 7 101215" "24");
    EXPECT_EQ(h.row(11), "                »[15] Compensaciones/Deducciones  (I)");
    EXPECT_EQ(h.row(12), "                 [16] Compensaciones/Deducciones  (II)");
    EXPECT_EQ(h.row(17), "                »[24] Agrup.Inter.Econ./UTE");
    EXPECT_EQ(h.row(21), "                 [E ]      \"         \"       \"     con Estado de Cambios");
    // "E " prepares the file with the changes in equity and asks the marking.
    EXPECT_TRUE(h.run("E  -", [&] { VISUASOC(p()); }));
    EXPECT_EQ(identifiers(checkSubmission(fileBytes(file()))),
              (std::vector<std::string>{"010", "020", "030", "040", "050", "060", "070", "080", "100", "110", "120",
                                        "130", "140", "14B", "150", "190", "240", "DID"}));
    // MPAGINA is cleared once the option ends.
    EXPECT_EQ(p().MPAGINA, "  ");
    EXPECT_EQ(estado(), "- ");
}

TEST_F(SubmissionFile, TheFileNeverLeavesTheDriveRoot) {
    // The name is built from the company number alone; a name that climbs
    // out of the drive root is refused whatever it is.
    EXPECT_EQ(submissionFileName(7), "\\AEAT\\200\\20017007.SOC");
    EXPECT_EQ(submissionFileName(998), "\\AEAT\\200\\20017998.SOC");
    EXPECT_EQ(p().drive.resolve(submissionFileName(kCompany)), file());
    p().MMENUCONT = std::string(kReturnFile.pages);
    // A name that climbs out with ".." is refused; the blank dismisses the message and nothing is
    // written above or at the root.
    p().M_DISCO = "\\AEAT\\200\\..\\..\\..\\ESCAPE.SOC";
    bool prepared = true;
    EXPECT_TRUE(h.run(" ", [&] { prepared = F_CREAFICH(p()); }));
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(fs::exists(h.root().parent_path() / "ESCAPE.SOC"));
    EXPECT_FALSE(fs::exists(h.root() / "ESCAPE.SOC"));
}

TEST_F(SubmissionFile, TheStateIsWrittenUnderTheRecordLock) {
    {
        // Another workstation holds the lock on record 1 for this scope; the run waits for it, so
        // it returns false and the state is unchanged.
        testing::LockingWorkstation other((h.work() / "SOCEMPRE.DBF").string(), 1);
        ASSERT_TRUE(other.locked());
        EXPECT_FALSE(intdirec(" +"));  // waiting for the lock
        EXPECT_EQ(estado(), "- ");
    }
    // Once the scope has released the lock, the same keys finish and mark the return.
    ASSERT_TRUE(intdirec(" +"));
    EXPECT_EQ(estado(), "+ ");
}

TEST_F(SubmissionFile, WhatIsReadBackIsWhatWasStored) {
    Program& prog = p();
    const ReturnData stored = testing::realisticReturn();
    const ReturnData loaded = loadReturnData(prog);
    // The name comes back padded with blanks to its field width of 35.
    EXPECT_EQ(loaded.company.NOMBRE, xb::padRight(stored.company.NOMBRE, 35));
    EXPECT_EQ(loaded.company.PERFIN, stored.company.PERFIN);
    EXPECT_EQ(loaded.text("I4").count(), 4);
    EXPECT_EQ(xb::trimRight(loaded.text("I4").records()[0]), xb::trimRight(stored.text("I4").records()[0]));
    EXPECT_EQ(loaded.amount("L5").field(21), stored.amount("L5").field(21));
    // A section that was never stored reads as absent, and its fields read as a zero amount.
    EXPECT_FALSE(loaded.amount("D1").exists());
    EXPECT_EQ(loaded.amount("D1").field(72), xb::Amount());
}

}  // namespace
}  // namespace tav
