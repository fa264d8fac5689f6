#pragma once
// The fresh build of an index (INDEX ON): all keys known in advance, pages
// written bottom-up. Shape, as the other xBase runtimes lay it out:
//
//  * a level of K keys fits one page when K <= max; that page is the root;
//  * otherwise the keys are cut into pages of max keys each, one key
//    between two pages going up to the next level, so the level has
//    ceil((K+1)/(max+1)) pages and the last page gets what is left; when
//    that is fewer than half a page, the last two pages share their keys
//    evenly (the first taking the odd one);
//  * the keys that went up form the next level, built the same way.
//
// Pages are written in post-order from block 1 (a page as soon as its last
// child is written), so the root is the last block. Items fill each page in
// slot order; unused slots and the right-most entry's record and key are
// zero. Equal keys are in record-number order.
#include <cstdint>
#include <vector>

#include "runtime/ntx.h"

namespace xb {

// Keys per page of each level, leaves first; the last level is the root.
std::vector<std::vector<int>> ntxBuildShape(size_t keyCount, int maxKeys);

// Order in which `keys` go into the index: by key bytes, then record number.
std::vector<uint32_t> ntxSortKeys(const NtxKeyBuffer& keys);

// Writes the whole file: header (update counter 1, root last) and pages.
void ntxWriteFresh(OsFile& file, NtxHeader header, const NtxKeyBuffer& keys, const std::vector<uint32_t>& order);

// The pages alone, from block 1 on (what a rebuild of an open index writes
// before its header).
struct NtxFreshPages {
    uint32_t root = 0;    // offset of the root page
    uint32_t blocks = 0;  // blocks in use, header included
};
NtxFreshPages ntxWritePages(OsFile& file, const NtxHeader& header, const NtxKeyBuffer& keys,
                            const std::vector<uint32_t>& order);

}  // namespace xb
