/*
 * Tests option 4 of the maintenance menu, which carries last year's installation in a root folder
 * (TAVI16) into this year's working folder. fillLastYear writes last year's files through
 * LastYearInstallation, and the checks cover companies, characteristics, shifted amounts,
 * LIBROS.DBF, settings and the liveness lock of the new companies file. Refusals (a damaged file,
 * another workstation, an unsuitable folder) are shown to leave the working folder's bytes
 * unchanged. New files are built in SOCNUEVO and renamed into place, and finishStagedFiles, run at
 * start-up, completes a replacement left by a killed transfer or throws away one that was never
 * finished.
 */
#include "utilities/transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/company_prompt.h"
#include "core/open_tables.h"
#include "core/reservation.h"
#include "core/section_io.h"
#include "runtime/cp850.h"
#include "runtime/liveness_lock.h"
#include "runtime/memfile.h"
#include "runtime/text.h"
#include "tests/utilities/last_year_fixture.h"
#include "tests/utilities/maintenance_fixture.h"
#include "utilities/staged_files.h"

namespace tav {
namespace {

using testing::LastYearInstallation;
using testing::OldAmounts;
using testing::OldCompany;
using testing::OldText;
using testing::folderBytes;
using xb::Date;

namespace fs = std::filesystem;

// Last year's position p of an "I3" text holds its own letter.
const std::string kOldCharacteristics =
    "abc1efghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>()[]{}=?";

class Transfer : public testing::Maintenance {
protected:
    // Company 50 with one characteristic and one amount record stands for this year's work; every
    // test that transfers expects it gone.
    void SetUp() override {
        Maintenance::SetUp();
        // This year's work so far, which the transfer replaces.
        storeCompany(50, "ACTUAL SA");
        storeSection(kAreaCarac, 50, "I3", "ACTUAL");
        storeSection(kAreaDatos, 50, "B ");
    }

    // TAVI16 under the harness root. Each call gives a new object, creating the folder when
    // missing.
    LastYearInstallation lastYear() const { return LastYearInstallation(h.root() / "TAVI16"); }

    // Twenty-odd records over four companies, one of them deleted, in the
    // order a year of work appends them.
    void fillLastYear() {
        const LastYearInstallation old = lastYear();
        // Company 3 is deleted, and company 4 has blank dates and a blank period type.
        old.companies({
            {1, "ALFA SA", Date::fromYmd(2016, 1, 1), Date::fromYmd(2016, 12, 31), "1"},
            {2, "BETA SL", Date::fromYmd(2016, 7, 1), Date::fromYmd(2017, 6, 30), "2"},
            {3, "GAMMA SA", Date::fromYmd(2016, 1, 1), Date::fromYmd(2016, 12, 31), "1", true},
            {4, "DELTA SL", Date(), Date(), " "},
        });
        old.characteristics({
            {1, "I2", "ACTIVIDAD"},
            {1, "I3", kOldCharacteristics},
            {1, "IG", "INFORME DE GESTION"},
            {2, "I3", "2" + kOldCharacteristics.substr(1)},
            {1, "P2", "SOCIO"},
            {1, "I3", kOldCharacteristics},
            {1, "T1", "PARTICIPE"},
            {1, "GR", "GRUPO"},
            {3, "I3", "BORRADA", true},
            {1, "I3", "TERCERA"},
            {2, "P1", "PARTICIPADA"},
            {1, "I4", "ADMINISTRADOR"},
            {2, "I2", "BORRADA", true},
            {1, "FU", "FUSION"},
        });
        // For each shifted code, company 1 gets its usual number of records, and after the second
        // balance-sheet record a deleted record 9 is inserted. Company 2 gets a two-record balance
        // sheet offset by 500 euros, and company 1 gets one record each of A1, D1 and L5, which
        // the transfer drops.
        std::vector<OldAmounts> amounts;
        for (const std::string& code : testing::shiftedCodes())
            for (int r = 1; r <= testing::lastYearRecords(code); ++r) {
                amounts.push_back({1, code, r});
                if (code == "B " && r == 2) amounts.push_back({1, code, 9, true});  // deleted
            }
        amounts.push_back({2, "B ", 1, false, 500});
        amounts.push_back({2, "B ", 2, false, 500});
        for (const char* code : {"A1", "D1", "L5"}) amounts.push_back({1, code, 1});
        old.amounts(amounts);

        // OTRAVAR is expected to be left out, MMEMDIRANT to be replaced by TAVI16 and MMEMLIMI2 to
        // arrive as "+".
        xb::Variables settings;
        settings.set("MMEMDIRWIN", xb::Value(xb::padRight("C:\\VISOR\\VER", 39)));
        settings.set("MMEMDIRANT", xb::Value(std::string("TAVI15  ")));
        settings.set("MMEMLIMI2", xb::Value(std::string("-")));
        settings.set("OTRAVAR", xb::Value(std::string("X")));
        old.settings(settings);
    }

    // Company numbers in the order of the program's companies area.
    std::vector<int> companies() {
        std::vector<int> numbers;
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        for (empre.goTop(); !empre.eof(); empre.skip()) numbers.push_back(static_cast<int>(empre.decimal("NUMERO").wholePart()));
        return numbers;
    }
    // Company and code of every record of a data table, in stored order.
    std::vector<std::string> stored(Area table) {
        std::vector<std::string> keys;
        xb::Table t = xb::Table::open(workFile(tableDef(table).file), xb::Share::Shared);
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            xb::Record rec = t.read(r);
            keys.push_back(xb::str(rec.decimal(rec.requireField("EMPRESA")), 3) + rec.text(rec.requireField("APARTADO")) +
                           (rec.deleted() ? "*" : ""));
        }
        return keys;
    }
};

TEST_F(Transfer, LastYearsCompaniesAndBalancesBecomeThisYears) {
    fillLastYear();
    // Enter accepts the offered folder and "+" confirms. Rows 16 to 18 name the files read.
    ASSERT_TRUE(option('4', "{Enter}+"));
    EXPECT_NE(h.row(16).find("\"\\TAVI16\\SOCEMPRE.DBF\""), std::string::npos) << h.row(16);
    EXPECT_NE(h.row(17).find("\"\\TAVI16\\SOCDATOS.DBF\""), std::string::npos);
    EXPECT_NE(h.row(18).find("\"\\TAVI16\\SOCCARAC.DBF\""), std::string::npos);
    EXPECT_FALSE(fs::exists(h.work() / "SOCNUEVO"));

    // Companies: the deleted one stays behind, the periods move on a year,
    // every state and reservation is cleared.
    EXPECT_EQ(companies(), (std::vector<int>{1, 2, 4}));
    xb::WorkArea& empre = p().areas.select(kAreaEmpre);
    struct Period {
        int company;
        Date start, end;
        std::string type;
    };
    // Periods move one year: 2016-07-01 to 2017-06-30 becomes 2017-07-01 to 2018-06-30, and blank
    // dates stay blank.
    for (const Period& c : {Period{1, Date::fromYmd(2017, 1, 1), Date::fromYmd(2017, 12, 31), "1"},
                            Period{2, Date::fromYmd(2017, 7, 1), Date::fromYmd(2018, 6, 30), "2"},
                            Period{4, Date(), Date(), " "}}) {
        ASSERT_TRUE(empre.seek(xb::Decimal(c.company, 0)));
        EXPECT_EQ(empre.date("PERINI"), c.start) << c.company;
        EXPECT_EQ(empre.date("PERFIN"), c.end) << c.company;
        EXPECT_EQ(empre.text("PERIODO"), c.type) << c.company;
        for (const char* state : {"ESTADO", "CUENTA", "MEMORIA", "CARACTER"}) EXPECT_EQ(empre.text(state), "  ");
    }

    // LIBROS.DBF: the companies' addresses for other programs.
    xb::Table books = xb::Table::open(workFile("LIBROS.DBF"), xb::Share::Shared);
    ASSERT_EQ(books.fieldCount(), 9);
    EXPECT_EQ(books.schema()[0].name, "NOMBRE");
    EXPECT_EQ(books.schema()[7].name, "PERFIN");
    ASSERT_EQ(books.recordCount(), 3u);
    xb::Record book = books.read(2);
    EXPECT_EQ(xb::trimRight(book.text(1)), "BETA SL");
    EXPECT_EQ(book.date(8), Date::fromYmd(2018, 6, 30));
    EXPECT_EQ(book.text(9), "M-2     ");

    // Characteristics: identification codes first, then holdings and
    // partners; the management report, groups and restructurings, this
    // year's work and deleted records are gone.
    EXPECT_EQ(stored(kAreaCarac), (std::vector<std::string>{"  1I2", "  1I3", "  2I3", "  1I3", "  1I3", "  1I4",
                                                            "  1P2", "  2P1", "  1T1"}));
    TableSections sections(p());
    const std::vector<std::string> i3 = sections.texts(1, "I3");
    ASSERT_EQ(i3.size(), 3u);
    // Company 1 has three I3 records; the third, "TERCERA", comes out as 80 blanks.
    EXPECT_EQ(i3[0], xb::padRight("a c+e ghijklmnopqrstopqrstABCDEFABCDEF 8  QRST V XYZ0    56789<>()[]{30-03-18", 80));
    EXPECT_EQ(i3[1], xb::padRight("EFGHIJKLMNOPQRSTUVWXYZ01234567", 80));
    EXPECT_EQ(i3[2], xb::spaces(80));
    EXPECT_EQ(sections.texts(2, "I3")[0].substr(0, 4), "2 c+");

    // Amounts: the statements and notes tables, every year column shifted.
    for (const testing::ColumnCase& c : testing::columnCases()) {
        const auto section = sections.amounts(1, c.code);
        ASSERT_EQ(section.size(), static_cast<size_t>(testing::lastYearRecords(c.code))) << c.code;
        EXPECT_EQ(section[static_cast<size_t>(c.record - 1)][c.field - 2], testing::expected(c))
            << c.code << " record " << c.record << " field " << c.field;
    }
    // A balance sheet of two records gets the two previous-year ones.
    const auto balance2 = sections.amounts(2, "B ");
    ASSERT_EQ(balance2.size(), 4u);
    EXPECT_EQ(balance2[2][1], testing::lastYear(1, 3) + xb::Amount::fromWhole(500));
    EXPECT_EQ(balance2[3][32], testing::lastYear(2, 34) + xb::Amount::fromWhole(500));
    for (const char* code : {"A1", "D1", "L5"}) EXPECT_TRUE(sections.amounts(1, code).empty()) << code;
    EXPECT_TRUE(sections.amounts(50, "B ").empty());

    // The indexes are built with their usual keys.
    EXPECT_EQ(p().area(kAreaCarac).index(1).expression(), "str(EMPRESA)+APARTADO");
    EXPECT_EQ(p().area(kAreaEmpre).index(1).expression(), "NUMERO");

    // Last year's settings, with last year's folder remembered.
    EXPECT_EQ(p().setting("MMEMDIRWIN"), xb::padRight("C:\\VISOR\\VER", 39));
    EXPECT_EQ(p().setting("MMEMDIRANT"), "TAVI16  ");
    EXPECT_EQ(p().setting("MMEMLIMI2"), "+");
    xb::Variables saved;
    xb::MemFile::restore(workFile("SOCMEMOR.MEM"), saved);
    EXPECT_EQ(saved.get("MMEMDIRANT").text(), "TAVI16  ");
    EXPECT_EQ(saved.get("MMEMDIRWIN").text(), xb::padRight("C:\\VISOR\\VER", 39));
    EXPECT_FALSE(saved.has("OTRAVAR"));
}

// Company 50 is opened and left before the transfer. Company 2, opened afterwards, must be
// reported held at its record by a liveness lock on the SOCEMPRE.DBF now in place, and free once
// released.
TEST_F(Transfer, ACompanyOpenedAfterwardsIsHeldOnTheNewCompaniesFile) {
    fillLastYear();
    // A company opened and left before: the workstation's liveness lock
    // has a descriptor of the old companies file.
    ASSERT_TRUE(h.run("50{Enter}", [&] { F_RENTA(p()); }));
    releaseCompany(p());
    ASSERT_TRUE(option('4', "{Enter}+"));

    ASSERT_TRUE(h.run("2{Enter}", [&] { F_RENTA(p()); }));
    xb::LivenessLock otherWorkstation(workFile("SOCEMPRE.DBF"));
    EXPECT_TRUE(otherWorkstation.heldElsewhere(static_cast<uint32_t>(p().MREGISLIS)));
    releaseCompany(p());
    EXPECT_FALSE(otherWorkstation.heldElsewhere(static_cast<uint32_t>(p().MREGISLIS)));
}

TEST_F(Transfer, FilesOfAnIndependentRuntimeAreCarriedOver) {
    // Tables another xBase runtime wrote, with deleted records.
    const fs::path folder = h.root() / "TAVI16";
    fs::create_directories(folder);
    for (const char* f : {"SOCEMPRE.DBF", "SOCEMPRE.NDX", "SOCCARAC.DBF", "SOCCARAC.NDX", "SOCDATOS.DBF", "SOCDATOS.NDX"})
        fs::copy_file(fs::path(XB_FIXTURES) / f, folder / f);
    // No message is left on row 23.
    ASSERT_TRUE(option('4', "{Enter}+"));
    EXPECT_EQ(h.row(23), "");

    // Company 7 was deleted; the others keep their order by number.
    EXPECT_EQ(companies(), (std::vector<int>{1, 2, 3, 4, 5, 10, 12, 50, 100, 998, 999}));
    // Live records of the carried codes only, nothing of this year's.
    const auto liveOf = [&](const char* file, const std::function<bool(const std::string&)>& carried) {
        xb::Table t = xb::Table::open((folder / file).string(), xb::Share::Shared);
        size_t n = 0;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            xb::Record rec = t.read(r);
            n += !rec.deleted() && carried(rec.text(rec.requireField("APARTADO")));
        }
        return n;
    };
    const auto carac = stored(kAreaCarac);
    // Every live characteristic except IG is carried.
    EXPECT_EQ(carac.size(), liveOf("SOCCARAC.DBF", [](const std::string& c) { return c != "IG"; }));
    for (const std::string& key : carac) EXPECT_EQ(key.find("IG"), std::string::npos) << key;
    // Every section has its records, those a deleted record left short
    // completed; the adjustments and the liquidation stay behind.
    const auto datos = stored(kAreaDatos);
    EXPECT_EQ(datos.front().substr(3), "B ");
    TableSections sections(p());
    for (int company : {1, 2, 12, 998}) {
        for (const char* code : {"B ", "EC"}) EXPECT_EQ(sections.amounts(company, code).size(), 4u) << company << code;
        for (const char* code : {"PE", "M1"}) EXPECT_EQ(sections.amounts(company, code).size(), 2u) << company << code;
        for (const char* code : {"A1", "L5"}) EXPECT_TRUE(sections.amounts(company, code).empty()) << company << code;
    }
    EXPECT_EQ(datos.size(), 4u * (4 + 4 + 2 + 2));
}

TEST_F(Transfer, ADamagedFileOfLastYearLeavesThisYearAsItWas) {
    fillLastYear();
    // Last year's amounts cut short: the header counts more records than the
    // file holds.
    const fs::path amounts = lastYear().file("SOCDATOS.DBF");
    // Cutting 1000 bytes leaves fewer records than the header counts.
    fs::resize_file(amounts, fs::file_size(amounts) - 1000);
    // An index built afresh records its key count in its own header bytes
    // at the next shared open; let that happen first, so that what is
    // compared is what the transfer did.
    p().areas.closeAll();
    openTables(p());
    const auto before = folderBytes(h.work());

    ASSERT_TRUE(option('4', "{Enter}+ "));
    EXPECT_NE(h.row(23).find("¡ TRASPASO NO REALIZADO ! LOS DATOS DE 2017 NO HAN CAMBIADO"), std::string::npos)
        << h.row(23);
    EXPECT_NE(h.row(20).find("\\TAVI16\\SOCDATOS.DBF: damaged table: header says"), std::string::npos) << h.row(20);
    EXPECT_EQ(folderBytes(h.work()), before);
    // Only company 50 remains, and the viewer setting keeps the default shown by the settings
    // form.
    EXPECT_EQ(companies(), (std::vector<int>{50}));
    EXPECT_EQ(p().setting("MMEMDIRWIN"), xb::padRight("C:\\WINDOWS\\NOTEPAD", 39));
}

TEST_F(Transfer, NothingChangesWhileAnotherWorkstationHasTheTablesOpen) {
    fillLastYear();
    // Another process holds this year's characteristics table open, so the transfer must refuse.
    testing::WorkstationWithTable other(p(), workFile("SOCCARAC.DBF"));
    ASSERT_TRUE(other.open());
    const auto before = folderBytes(h.work());
    ASSERT_TRUE(option('4', "{Enter}+ "));
    EXPECT_EQ(h.row(23), "    ¡ FICHEROS ABIERTOS EN OTRO PUESTO ! NO SE HA CAMBIADO NADA ...");
    EXPECT_EQ(folderBytes(h.work()), before);
    EXPECT_EQ(companies(), (std::vector<int>{50}));
}

// VACIA exists but holds none of last year's files. "..", "." and "..\X" leave the root, and
// TAVI17 does not exist. {CtrlY} clears the offered name before typing, and each case ends with a
// space that dismisses the message.
TEST_F(Transfer, TheFolderMustBeOneWithLastYearsFilesUnderTheRoot) {
    fillLastYear();
    fs::create_directories(h.root() / "VACIA");
    struct Case {
        std::string keys, message;
    };
    const Case cases[] = {
        {"{CtrlY}VACIA{Enter}", "¡ NO ESTAN LOS FICHEROS EN EL DIRECTORIO \\VACIA!"},
        {"{CtrlY}..\\X{Enter}", "¡ DIRECTORIO NO VALIDO: \\..\\X ! Indique un directorio de la raíz"},
        {"{CtrlY}..{Enter}", "¡ DIRECTORIO NO VALIDO: \\.. ! Indique un directorio de la raíz"},
        {"{CtrlY}TAVI17{Enter}", "¡ DIRECTORIO NO VALIDO: \\TAVI17 ! Indique un directorio de la raíz"},
        {"{CtrlY}.{Enter}", "¡ DIRECTORIO NO VALIDO: \\. ! Indique un directorio de la raíz"},
    };
    const auto before = folderBytes(h.work());
    for (const Case& c : cases) {
        ASSERT_TRUE(option('4', c.keys + " ")) << c.keys;
        EXPECT_EQ(h.row(23), "    " + c.message) << c.keys;
    }
    // A blank folder leaves at once.
    ASSERT_TRUE(option('4', "{CtrlY}{Enter}"));
    // "-" at the confirmation too.
    ASSERT_TRUE(option('4', "{Enter}-"));
    EXPECT_EQ(folderBytes(h.work()), before);
}

// A transfer killed after `renames` of its new files were in place.
void transferKilledAfter(Program& p, const LastYearFolder& folder, int renames) {
    // The child gets a callback after each rename. On the `renames`-th call _exit(0) ends it at
    // once, so exit code 0 proves the kill point was reached; a transfer that finishes with fewer
    // renames returns 1 and fails the assertion.
    p.areas.closeAll();  // the child's tables are its own
    xbtest::ChildProcess child([&](xbtest::ChildProcess&) {
        int done = 0;
        transferLastYear(p, folder, [&] {
            if (++done == renames) _exit(0);
        });
        return 1;
    });
    ASSERT_EQ(child.wait(), 0);
}

TEST_F(Transfer, AKillWhileTheNewFilesReplaceTheOldIsFinishedAtTheNextStart) {
    fillLastYear();
    const auto lastYearFiles = folderBytes(lastYear().folder());
    // Each kill point gets a new harness with its own copy of last year's files, so no run sees
    // what an earlier one left.
    for (int renames = 1; renames <= 8; ++renames) {
        testing::ProgramHarness fresh;
        fresh.startUpWithoutMenus();
        fs::create_directories(fresh.root() / "TAVI16");
        for (const auto& [name, bytes] : lastYearFiles) std::ofstream(fresh.root() / "TAVI16" / name, std::ios::binary) << bytes;

        transferKilledAfter(fresh.program(), *lastYearFolder(fresh.program(), "TAVI16"), renames);
        ASSERT_TRUE(fs::exists(fresh.work() / "SOCNUEVO")) << renames;
        // The next start finishes the replacement before it opens anything.
        finishStagedFiles(fresh.program().drive);
        EXPECT_FALSE(fs::exists(fresh.work() / "SOCNUEVO"));
        // After completion the program opens the new tables: company 2 is there, company 50 is
        // not, and the sections, settings and LIBROS.DBF match a full transfer.
        openTables(fresh.program());
        xb::WorkArea& empre = fresh.program().areas.select(kAreaEmpre);
        EXPECT_TRUE(empre.seek(xb::Decimal(2, 0))) << renames;
        EXPECT_FALSE(empre.seek(xb::Decimal(50, 0))) << renames;
        TableSections sections(fresh.program());
        EXPECT_EQ(sections.amounts(1, "PE").size(), 2u) << renames;
        EXPECT_EQ(sections.texts(1, "I3").size(), 3u) << renames;
        xb::Variables saved;
        xb::MemFile::restore((fresh.work() / "SOCMEMOR.MEM").string(), saved);
        EXPECT_EQ(saved.get("MMEMDIRWIN").text(), xb::padRight("C:\\VISOR\\VER", 39)) << renames;
        EXPECT_TRUE(fs::exists(fresh.work() / "LIBROS.DBF"));
    }
}

// SOCNUEVO holds a half-written table and no COMPLETO file. finishStagedFiles deletes the folder,
// and the working files keep their bytes.
TEST_F(Transfer, NewFilesLeftIncompleteAreThrownAwayAtTheNextStart) {
    const auto before = folderBytes(h.work());
    p().areas.closeAll();
    // What a transfer killed while it built its tables leaves.
    fs::create_directories(h.work() / "SOCNUEVO");
    std::ofstream(h.work() / "SOCNUEVO" / "SOCEMPRE.DBF") << "half";
    finishStagedFiles(p().drive);
    EXPECT_FALSE(fs::exists(h.work() / "SOCNUEVO"));
    EXPECT_EQ(folderBytes(h.work()), before);
}

// SOCNUEVO holds COMPLETO, so it is a finished replacement. While another process holds
// SOCTEXTO.DBF it stays untouched; once that process has ended, LIBROS.DBF with "new" is moved
// into the working folder.
TEST_F(Transfer, AReplacementIsNotTouchedWhileAnotherWorkstationRuns) {
    fs::create_directories(h.work() / "SOCNUEVO");
    std::ofstream(h.work() / "SOCNUEVO" / "COMPLETO");
    std::ofstream(h.work() / "SOCNUEVO" / "LIBROS.DBF") << "new";
    {
        testing::WorkstationWithTable other(p(), workFile("SOCTEXTO.DBF"));
        // The workstation's constructor reopened the program's tables, so they are closed again
        // and only the other process holds a table.
        p().areas.closeAll();
        finishStagedFiles(p().drive);
        EXPECT_TRUE(fs::exists(h.work() / "SOCNUEVO" / "LIBROS.DBF"));
    }
    finishStagedFiles(p().drive);
    EXPECT_FALSE(fs::exists(h.work() / "SOCNUEVO"));
    EXPECT_EQ(folderBytes(h.work())["LIBROS.DBF"], "new");
}

}  // namespace
}  // namespace tav
