#include "core/listing_run.h"

#include "core/open_tables.h"
#include "core/page_engine.h"
#include "runtime/viewer.h"

namespace tav {

namespace {

constexpr int kDashedLine = 79;

}  // namespace

bool printsToTextFile(const Program& p) { return p.setting("MMEMIMPWIN") == "+"; }

bool waitForPrinter(Program& p, std::string_view notReady) {
    if (p.setting("MMEMIMPRE") != "+" || printsToTextFile(p)) return true;
    while (!p.device.printerReady()) {
        p.bell();
        p.message(notReady);
        if (p.keyboard().waitKey() == '-') return false;
    }
    return true;
}

PrintedRun::PrintedRun(Program& p, std::string_view fileName)
    : p_(p), toFile_(printsToTextFile(p)), laser_(p.setting("MMEMLASER")), option_(p.MOPCION) {
    try {
        if (toFile_) {
            path_ = workingFile(p, fileName);
            p.device.setPrinterFile(path_);
        } else {
            p.device.setPrinterToPrinter();
        }
        p.setSetting("MMEMLASER", "+");
        p.MOPCION = "3";
        p.MLIN = 0;
        p.device.setDevice(xb::Device::Target::Printer);
        p.device.setPrc(0, 0);
        if (!toFile_) p.device.pageLength(static_cast<int>(p.MLONG));
    } catch (...) {
        restore();
        throw;
    }
}

PrintedRun::~PrintedRun() { restore(); }

void PrintedRun::restore() {
    p_.device.setDevice(xb::Device::Target::Console);
    p_.setSetting("MMEMLASER", laser_);
    p_.MOPCION = option_;
    if (closed_) return;
    closed_ = true;
    try {
        p_.device.closePrinter();
    } catch (...) {
        // Already failing: the first error is the one the operator sees.
    }
}

void PrintedRun::heading(std::string_view title) {
    // The page's lines follow the heading on both outputs. Counting them
    // from row 0 again on the printer would print the page's first line
    // over the heading.
    F_VISSO(p_, 0, 1, 1, xb::Value(p_.MNOMBREVIS + "  " + std::string(title)));
}

void PrintedRun::pageBreak() {
    if (toFile_) {
        F_VISSO(p_, 0, 1, 1, xb::Value(std::string(kDashedLine, '-')));
    } else {
        p_.device.eject();
        p_.MLIN = 0;
    }
}

void PrintedRun::finish(LastPage last) {
    if (last == LastPage::Break) pageBreak();
    closed_ = true;
    p_.device.setDevice(xb::Device::Target::Console);
    p_.device.closePrinter();
    if (toFile_) xb::Viewer(p_.con).open(p_.setting("MMEMDIRWIN"), path_);
}

}  // namespace tav
