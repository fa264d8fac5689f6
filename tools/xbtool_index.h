#pragma once
// `xbtool index`: build an index file over a table from a key expression.
#include <string>

namespace xbtool {

// Builds DIR/INDEXFILE over table DIR/TABLE with key `keyExpression`
// (replacing the file). Throws on any error.
void buildIndex(const std::string& dir, const std::string& table, const std::string& indexFile,
                const std::string& keyExpression);

}  // namespace xbtool
