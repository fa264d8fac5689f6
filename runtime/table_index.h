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

// Builds `indexPath` (replacing the file) over `table` with the compiled
// key `expression`, and returns it open with `share`. Throws FileError for
// file problems.
NtxIndex indexTable(const Table& table, const std::string& indexPath, const KeyExpression& expression,
                    Share share = Share::Exclusive);
// The same from the expression text, stored as written. Throws KeyExprError
// for an expression it cannot evaluate.
NtxIndex indexTable(const Table& table, const std::string& indexPath, const std::string& expression,
                    Share share = Share::Exclusive);

}  // namespace xb
