#include "tests/support/harness.h"

#include <stdexcept>
#include <unistd.h>

#include "runtime/dbf.h"
#include "core/calculator.h"
#include "core/settings.h"
#include "shell/title_screen.h"
#include "core/open_tables.h"
#include "store/tables.h"

namespace tav::testing {

ProgramHarness::ProgramHarness(bool shipped, bool colour, std::unique_ptr<xb::Printer> printer) {
    std::string pattern = (fs::temp_directory_path() / "taviren-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    work_ = root_ / "TAVI17";
    fs::create_directories(work_);
    if (shipped)
        for (const auto& entry : fs::directory_iterator(shippedData()))
            fs::copy_file(entry.path(), work_ / entry.path().filename());
    auto backend = std::make_unique<xb::HeadlessBackend>("", colour);
    backend_ = backend.get();
    console_ = std::make_unique<xb::Console>(std::move(backend));
    if (!printer) {
        auto recording = std::make_unique<RecordingPrinter>();
        printer_ = recording.get();
        printer = std::move(recording);
    }
    program_ = std::make_unique<Program>(*console_, work_.string(), std::move(printer));
}

ProgramHarness::~ProgramHarness() {
    program_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path ProgramHarness::shippedData() const { return fs::path(TAVIREN_BINARY_DIR) / "shipped"; }

bool ProgramHarness::run(const std::string& script, const std::function<void()>& fn) {
    backend_->type(script);
    try {
        fn();
        return true;
    } catch (const xb::ScriptExhausted&) {
        return false;
    }
}

std::string ProgramHarness::row(int r) const { return xb::rowUtf8(console_->screen(), r); }

std::string ProgramHarness::screenText() const { return xb::dumpText(console_->screen()); }

void ProgramHarness::startUpWithoutMenus() {
    Program& p = *program_;
    setStartUpSettings(p);
    chooseSettingsFile(p);
    p.restoreConfirm();
    p.readOptions.escape = false;
    p.MMARCO = xb::fromUtf8("╔═╗║╝═╚║");
    p.MBORRAR = std::string(9, ' ');
    p.areas.setHideDeleted(true);
    openTables(p);
    p.normalColour();
    p.amountKeys = bindCalculatorKeys;
}

void ProgramHarness::addFinishedCompany(int number) {
    xb::WorkArea& empre = program_->areas.select(kAreaEmpre);
    if (!empre.appendBlank()) throw std::runtime_error("cannot append a company");
    empre.put("NUMERO", xb::Value(xb::Decimal(number, 0)));
    for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) empre.put(f, xb::Value("+ "));
    empre.unlock();
}

void ProgramHarness::storeCompanies(const std::vector<std::pair<int, std::string>>& companies) const {
    xb::Table t = xb::Table::open((work_ / "SOCEMPRE.DBF").string(), xb::Share::Shared);
    for (const auto& [number, name] : companies) {
        xb::Record r = t.blankRecord();
        r.setDecimal(r.requireField("NUMERO"), xb::Decimal(number, 0));
        r.setText(r.requireField("NOMBRE"), name);
        if (t.append(r) == 0) throw std::runtime_error("could not append a company");
    }
    t.close();
}

}  // namespace tav::testing
