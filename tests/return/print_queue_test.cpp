// Printing through a real print queue: the test starts a spooler of its own
// (cupsd with its configuration, spool and socket in a temporary folder;
// nothing of the system's printing is used or changed), adds a raw queue
// whose device writes what it receives to a file, prints every page of a
// company from option 8, and compares the file with the bytes the page
// engine handed to the queue.
//
// A raw job has no filter to run, and the spooler's own file: device is
// only written by a filter, so the queue's device is a backend of the
// test's own (in a private copy of the spooler's program folder) that
// copies the job into the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <grp.h>
#include <pwd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "return/visualisation.h"
#include "runtime/printer.h"
#include "runtime/process.h"
#include "tests/return/return_fixture.h"

extern char** environ;

namespace tav {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::fileBytes;

const char kQueue[] = "taviren";

std::optional<std::string> spoolerDaemon() { return xb::findProgram("cupsd", "/usr/sbin:/usr/local/sbin:/sbin"); }

// Where the system keeps the spooler's programs (filters, backends, its
// helper daemons).
std::optional<fs::path> spoolerPrograms() {
    for (const char* dir : {"/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups"})
        if (fs::exists(fs::path(dir) / "daemon")) return fs::path(dir);
    return std::nullopt;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The spooler administration commands live in sbin folders.
xb::CapturedRun admin(const std::string& program, const std::vector<std::string>& args) {
    auto path = xb::findProgram(program, "/usr/sbin:/usr/bin:/usr/local/sbin:/usr/local/bin:/sbin:/bin");
    if (!path) throw std::runtime_error(program + " not found");
    return xb::runAndCapture(*path, args, 20s);
}

class PrivateSpooler {
public:
    explicit PrivateSpooler(const fs::path& folder) : dir_(folder) {
        fs::create_directories(dir_);
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "bin/backend"})
            fs::create_directories(dir_ / sub);
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const std::optional<fs::path> programs = spoolerPrograms();
        if (!programs) throw std::runtime_error("the spooler's program folder was not found");
        // The system's programs, and the test's own backend.
        for (const char* sub : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
            if (fs::exists(*programs / sub)) fs::create_directory_symlink(*programs / sub, dir_ / "bin" / sub);
        const fs::path backend = dir_ / "bin" / "backend" / "tofile";
        writeFile(backend,
                  "#!/bin/sh\n"
                  "# No arguments: asked which devices it has (none).\n"
                  "[ $# -eq 0 ] && exit 0\n"
                  "out=${DEVICE_URI#tofile:}\n"
                  "if [ $# -ge 6 ]; then cat -- \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n");
        // Owner only: the spooler runs such a backend as the user it runs as.
        fs::permissions(backend, fs::perms::owner_all);

        writeFile(dir_ / "cupsd.conf",
                  "LogLevel info\n"
                  "Listen " + socket() + "\n"
                  "Browsing No\n"
                  "WebInterface No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        std::string files = "ServerRoot " + dir_.string() + "\n" +
                            "ServerBin " + (dir_ / "bin").string() + "\n" +
                            "DataDir /usr/share/cups\n"
                            "RequestRoot " + (dir_ / "spool").string() + "\n" +
                            "TempDir " + (dir_ / "tmp").string() + "\n" +
                            "CacheDir " + (dir_ / "cache").string() + "\n" +
                            "StateDir " + (dir_ / "state").string() + "\n" +
                            "ErrorLog " + (dir_ / "log" / "error_log").string() + "\n" +
                            "AccessLog " + (dir_ / "log" / "access_log").string() + "\n" +
                            "PageLog " + (dir_ / "log" / "page_log").string() + "\n";
        if (geteuid() != 0) {
            // An ordinary user runs the spooler, its jobs and backends as itself.
            const passwd* user = getpwuid(geteuid());
            const group* grp = getgrgid(getegid());
            if (user && grp)
                files += "User " + std::string(user->pw_name) + "\nGroup " + grp->gr_name + "\nSystemGroup " +
                         grp->gr_name + "\n";
        }
        writeFile(dir_ / "cups-files.conf", files);

        const char* previous = std::getenv("CUPS_SERVER");
        if (previous) previousServer_ = previous;
        setenv("CUPS_SERVER", socket().c_str(), 1);

        start();
        const xb::CapturedRun added =
            admin("lpadmin", {"-p", kQueue, "-v", "tofile:" + device().string(), "-E"});
        if (!added.status.ok()) throw std::runtime_error("lpadmin failed: " + added.output + log());
    }

    ~PrivateSpooler() {
        stop();
        if (previousServer_)
            setenv("CUPS_SERVER", previousServer_->c_str(), 1);
        else
            unsetenv("CUPS_SERVER");
    }
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;

    std::string socket() const { return (dir_ / "cups.sock").string(); }
    fs::path device() const { return dir_ / "received.prn"; }
    std::string log() const { return "\n--- spooler log ---\n" + fileBytes(dir_ / "log" / "error_log"); }

    // Waits until the queue holds no job and the device has written the file.
    bool waitUntilPrinted(std::chrono::seconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const xb::CapturedRun queued = admin("lpstat", {"-o", kQueue});
            if (queued.status.ok() && queued.output.empty() && fs::exists(device())) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Whether the queue takes jobs.
    void accept(bool yes) const {
        const xb::CapturedRun r = admin(yes ? "cupsaccept" : "cupsreject", {kQueue});
        if (!r.status.ok()) throw std::runtime_error("cupsaccept/cupsreject failed" + log());
    }

private:
    void start() {
        const std::string daemon = *spoolerDaemon();
        const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
        const std::string out = (dir_ / "log" / "cupsd.out").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args{daemon, "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, daemon.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cupsd could not be started");
        }
        // Up when it answers on its socket.
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("cupsd ended at start:\n" + fileBytes(out) + log());
            }
            const xb::CapturedRun r = admin("lpstat", {"-r"});
            if (r.status.ok() && r.output.find("not running") == std::string::npos) return;
            std::this_thread::sleep_for(100ms);
        }
        stop();
        throw std::runtime_error("cupsd did not answer on " + socket() + log());
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + 10s;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        pid_ = -1;
    }

    fs::path dir_;
    pid_t pid_ = -1;
    std::optional<std::string> previousServer_;
};

// The queue as the program's printer, keeping a copy of each job's bytes.
class QueueAndCopy : public xb::Printer {
public:
    explicit QueueAndCopy(std::vector<std::string>& jobs) : queue_(kQueue), jobs_(jobs) {}
    bool isReady() override { return queue_.isReady(); }
    void print(const std::string& path) override {
        jobs_.push_back(fileBytes(path));
        queue_.print(path);
    }

private:
    xb::SpoolerPrinter queue_;
    std::vector<std::string>& jobs_;
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override {
        if (!spoolerDaemon()) GTEST_SKIP() << "cupsd is not installed: the print queue is not tested "
                                              "(./scripts/setup installs the cups and cups-client packages)";
        h.emplace(true, true, std::make_unique<QueueAndCopy>(jobs));
        spooler.emplace(h->root() / "cups");
        h->startUpWithoutMenus();
        p().MPANTAMENU = p().screen().saveAll();
        ReturnData d = testing::realisticReturn();
        d.ws.M_REGCONJU = "+";
        d.ws.M_REGDEDU[1] = "+";
        testing::storeReturn(*h, d, 7);
        p().MLONG = 60;
        p().setSetting("MMEMIMPWIN", "-");
        p().setSetting("MMEMIMPRE", "+");
    }
    void TearDown() override {
        spooler.reset();  // before the harness removes its folder
        h.reset();
    }
    Program& p() { return h->program(); }

    std::vector<std::string> jobs;
    std::optional<testing::ProgramHarness> h;
    std::optional<PrivateSpooler> spooler;
};

TEST_F(PrintQueue, EveryPageReachesTheQueueAsThePageEngineWroteIt) {
    ASSERT_TRUE(h->run("+00-", [&] { VISUASOC(p()); })) << h->screenText();
    ASSERT_EQ(jobs.size(), 1u) << h->row(23);
    ASSERT_TRUE(spooler->waitUntilPrinted(60s)) << spooler->log();
    const std::string received = fileBytes(spooler->device());
    EXPECT_EQ(received, jobs[0]) << spooler->log();

    // The page length first, then every offered page the program has under
    // its heading, each ended by a form feed.
    EXPECT_EQ(received.substr(0, 3), "\x1b" "C" + std::string(1, char(60)));
    size_t pages = 0;
    for (size_t i = 0; i + 2 <= p().MMENU.size(); i += 2) {
        const std::string code = p().MMENU.substr(i, 2);
        if (visualisationPage(code) == nullptr) continue;
        ++pages;
        EXPECT_NE(received.find("Empresa : 007 " + p().MNOMBRE + "  PAGINA " + code), std::string::npos) << code;
    }
    EXPECT_EQ(count(received, "\f\r"), pages);
    EXPECT_EQ(received.substr(received.size() - 2), "\f\r");
}

TEST_F(PrintQueue, AQueueThatTakesNoJobsIsAPrinterNotReady) {
    spooler->accept(false);
    EXPECT_FALSE(h->run("+00", [&] { VISUASOC(p()); }));
    EXPECT_EQ(h->row(23), "    ¡ IMPRESORA NO PREPARADA !  (-) No Imprimir");
    EXPECT_FALSE(h->run("+00-", [&] { VISUASOC(p()); }));  // given up: the screen again
    EXPECT_NE(h->row(3).find("POR PANTALLA"), std::string::npos);
    EXPECT_TRUE(jobs.empty());

    spooler->accept(true);
    EXPECT_TRUE(h->run("+00-", [&] { VISUASOC(p()); })) << h->row(23);
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(spooler->waitUntilPrinted(60s)) << spooler->log();
}

}  // namespace
}  // namespace tav
