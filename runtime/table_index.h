#pragma once
// Building an index over a table (INDEX ON): the key expression is compiled
// against the table's fields, every record's key is taken (deleted records
// included, as the other xBase runtimes do) and the index file is written
// fresh, equal keys in record order.
#include <string>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"

namespace xb {

// Builds `indexPath` (replacing the file) over `table` with key
// `expression`, stored as written, and returns it open with `share`.
// Throws KeyExprError for an expression it cannot evaluate, FileError for
// file problems.
NtxIndex indexTable(const Table& table, const std::string& indexPath, const std::string& expression,
                    Share share = Share::Exclusive);

}  // namespace xb
