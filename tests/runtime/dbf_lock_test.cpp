// Tables shared between processes: record and file locks, concurrent appends.
#include <gtest/gtest.h>

#include <set>

#include "runtime/dbf.h"
#include "tests/runtime/child_process.h"
#include "tests/runtime/test_folder.h"

namespace {

using xb::Record;
using xb::Schema;
using xb::Share;
using xb::Table;
using xbtest::ChildProcess;
using xbtest::TestFolder;

Schema schema() { return {{"WHO", 'N', 1, 0, 0}, {"SEQ", 'N', 6, 0, 0}, {"PAD", 'C', 40, 0, 0}}; }

std::string makeTable(const TestFolder& dir, int records) {
    std::string path = dir.file("SHARED.DBF");
    Table t = Table::create(path, schema());
    for (int i = 0; i < records; ++i) EXPECT_NE(t.appendBlank(), 0u);
    return path;
}

TEST(TableLocks, RecordAndFileLocksAcrossProcesses) {
    TestFolder dir;
    std::string path = makeTable(dir, 5);
    ChildProcess child([&](ChildProcess& self) {
        Table t = Table::open(path, Share::Shared);
        if (!t.lockRecord(3)) return 1;
        self.signal();
        return self.await() ? 0 : 2;  // hold the lock until the parent has looked
    });
    ASSERT_TRUE(child.await());
    Table t = Table::open(path, Share::Shared);
    EXPECT_FALSE(t.lockRecord(3));
    EXPECT_FALSE(t.lockFile());
    EXPECT_TRUE(t.lockRecord(4));
    EXPECT_TRUE(t.lockRecord(4));  // already ours: succeeds at once
    EXPECT_TRUE(t.isRecordLocked(4));
    child.signal();
    ASSERT_EQ(child.wait(), 0);
    EXPECT_TRUE(t.lockRecord(3));
    EXPECT_TRUE(t.lockFile());
    t.unlockAll();
    EXPECT_FALSE(t.isRecordLocked(3));
}

TEST(TableLocks, FileLockRefusesOtherProcessesUntilUnlocked) {
    TestFolder dir;
    std::string path = makeTable(dir, 5);
    Table t = Table::open(path, Share::Shared);
    ASSERT_TRUE(t.lockFile());
    auto probe = [&]() {
        ChildProcess child([&](ChildProcess&) {
            Table other = Table::open(path, Share::Shared);
            return other.lockRecord(2) ? 0 : 1;
        });
        return child.wait();
    };
    EXPECT_EQ(probe(), 1);
    t.unlockAll();
    EXPECT_EQ(probe(), 0);
}

TEST(TableLocks, AppendLocksTheNewRecordAndReleasesOthers) {
    TestFolder dir;
    std::string path = makeTable(dir, 3);
    Table t = Table::open(path, Share::Shared);
    ASSERT_TRUE(t.lockRecord(1));
    uint32_t recno = t.appendBlank();
    ASSERT_EQ(recno, 4u);
    EXPECT_TRUE(t.isRecordLocked(4));
    EXPECT_FALSE(t.isRecordLocked(1));
    ChildProcess child([&](ChildProcess&) {
        Table other = Table::open(path, Share::Shared);
        return (other.lockRecord(1) ? 0 : 1) + (other.lockRecord(4) ? 2 : 0);
    });
    EXPECT_EQ(child.wait(), 0);  // 1 free again, 4 held by us
}

TEST(TableLocks, AppendRefusedWhileTheNewRecordIsLockedElsewhere) {
    TestFolder dir;
    std::string path = makeTable(dir, 2);
    ChildProcess child([&](ChildProcess& self) {
        Table t = Table::open(path, Share::Shared);
        if (!t.lockRecord(3)) return 1;  // the number the next append gets
        self.signal();
        return self.await() ? 0 : 2;
    });
    ASSERT_TRUE(child.await());
    Table t = Table::open(path, Share::Shared);
    EXPECT_EQ(t.appendBlank(), 0u);
    EXPECT_EQ(t.recordCount(), 2u);  // nothing written
    child.signal();
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(t.appendBlank(), 3u);
}

// A shared reader sees another process's appends and rewrites at once,
// whether a record lies in the part of the file it has already read or not.
TEST(TableLocks, SharedReaderSeesAnotherProcessesWrites) {
    TestFolder dir;
    std::string path = makeTable(dir, 3);
    Table reader = Table::open(path, Share::Shared);
    EXPECT_EQ(reader.read(3).raw(2), "      ");
    auto writer = [&](int from, int to) {
        ChildProcess child([&](ChildProcess&) {
            Table t = Table::open(path, Share::Shared);
            for (int seq = from; seq <= to; ++seq) {
                Record r = t.blankRecord();
                r.setScaled(2, seq, 0);
                uint32_t recno = seq <= 3 ? static_cast<uint32_t>(seq) : t.append(r);
                if (recno == 0 || !t.lockRecord(recno)) return 1;
                t.write(recno, r);
                t.unlockAll();
            }
            return 0;
        });
        return child.wait();
    };
    ASSERT_EQ(writer(1, 600), 0);
    ASSERT_EQ(reader.recordCount(), 600u);
    for (uint32_t recno = 1; recno <= 600; ++recno) ASSERT_EQ(reader.read(recno).scaled(2), recno) << recno;
    ASSERT_EQ(writer(601, 700), 0);
    EXPECT_EQ(reader.read(700).scaled(2), 700);
    EXPECT_EQ(reader.read(2).scaled(2), 2);
}

TEST(TableLocks, TwoProcessesAppendingConcurrentlyLoseNothing) {
    TestFolder dir;
    std::string path = makeTable(dir, 0);
    constexpr int kEach = 2000;
    auto appender = [&](int who) {
        return [&, who](ChildProcess& self) {
            Table t = Table::open(path, Share::Shared);
            Record r = t.blankRecord();
            self.signal();
            if (!self.await()) return 3;  // start together
            for (int seq = 1; seq <= kEach; ++seq) {
                r.setNumber(1, who);
                r.setNumber(2, seq);
                uint32_t recno = 0;
                for (int attempt = 0; attempt < 1000 && recno == 0; ++attempt) recno = t.append(r);
                if (recno == 0) return 1;
                t.unlockRecord(recno);
            }
            return 0;
        };
    };
    ChildProcess a(appender(1));
    ChildProcess b(appender(2));
    ASSERT_TRUE(a.await());
    ASSERT_TRUE(b.await());
    a.signal();
    b.signal();
    ASSERT_EQ(a.wait(), 0);
    ASSERT_EQ(b.wait(), 0);

    Table t = Table::open(path, Share::Exclusive);
    ASSERT_EQ(t.recordCount(), 2u * kEach);  // the header count, too
    std::set<std::pair<int64_t, int64_t>> seen;
    Record r = t.blankRecord();
    int64_t last[3] = {0, 0, 0};
    for (uint32_t recno = 1; recno <= t.recordCount(); ++recno) {
        t.read(recno, r);
        int64_t who = r.scaled(1), seq = r.scaled(2);
        ASSERT_TRUE(who == 1 || who == 2) << recno;
        EXPECT_EQ(seq, last[who] + 1) << "record " << recno;  // each writer's records in its order
        last[who] = seq;
        EXPECT_TRUE(seen.insert({who, seq}).second);
    }
    EXPECT_EQ(seen.size(), 2u * kEach);
}

// The header count and the file size move apart while another process
// appends: an open must take that for what it is, never for damage.
TEST(TableLocks, OpeningWhileAnotherProcessAppendsIsNeverRefused) {
    TestFolder dir;
    std::string path = makeTable(dir, 0);
    ChildProcess appender([&](ChildProcess& self) {
        Table t = Table::open(path, Share::Shared);
        Record r = t.blankRecord();
        self.signal();
        for (int seq = 1; seq <= 3000; ++seq) {
            uint32_t recno = t.append(r);
            if (recno == 0) return 1;
            t.unlockRecord(recno);
        }
        return 0;
    });
    ASSERT_TRUE(appender.await());
    int opens = 0;
    for (; opens < 400; ++opens) {
        try {
            Table t = Table::open(path, Share::Shared, /*readOnly=*/opens % 2 == 0);
        } catch (const xb::FileError& e) {
            ADD_FAILURE() << "open " << opens << " refused: " << e.what();
            break;
        }
    }
    EXPECT_EQ(appender.wait(), 0);
}

// A process that dies between appending a record and writing the header
// leaves the header behind the file: the next open brings it up to date,
// so that no later append takes that record's place.
TEST(TableLocks, AHeaderLeftBehindIsBroughtUpToDate) {
    TestFolder dir;
    std::string path = makeTable(dir, 3);
    std::string bytes = xbtest::readFile(path);
    bytes[4] = 2;  // the header says 2 of the 3 records
    xbtest::writeFile(path, bytes);
    Table t = Table::open(path, Share::Shared);
    EXPECT_EQ(t.recordCount(), 3u);
    Record r = t.blankRecord();
    r.setNumber(2, 99);
    EXPECT_EQ(t.append(r), 4u);
    t.close();
    Table x = Table::open(path, Share::Exclusive);
    EXPECT_EQ(x.recordCount(), 4u);
}

}  // namespace
