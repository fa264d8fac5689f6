/*
 * Builds an index file over a table. tableKeys reads the records in slices and evaluates the
 * compiled key of each into the key buffer under its record number, and can skip another process's
 * unfinished append. indexTable compiles or takes the key and hands the buffer to
 * NtxIndex::create.
 */
#include "runtime/table_index.h"

#include <algorithm>
#include <vector>

namespace xb {

bool unfinishedAppend(const Table& table, uint32_t recno, std::string_view bytes) {
    // Only a shared table can hold another process's append. The record must be the delete mark
    // '*' followed only by blanks, and still locked elsewhere.
    if (table.share() != Share::Shared || bytes.empty() || bytes[0] != '*') return false;
    if (bytes.find_first_not_of(' ', 1) != std::string_view::npos) return false;
    return table.isLockedElsewhere(recno);
}

void tableKeys(const Table& table, const KeyExpression& key, NtxKeyBuffer& keys, bool skipUnfinishedAppends) {
    const uint32_t count = table.recordCount();
    const size_t length = static_cast<size_t>(table.recordLength());
    // The records are read in large slices: one read per slice, not per record.
    const uint32_t slice = static_cast<uint32_t>(std::max<size_t>(1, (1u << 18) / length));
    std::vector<char> buffer(slice * length);
    keys.reserve(count);
    for (uint32_t first = 1; first <= count;) {
        uint32_t want = std::min(slice, count - first + 1);
        uint32_t got = table.readRecords(first, want, buffer.data());
        // A short read throws, naming the first record that was not read.
        if (got != want)
            throw FileError(table.path() + ": record " + std::to_string(first + got) + " cut short while indexing");
        for (uint32_t i = 0; i < got; ++i) {
            std::string_view bytes(buffer.data() + i * length, length);
            if (skipUnfinishedAppends && unfinishedAppend(table, first + i, bytes)) continue;
            key.evaluateInto(bytes, keys.add(first + i));
        }
        first += got;
    }
}

NtxIndex indexTable(const Table& table, const std::string& indexPath, const KeyExpression& key, Share share) {
    NtxKeyBuffer keys(key.keySize());
    tableKeys(table, key, keys);
    return NtxIndex::create(indexPath, NtxKeyInfo{key.text(), key.keySize(), key.decimals()}, keys, share);
}

NtxIndex indexTable(const Table& table, const std::string& indexPath, const std::string& expression, Share share) {
    return indexTable(table, indexPath, KeyExpression::compile(expression, table.schema()), share);
}

}  // namespace xb
