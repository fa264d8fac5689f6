// Work areas: navigation in natural and index order, hidden deleted
// records, the phantom record, seeks, index upkeep on writes and appends,
// aliases, and two processes appending through one shared index.
#include "runtime/workarea.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/runtime/child_process.h"
#include "tests/runtime/test_folder.h"

namespace {

using xb::Date;
using xb::Decimal;
using xb::FileError;
using xb::Share;
using xb::Value;
using xb::WorkArea;
using xb::WorkAreas;
using xbtest::TestFolder;

// Copies fixture files into `dir` so that tests may write them.
void copyFixtures(const TestFolder& dir, std::initializer_list<const char*> names) {
    // Copies from the fixture folder into the test's own folder; copy_file throws if the target
    // already exists, so each name may be copied only once per folder.
    for (const char* name : names)
        std::filesystem::copy_file(std::string(XB_FIXTURES) + "/" + name, dir.file(name));
}

// Collects record numbers from top to end in the active order, the index if one is set, skipping
// hidden deleted records when that is on.
std::vector<uint32_t> walk(WorkArea& a) {
    std::vector<uint32_t> out;
    for (a.goTop(); !a.eof(); a.skip()) out.push_back(a.recNo());
    return out;
}

std::vector<uint32_t> walkBack(WorkArea& a) {
    std::vector<uint32_t> out;
    // Stops at either bof or eof, so an empty table, where both are set, gives nothing.
    for (a.goBottom(); !a.bof() && !a.eof(); a.skip(-1)) out.push_back(a.recNo());
    return out;
}

TEST(WorkArea, NaturalOrderWithDeletedShownOrHidden) {
    TestFolder dir;
    copyFixtures(dir, {"SOCEMPRE.DBF"});
    WorkArea a;
    a.use(dir.file("SOCEMPRE.DBF"), "empre", Share::Exclusive);
    EXPECT_EQ(a.alias(), "EMPRE");
    std::vector<uint32_t> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(walk(a), all);
    a.setHideDeleted(true);
    std::vector<uint32_t> live = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};  // 6 is deleted
    EXPECT_EQ(walk(a), live);
    EXPECT_EQ(walkBack(a), std::vector<uint32_t>(live.rbegin(), live.rend()));
    a.goTo(6);  // GOTO reaches a hidden record all the same
    EXPECT_EQ(a.recNo(), 6u);
    EXPECT_TRUE(a.deleted());
    // Skipping from a hidden record counts live records only: forward gives 7, back gives 5, and
    // skip(3) from 5 passes 7 and 8 to reach 9.
    a.skip();
    EXPECT_EQ(a.recNo(), 7u);
    a.skip(-1);
    EXPECT_EQ(a.recNo(), 5u);
    a.skip(3);
    EXPECT_EQ(a.recNo(), 9u);
}

// Past the last record, recNo is recordCount + 1 (13 here) and eof is set. skip(-1) before the top
// sets bof but stays on record 1. goTo outside 1 to 12, including 0, lands on the phantom record.
TEST(WorkArea, EndsPhantomRecordAndBof) {
    TestFolder dir;
    copyFixtures(dir, {"SOCEMPRE.DBF"});
    WorkArea a;
    a.use(dir.file("SOCEMPRE.DBF"), "EMPRE", Share::Exclusive);
    a.goBottom();
    EXPECT_EQ(a.recNo(), 12u);
    a.skip();
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(a.recNo(), 13u);
    // The phantom record: every field reads empty.
    EXPECT_EQ(a.text("NOMBRE"), std::string(35, ' '));
    EXPECT_EQ(a.decimal("NUMERO"), Decimal(0, 0));
    EXPECT_TRUE(a.date("PERINI").empty());
    EXPECT_FALSE(a.deleted());
    a.skip();  // stays at the end
    EXPECT_TRUE(a.eof());
    a.skip(-1);
    EXPECT_EQ(a.recNo(), 12u);
    EXPECT_FALSE(a.eof());
    a.goTop();
    a.skip(-1);
    EXPECT_TRUE(a.bof());
    EXPECT_EQ(a.recNo(), 1u);
    a.goTo(0);
    EXPECT_TRUE(a.eof());
    a.goTo(99);
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(a.recNo(), 13u);
    EXPECT_THROW(a.put("NOMBRE", Value("X")), FileError);  // nothing to write at the end
}

// A table with no records has eof and bof both set from the start, recNo is 1 (count + 1), and no
// move changes that.
TEST(WorkArea, EmptyTableIsAtBothEnds) {
    TestFolder dir;
    xb::Table::create(dir.file("E.DBF"), {{"A", 'C', 2, 0, 0}}).close();
    WorkArea a;
    a.use(dir.file("E.DBF"), "E");
    EXPECT_TRUE(a.eof());
    EXPECT_TRUE(a.bof());
    EXPECT_EQ(a.recNo(), 1u);
    a.goBottom();
    EXPECT_TRUE(a.eof() && a.bof());
    a.skip(-1);
    EXPECT_TRUE(a.eof() && a.bof());
}

TEST(WorkArea, IndexOrderFollowsTheIndex) {
    TestFolder dir;
    copyFixtures(dir, {"SOCEMPRE.DBF", "SOCEMPRE.NDX"});
    WorkArea a;
    a.use(dir.file("SOCEMPRE.DBF"), "EMPRE");
    a.addIndex(dir.file("SOCEMPRE.NDX"));
    // The reference dump's ORDER section.
    std::vector<uint32_t> order = {2, 3, 7, 11, 9, 6, 4, 1, 10, 8, 5, 12};
    EXPECT_EQ(walk(a), order);
    EXPECT_EQ(walkBack(a), std::vector<uint32_t>(order.rbegin(), order.rend()));
    a.setHideDeleted(true);
    // The sixth entry is record 6, the one deleted record.
    order.erase(order.begin() + 5);
    EXPECT_EQ(walk(a), order);

    EXPECT_TRUE(a.seek(Decimal(10, 0)));
    EXPECT_EQ(a.recNo(), 4u);
    EXPECT_TRUE(a.found());
    a.skip();
    EXPECT_EQ(a.recNo(), 1u);  // 12 follows 10 in key order
    EXPECT_FALSE(a.found());   // any move clears FOUND
    a.skip(-2);
    EXPECT_EQ(a.recNo(), 9u);  // 5, because 7 is hidden

    EXPECT_FALSE(a.seek(Decimal(7, 0)));  // only a deleted record has it
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(a.recNo(), 13u);
    EXPECT_EQ(a.decimal("NUMERO"), Decimal(0, 0));
    // A soft seek reports not found yet stops on the next higher key and clears eof, whereas the
    // hard seek above went to the phantom record.
    EXPECT_FALSE(a.seek(Decimal(6, 0), /*softSeek=*/true));
    EXPECT_EQ(a.recNo(), 4u);  // lands on the next key, 10
    EXPECT_FALSE(a.eof());
    EXPECT_FALSE(a.seek(Decimal(1000, 0)));
    EXPECT_TRUE(a.eof());
}

// The key is the company number formatted to width 3 followed by a two-character section code.
// Records with equal keys come in record-number order. setHideDeleted on the set before use also
// applies to the area opened after it.
TEST(WorkArea, SectionReadPatternOverCompositeKey) {
    TestFolder dir;
    copyFixtures(dir, {"SOCDATOS.DBF", "SOCDATOS.NDX"});
    WorkAreas areas;
    areas.setHideDeleted(true);
    WorkArea& datos = areas.use(4, dir.file("SOCDATOS.DBF"), "DATOS");
    datos.addIndex(dir.file("SOCDATOS.NDX"));
    std::string key = xb::str(int64_t{1}, 3) + "B ";
    ASSERT_TRUE(datos.seek(key));
    std::vector<uint32_t> section;
    // eof is tested first because the phantom record's key never equals a real one, and it ends
    // the loop even when the last section runs to the end.
    while (!datos.eof() && datos.currentKey() == key) {
        section.push_back(datos.recNo());
        datos.skip();
    }
    EXPECT_EQ(section.size(), 4u);  // four "B " records per company
    for (size_t i = 1; i < section.size(); ++i) EXPECT_LT(section[i - 1], section[i]);
    EXPECT_EQ(datos.get(datos.fieldNo("APARTADO")).text().substr(0, 1), "E");  // the next section
    // After a failed seek the area is on the phantom record, so the field reads zero at its
    // declared scale of two decimals.
    EXPECT_FALSE(datos.seek(xb::str(int64_t{998}, 3) + "L5"));  // company 998 has no L5
    EXPECT_EQ(datos.decimal("D01"), Decimal(0, 2));
}

TEST(WorkArea, WritesKeepIndexesUpToDate) {
    TestFolder dir;
    copyFixtures(dir, {"SOCCARAC.DBF", "SOCCARAC.NDX"});
    WorkArea a;
    a.use(dir.file("SOCCARAC.DBF"), "CARAC");
    a.addIndex(dir.file("SOCCARAC.NDX"));
    ASSERT_TRUE(a.seek("  1I3"));
    // Keeps the number of the record whose key is about to change, so its new place in the index
    // can be checked.
    uint32_t moved = a.recNo();
    EXPECT_THROW(a.put("APARTADO", Value("T1")), FileError);  // shared: lock first
    ASSERT_TRUE(a.lockRecord());
    a.put("APARTADO", Value("T1"));
    a.unlock();
    EXPECT_EQ(a.currentKey(), "  1T1");
    // The changed key went to the end of its run of equal keys.
    ASSERT_TRUE(a.seek("  1T1"));
    // Walks the run of "  1T1" keys; the last record visited must be the changed one.
    uint32_t last = 0;
    while (!a.eof() && a.currentKey() == "  1T1") {
        last = a.recNo();
        a.skip();
    }
    EXPECT_EQ(last, moved);

    // appendBlank makes the new record current and leaves it locked until unlock below. The table
    // had 35 records, so this is number 36.
    ASSERT_TRUE(a.appendBlank());
    uint32_t added = a.recNo();
    EXPECT_EQ(added, 36u);
    a.put("EMPRESA", Value(Decimal(3, 0)));
    a.put("APARTADO", Value("ZZ"));
    a.put("TEXTO", Value("new"));
    EXPECT_THROW(a.put("EMPRESA", Value(Decimal(1000, 0))), xb::DataWidthError);  // data width: nothing written
    EXPECT_THROW(a.put("EMPRESA", Value("3")), xb::DataError);             // type mismatch
    EXPECT_EQ(a.decimal("EMPRESA"), Decimal(3, 0));
    EXPECT_EQ(a.table().read(added).raw(1), "   ");  // still in the record buffer
    // flush writes the record buffer to the file, so the raw field now holds the right-aligned
    // number.
    a.flush();
    EXPECT_EQ(a.table().read(added).raw(1), "  3");
    a.unlock();
    ASSERT_TRUE(a.seek("  3ZZ"));
    EXPECT_EQ(a.recNo(), added);
    EXPECT_EQ(a.text("TEXTO").substr(0, 3), "new");
    // verify checks the index structure, and the key count includes the appended record.
    a.index(1).verify();
    EXPECT_EQ(a.index(1).keyCount(), 36u);
    // Walk order matches a rebuild (keys sorted, equal keys kept in order).
    std::vector<std::pair<std::string, uint32_t>> seen;
    for (a.goTop(); !a.eof(); a.skip()) seen.emplace_back(a.currentKey(), a.recNo());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(),
                               [](const auto& x, const auto& y) { return x.first < y.first; }));
}

// createIndex builds the index and makes it order 1. With deleted records hidden, a seek passes
// over a deleted record to the next live one with the same key, and after recall the first record
// is the first hit again.
TEST(WorkArea, DeleteRecallAndCreateIndex) {
    TestFolder dir;
    copyFixtures(dir, {"SOCTEXTO.DBF"});
    WorkArea a;
    a.setHideDeleted(true);
    a.use(dir.file("SOCTEXTO.DBF"), "TEXTO", Share::Exclusive);
    a.createIndex(dir.file("SOCTEXTO.NDX"), "CLAVE");
    EXPECT_EQ(a.order(), 1);
    EXPECT_EQ(a.index(1).keyCount(), 40u);
    // The fresh build is the reference's, byte for byte.
    EXPECT_EQ(xbtest::readFile(dir.file("SOCTEXTO.NDX")),
              xbtest::readFile(std::string(XB_FIXTURES) + "/SOCTEXTO.NDX"));
    ASSERT_TRUE(a.seek("PE"));
    uint32_t first = a.recNo();
    a.deleteRecord();
    EXPECT_TRUE(a.deleted());
    ASSERT_TRUE(a.seek("PE"));
    EXPECT_NE(a.recNo(), first);  // hidden now
    a.goTo(first);
    a.recall();
    ASSERT_TRUE(a.seek("PE"));
    EXPECT_EQ(a.recNo(), first);
}

// The prior-year transfer's moves: empty a table with its index, append the
// wanted records of last year's table, copy some fields out.
TEST(WorkArea, ZapAppendFromAndCopyToKeepTheIndex) {
    TestFolder dir;
    copyFixtures(dir, {"SOCCARAC.DBF", "SOCCARAC.NDX"});
    // Last year's table is opened in place from the fixture folder, since it is only read.
    xb::Table lastYear = xb::Table::open(std::string(XB_FIXTURES) + "/SOCCARAC.DBF", Share::Shared, true);
    WorkArea a;
    a.setHideDeleted(true);
    a.use(dir.file("SOCCARAC.DBF"), "CARAC", Share::Exclusive);
    a.addIndex(dir.file("SOCCARAC.NDX"));
    // zap removes all records and index keys but keeps the index expression.
    a.zap();
    EXPECT_EQ(a.recordCount(), 0u);
    EXPECT_TRUE(a.eof() && a.bof());
    EXPECT_EQ(a.index(1).keyCount(), 0u);
    EXPECT_EQ(a.index(1).expression(), "str(EMPRESA)+APARTADO");

    // Builds a filter that keeps records whose APARTADO starts with c.
    auto startsWith = [](char c) {
        return [c](const xb::Record& r) { return r.text(r.requireField("APARTADO"))[0] == c; };
    };
    // appendFrom returns the number of records appended. The table started empty, so after both
    // calls the current record is the last one appended, fromI + fromP.
    uint32_t fromI = a.appendFrom(lastYear, startsWith('I'));
    uint32_t fromP = a.appendFrom(lastYear, startsWith('P'));
    EXPECT_GT(fromI, 0u);
    EXPECT_GT(fromP, 0u);
    EXPECT_EQ(a.recNo(), fromI + fromP);
    EXPECT_EQ(a.recordCount(), fromI + fromP);
    a.index(1).verify();
    EXPECT_EQ(a.index(1).keyCount(), fromI + fromP);
    // Index order: by key, the I records of a company before its P records.
    std::vector<std::string> keys;
    for (a.goTop(); !a.eof(); a.skip()) keys.push_back(a.currentKey());
    EXPECT_EQ(keys.size(), fromI + fromP);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    ASSERT_TRUE(a.seek(xb::str(int64_t{1}, 3) + "P"));
    EXPECT_EQ(a.text("APARTADO")[0], 'P');

    // copyTo honours hidden deleted records: with record 1 deleted it writes one record fewer, and
    // showing deleted records again writes them all to the same file name.
    a.goTo(1);
    a.deleteRecord();
    EXPECT_EQ(a.copyTo(dir.file("COPY.DBF"), {"APARTADO"}), fromI + fromP - 1);  // hidden: not copied
    a.setHideDeleted(false);
    EXPECT_EQ(a.copyTo(dir.file("COPY.DBF"), {"APARTADO"}), fromI + fromP);
}

// Aliases match in any case and must be unique across areas. Area numbers go up to 5 here, so
// area(6) throws. An unused area may be selected by number. setHideDeleted on the set reaches
// areas already open, and closeAll frees the aliases.
TEST(WorkAreas, AliasesAndSelection) {
    TestFolder dir;
    copyFixtures(dir, {"SOCTEXTO.DBF", "SOCEMPRE.DBF"});
    WorkAreas areas;
    areas.use(1, dir.file("SOCTEXTO.DBF"), "TEXTO");
    areas.use(2, dir.file("SOCEMPRE.DBF"), "EMPRE");
    EXPECT_THROW(areas.use(3, dir.file("SOCEMPRE.DBF"), "empre"), std::invalid_argument);
    EXPECT_EQ(&areas.select("empre"), &areas.area(2));
    EXPECT_EQ(areas.currentNumber(), 2);
    WorkArea& fifth = areas.select(5);
    EXPECT_EQ(&fifth, &areas.current());
    EXPECT_FALSE(areas.current().isUsed());
    EXPECT_THROW(areas.select("NOPE"), std::out_of_range);
    EXPECT_THROW(areas.area(6), std::out_of_range);
    areas.setHideDeleted(true);
    EXPECT_TRUE(areas.area(2).hideDeleted());
    areas.closeAll();
    EXPECT_FALSE(areas.area(1).isUsed());
    EXPECT_EQ(areas.find("TEXTO"), nullptr);
}

// The child writes record 2 through its own work area after the parent has read it. The parent's
// buffer keeps the old value until lockRecord rereads the stored record. The child returns 1 if it
// cannot lock.
TEST(WorkArea, LockRereadsWhatAnotherProcessWrote) {
    TestFolder dir;
    copyFixtures(dir, {"SOCEMPRE.DBF"});
    WorkArea a;
    a.use(dir.file("SOCEMPRE.DBF"), "EMPRE");
    a.goTo(2);
    xbtest::ChildProcess child([&](xbtest::ChildProcess&) {
        WorkArea b;
        b.use(dir.file("SOCEMPRE.DBF"), "EMPRE");
        b.goTo(2);
        if (!b.lockRecord()) return 1;
        b.put("CARACTER", Value("R "));
        return 0;
    });
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(a.text("CARACTER"), "S ");  // the buffer is as read
    ASSERT_TRUE(a.lockRecord());
    EXPECT_EQ(a.text("CARACTER"), "R ");  // the lock brings the stored record
}

TEST(WorkArea, TwoProcessesAppendingThroughOneSharedIndex) {
    TestFolder dir;
    std::string table = dir.file("APP.DBF");
    std::string index = dir.file("APP.NDX");
    {
        WorkArea a;
        a.use(xb::Table::create(table, {{"WHO", 'N', 1, 0, 0}, {"SEQ", 'N', 5, 0, 0}}), "APP");
        a.createIndex(index, "str(SEQ)+str(WHO)");
    }
    constexpr int kEach = 2000;
    // Each child opens the table and index, signals that it is ready, then waits for the parent's
    // go so both append at the same time. It returns 3 if that wait fails and 1 if an append never
    // succeeds.
    auto appender = [&](int who) {
        return [&, who](xbtest::ChildProcess& self) {
            WorkArea a;
            a.use(table, "APP");
            a.addIndex(index);
            self.signal();
            if (!self.await()) return 3;
            for (int seq = 1; seq <= kEach; ++seq) {
                bool ok = false;
                // appendBlank can fail while the other process holds the lock, so each append is
                // retried up to 1000 times.
                for (int attempt = 0; attempt < 1000 && !ok; ++attempt) ok = a.appendBlank();
                if (!ok) return 1;
                a.put("WHO", Value(Decimal(who, 0)));
                a.put("SEQ", Value(Decimal(seq, 0)));
                a.unlock();
            }
            return 0;
        };
    };
    xbtest::ChildProcess p1(appender(1));
    xbtest::ChildProcess p2(appender(2));
    // Both children must be ready before either is released.
    ASSERT_TRUE(p1.await());
    ASSERT_TRUE(p2.await());
    p1.signal();
    p2.signal();
    ASSERT_EQ(p1.wait(120), 0);
    ASSERT_EQ(p2.wait(120), 0);

    // Reopened exclusively: the record count, the index structure, the key order and one
    // occurrence of each key show that no append was lost or indexed twice.
    WorkArea a;
    a.use(table, "APP", Share::Exclusive);
    a.addIndex(index);
    EXPECT_EQ(a.recordCount(), 2u * kEach);
    a.index(1).verify();
    EXPECT_EQ(a.index(1).keyCount(), 2u * kEach);
    std::map<std::string, int> keys;
    std::string previous;
    for (a.goTop(); !a.eof(); a.skip()) {
        std::string key = a.currentKey();
        EXPECT_LE(previous, key);
        previous = key;
        ++keys[key];
    }
    EXPECT_EQ(keys.size(), 2u * kEach);  // every key exactly once
    for (const auto& [key, n] : keys) EXPECT_EQ(n, 1) << key;
}

}  // namespace

#include "runtime/table_index.h"

// An index built while exclusive appends are still buffered must see them.
TEST(WorkAreaIndexBuild, SeesAppendsNotYetWritten) {
    xbtest::TestFolder dir;
    const std::string path = dir.file("BUF.DBF");
    xb::Table t = xb::Table::create(path, {{"CLAVE", 'C', 4, 0}});
    // Keys are written from "9" down to "0", so index order is the reverse of record order.
    for (int i = 0; i < 10; ++i) {
        xb::Record r = t.blankRecord();
        r.setText(1, std::to_string(9 - i));
        ASSERT_NE(t.append(r), 0u);
    }
    xb::NtxIndex ix = xb::indexTable(t, dir.file("BUF.NDX"), "CLAVE");
    int walked = 0;
    // goTop and next return false once no entry is left, so walked counts the index entries.
    for (bool ok = ix.goTop(); ok; ok = ix.next()) ++walked;
    EXPECT_EQ(walked, 10);
}
