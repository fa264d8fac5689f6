/*
 * Returns the index of the first schema field whose name matches, comparing bytes through
 * upperChar once lengths agree; returns -1 when none matches.
 */
#include "runtime/field.h"

#include "runtime/text.h"

namespace xb {

int findField(const Schema& schema, const std::string& name) {
    for (size_t i = 0; i < schema.size(); ++i) {
        const std::string& n = schema[i].name;
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) same = upperChar(n[k]) == upperChar(name[k]);
        if (same) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace xb
