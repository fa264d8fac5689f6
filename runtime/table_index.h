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

// The keys of every record of `table` into `keys`, in record order. With
// `skipUnfinishedAppends`, a record that another process appended and has
// not filled in yet (still blank and marked deleted, and locked by that
// process: see WorkArea::appendBlank) is left out: that process adds its key
// itself. Throws FileError when a record cannot be read.
void tableKeys(const Table& table, const KeyExpression& expression, NtxKeyBuffer& keys,
               bool skipUnfinishedAppends = false);
// True when record `recno` is such an unfinished append of another process.
bool unfinishedAppend(const Table& table, uint32_t recno, std::string_view bytes);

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
