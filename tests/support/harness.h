#pragma once
// A whole program on a headless console in a temporary drive:
//   <tmp>/TAVI17   the working folder, filled from the shipped data
//   <tmp>          the drive root (AEAT/200, D2_2017, TAVI16 live here)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/console.h"
#include "runtime/cp850.h"
#include "runtime/headless_backend.h"
#include "core/program.h"
#include "tests/support/recording_printer.h"

namespace tav::testing {

namespace fs = std::filesystem;

class ProgramHarness {
public:
    // `shipped`: copy the generated data files into the working folder.
    // `printer`: where printed output goes; a RecordingPrinter when none.
    explicit ProgramHarness(bool shipped = true, bool colour = true, std::unique_ptr<xb::Printer> printer = nullptr);
    ~ProgramHarness();

    const fs::path& root() const { return root_; }
    const fs::path& work() const { return work_; }
    fs::path shippedData() const;

    xb::HeadlessBackend& keys() { return *backend_; }
    xb::Console& console() { return *console_; }
    Program& program() { return *program_; }
    // The program's printer: never the system's print queue in a test
    // (unless the test gave a printer of its own: then there is none here).
    RecordingPrinter& printer() { return *printer_; }

    // Runs `fn` with the given key script; returns true when it returned,
    // false when it was still waiting for a key when the script ran out.
    bool run(const std::string& script, const std::function<void()>& fn);

    // Ends the program as its way out does (the tables stay in the folder).
    void endProgram() { program_.reset(); }

    // Row `row` of the screen as UTF-8, trailing blanks removed.
    std::string row(int row) const;
    std::string screenText() const;

    // Opens the four tables as the start-up does and sets the state the
    // start-up leaves (settings from the shipped file, frames, colours).
    void startUpWithoutMenus();

    // Appends company `number`, finished and printed (its three states "+ "),
    // and leaves it the current record of the companies table.
    void addFinishedCompany(int number);

    // Appends companies (number, name) straight to the companies file, as
    // another program would before a real program is started on the folder.
    void storeCompanies(const std::vector<std::pair<int, std::string>>& companies) const;

private:
    fs::path root_, work_;
    xb::HeadlessBackend* backend_ = nullptr;
    RecordingPrinter* printer_ = nullptr;
    std::unique_ptr<xb::Console> console_;
    std::unique_ptr<Program> program_;
};

}  // namespace tav::testing
