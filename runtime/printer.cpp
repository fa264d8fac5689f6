/*
 * Implements the spooler printer by running `lp` and `lpstat` through runAndCapture, each bounded
 * by kTimeout. isReady turns any failure to find, start or run `lpstat` into "not ready", while
 * print turns a start failure, a timeout or a nonzero exit into PrinterError.
 */
#include "runtime/printer.h"

#include <sstream>

#include "runtime/process.h"

namespace xb {

SpoolerPrinter::SpoolerPrinter(std::string destination, Programs programs)
    : destination_(std::move(destination)), programs_(std::move(programs)) {}

bool SpoolerPrinter::isReady() {
    // Both programs must be found, so a missing `lp` reports not ready even though only `lpstat`
    // runs here.
    if (!findProgram(programs_.lp) || !findProgram(programs_.lpstat)) return false;
    std::vector<std::string> args{"-a"};
    if (!destination_.empty()) args.push_back(destination_);
    CapturedRun run;
    try {
        run = runAndCapture(programs_.lpstat, args, kTimeout);
    } catch (const ProcessError&) {
        return false;
    }
    if (!run.status.ok()) return false;
    // Lines look like "<destination> accepting requests since <date>" or
    // "<destination> not accepting requests since ...".
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, state;
        // Only the first two words count: "not accepting" gives state "not". With no destination
        // named, any accepting line is enough.
        words >> name >> state;
        if (state == "accepting" && (destination_.empty() || name == destination_)) return true;
    }
    return false;
}

void SpoolerPrinter::print(const std::string& path) {
    std::vector<std::string> args{"-s", "-o", "raw"};
    if (!destination_.empty()) {
        args.push_back("-d");
        args.push_back(destination_);
    }
    // "--" ends the options, so a path starting with '-' is still taken as a file name.
    args.push_back("--");
    args.push_back(path);
    CapturedRun run;
    try {
        run = runAndCapture(programs_.lp, args, kTimeout);
    } catch (const ProcessError& e) {
        throw PrinterError(std::string("printer: ") + e.what());
    }
    // Checked before ok(), since a timeout also makes ok() false.
    if (run.status.timedOut) throw PrinterError("printer: the spooler did not answer for " + path);
    if (!run.status.ok())
        throw PrinterError("printer: the spooler refused " + path + " (exit " +
                           std::to_string(run.status.code) + ")");
}

}  // namespace xb
