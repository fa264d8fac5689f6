#pragma once
// INDEX ON: an index file built from the records of a table. Every record's
// key is taken (deleted records included, as the other xBase runtimes do)
// and the file is written fresh, equal keys in record order.
#include <string>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"

namespace xb {

// Builds the index file at `path` (replacing it) over every record of
// `table` with the compiled key `expression` (stored as written), and
// returns it open in `share` mode. Throws FileError for file problems.
NtxIndex buildTableIndex(const Table& table, const std::string& path, const KeyExpression& expression,
                         Share share);

}  // namespace xb
