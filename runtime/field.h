#pragma once
// A DBF field descriptor as the table, the key evaluator and the dump tools
// all see it.
#include <string>
#include <vector>

namespace xb {

struct Field {
    std::string name;  // upper case, at most 10 characters
    char type = 'C';   // 'C' text, 'N' number, 'D' date (YYYYMMDD), 'L' logical
    int length = 0;    // bytes in the record
    int decimals = 0;  // N only
    int offset = 0;    // byte offset in the record; 1 is the first byte after the deleted flag
};

using Schema = std::vector<Field>;

// Index of the field called `name` (case-insensitive), or -1.
int findField(const Schema& schema, const std::string& name);

}  // namespace xb
