#include "core/program.h"

#include "core/reservation.h"
#include "runtime/cp850.h"
#include "runtime/liveness_lock.h"
#include "runtime/text.h"

namespace tav {

using namespace xb::literals;

const char kNormalColour[] = "N/W,GR+/B+,,,W/B";
const char kTitleColour[] = "B/W,GR+/B+,,,W/B";
const char kCreditColour[] = "R/W,GR+/B+,,,W/R";

Program::Program(xb::Console& console, const std::string& workingFolder, std::unique_ptr<xb::Printer> printerOut)
    : con(console),
      drive(workingFolder),
      printer(printerOut ? std::move(printerOut) : std::make_unique<xb::SpoolerPrinter>()),
      device(console.screen(), *printer) {
    // The runtime refuses a date that does not exist with the bell; the
    // operator is told why on the message line.
    readOptions.invalidValue = [this](const xb::Get&) { message("¡ FECHA INCORRECTA !"_cp); };
}

Program::~Program() { releaseCompanyOnExit(*this); }

std::string Program::setting(std::string_view name) const {
    auto v = mem.find(name);
    return v && v->type() == 'C' ? v->text() : std::string();
}

int64_t Program::numericSetting(std::string_view name) const {
    auto v = mem.find(name);
    return v && v->type() == 'N' ? v->number().wholePart() : 0;
}

void Program::setSetting(std::string_view name, std::string value) {
    mem.set(name, xb::Value(std::move(value)));
}

// In monochrome the runtime's default colours stay as they were set at
// start-up: no screen changes them.
void Program::normalColour() {
    if (colour()) screen().setColour(kNormalColour);
}
void Program::titleColour() {
    if (colour()) screen().setColour(kTitleColour);
}
void Program::creditColour() {
    if (colour()) screen().setColour(kCreditColour);
}

void Program::bell() {
    con.setBellString(setting("MMEMAVISO"));
    con.bell();
}

void Program::message(std::string_view text) {
    screen().write(23, 1, xb::spaces(78));
    screen().write(23, 4, text);
}

void Program::restoreConfirm() { readOptions.confirm = setting("MMEMCONFIR") == "+"; }

}  // namespace tav
