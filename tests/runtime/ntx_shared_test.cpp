// Several processes on one index opened shared: concurrent inserts lose and
// duplicate nothing, a reader sees another process's update at once, and a
// cursor keeps its place while another process splits pages under it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "runtime/ntx.h"
#include "tests/runtime/ntx_support.h"

namespace {

using xbtest::TestFolder;

// Runs `body` in a child process; the child's exit status is 0 when the body
// returned normally.
pid_t spawn(const std::function<void()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int status = 0;
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            status = 2;
        }
        ::_exit(status);
    }
    return pid;
}

// Waits for a child at most `seconds`; a child that takes longer is killed
// and counts as failed.
bool finished(pid_t pid, int seconds = 120) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string keyOf(int process, int n) {
    char k[8];
    std::snprintf(k, sizeof k, "%05d", (n * 7919 + process * 13) % 100000);  // scattered, distinct per process
    return k;
}

TEST(NtxShared, TwoWritersLoseAndDuplicateNothing) {
    TestFolder dir;
    const std::string path = dir.file("SH.NDX");
    xb::NtxIndex::create(path, {"KEY", 5, 0}, std::vector<xb::NtxEntry>{}).close();
    constexpr int kEach = 2000;
    auto writer = [&](int process) {
        return [&, process] {
            xb::NtxIndex index = xb::NtxIndex::open(path, xb::Share::Shared);
            for (int n = 0; n < kEach; ++n)
                index.insert(keyOf(process, n), static_cast<uint32_t>(process * kEach + n + 1));
        };
    };
    pid_t a = spawn(writer(0)), b = spawn(writer(1));
    ASSERT_TRUE(finished(a));
    ASSERT_TRUE(finished(b));

    xb::NtxIndex index = xb::NtxIndex::open(path, xb::Share::Shared);
    index.verify();
    std::vector<xb::NtxEntry> all = index.entries();
    ASSERT_EQ(all.size(), 2u * kEach);
    std::set<uint32_t> recnos;
    for (size_t i = 0; i < all.size(); ++i) {
        recnos.insert(all[i].recno);
        if (i > 0) {
            EXPECT_LE(all[i - 1].key, all[i].key);
        }
        int process = static_cast<int>((all[i].recno - 1) / kEach), n = static_cast<int>((all[i].recno - 1) % kEach);
        EXPECT_EQ(all[i].key, keyOf(process, n));
    }
    EXPECT_EQ(recnos.size(), 2u * kEach) << "every record exactly once";
    // Each update bumped the counter twice, when it began and when it ended
    // (16 bits, so modulo 65536).
    EXPECT_EQ(index.header().counter, static_cast<uint16_t>(1 + 2 * 2 * kEach));
}

TEST(NtxShared, ReaderSeesAnotherProcesssUpdate) {
    TestFolder dir;
    const std::string path = dir.file("SEE.NDX");
    std::vector<xb::NtxEntry> entries;
    for (int n = 0; n < 500; ++n) entries.push_back({keyOf(0, n), static_cast<uint32_t>(n + 1)});
    xb::NtxIndex::create(path, {"KEY", 5, 0}, entries).close();

    xb::NtxIndex reader = xb::NtxIndex::open(path, xb::Share::Shared);
    EXPECT_FALSE(reader.seek("ZZZZZ"));   // pages now cached
    ASSERT_TRUE(reader.seekEntry(keyOf(0, 250), 251));

    // Another process adds a key and, with enough inserts before the
    // reader's entry, splits the pages the reader has cached.
    pid_t child = spawn([&] {
        xb::NtxIndex writer = xb::NtxIndex::open(path, xb::Share::Shared);
        writer.insert("ZZZZZ", 9999);
        for (int n = 0; n < 300; ++n) writer.insert("00000", static_cast<uint32_t>(10000 + n));
        if (!writer.remove(keyOf(0, 100), 101)) throw std::runtime_error("entry to remove not found");
    });
    ASSERT_TRUE(finished(child));

    EXPECT_EQ(reader.recno(), 251u);
    ASSERT_TRUE(reader.next());
    EXPECT_GT(reader.key(), keyOf(0, 250)) << "successor in the updated tree";
    EXPECT_TRUE(reader.seek("ZZZZZ"));
    EXPECT_EQ(reader.recno(), 9999u);
    EXPECT_FALSE(reader.seekEntry(keyOf(0, 100), 101));
    EXPECT_EQ(reader.keyCount(), 500u + 1 + 300 - 1);
    reader.verify();
}

TEST(NtxShared, WalksStayOrderedWhileAnotherProcessWrites) {
    TestFolder dir;
    const std::string path = dir.file("WALK.NDX");
    std::vector<xb::NtxEntry> entries;
    for (int n = 0; n < 300; ++n) entries.push_back({keyOf(0, n), static_cast<uint32_t>(n + 1)});
    xb::NtxIndex::create(path, {"KEY", 5, 0}, entries).close();

    pid_t child = spawn([&] {
        xb::NtxIndex writer = xb::NtxIndex::open(path, xb::Share::Shared);
        for (int n = 0; n < 1500; ++n) {
            writer.insert(keyOf(1, n), static_cast<uint32_t>(1000 + n));
            if (n % 3 == 0) writer.remove(keyOf(1, n), static_cast<uint32_t>(1000 + n));
        }
    });
    xb::NtxIndex reader = xb::NtxIndex::open(path, xb::Share::Shared);
    int walks = 0;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0 && walks < 2000) {
        std::string previous;
        std::set<uint32_t> seen;
        for (bool on = reader.goTop(); on; on = reader.next()) {
            ASSERT_GE(reader.key(), previous);
            ASSERT_TRUE(seen.insert(reader.recno()).second) << "record " << reader.recno() << " seen twice";
            previous = reader.key();
        }
        EXPECT_GE(seen.size(), 300u) << "the first 300 keys are never removed";
        ++walks;
    }
    if (walks >= 2000) ASSERT_TRUE(finished(child));
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    reader.verify();
    EXPECT_EQ(reader.keyCount(), 300u + 1000u);
}

}  // namespace
