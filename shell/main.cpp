// TAVIREN-17: the corporate income tax return (model 200) of 2017 and the
// annual accounts of small companies. Runs in the current folder.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "core/program.h"
#include "runtime/console.h"
#include "runtime/console_backend.h"
#include "runtime/cp850.h"
#include "runtime/terminal_backend.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

int main() {
    std::string failure;
    int stopSignal = 0;
    try {
        xb::Console console(std::make_unique<xb::TerminalBackend>());
        tav::Program program(console, std::filesystem::current_path().string());
        tav::SOC(program);
    } catch (const xb::StopRequested& stop) {
        // Unwound: the company that was open is free again.
        stopSignal = stop.signal();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The console is gone and the terminal restored: what is printed now
    // stays on the terminal.
    if (stopSignal != 0) {
        std::signal(stopSignal, SIG_DFL);
        std::raise(stopSignal);
        return 128 + stopSignal;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "TAVIREN-17: %s\n", failure.c_str());
        return 1;
    }
    std::printf("%s\n", xb::toUtf8(tav::kFarewell).c_str());
    return 0;
}
