/*
 * Tests the helpers that start external programs and the printer class that hands jobs to an
 * lp/lpstat spooler. runProgram returns an exit status, runAndCapture also returns output and can
 * time out, and findProgram looks a name up in a given search path. Arguments go to the program
 * one by one with no shell in between, start failures throw ProcessError, and the caller's SIGINT
 * handler survives a child run. The SpoolerPrinter tests run small shell scripts written into a
 * TestFolder. lpstat prints a state file, and lp records its arguments one per line and copies the
 * queued file, so readiness and the exact command line can be checked.
 */
#include "runtime/process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "runtime/printer.h"
#include "tests/runtime/test_folder.h"

namespace {

using namespace std::chrono_literals;
using xbtest::TestFolder;

// printf reuses its "%s|" format for every remaining argument. So the output is each argument
// followed by '|', and any splitting, globbing or substitution would show as a different string.
TEST(Process, ArgumentsReachTheProgramLiterallyWithoutAShell) {
    // Text that a shell would expand, split or execute must arrive unchanged.
    auto run = xb::runAndCapture(
        "printf", {"%s|", "a b", "x; echo hacked", "$(id)", "`id`", "'q\"", "*", "C:\\WINDOWS\\NOTEPAD"},
        5s);
    ASSERT_TRUE(run.status.ok());
    EXPECT_EQ(run.output, "a b|x; echo hacked|$(id)|`id`|'q\"|*|C:\\WINDOWS\\NOTEPAD|");
}

// A missing program, an empty name and an argument holding a NUL byte (the three-byte string
// "a\0b") all throw instead of returning an exit code. Plain exit statuses 0 and 1 come back as
// code.
TEST(Process, ExitCodesAndStartFailures) {
    EXPECT_EQ(xb::runProgram("true", {}).code, 0);
    EXPECT_EQ(xb::runProgram("false", {}).code, 1);
    EXPECT_THROW(xb::runProgram("no-such-program-xb", {}), xb::ProcessError);
    EXPECT_THROW(xb::runProgram("", {}), xb::ProcessError);
    EXPECT_THROW(xb::runProgram("true", {std::string("a\0b", 3)}), xb::ProcessError);
}

// The SIGINT disposition is read before and after the child runs. kill exiting with 0 and the test
// still running show the signal arrived without ending this process.
TEST(Process, KeyboardSignalsDuringAProgramDoNotEndTheCaller) {
    // The program sends SIGINT to this process, as Ctrl-C on the shared
    // terminal would; this process survives and gets its handler back.
    struct sigaction before {};
    ::sigaction(SIGINT, nullptr, &before);
    // getpid() is this test process, so kill sends SIGINT to the process that is waiting on the
    // child.
    auto status = xb::runProgram("kill", {"-INT", std::to_string(::getpid())});
    EXPECT_EQ(status.code, 0);
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// sleep would run 20 s, but the 200 ms timeout ends the capture with timedOut set and ok() false.
// The 10 s bound leaves room for slow machines while still failing if the full sleep is waited
// out.
TEST(Process, CaptureIsBoundedByItsTimeout) {
    auto start = std::chrono::steady_clock::now();
    auto run = xb::runAndCapture("sleep", {"20"}, 200ms);
    EXPECT_TRUE(run.status.timedOut);
    EXPECT_FALSE(run.status.ok());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// The first search entry does not exist and has to be skipped. A file without execute permission
// or an absent name gives an empty result.
TEST(Process, FindProgramSearchesTheGivenPath) {
    TestFolder dir;
    auto tool = dir.write("tool", "#!/bin/sh\nexit 0\n", true);
    dir.write("plain", "not executable");
    std::string path = "/nonexistent:" + dir.path().string();
    EXPECT_EQ(xb::findProgram("tool", path), tool);
    EXPECT_FALSE(xb::findProgram("plain", path));
    EXPECT_FALSE(xb::findProgram("missing", path));
    EXPECT_EQ(xb::findProgram(tool, ""), tool);  // a name with '/' is a path
    EXPECT_FALSE(xb::findProgram(dir.path().string(), ""));  // a folder is no program
}

// A stand-in spooler: lpstat prints what STATE holds, lp records its arguments
// and copies the queued file.
struct FakeSpooler {
    TestFolder dir;
    xb::SpoolerPrinter::Programs programs;
    // lpExit becomes the exit status of the lp script, so a nonzero value makes the spooler report
    // a refusal.
    explicit FakeSpooler(const std::string& lpstatOutput, int lpExit = 0) {
        dir.write("state", lpstatOutput);
        programs.lpstat = dir.write("lpstat", "#!/bin/sh\ncat '" + dir.file("state") + "'\n", true);
        // The script writes each argument on its own line to "args". The loop leaves the last
        // argument in $last, which is the queued file, and that file is copied to "queued".
        programs.lp = dir.write(
            "lp",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.file("args") +
                "'\nfor a; do last=$a; done\ncp -- \"$last\" '" + dir.file("queued") + "'\nexit " +
                std::to_string(lpExit) + "\n",
            true);
    }
};

// A line saying the destination is accepting requests means ready. A named destination must match
// the name on that line ("lab" does not). "not accepting" or empty lpstat output means not ready.
TEST(SpoolerPrinter, ReadinessFollowsTheSpoolerState) {
    struct Case {
        const char* lpstat;
        std::string destination;
        bool ready;
    } cases[] = {
        {"office accepting requests since Mon\n", "", true},
        {"office accepting requests since Mon\n", "office", true},
        {"office accepting requests since Mon\n", "lab", false},
        {"office not accepting requests since Mon -\n\treason unknown\n", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpstat);
        FakeSpooler spool(c.lpstat);
        xb::SpoolerPrinter printer(c.destination, spool.programs);
        EXPECT_EQ(printer.isReady(), c.ready);
    }
    // When the spooler programs cannot be found, isReady() returns false rather than throwing.
    xb::SpoolerPrinter missing("", {"no-such-lp-xb", "no-such-lpstat-xb"});
    EXPECT_FALSE(missing.isReady());
}

// The file name contains a semicolon and a command, and it must arrive as one argument after "--".
// Its CR, LF and FF bytes must reach the queue unchanged, since the job is sent with "-o raw".
TEST(SpoolerPrinter, QueuesTheFileRawAsOneArgument) {
    FakeSpooler spool("office accepting requests\n");
    auto file = spool.dir.write("out; rm -rf x.txt", "line\r\n\f\r");
    xb::SpoolerPrinter printer("office", spool.programs);
    printer.print(file);
    EXPECT_EQ(TestFolder::read(spool.dir.file("args")),
              "-s\n-o\nraw\n-d\noffice\n--\n" + file + "\n");
    EXPECT_EQ(TestFolder::read(spool.dir.file("queued")), "line\r\n\f\r");
}

// lp exiting with 3, or lp not existing at all, surfaces as PrinterError from print().
TEST(SpoolerPrinter, RefusalIsReported) {
    FakeSpooler spool("office accepting requests\n", 3);
    auto file = spool.dir.write("job", "x");
    xb::SpoolerPrinter printer("", spool.programs);
    EXPECT_THROW(printer.print(file), xb::PrinterError);
    xb::SpoolerPrinter missing("", {"no-such-lp-xb", "no-such-lpstat-xb"});
    EXPECT_THROW(missing.print(file), xb::PrinterError);
}

}  // namespace
