#pragma once
// INDEX ON: an index file built from the records of a table.
#include <string>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"

namespace xb {

// Builds the index file at `path` (replacing it) over every record of
// `table`, deleted ones included, with the compiled key `expression`, and
// returns it open in `share` mode.
NtxIndex buildTableIndex(const Table& table, const std::string& path, const KeyExpression& expression,
                         Share share);

}  // namespace xb
