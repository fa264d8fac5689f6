/*
 * Tests sections, runs of records keyed by company and a two-character code. writeSection saves
 * them through a per-record callback with a 1-based record number, TableSections reads them back,
 * deleteSection hides them, and F_DATOSINI loads them into a Workspace. Amount sections go to the
 * kAreaDatos table and text sections to kAreaCarac. A save also clears some of the ESTADO, CUENTA
 * and MEMORIA states of the company, depending on the code, and restores the work area selected
 * before it. The OpenTables tests check that startup creates missing tables and builds indexes
 * that match the tables it opens.
 */
#include "core/section_writer.h"
#include "core/section_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "runtime/dbf.h"
#include "runtime/text.h"
#include "core/locking.h"
#include "core/open_tables.h"
#include "store/tables.h"

namespace tav {
namespace {

using testing::ProgramHarness;

class Sections : public ::testing::Test {
protected:
    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(12);  // the selected company
    }
    Program& p() { return h.program(); }

    // Writes `n` records of an amount section where amount 1 of record r is r euros.
    void writeAmounts(int company, const char* code, int n) {
        ASSERT_TRUE(writeSection(p(), company, code, n, [](RecordImage& a, int r) {
            // Amount 1 of record r holds r whole euros, so a read-back shows which save wrote each
            // record.
            a.put(amountField(1), xb::Value(Amount::fromWhole(r)));
        }));
    }
    std::string state(const char* field) { return p().area(kAreaEmpre).text(field); }

    ProgramHarness h;
};

TEST_F(Sections, MissingSectionReadsAsNothing) {
    TableSections s(p());
    EXPECT_TRUE(s.amounts(12, "B ").empty());
    EXPECT_TRUE(s.texts(12, "I3").empty());
    Workspace ws;
    // A section that was never saved loads as zero amounts.
    F_DATOSINI(ws, s, 12);
    for (Amount a : ws.A_PASI2) EXPECT_TRUE(a.isZero());
}

TEST_F(Sections, FirstSaveCreatesTheRecordsInOrder) {
    writeAmounts(12, "B ", 4);
    // Company 7's records follow company 12's, yet the read of company 12 returns exactly its own
    // four in order; the table holds 4 + 4 = 8.
    writeAmounts(7, "B ", 4);  // another company in between
    TableSections s(p());
    auto run = s.amounts(12, "B ");
    ASSERT_EQ(run.size(), 4u);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(run[r - 1][1], Amount::fromWhole(r));
    EXPECT_EQ(p().area(kAreaDatos).recordCount(), 8u);
}

TEST_F(Sections, ShortSectionIsCompletedByTheNextSave) {
    writeAmounts(12, "B ", 2);
    writeAmounts(13, "B ", 1);
    // The table holds 2 records for company 12 and 1 for company 13, 3 in all. Saving 4 for
    // company 12 reuses its two and appends two, giving 5. Amount 1 stays on the reused records
    // and is zero on the new ones, while amount 2 is written on all four.
    ASSERT_TRUE(writeSection(p(), 12, "B ", 4, [](RecordImage& a, int r) {
        a.put(amountField(2), xb::Value(Amount::fromWhole(10 * r)));
    }));
    TableSections s(p());
    auto run = s.amounts(12, "B ");
    ASSERT_EQ(run.size(), 4u);
    EXPECT_EQ(run[0][1], Amount::fromWhole(1));  // kept from the first save
    EXPECT_EQ(run[1][1], Amount::fromWhole(2));
    EXPECT_TRUE(run[2][1].isZero());
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(run[r - 1][2], Amount::fromWhole(10 * r));
    EXPECT_EQ(p().area(kAreaDatos).recordCount(), 5u);
    EXPECT_EQ(s.amounts(13, "B ").size(), 1u);
}

TEST_F(Sections, SavesClearTheStatesTheSectionFeeds) {
    struct Case {
        const char* code;
        const char* estado;
        const char* cuenta;
        const char* memoria;
    };
    // "B " clears all three states, "D1" only ESTADO, and "M1" only MEMORIA.
    const Case cases[] = {
        {"B ", "  ", "  ", "  "},
        {"D1", "  ", "+ ", "+ "},
        {"M1", "+ ", "+ ", "  "},
    };
    for (const Case& c : cases) {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        ASSERT_TRUE(empre.lockRecord());
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) empre.put(f, xb::Value("+ "));
        empre.unlock();
        // Selecting the texts area first checks that the save selects it again when it ends.
        p().areas.select(kAreaTexto);
        writeAmounts(12, c.code, 1);
        EXPECT_EQ(p().areas.currentNumber(), kAreaTexto) << c.code;
        EXPECT_EQ(state("ESTADO"), c.estado) << c.code;
        EXPECT_EQ(state("CUENTA"), c.cuenta) << c.code;
        EXPECT_EQ(state("MEMORIA"), c.memoria) << c.code;
    }
}

TEST_F(Sections, TextSectionsKeepTheirRowsInAppendOrder) {
    const std::string rows[] = {"primera", "segunda", "tercera"};
    ASSERT_TRUE(writeSection(p(), 12, "P2", 3, [&](RecordImage& a, int r) { a.put("TEXTO", xb::Value(rows[r - 1])); }));
    auto run = TableSections(p()).texts(12, "P2");
    ASSERT_EQ(run.size(), 3u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(xb::trimRight(run[r]), rows[r]);
}

// A value no field can hold refuses the whole save before anything is
// written: every record, the states and the locks stay as they were, and
// the operator is told why.
TEST_F(Sections, ValueTheTableCannotHoldRefusesTheWholeSave) {
    writeAmounts(12, "B ", 4);
    xb::WorkArea& empre = p().areas.select(kAreaEmpre);
    ASSERT_TRUE(empre.lockRecord());
    empre.put("ESTADO", xb::Value("+ "));
    empre.unlock();
    p().areas.select(kAreaTexto);

    bool saved = true;
    // The key answers the refusal message so the run can finish.
    ASSERT_TRUE(h.run(" ", [&] {
        saved = writeSection(p(), 12, "B ", 4, [](RecordImage& a, int r) {
            // Only record 3 carries the amount too large to store, yet records 1, 2 and 4 keep
            // their old values as well.
            a.put(amountField(1), xb::Value(Amount::fromWhole(r == 3 ? 2000000000 : 100 + r)));
        });
    }));
    EXPECT_FALSE(saved);
    EXPECT_NE(h.row(23).find("¡ IMPORTE FUERA DE LÍMITES ! NO SE GRABA"), std::string::npos) << h.row(23);
    const auto run = TableSections(p()).amounts(12, "B ");
    ASSERT_EQ(run.size(), 4u);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(run[r - 1][1], Amount::fromWhole(r)) << "record " << r;
    EXPECT_EQ(state("ESTADO"), "+ ");
    EXPECT_EQ(p().areas.currentNumber(), kAreaTexto);
    // No record of the amounts table is left locked after the refusal.
    for (uint32_t recno = 1; recno <= 4; ++recno) EXPECT_FALSE(p().area(kAreaDatos).table().isRecordLocked(recno));
}

// A list that shrinks deletes the records it no longer needs; when it
// grows again, with deleted records in sight as the lists run, it takes
// them back instead of growing the table.
TEST_F(Sections, ShrinkingTextSectionsDeleteAndLaterRecallTheirRecords) {
    const std::vector<std::string> three = {"UNO", "DOS", "TRES"};
    // Three rows are saved, then cut to one; the two spare records are deleted, not removed.
    ASSERT_TRUE(writeTextSection(p(), 12, "P2", three));
    writeAmounts(12, "D1", 1);  // another section after it in the table
    ASSERT_TRUE(writeTextSection(p(), 12, "P2", {"SOLO"}));
    auto run = TableSections(p()).texts(12, "P2");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(xb::trimRight(run[0]), "SOLO");

    // Deleted records must be in sight for the save to find and recall them. They are hidden again
    // so the read shows only live rows, and the table still holds just the three records.
    p().areas.setHideDeleted(false);
    ASSERT_TRUE(writeTextSection(p(), 12, "P2", three));
    p().areas.setHideDeleted(true);
    run = TableSections(p()).texts(12, "P2");
    ASSERT_EQ(run.size(), 3u);
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(xb::trimRight(run[r]), three[r]);
    EXPECT_EQ(p().area(kAreaCarac).recordCount(), 3u);

    // An empty list leaves no live record of the section.
    ASSERT_TRUE(writeTextSection(p(), 12, "P2", {}));
    EXPECT_TRUE(TableSections(p()).texts(12, "P2").empty());
}

TEST_F(Sections, DeletedSectionsAreHiddenAndStayInTheTable) {
    writeAmounts(12, "D1", 1);
    writeAmounts(12, "D2", 1);
    deleteSection(p(), 12, "D1");
    TableSections s(p());
    EXPECT_TRUE(s.amounts(12, "D1").empty());
    EXPECT_EQ(s.amounts(12, "D2").size(), 1u);
    // Deleting hides the records but keeps them in the table.
    EXPECT_EQ(p().area(kAreaDatos).recordCount(), 2u);
    writeAmounts(12, "D1", 1);  // a new save appends a fresh record
    EXPECT_EQ(s.amounts(12, "D1").size(), 1u);
}

TEST_F(Sections, DeletingWhileDeletedRecordsAreShownEnds) {
    writeAmounts(12, "D1", 2);
    p().areas.setHideDeleted(false);
    // Deleting must finish even though the deleted records stay in sight.
    deleteSection(p(), 12, "D1");
    p().areas.setHideDeleted(true);
    EXPECT_TRUE(TableSections(p()).amounts(12, "D1").empty());
    EXPECT_EQ(p().area(kAreaDatos).recordCount(), 2u);
}

TEST_F(Sections, WorkspaceLoadsFromTheTables) {
    ASSERT_TRUE(writeSection(p(), 12, "B ", 4, [](RecordImage& a, int r) {
        // Record r gets 100r + 1 cents in amount 21. A_ACTI1 takes record 1 (1.01) and A_PASI2
        // takes record 4 (4.01).
        a.put(amountField(21), xb::Value(Amount::fromCents(100 * r + 1)));
    }));
    ASSERT_TRUE(writeSection(p(), 12, "I3", 1, [](RecordImage& a, int) {
        // Only offsets 0 and 52 of the text are non-blank.
        a.put("TEXTO", xb::Value(std::string("3") + std::string(51, ' ') + "1"));
    }));
    p().areas.select(kAreaTexto);
    F_DATOSINI(p(), 12);
    // The company area ends up selected, whatever was selected before.
    EXPECT_EQ(p().areas.currentNumber(), kAreaEmpre);
    const Workspace& ws = p().ws;
    EXPECT_EQ(ws.A_ACTI1[21], Amount::fromCents(101));
    EXPECT_EQ(ws.A_PASI2[21], Amount::fromCents(401));
    EXPECT_EQ(ws.M_REGTRIBU, "3");
    EXPECT_EQ(ws.M_REDUDIME, "4");
}

TEST(OpenTables, FolderWithOnlySparesAndTextsGetsTablesAndFreshIndexes) {
    ProgramHarness h;
    namespace fs = std::filesystem;
    for (const char* f : {"SOCEMPRE.DBF", "SOCCARAC.DBF", "SOCDATOS.DBF"}) fs::remove(h.work() / f);
    h.startUpWithoutMenus();
    // Startup creates the three removed tables and the four indexes, and no .RES spare remains.
    for (const char* f : {"SOCEMPRE.DBF", "SOCCARAC.DBF", "SOCDATOS.DBF", "SOCTEXTO.NDX", "SOCEMPRE.NDX",
                          "SOCCARAC.NDX", "SOCDATOS.NDX"})
        EXPECT_TRUE(fs::exists(h.work() / f)) << f;
    for (const char* f : {"SOCEMPRE.RES", "SOCCARAC.RES", "SOCDATOS.RES"})
        EXPECT_FALSE(fs::exists(h.work() / f)) << f;
    EXPECT_EQ(h.program().area(kAreaCarac).alias(), "CARAC");
}

TEST(OpenTables, RebuiltIndexKeepsTheOrderWithinASection) {
    ProgramHarness h;
    h.startUpWithoutMenus();
    // The rows are out of alphabetical order, so a rebuild that sorted sections by text would show
    // up.
    const std::string rows[] = {"c", "a", "b"};
    ASSERT_TRUE(writeSection(h.program(), 5, "P2", 3,
                 [&](RecordImage& a, int r) { a.put("TEXTO", xb::Value(rows[r - 1])); }));
    h.program().areas.closeAll();
    // Without the index, openTables has to build it again from the table.
    std::filesystem::remove(h.work() / "SOCCARAC.NDX");
    openTables(h.program());
    auto run = TableSections(h.program()).texts(5, "P2");
    ASSERT_EQ(run.size(), 3u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(xb::trimRight(run[r]), rows[r]);
}

// A lost amounts table replaced by its empty copy: the old index knew
// records the copy does not have, so it must not be kept.
TEST(OpenTables, TableReplacedByItsEmptyCopyGetsAFreshIndex) {
    namespace fs = std::filesystem;
    ProgramHarness h;
    h.startUpWithoutMenus();
    // The spare is copied while the amounts table is still empty. Nine companies then save four
    // records each, and the table itself is removed.
    fs::copy_file(h.work() / "SOCDATOS.DBF", h.work() / "SOCDATOS.RES", fs::copy_options::overwrite_existing);
    for (int company = 1; company <= 9; ++company)
        ASSERT_TRUE(writeSection(h.program(), company, "B ", 4,
                                 [](RecordImage& a, int r) { a.put(amountField(1), xb::Value(Amount::fromWhole(r))); }));
    h.program().areas.closeAll();
    fs::remove(h.work() / "SOCDATOS.DBF");

    openTables(h.program());
    for (int company = 1; company <= 9; ++company)
        EXPECT_TRUE(TableSections(h.program()).amounts(company, "B ").empty()) << company;
    ASSERT_TRUE(writeSection(h.program(), 7, "B ", 4,
                             [](RecordImage& a, int r) { a.put(amountField(1), xb::Value(Amount::fromWhole(r))); }));
    EXPECT_EQ(TableSections(h.program()).amounts(7, "B ").size(), 4u);
}

}  // namespace
}  // namespace tav
