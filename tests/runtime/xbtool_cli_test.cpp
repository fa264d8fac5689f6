// The xbtool program itself: arguments, output and exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/runtime/scratch_dir.h"

// Passed to posix_spawn so xbtool inherits the test's environment.
extern char** environ;

namespace {

using xbtest::ScratchDir;

// status stays -1 when the spawn fails or the child does not exit normally.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs xbtool with `args` (no shell), capturing stdout and stderr in files.
ToolRun xbtool(const ScratchDir& dir, std::vector<std::string> args) {
    // args is taken by value so the program path can be put in front as argv[0]. argv points into
    // those strings, which live until the spawn returns.
    std::string program = std::string(TAVIREN_BINARY_DIR) + "/tools/xbtool";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string outPath = dir.file("stdout.txt"), errPath = dir.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr go to files, truncated each time because every run in a test
    // shares the folder.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status, so status is left at -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = xbtest::readFile(outPath);
    run.err = xbtest::readFile(errPath);
    return run;
}

// dump takes a folder, a table name without extension and an index, or a single .MEM path. Its
// output must match the reference dump files byte for byte.
TEST(XbtoolCli, DumpsTablesIndexesAndMemoryFiles) {
    ScratchDir dir;
    std::string fixtures = XB_FIXTURES;
    ToolRun table = xbtool(dir, {"dump", fixtures, "SOCEMPRE", "SOCEMPRE.NDX"});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, xbtest::readFile(fixtures + "/SOCEMPRE.dump.txt"));
    ToolRun mem = xbtool(dir, {"dump", fixtures + "/SOCMEMLG.MEM"});
    EXPECT_EQ(mem.status, 0) << mem.err;
    EXPECT_EQ(mem.out, xbtest::readFile(fixtures + "/SOCMEMLG.dump.txt"));
}

// index takes a folder, a table, an index file name and a key expression, and must produce the
// reference index bytes.
TEST(XbtoolCli, BuildsAnIndexLikeTheReference) {
    ScratchDir dir;
    std::string fixtures = XB_FIXTURES;
    std::filesystem::copy_file(fixtures + "/SOCCARAC.DBF", dir.file("SOCCARAC.DBF"));
    ToolRun build = xbtool(dir, {"index", dir.path().string(), "SOCCARAC", "NEW.NDX", "str(EMPRESA,3)+APARTADO"});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(xbtest::readFile(dir.file("NEW.NDX")), xbtest::readFile(fixtures + "/SOCCARAC3.NDX"));
}

// Usage errors exit with 2 and print "usage:". File and expression errors exit with 1 and print
// the file's name: a 10-byte DBF is reported as too short, and a key naming no field prints some
// error.
TEST(XbtoolCli, ErrorsAndUsage) {
    ScratchDir dir;
    ToolRun usage = xbtool(dir, {"dump"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage:"), std::string::npos);
    xbtest::writeFile(dir.file("BAD.DBF"), std::string(10, 'x'));
    ToolRun bad = xbtool(dir, {"dump", dir.path().string(), "BAD"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(dir.file("BAD.DBF")), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("too short"), std::string::npos) << bad.err;
    ToolRun missing = xbtool(dir, {"dump", dir.file("NONE.MEM")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("NONE.MEM"), std::string::npos) << missing.err;
    ToolRun key = xbtool(dir, {"index", XB_FIXTURES, "SOCCARAC", dir.file("K.NDX"), "NOFIELD"});
    EXPECT_EQ(key.status, 1);
    EXPECT_FALSE(key.err.empty());
}

}  // namespace
