/*
 * Compiles the key expression against the table's schema, then builds DIR/INDEXFILE from the table
 * and closes it.
 */
#include "tools/xbtool_index.h"

#include <filesystem>

#include "runtime/table_index.h"
#include "tools/dump.h"

namespace xbtool {

void buildIndex(const std::string& dir, const std::string& table, const std::string& indexFile,
                const std::string& keyExpression) {
    xb::Table t = xb::Table::open(tablePath(dir, table), xb::Share::Shared, /*readOnly=*/true);
    xb::KeyExpression expr = xb::KeyExpression::compile(keyExpression, t.schema());
    std::string path = (std::filesystem::path(dir) / indexFile).string();
    // The table is only read, shared, while the index file is built under an exclusive share.
    xb::buildTableIndex(t, path, expr, xb::Share::Exclusive).close();
}

}  // namespace xbtool
