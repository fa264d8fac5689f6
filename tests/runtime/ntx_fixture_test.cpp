// The reference indexes: read each one and walk it in the order its dump
// shows; build each one with our code from the fixture table and compare
// the header, the walk and, for fresh builds, the page bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "runtime/key_expr.h"
#include "runtime/ntx.h"
#include "runtime/ntx_page.h"
#include "tests/runtime/ntx_support.h"

namespace {

using namespace xbtest;

struct FixtureIndex {
    const char* index;
    const char* table;
    const char* dump;
    bool freshBuild;  // written by INDEX ON, so every determined byte is known
};
// Shown by its index, not by the bytes of the structure.
void PrintTo(const FixtureIndex& f, std::ostream* os) { *os << f.index; }

const FixtureIndex kIndexes[] = {
    {"SOCTEXTO.NDX", "SOCTEXTO.DBF", "SOCTEXTO.dump.txt", true},
    {"SOCEMPRE.NDX", "SOCEMPRE.DBF", "SOCEMPRE.dump.txt", true},
    {"SOCCARAC.NDX", "SOCCARAC.DBF", "SOCCARAC.dump.txt", false},
    {"SOCCARAC3.NDX", "SOCCARAC.DBF", "SOCCARAC3.dump.txt", true},
    {"SOCDATOS.NDX", "SOCDATOS.DBF", "SOCDATOS.dump.txt", true},
    {"SOCCARAC_MID.NDX", "SOCCARAC_MID.DBF", "SOCCARAC_MID.dump.txt", false},
    {"SOCCARAC_MIDB.NDX", "SOCCARAC_MID.DBF", "SOCCARAC_MIDB.dump.txt", true},
};

class FixtureIndexTest : public ::testing::TestWithParam<FixtureIndex> {};

// What the dump shows for a stored key.
std::string shown(const xb::KeyExpression& expr, const std::string& key) {
    return expr.isNumeric() ? xb::numericKeyToText(key) : key;
}

TEST_P(FixtureIndexTest, WalksInTheDumpOrder) {
    const FixtureIndex& f = GetParam();
    FixtureTable table = FixtureTable::load(fixture(f.table));
    std::vector<OrderLine> expected = dumpOrder(fixture(f.dump));
    ASSERT_FALSE(expected.empty());

    xb::NtxIndex index = xb::NtxIndex::open(fixture(f.index), xb::Share::Shared, true);
    xb::KeyExpression expr = xb::KeyExpression::compile(index.expression(), table.schema);
    EXPECT_EQ(expr.keySize(), index.keySize());
    index.verify();

    size_t i = 0;
    for (bool on = index.goTop(); on; on = index.next(), ++i) {
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(index.recno(), expected[i].recno) << "position " << i + 1;
        EXPECT_EQ(shown(expr, index.key()), expected[i].key) << "position " << i + 1;
        EXPECT_EQ(expected[i].numeric, expr.isNumeric());
        // The stored key is the key of the record it points to.
        EXPECT_EQ(expr.evaluate(table.records.at(index.recno() - 1)), index.key());
    }
    EXPECT_EQ(i, expected.size());
    EXPECT_TRUE(index.eof());

    // Backwards gives the same entries in reverse.
    i = expected.size();
    for (bool on = index.goBottom(); on; on = index.prev()) {
        ASSERT_GT(i, 0u);
        --i;
        EXPECT_EQ(index.recno(), expected[i].recno) << "backwards, position " << i + 1;
        if (i == 0) break;
    }
    EXPECT_EQ(i, 0u);
    EXPECT_FALSE(index.prev());  // before the first: stays there
    EXPECT_EQ(index.recno(), expected[0].recno);
    EXPECT_EQ(index.keyCount(), expected.size());
}

// Page bytes a fresh build determines: key count, offset table, the items
// in use and a branch's right-most child. Unused slots may hold anything.
void expectSamePages(const std::string& ours, const std::string& theirs, int keySize) {
    ASSERT_EQ(ours.size(), theirs.size());
    xb::NtxPageShape shape{keySize, keySize + 8, xb::ntxMaxKeys(keySize)};
    for (size_t off = xb::kNtxBlockSize; off < ours.size(); off += xb::kNtxBlockSize) {
        xb::NtxPage a(shape, static_cast<uint32_t>(off)), b(shape, static_cast<uint32_t>(off));
        std::memcpy(a.data(), ours.data() + off, xb::kNtxBlockSize);
        std::memcpy(b.data(), theirs.data() + off, xb::kNtxBlockSize);
        ASSERT_EQ(a.count(), b.count()) << "page at " << off;
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), static_cast<size_t>(shape.itemAreaStart())))
            << "offset table of page at " << off;
        for (int i = 0; i < a.count(); ++i) {
            EXPECT_EQ(a.child(i), b.child(i)) << "page at " << off << " entry " << i;
            EXPECT_EQ(a.recno(i), b.recno(i)) << "page at " << off << " entry " << i;
            EXPECT_EQ(a.keyView(i), b.keyView(i)) << "page at " << off << " entry " << i;
        }
        EXPECT_EQ(a.child(a.count()), b.child(b.count())) << "right-most child of page at " << off;
    }
}

TEST_P(FixtureIndexTest, OurBuildMatchesTheReference) {
    const FixtureIndex& f = GetParam();
    FixtureTable table = FixtureTable::load(fixture(f.table));
    std::string theirs = readFile(fixture(f.index));
    xb::NtxHeader header = xb::NtxHeader::decode(theirs, f.index);
    xb::KeyExpression expr = xb::KeyExpression::compile(header.expression, table.schema);

    TestFolder dir;
    std::vector<xb::NtxEntry> entries;
    for (size_t r = 0; r < table.records.size(); ++r)
        entries.push_back({expr.evaluate(table.records[r]), static_cast<uint32_t>(r + 1)});
    {
        xb::NtxIndex built = xb::NtxIndex::create(dir.file("OUT.NDX"), {expr.text(), expr.keySize(), expr.decimals()},
                                                  entries);
        built.verify();
    }
    std::string ours = readFile(dir.file("OUT.NDX"));
    xb::NtxHeader mine = xb::NtxHeader::decode(ours, "OUT.NDX");
    EXPECT_EQ(mine.counter, 1);
    EXPECT_EQ(mine.root, ours.size() - xb::kNtxBlockSize) << "root is the last block";
    // Header bytes past the front (key description, expression, flags) are
    // identical for any writer.
    EXPECT_EQ(ours.substr(12, xb::kNtxBlockSize - 12), theirs.substr(12, xb::kNtxBlockSize - 12));

    // Same walk as the reference rebuilt from scratch: equal keys in record order.
    xb::NtxIndex a = xb::NtxIndex::open(dir.file("OUT.NDX"), xb::Share::Shared, true);
    std::vector<xb::NtxEntry> walked = a.entries();
    std::vector<xb::NtxEntry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    ASSERT_EQ(walked.size(), sorted.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].key, sorted[i].key);
        EXPECT_EQ(walked[i].recno, sorted[i].recno);
    }
    if (f.freshBuild) {
        EXPECT_EQ(ours.substr(0, 12), theirs.substr(0, 12)) << "signature, counter, root, free page";
        expectSamePages(ours, theirs, expr.keySize());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureIndexTest, ::testing::ValuesIn(kIndexes),
                         [](const auto& instance) {
                             std::string n = instance.param.index;
                             return n.substr(0, n.find('.'));
                         });

// SOCCARAC.NDX was created on the empty table and kept up to date while the
// records were appended: inserting the keys one by one must give the very
// same pages (items stay where they were written, only the offset table is
// reordered).
TEST(IncrementalIndex, AppendsReproduceTheReferencePages) {
    FixtureTable table = FixtureTable::load(fixture("SOCCARAC.DBF"));
    xb::KeyExpression expr = xb::KeyExpression::compile("str(EMPRESA)+APARTADO", table.schema);
    TestFolder dir;
    {
        xb::NtxIndex index = xb::NtxIndex::create(dir.file("C.NDX"), {expr.text(), 5, 0}, std::vector<xb::NtxEntry>{});
        for (size_t r = 0; r < table.records.size(); ++r)
            index.insert(expr.evaluate(table.records[r]), static_cast<uint32_t>(r + 1));
    }
    EXPECT_EQ(readFile(dir.file("C.NDX")), readFile(fixture("SOCCARAC.NDX")));
}

// SOCCARAC_MID.NDX: 3,000 appends with splits, then the keys of records 3,
// 10, 25 and 40 changed to existing keys, which moves them to the end of
// their runs. Replaying the appends and then those four changes gives the
// same walk.
TEST(IncrementalIndex, SplitsAndChangedKeysWalkLikeTheReference) {
    FixtureTable table = FixtureTable::load(fixture("SOCCARAC_MID.DBF"));
    xb::KeyExpression expr = xb::KeyExpression::compile("str(EMPRESA)+APARTADO", table.schema);
    const std::vector<uint32_t> changed = {3, 10, 25, 40};
    TestFolder dir;
    xb::NtxIndex index = xb::NtxIndex::create(dir.file("M.NDX"), {expr.text(), 5, 0}, std::vector<xb::NtxEntry>{});
    for (uint32_t r = 1; r <= table.records.size(); ++r) {
        bool isChanged = std::find(changed.begin(), changed.end(), r) != changed.end();
        // The changed records first carry a key of their own, unlike any other.
        index.insert(isChanged ? std::string("~~~") + std::to_string(r % 10) + "x" : expr.evaluate(table.records[r - 1]), r);
    }
    for (uint32_t r : changed) {
        std::string old = std::string("~~~") + std::to_string(r % 10) + "x";
        EXPECT_TRUE(index.replace(old, expr.evaluate(table.records[r - 1]), r));
    }
    index.verify();
    std::vector<OrderLine> expected = dumpOrder(fixture("SOCCARAC_MID.dump.txt"));
    std::vector<xb::NtxEntry> walked = index.entries();
    ASSERT_EQ(walked.size(), expected.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].recno, expected[i].recno) << "position " << i + 1;
        EXPECT_EQ(walked[i].key, expected[i].key) << "position " << i + 1;
    }
}

}  // namespace
