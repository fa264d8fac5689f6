#pragma once
// Section codes. A section is the run of records of one company with one
// two-character code: in CARAC its data is packed into TEXTO, in DATOS its
// amounts are addressed by position. Saving a section clears the state
// fields of the company that depend on it, so a finished declaration must be
// finished again after any change.
#include <string>
#include <string_view>

#include "store/tables.h"

namespace tav {

// State fields of the companies table, as a bit set.
enum StateField : unsigned {
    kClearsNone = 0,
    kEstado = 1,   // tax return
    kCuenta = 2,   // balance sheet and profit and loss accounts
    kMemoria = 4,  // notes, management report, certification
    kAllStates = kEstado | kCuenta | kMemoria,
};

struct SectionDef {
    std::string_view code;
    Area table;      // kAreaCarac or kAreaDatos
    unsigned clears; // StateField bits cleared by a save
};

// The definition of `code`; throws std::out_of_range for an unknown code,
// which is a programming error.
const SectionDef& section(std::string_view code);

// The index key of a section: STR(company, 3) + code.
std::string sectionKey(int company, std::string_view code);

// The companies-table field names of a state set ("ESTADO", "CUENTA", "MEMORIA").
std::string_view stateFieldName(StateField field);

}  // namespace tav
