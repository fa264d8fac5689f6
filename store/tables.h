#pragma once
// The four permanent tables of the program: file, work area, alias, index
// and structure. Every other part of the program names a table through
// these definitions, never by spelling its file name again.
#include <array>
#include <string>

#include "runtime/field.h"
#include "runtime/number.h"

namespace tav {

enum Area : int { kAreaTexto = 1, kAreaEmpre = 2, kAreaCarac = 3, kAreaDatos = 4, kAreaFree = 5 };

struct TableDef {
    Area area;
    const char* file;       // SOCxxxx.DBF in the working folder
    const char* alias;      // alias of its work area
    const char* indexFile;  // SOCxxxx.NDX
    const char* indexKey;   // key expression the index is built from
    const char* spare;      // empty copy that replaces a missing table ("" for none)
    xb::Schema schema;      // offsets are filled in when the table is created
};

// In area order: TEXTO, EMPRE, CARAC, DATOS.
const std::array<TableDef, 4>& permanentTables();
const TableDef& tableDef(Area area);

// Amounts of SOCDATOS are addressed only by position: amount n is field n + 2.
constexpr int kAmountsPerRecord = 70;
constexpr int amountField(int n) { return n + 2; }
// Whether an amount fits those fields (N 12 2: -99,999,999.99 to
// 999,999,999.99); one that does not cannot be stored.
bool fitsAmountField(xb::Amount value);

}  // namespace tav
