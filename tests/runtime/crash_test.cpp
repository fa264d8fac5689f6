// A writer killed at every write it makes (pwrite or store into a mapping,
// half written or not at all) during an append, a key change and an
// append that splits index pages: the process that was using the table all
// along carries on and writes, and afterwards the table and its index agree
// (every record exactly once, keys in order and matching the records) and
// the other records are untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "runtime/table_index.h"
#include "runtime/workarea.h"
#include "tests/runtime/child_process.h"
#include "tests/runtime/test_folder.h"

namespace {

using xb::Decimal;
using xb::OsFile;
using xb::Share;
using xb::WorkArea;
using xbtest::ChildProcess;
using xbtest::TestFolder;

constexpr int kSeed = 300;  // records: the fresh index has full leaves

std::string seedKey(int i) {
    char k[8];
    std::snprintf(k, sizeof k, "K%05d", i * 3);
    return k;
}

struct Operation {
    const char* name;
    // What the killed writer does, on an area open shared with its index.
    void (*run)(WorkArea&);
    uint32_t changes;  // the seed record it changes, 0 = none
};

void appendAtTheEnd(WorkArea& a) {  // the last leaf has room: one page
    if (!a.appendBlank()) throw std::runtime_error("append refused");
    a.put("KEY", std::string("K99999"));
    a.put("VAL", Decimal(-1, 0));
    a.unlock();
}

void changeAKey(WorkArea& a) {  // out of the first leaf, into the last
    a.goTo(10);
    if (!a.lockRecord()) throw std::runtime_error("lock refused");
    a.put("KEY", std::string("K99990"));
    a.put("VAL", Decimal(-10, 0));
    a.unlock();
}

void appendThatSplits(WorkArea& a) {  // into the first leaf, which is full
    if (!a.appendBlank()) throw std::runtime_error("append refused");
    a.put("KEY", std::string("K00001"));
    a.put("VAL", Decimal(-2, 0));
    a.unlock();
}

class Crash : public ::testing::Test {
protected:
    void SetUp() override {
        xb::Table t = xb::Table::create(table(), {{"KEY", 'C', 6, 0, 0}, {"VAL", 'N', 6, 0, 0}});
        for (int i = 1; i <= kSeed; ++i) {
            xb::Record r = t.blankRecord();
            r.setValue(1, seedKey(i));
            r.setValue(2, Decimal(i, 0));
            ASSERT_NE(t.append(r), 0u);
        }
        xb::indexTable(t, index(), "KEY").close();
        t.close();
        seedTable_ = xbtest::readFile(table());
        seedIndex_ = xbtest::readFile(index());
    }

    std::string table() const { return dir_.file("CRASH.DBF"); }
    std::string index() const { return dir_.file("CRASH.NDX"); }
    void restore() const {
        xbtest::writeFile(table(), seedTable_);
        xbtest::writeFile(index(), seedIndex_);
    }
    WorkArea openShared() const {
        WorkArea a;
        a.use(table(), "CRASH", Share::Shared);
        a.addIndex(index());
        a.setHideDeleted(true);
        return a;
    }

    // Runs the operation in a child that dies at its `killAt`-th write (0:
    // never); returns the child's exit code and, through `writes`, how many
    // writes the operation made.
    int runWriter(const Operation& op, uint64_t killAt, bool tear, uint64_t* writes = nullptr) {
        ChildProcess child([&](ChildProcess&) {
            WorkArea a = openShared();
            const uint64_t before = OsFile::writeCount();
            OsFile::crashAtWrite(killAt, tear);
            op.run(a);
            OsFile::crashAtWrite(0);
            const uint64_t n = OsFile::writeCount() - before;
            [[maybe_unused]] auto w = ::write(pipeOut_[1], &n, sizeof n);
            a.close();
            return 0;
        });
        int rc = child.wait(60);
        if (writes) {
            uint64_t n = 0;
            if (::read(pipeOut_[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) *writes = n;
        }
        return rc;
    }

    // What must hold after any crash, seen by `a` (open since before it):
    // in index order every live record once, keys in order and matching.
    // Returns a description of the first fault, empty when none.
    static std::string liveViewFault(WorkArea& a) {
        std::map<uint32_t, int> seen;
        std::string previous;
        for (a.goTop(); !a.eof(); a.skip()) {
            std::string key = a.text("KEY");
            if (key < previous) return "keys out of order at record " + std::to_string(a.recNo());
            if (a.currentKey() != key) return "record " + std::to_string(a.recNo()) + " under another key";
            previous = key;
            if (++seen[a.recNo()] > 1) return "record " + std::to_string(a.recNo()) + " twice";
        }
        for (uint32_t r = 1; r <= a.recordCount(); ++r) {
            a.goTo(r);
            if (!a.deleted() && seen.count(r) == 0) return "live record " + std::to_string(r) + " missing";
        }
        return {};
    }

    // After the next open: the index holds every record exactly once, with
    // its key, in order; the seed records other than those in `changed` are
    // as seeded.
    std::string fullFault(std::initializer_list<uint32_t> changed) {
        WorkArea a = openShared();
        a.index(1).verify();
        std::vector<xb::NtxEntry> all = a.index(1).entries();
        std::map<uint32_t, int> seen;
        for (const xb::NtxEntry& e : all) {
            if (++seen[e.recno] > 1) return "record " + std::to_string(e.recno) + " indexed twice";
            a.goTo(e.recno);
            if (a.eof()) return "index points past the table: " + std::to_string(e.recno);
            if (a.currentKey() != e.key) return "record " + std::to_string(e.recno) + " under a stale key";
        }
        if (seen.size() != a.recordCount())
            return std::to_string(a.recordCount() - seen.size()) + " records not in the index";
        for (int i = 1; i <= kSeed; ++i) {
            if (std::find(changed.begin(), changed.end(), static_cast<uint32_t>(i)) != changed.end()) continue;
            a.goTo(static_cast<uint32_t>(i));
            if (a.text("KEY") != seedKey(i) || a.decimal("VAL") != Decimal(i, 0) || a.deleted())
                return "seed record " + std::to_string(i) + " changed";
        }
        return {};
    }

    TestFolder dir_;
    std::string seedTable_, seedIndex_;
    int pipeOut_[2] = {-1, -1};

    void TearDown() override {
        for (int fd : pipeOut_)
            if (fd >= 0) ::close(fd);
    }

public:
    Crash() {
        if (::pipe(pipeOut_) != 0) throw std::runtime_error("pipe failed");
    }
};

TEST_F(Crash, KilledAtEveryWriteTheOthersCarryOnAndNothingIsLost) {
    const Operation operations[] = {{"append", appendAtTheEnd, 0},
                                    {"key change", changeAKey, 10},
                                    {"append with page split", appendThatSplits, 0}};
    int killPoints = 0, faults = 0;
    for (const Operation& op : operations) {
        restore();
        uint64_t writes = 0;
        {
            WorkArea warm = openShared();  // its reconcile writes the key count first
        }
        ASSERT_EQ(runWriter(op, 0, false, &writes), 0) << op.name;
        ASSERT_GT(writes, 2u) << op.name;
        for (uint64_t n = 1; n <= writes; ++n) {
            for (bool tear : {false, true}) {
                SCOPED_TRACE(std::string(op.name) + ", killed at write " + std::to_string(n) +
                             (tear ? " half written" : ""));
                restore();
                // The survivor: open before, its pages cached.
                WorkArea survivor = openShared();
                ASSERT_EQ(liveViewFault(survivor), "");
                ASSERT_EQ(runWriter(op, n, tear), OsFile::kCrashExit);
                ++killPoints;
                std::string fault = liveViewFault(survivor);
                // It writes on: an append and a key change of its own.
                if (fault.empty() && !survivor.appendBlank()) fault = "survivor's append refused";
                if (fault.empty()) {
                    survivor.put("KEY", std::string("S00001"));
                    survivor.put("VAL", Decimal(7, 0));
                    survivor.unlock();
                    survivor.goTo(20);
                    if (!survivor.lockRecord()) fault = "survivor's lock refused";
                }
                if (fault.empty()) {
                    survivor.put("KEY", std::string("S00002"));
                    survivor.unlock();
                    fault = liveViewFault(survivor);
                    if (fault.empty() && (!survivor.seek("S00001") || survivor.decimal("VAL") != Decimal(7, 0)))
                        fault = "survivor's record lost";
                }
                survivor.close();
                if (fault.empty()) fault = fullFault({20, op.changes});
                if (!fault.empty()) ++faults;
                EXPECT_EQ(fault, "");
            }
        }
    }
    std::printf("[   INFO   ] kill points: %d in 3 operations, faults found: %d\n", killPoints, faults);
    EXPECT_EQ(faults, 0);
}

// An index left marked by an update that never finished (here written
// by hand, as a process killed at that point leaves it): used alone it is
// refused with what to do; through a work area it is rebuilt from the table.
TEST_F(Crash, AnInterruptedUpdateIsRebuiltOrReported) {
    std::string marked = seedIndex_;
    marked.replace(1008, 8, std::string("TVOP\x0A\0\0\0", 8));  // about record 10
    for (Share share : {Share::Shared, Share::Exclusive}) {
        xbtest::writeFile(index(), marked);
        {
            xb::NtxIndex alone = xb::NtxIndex::open(index(), share);
            try {
                alone.goTop();
                ADD_FAILURE() << "read through an interrupted update";
            } catch (const xb::FileError& e) {
                std::string msg = e.what();
                EXPECT_NE(msg.find(index()), std::string::npos) << msg;
                EXPECT_NE(msg.find("interrupted"), std::string::npos) << msg;
                EXPECT_NE(msg.find("record 10"), std::string::npos) << msg;
                EXPECT_NE(msg.find("Restaurar Indices"), std::string::npos) << msg;
            }
        }
        WorkArea a;
        a.use(table(), "CRASH", share);
        a.addIndex(index());
        EXPECT_EQ(liveViewFault(a), "");
        a.index(1).verify();
        EXPECT_EQ(a.index(1).keyCount(), static_cast<uint64_t>(kSeed));
        a.close();
        EXPECT_EQ(xbtest::readFile(index()).substr(1008, 4), std::string(4, '\0')) << "mark cleared";
    }
}

// A table replaced by an empty copy of itself (as a shipped empty table
// replaces a lost one) next to its old index: the index is mended at open
// instead of pointing past the end of the table.
TEST_F(Crash, AnIndexLeftFromAnotherTableIsMendedAtOpen) {
    xb::Table::create(table(), {{"KEY", 'C', 6, 0, 0}, {"VAL", 'N', 6, 0, 0}}).close();
    for (Share share : {Share::Shared, Share::Exclusive}) {
        xbtest::writeFile(index(), seedIndex_);
        WorkArea a;
        a.use(table(), "CRASH", share);
        a.addIndex(index());
        a.goTop();
        EXPECT_TRUE(a.eof());
        EXPECT_EQ(a.index(1).keyCount(), 0u);
        EXPECT_FALSE(a.seek("K00003"));
    }
}

}  // namespace
