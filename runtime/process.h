#pragma once
// Running another program and waiting for it. Never through a shell: the
// program name and every argument are separate argv elements, so a file
// name with blanks, quotes or semicolons reaches the program unchanged and
// can never become part of a command.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace xb {

// The program could not be started (not found, not executable, no resources).
class ProcessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds a program the way the system's exec does: a name containing '/' is
// taken as a path; otherwise each folder of `searchPath` (colon separated,
// normally $PATH) is tried. Returns the path of an executable regular file.
std::optional<std::string> findProgram(const std::string& name, const std::string& searchPath);
// Same, searching $PATH (or "/usr/bin:/bin" when it is not set).
std::optional<std::string> findProgram(const std::string& name);

// How a program ended: its exit code, or 128 + the signal that killed it.
struct ProcessStatus {
    int code = 0;
    bool timedOut = false;
    bool ok() const { return code == 0 && !timedOut; }
};

// Runs `program` with `args` (argv[1..]) sharing this process's terminal,
// and waits until it ends. While it runs this process ignores SIGINT and
// SIGQUIT, so Ctrl-C typed in the program does not end the caller. Throws
// ProcessError when it cannot be started.
ProcessStatus runProgram(const std::string& program, const std::vector<std::string>& args);

// Runs a program with no input (/dev/null), collects what it writes on
// standard output, and waits at most `timeout`; a program still running then
// is killed and reported with timedOut set.
struct CapturedRun {
    ProcessStatus status;
    std::string output;
};
CapturedRun runAndCapture(const std::string& program, const std::vector<std::string>& args,
                          std::chrono::milliseconds timeout);

}  // namespace xb
