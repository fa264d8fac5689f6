/*
 * Tests options 1 to 3 of the maintenance menu through the Maintenance fixture: restoring indexes,
 * deleting a declaration and changing settings. Child processes stand in for other workstations
 * that reserve a record, hold a table open or try a lock. folderBytes snapshots show that a
 * refusal or "-" leaves the working folder untouched, and the program's own work areas are checked
 * to show it goes on with its tables open.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "core/section_io.h"
#include "runtime/memfile.h"
#include "runtime/ntx.h"
#include "runtime/text.h"
#include "tests/utilities/last_year_fixture.h"
#include "tests/utilities/maintenance_fixture.h"

namespace tav {
namespace {

using testing::folderBytes;
using testing::Maintenance;
using testing::WorkstationWithTable;

namespace fs = std::filesystem;

// --- [1] Restaurar Indices -------------------------------------------------

class RestoreIndexes : public Maintenance {
protected:
    // Reads CARACTER through a separate shared open of the file, so it sees what is on disk rather
    // than what the program's work area holds.
    std::string marker(uint32_t recno) {
        xb::Table t = xb::Table::open(workFile("SOCEMPRE.DBF"), xb::Share::Shared);
        xb::Record r = t.read(recno);
        return r.text(r.requireField("CARACTER"));
    }
};

// A child locks company 13's record, marks it "R " and is ended while waiting. Its lock goes with
// the process, but the marker stays on disk until the restore clears it.
TEST_F(RestoreIndexes, ClearsTheReservationOfAWorkstationThatWasKilled) {
    storeCompany(12, "ALFA SA");
    storeCompany(13, "BETA SL");
    // Another workstation opens company 13 and dies with it open.
    p().areas.closeAll();
    {
        xbtest::ChildProcess killed([&](xbtest::ChildProcess& self) {
            xb::Table t = xb::Table::open(workFile("SOCEMPRE.DBF"), xb::Share::Shared);
            if (!t.lockRecord(2)) return 1;
            xb::Record r = t.read(2);
            r.setText(r.requireField("CARACTER"), "R ");
            t.write(2, r);
            self.signal();
            self.await();  // killed here
            return 0;
        });
        ASSERT_TRUE(killed.await());
    }
    // The program's tables were closed before the child started and are reopened here.
    openTables(p());
    ASSERT_EQ(marker(2), "R ");

    ASSERT_TRUE(option('1', "+"));
    EXPECT_EQ(h.row(3).find("3.1.- RESTAURAR INDICES") != std::string::npos, true);
    EXPECT_EQ(marker(2), "  ");
    // Nothing is left of the staging folder.
    EXPECT_FALSE(fs::exists(h.work() / "SOCNUEVO"));
    // The program goes on with its tables open and indexed.
    xb::WorkArea& empre = p().areas.select(kAreaEmpre);
    EXPECT_TRUE(empre.seek(xb::Decimal(13, 0)));
    EXPECT_EQ(p().area(kAreaCarac).index(1).expression(), "str(EMPRESA,3)+APARTADO");
}

// Company 13 is renumbered 7 without updating its index, so before the rebuild a seek for 7 fails.
TEST_F(RestoreIndexes, RebuildsIndexesThatNoLongerMatchTheirTables) {
    storeCompany(12, "ALFA SA");
    storeCompany(13, "BETA SL");
    // A program that knows nothing of the indexes renumbers company 13: the
    // index keeps its old key, and nothing at open can tell (the number of
    // keys still matches the table), so only a rebuild finds company 7.
    p().areas.closeAll();
    {
        xb::Table t = xb::Table::open(workFile("SOCEMPRE.DBF"), xb::Share::Shared);
        ASSERT_TRUE(t.lockRecord(2));
        xb::Record r = t.read(2);
        r.setDecimal(r.requireField("NUMERO"), xb::Decimal(7, 0));
        t.write(2, r);
        t.unlockAll();
    }
    openTables(p());
    ASSERT_FALSE(p().areas.select(kAreaEmpre).seek(xb::Decimal(7, 0)));

    ASSERT_TRUE(option('1', "+"));
    xb::WorkArea& empre = p().areas.select(kAreaEmpre);
    EXPECT_TRUE(empre.seek(xb::Decimal(7, 0)));
    std::vector<int> order;
    // Walks the companies in index order. After the rebuild 7 comes before 12.
    for (empre.goTop(); !empre.eof(); empre.skip()) order.push_back(static_cast<int>(empre.decimal("NUMERO").wholePart()));
    EXPECT_EQ(order, (std::vector<int>{7, 12}));
}

// Another process holds SOCEMPRE open. The trailing space dismisses the message, the folder's
// bytes are unchanged and the reservation "R " stays.
TEST_F(RestoreIndexes, NothingChangesWhileAnotherWorkstationHasTheTablesOpen) {
    storeCompany(12, "ALFA SA", "R ");
    WorkstationWithTable other(p(), workFile("SOCEMPRE.DBF"));
    ASSERT_TRUE(other.open());
    const auto before = folderBytes(h.work());
    ASSERT_TRUE(option('1', "+ "));
    EXPECT_EQ(h.row(23), "    ¡ FICHEROS ABIERTOS EN OTRO PUESTO ! NO SE HA CAMBIADO NADA ...");
    EXPECT_EQ(folderBytes(h.work()), before);
    EXPECT_EQ(marker(1), "R ");
    // The program still has its tables.
    EXPECT_TRUE(p().areas.select(kAreaEmpre).seek(xb::Decimal(12, 0)));
}

TEST_F(RestoreIndexes, MinusLeavesEverythingAsItWas) {
    storeCompany(12, "ALFA SA", "R ");
    const auto before = folderBytes(h.work());
    ASSERT_TRUE(option('1', "-"));
    EXPECT_EQ(folderBytes(h.work()), before);
}

// --- [2] Eliminar una Declaración ---------------------------------------------

class DeleteDeclaration : public Maintenance {
protected:
    // Companies 12 and 13 each get two characteristics (I3, P2) and two data records (B, PE).
    void SetUp() override {
        Maintenance::SetUp();
        storeCompany(12, "ALFA SA");
        storeCompany(13, "BETA SL");
        for (int company : {12, 13}) {
            storeSection(kAreaCarac, company, "I3", "REGIMEN");
            storeSection(kAreaCarac, company, "P2", "SOCIO");
            storeSection(kAreaDatos, company, "B ");
            storeSection(kAreaDatos, company, "PE");
        }
    }
    // The records of a table that are not deleted, as "company code".
    std::vector<std::string> live(Area table) {
        std::vector<std::string> keys;
        xb::Table t = xb::Table::open(workFile(tableDef(table).file), xb::Share::Shared);
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            xb::Record rec = t.read(r);
            if (rec.deleted()) continue;
            std::string key = xb::str(rec.decimal(1), 3);
            if (table != kAreaEmpre) key += rec.text(2);
            keys.push_back(key);
        }
        return keys;
    }
    // A separate process tries to lock the record and exits 0 when it succeeds, so true means the
    // program holds no lock on it.
    bool otherCanLock(uint32_t recno) {
        xbtest::ChildProcess other([&](xbtest::ChildProcess&) {
            xb::Table t = xb::Table::open(workFile("SOCEMPRE.DBF"), xb::Share::Shared);
            return t.lockRecord(recno) ? 0 : 1;
        });
        return other.wait() == 0;
    }
};

// After deleting company 12 no company is current (MNUMERO 0), company 12 can no longer be found,
// and record 2, company 13, is free for another workstation.
TEST_F(DeleteDeclaration, TheCompanyAndEveryRecordOfItAreDeleted) {
    ASSERT_TRUE(option('2', "12{Enter}+"));
    EXPECT_NE(h.row(3).find("3.2.- ELIMINAR UNA DECLARACION"), std::string::npos);
    EXPECT_EQ(live(kAreaEmpre), (std::vector<std::string>{" 13"}));
    EXPECT_EQ(live(kAreaCarac), (std::vector<std::string>{" 13I3", " 13P2"}));
    EXPECT_EQ(live(kAreaDatos), (std::vector<std::string>{" 13B ", " 13PE"}));
    EXPECT_EQ(p().MNUMERO, 0);
    EXPECT_FALSE(p().areas.select(kAreaEmpre).seek(xb::Decimal(12, 0)));
    EXPECT_TRUE(otherCanLock(2));
}

TEST_F(DeleteDeclaration, MinusAfterChoosingTheCompanyLeavesEverythingInPlace) {
    // "-" after choosing the company deletes nothing, yet the company is still released: its
    // marker is cleared and its lock given up.
    ASSERT_TRUE(option('2', "12{Enter}-"));
    EXPECT_EQ(live(kAreaEmpre), (std::vector<std::string>{" 12", " 13"}));
    EXPECT_EQ(live(kAreaCarac).size(), 4u);
    EXPECT_EQ(live(kAreaDatos).size(), 4u);
    // Released for the other workstations: no marker, no lock.
    xb::Table t = xb::Table::open(workFile("SOCEMPRE.DBF"), xb::Share::Shared);
    xb::Record r = t.read(1);
    EXPECT_EQ(r.text(r.requireField("CARACTER")), "  ");
    EXPECT_TRUE(otherCanLock(1));
}

TEST_F(DeleteDeclaration, ThePromptOffersNoNewCompany) {
    // "+" asks for the company again; "-" leaves with nothing deleted.
    ASSERT_FALSE(option('2', "+"));
    EXPECT_NE(h.row(23).find("¿ EMPRESA ?"), std::string::npos);
    EXPECT_NE(h.row(23).find("ELIJA LA EMPRESA DE TRABAJO"), std::string::npos);
    ASSERT_TRUE(option('2', "+-"));
    EXPECT_EQ(live(kAreaEmpre).size(), 2u);
    EXPECT_EQ(p().MMENSAJE, "");
}

// --- [3] Configuraciones -----------------------------------------------------

TEST_F(Maintenance, SettingsAreAppliedAtOnceAndSavedWhenAccepted) {
    // With no keys the form is shown and the option still waits at the confirmation.
    ASSERT_FALSE(option('3', ""));
    EXPECT_EQ(h.row(7), "           Avisos Sonoros     : +  (+/-)");
    EXPECT_EQ(h.row(9), "           Tipo de Cursor     : 1  (1='_'/2='▄'/3='█'/4='▀')");
    EXPECT_EQ(h.row(14), "           \\Ruta\\Programa Win.: C:\\WINDOWS\\NOTEPAD");
    EXPECT_EQ(h.row(23), "    ¿ CORRECTO ?  [ ]  [+] Revisar");

    // Bell off, confirmation on, cursor 3, monochrome, another viewer; a
    // cursor shape of 5 is refused and the field asked again.
    ASSERT_FALSE(option('3', "+-+53-{CtrlY}c:\\bin\\ver{Enter}"));
    // A bell turned off with "-" is stored as an empty setting, and the path is upper-cased and
    // padded to 39 characters.
    EXPECT_EQ(p().setting("MMEMAVISO"), "");
    EXPECT_EQ(p().setting("MMEMCONFIR"), "+");
    EXPECT_EQ(p().MCURSOR, 3);
    EXPECT_EQ(p().screen().cursorShape(), static_cast<xb::CursorShape>(3));
    EXPECT_EQ(p().setting("MMEMCOLOR"), "-");
    // Monochrome gives the colour of a default Screen.
    EXPECT_EQ(p().screen().colour(), xb::Screen().colour());
    EXPECT_EQ(p().setting("MMEMDIRWIN"), xb::padRight("C:\\BIN\\VER", 39));
    // The form is shown again on the new background, which the menus now
    // start from; nothing is saved yet.
    EXPECT_NE(h.row(3).find("3.3.- CONFIGURACIONES"), std::string::npos);
    EXPECT_NE(h.row(8).find("║          Confirmar Entradas : +  (+/-)"), std::string::npos) << h.row(8);
    xb::Screen background;
    background.restore(p().MPANTAMENU);
    EXPECT_EQ(xb::rowUtf8(background, 2).substr(0, 6), "╔═");
    EXPECT_EQ(xb::rowUtf8(background, 7), "║" + std::string(78, ' ') + "║");
    xb::Variables saved;
    xb::MemFile::restore(workFile("SOCMEMOR.MEM"), saved);
    EXPECT_EQ(saved.get("MMEMCONFIR").text(), "-");

    // Accepted: saved, with the cursor shape.
    ASSERT_TRUE(option('3', " "));
    EXPECT_TRUE(p().readOptions.confirm);
    saved = xb::Variables();
    xb::MemFile::restore(workFile("SOCMEMOR.MEM"), saved);
    EXPECT_EQ(saved.get("MMEMAVISO").text(), "");
    EXPECT_EQ(saved.get("MMEMCONFIR").text(), "+");
    EXPECT_EQ(saved.get("MMEMCOLOR").text(), "-");
    EXPECT_EQ(saved.get("MMEMCURSOR").number().wholePart(), 3);
    EXPECT_EQ(saved.get("MMEMDIRWIN").text(), xb::padRight("C:\\BIN\\VER", 39));
}

// The keys try to turn colour on ("+" at the colour field), yet on this harness's console the
// setting stays "-".
TEST(SettingsWithoutColour, AMonochromeConsoleStaysMonochrome) {
    testing::ProgramHarness h(true, false);
    h.startUpWithoutMenus();
    Program& p = h.program();
    p.MPANTAMENU = p.screen().saveAll();
    p.MOPCION = "3";
    ASSERT_TRUE(h.run("+++1+{Enter} ", [&] { ENTRAMAN(p); }));
    EXPECT_EQ(p.setting("MMEMCOLOR"), "-");
}

}  // namespace
}  // namespace tav
