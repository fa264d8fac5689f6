/*
 * Edits and checks one in-memory NTX page whose items stay at fixed byte slots: only the 2-byte
 * offset table after the key count is rotated, so table order is key order. makeEmpty lays out a
 * fresh page, and check validates bytes read from disk before the edit and search methods index
 * through that table.
 */
#include "runtime/ntx_page.h"

#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "NTX pages are read with native little-endian loads");

namespace xb {

void NtxPage::makeEmpty() {
    std::memset(bytes_, 0, sizeof bytes_);
    // The table has maxKeys+1 entries, one per item slot; e.g. maxKeys 4 gives itemAreaStart 12
    // and slots 12, 12+itemSize, and so on.
    for (int i = 0; i <= shape_->maxKeys; ++i) setSlot(i, shape_->itemAreaStart() + i * shape_->itemSize);
}

std::string NtxPage::check() const {
    const int n = count();
    const int max = shape_->maxKeys;
    if (n > max) return "page holds " + std::to_string(n) + " keys, more than the maximum " + std::to_string(max);
    std::vector<bool> seen(static_cast<size_t>(max) + 1, false);
    for (int i = 0; i <= max; ++i) {
        int off = slot(i) - shape_->itemAreaStart();
        // Each offset must be a whole item step from itemAreaStart and no further than item
        // maxKeys.
        if (off < 0 || off % shape_->itemSize != 0 || off / shape_->itemSize > max)
            return "item offset " + std::to_string(slot(i)) + " in entry " + std::to_string(i) + " is not an item slot";
        size_t k = static_cast<size_t>(off / shape_->itemSize);
        if (seen[k]) return "item slot " + std::to_string(slot(i)) + " listed twice";
        seen[k] = true;
    }
    const bool leaf = isLeaf();
    for (int i = 0; i <= n; ++i) {
        uint32_t c = child(i);
        if (i == n && leaf) break;  // a leaf's right-most entry is unused
        if ((c == 0) != leaf) return "page mixes leaf and branch entries";
        if (c % kNtxBlockSize != 0) return "child offset " + std::to_string(c) + " is not a page";
    }
    return {};
}

void NtxPage::insertAt(int pos, uint32_t childOffset, uint32_t rec, const char* k) {
    const int n = count();
    // Slot n+1 is the free one, so count() < maxKeys keeps it inside the table.
    const int freeSlot = slot(n + 1);
    for (int i = n + 1; i > pos; --i) setSlot(i, slot(i - 1));
    setSlot(pos, freeSlot);
    setChild(pos, childOffset);
    setEntry(pos, rec, k);
    setCount(n + 1);
}

void NtxPage::removeAt(int pos) {
    const int n = count();
    const int freed = slot(pos);
    for (int i = pos; i < n; ++i) setSlot(i, slot(i + 1));
    // The freed slot goes just past the new right-most entry, where the next insertAt takes it.
    setSlot(n, freed);
    setCount(n - 1);
}

void NtxPage::removeFront(int n) {
    const int c = count();
    uint16_t freed[kNtxBlockSize / 2];
    for (int j = 0; j < n; ++j) freed[j] = static_cast<uint16_t>(slot(j));
    // Moves entries n..c, the right-most child entry included, down to 0..c-n.
    for (int i = 0; i <= c - n; ++i) setSlot(i, slot(i + n));
    // Each removeAt(0) puts its slot right after the entries left, so the
    // slots freed first end up last.
    for (int j = 0; j < n; ++j) setSlot(c - j, freed[j]);
    setCount(c - n);
}

int NtxPage::lowerBound(const char* k, size_t len, bool after) const {
    int lo = 0, hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int c = std::memcmp(key(mid), k, len);
        // With after, equal keys go left, so the result lands past every duplicate; comparing only
        // len bytes lets a shorter key match a prefix.
        if (c < 0 || (after && c == 0))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace xb
