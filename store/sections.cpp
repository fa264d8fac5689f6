#include "store/sections.h"

#include <array>
#include <stdexcept>

#include "runtime/number.h"

namespace tav {

namespace {

constexpr unsigned kAll = kAllStates;

// Identification, characteristics, the statements and the lists that the
// accounts also print feed all three states; the other tax sections only the
// return; the notes, report and certification only the accounts' notes.
// Two tax sections clear nothing: the payment data "BA", written by the
// finishing step right after it has marked the return finished, and the
// split among the territories "L6", written at the end of the liquidation
// after "L5" has marked it liquidated.
constexpr std::array<SectionDef, 47> kSections = {{
    {"I2", kAreaCarac, kAll},     {"I3", kAreaCarac, kAll},     {"I4", kAreaCarac, kAll},
    {"P1", kAreaCarac, kAll},     {"P2", kAreaCarac, kEstado},  {"P3", kAreaCarac, kEstado},
    {"P4", kAreaCarac, kEstado},  {"VI", kAreaCarac, kEstado},  {"T1", kAreaCarac, kEstado},
    {"FU", kAreaCarac, kEstado},  {"GR", kAreaCarac, kEstado},  {"BA", kAreaCarac, kClearsNone},
    {"ME", kAreaCarac, kMemoria}, {"IG", kAreaCarac, kMemoria}, {"CJ", kAreaCarac, kMemoria},
    {"CE", kAreaCarac, kMemoria},
    {"B ", kAreaDatos, kAll},     {"PE", kAreaDatos, kAll},     {"EC", kAreaDatos, kAll},
    {"A1", kAreaDatos, kEstado},  {"A2", kAreaDatos, kEstado},  {"A3", kAreaDatos, kEstado},
    {"A4", kAreaDatos, kEstado},  {"A6", kAreaDatos, kEstado},
    {"D1", kAreaDatos, kEstado},  {"D2", kAreaDatos, kEstado},  {"D3", kAreaDatos, kEstado},
    {"D4", kAreaDatos, kEstado},  {"D5", kAreaDatos, kEstado},  {"D6", kAreaDatos, kEstado},
    {"D7", kAreaDatos, kEstado},  {"D8", kAreaDatos, kEstado},
    {"L1", kAreaDatos, kEstado},  {"L2", kAreaDatos, kEstado},  {"L4", kAreaDatos, kEstado},
    {"L5", kAreaDatos, kEstado},  {"L7", kAreaDatos, kEstado},  {"L6", kAreaDatos, kClearsNone},
    {"TR", kAreaDatos, kEstado},  {"CO", kAreaDatos, kEstado},  {"T2", kAreaDatos, kEstado},
    {"M1", kAreaDatos, kMemoria}, {"M2", kAreaDatos, kMemoria}, {"M3", kAreaDatos, kMemoria},
    {"M4", kAreaDatos, kMemoria}, {"M5", kAreaDatos, kMemoria}, {"M6", kAreaDatos, kMemoria},
}};

}  // namespace

const SectionDef& section(std::string_view code) {
    for (const SectionDef& def : kSections)
        if (def.code == code) return def;
    throw std::out_of_range("unknown section code \"" + std::string(code) + "\"");
}

std::string sectionKey(int company, std::string_view code) {
    return xb::str(static_cast<int64_t>(company), 3) + std::string(code);
}

std::string_view stateFieldName(StateField field) {
    switch (field) {
        case kEstado: return "ESTADO";
        case kCuenta: return "CUENTA";
        case kMemoria: return "MEMORIA";
        default: throw std::invalid_argument("not a single state field");
    }
}

}  // namespace tav
