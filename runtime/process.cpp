/*
 * Starts programs with posix_spawn after resolving them with findProgram, never through a shell.
 * runProgram waits with the keyboard signals ignored in this process. runAndCapture gives the
 * child /dev/null for input and error output, reads its standard output through a pipe until end
 * of file or the deadline, then reaps it, killing it with SIGKILL once the deadline has passed.
 * Both go through spawn for argument checks and the signal reset, and through decode for the exit
 * status.
 */
#include "runtime/process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace xb {

namespace {

// A directory is refused even when its execute bit is set.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::vector<char*> makeArgv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    // argv[0] is the name as given, not the resolved path.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int decode(int wstatus) {
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    // A child killed by SIGKILL (9) reports 137.
    if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
    return 255;
}

pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            posix_spawn_file_actions_t* actions) {
    // A NUL byte would silently cut the string at c_str().
    if (program.empty() || program.find('\0') != std::string::npos)
        throw ProcessError("cannot run a program without a valid name");
    for (const auto& a : args)
        if (a.find('\0') != std::string::npos)
            throw ProcessError(program + ": argument contains a NUL byte");
    auto path = findProgram(program);
    if (!path) throw ProcessError(program + ": program not found");
    auto argv = makeArgv(program, args);
    // Signals the caller has ignored or blocked (a terminal program ignores
    // SIGINT while it owns the screen) are reset for the child.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    // Without these flags the default set and the mask above would not be applied.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    // With null actions the child inherits every descriptor not marked close-on-exec. posix_spawn
    // returns its error number instead of setting errno.
    int rc = ::posix_spawn(&pid, path->c_str(), actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw ProcessError(program + ": cannot start: " + std::strerror(rc));
    return pid;
}

int waitFor(pid_t pid) {
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0) {
        // Any waitpid error other than an interruption is reported as 255.
        if (errno != EINTR) return 255;
    }
    return decode(wstatus);
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name, const std::string& searchPath) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (isExecutableFile(name)) return name;
        return std::nullopt;
    }
    size_t start = 0;
    // "<=" makes a trailing colon an empty last entry: "/bin:" tries /bin/name, then ./name.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        // An empty entry means the current folder, as for exec.
        std::string candidate =
            (end > start ? searchPath.substr(start, end - start) : std::string(".")) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    return findProgram(name, path ? path : "/usr/bin:/bin");
}

ProcessStatus runProgram(const std::string& program, const std::vector<std::string>& args) {
    // While the program has the terminal, Ctrl-C and Ctrl-\ are its own:
    // the keyboard signals reach the whole foreground group, and must not
    // end this process (as system() does). The child starts with the
    // default actions (see spawn).
    struct IgnoreKeyboardSignals {
        struct sigaction oldInt {}, oldQuit {};
        IgnoreKeyboardSignals() {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGINT, &ignore, &oldInt);
            ::sigaction(SIGQUIT, &ignore, &oldQuit);
        }
        ~IgnoreKeyboardSignals() {
            ::sigaction(SIGINT, &oldInt, nullptr);
            ::sigaction(SIGQUIT, &oldQuit, nullptr);
        }
    } ignoring;
    pid_t pid = spawn(program, args, nullptr);
    return ProcessStatus{waitFor(pid), false};
}

CapturedRun runAndCapture(const std::string& program, const std::vector<std::string>& args,
                          std::chrono::milliseconds timeout) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; only the copy made on descriptor 1
    // survives the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw ProcessError(program + ": cannot create a pipe: " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    try {
        pid = spawn(program, args, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        ::close(fds[1]);
        // Both pipe ends are closed before the exception is rethrown.
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);

    CapturedRun run;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.status.timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A poll timeout returns to the top, where the deadline check sets timedOut.
        if (r <= 0) continue;
        char buf[4096];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // End of file or a read error stops reading.
        if (n <= 0) open = false;
        else run.output.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // Output closed; the program may still linger: the deadline holds.
    while (!run.status.timedOut) {
        int wstatus = 0;
        pid_t r = ::waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) {
            run.status.code = decode(wstatus);
            return run;
        }
        // Any other waitpid error leaves the loop for the blocking wait below.
        if (r < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) run.status.timedOut = true;
        else ::usleep(10000);
    }
    // The blocking wait after the kill reaps the child, whose code then becomes 137.
    if (run.status.timedOut) ::kill(pid, SIGKILL);
    run.status.code = waitFor(pid);
    return run;
}

}  // namespace xb
