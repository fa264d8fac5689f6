#include "runtime/table_index.h"

namespace xb {

NtxIndex buildTableIndex(const Table& table, const std::string& path, const KeyExpression& expression,
                         Share share) {
    uint32_t count = table.recordCount();
    NtxKeyBuffer keys(expression.keySize());
    keys.reserve(count);
    Record r = table.blankRecord();
    for (uint32_t recno = 1; recno <= count; ++recno) {
        table.read(recno, r);
        expression.evaluateInto(r.bytes(), keys.add(recno));
    }
    NtxKeyInfo info{expression.text(), expression.keySize(), expression.decimals()};
    return NtxIndex::create(path, info, keys, share);
}

}  // namespace xb
