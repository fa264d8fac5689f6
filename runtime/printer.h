#pragma once
// The platform printer: where the output of the printer device goes when it
// is not redirected to a file. On this system that is the print spooler:
// `lp` queues a file, `lpstat -a` says whether the destination accepts jobs.
// Both are run directly (no shell), the file name one argument of its own.
#include <chrono>
#include <stdexcept>
#include <string>

namespace xb {

class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Whether printed output can be accepted now (the xBase ISPRINTER).
    virtual bool isReady() = 0;
    // Hands a finished file of printer bytes over. Throws PrinterError.
    virtual void print(const std::string& path) = 0;
};

// The system spooler. Ready means: `lp` is found and `lpstat -a` reports the
// destination (or, with none named, some destination) as accepting requests.
// Files are queued raw (`-o raw`) so form feeds and printer commands reach
// the printer untouched.
// The spooler commands, found on $PATH unless given as paths.
struct SpoolerPrograms {
    std::string lp = "lp";
    std::string lpstat = "lpstat";
};

class SpoolerPrinter : public Printer {
public:
    using Programs = SpoolerPrograms;
    explicit SpoolerPrinter(std::string destination = "", Programs programs = Programs());

    bool isReady() override;
    void print(const std::string& path) override;

    // Bound on every spooler command, so a hung spooler never hangs the program.
    static constexpr std::chrono::milliseconds kTimeout{10000};

private:
    std::string destination_;
    Programs programs_;
};

}  // namespace xb
