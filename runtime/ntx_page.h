#pragma once
// One 1024-byte NTX tree page in memory and the edits the tree makes on it.
// Layout in ntx_format.cpp. Entry i is the i-th item in key order; entry
// count() carries only the right-most child of a branch page.
//
// Items never move inside a page: inserting writes the new item into the
// free slot that the offset table lists right after the right-most entry
// and rotates the table; removing rotates the freed slot back behind it.
// That is how the other xBase runtimes edit pages, so files stay alike.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/ntx_format.h"

namespace xb {

// The sizes every page of one index shares.
struct NtxPageShape {
    int keySize = 0;
    int itemSize = 0;
    int maxKeys = 0;
    int itemAreaStart() const { return 2 + 2 * (maxKeys + 1); }

    static NtxPageShape of(const NtxHeader& h) {
        return NtxPageShape{h.keySize, h.itemSize, h.maxKeys};
    }
};

class NtxPage {
public:
    NtxPage(const NtxPageShape& shape, uint32_t offset) : shape_(&shape), offset_(offset) {}

    // A page with no keys, the offset table ascending and zero items.
    void makeEmpty();
    // Checks the raw bytes just read: key count, offset table (in range,
    // aligned on items, all distinct), leaf/branch consistency. Returns an
    // empty string when sound, otherwise what is wrong.
    std::string check() const;

    uint32_t offset() const { return offset_; }
    unsigned char* data() { return bytes_; }
    const unsigned char* data() const { return bytes_; }

    int count() const { return get16(bytes_); }
    void setCount(int n) { put16(bytes_, static_cast<uint16_t>(n)); }
    bool isLeaf() const { return child(0) == 0; }

    uint32_t child(int i) const { return get32(item(i)); }
    uint32_t recno(int i) const { return get32(item(i) + 4); }
    const char* key(int i) const { return reinterpret_cast<const char*>(item(i) + 8); }
    std::string_view keyView(int i) const {
        return std::string_view(key(i), static_cast<size_t>(shape_->keySize));
    }

    void setChild(int i, uint32_t child) { put32(item(i), child); }
    void setEntry(int i, uint32_t recno, const char* key) {
        put32(item(i) + 4, recno);
        std::memcpy(item(i) + 8, key, static_cast<size_t>(shape_->keySize));
    }

    // Inserts an item before entry `pos` (0..count()); needs count() < max.
    void insertAt(int pos, uint32_t child, uint32_t recno, const char* key);
    // Removes entry `pos` (0..count()-1); the entries after it, the
    // right-most one included, move down by one.
    void removeAt(int pos);
    // The same as `n` removeAt(0) in a row, in one pass over the offset
    // table (a split moves half a page).
    void removeFront(int n);

    // First entry whose key compared on `len` bytes is >= key (or > key when
    // `after`), in 0..count().
    int lowerBound(const char* key, size_t len, bool after) const;

private:
    static uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
    static uint32_t get32(const unsigned char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);  // little-endian hosts only (x86-64, aarch64)
        return v;
    }
    static void put16(unsigned char* p, uint16_t v) {
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
    }
    static void put32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }

    int slot(int i) const { return get16(bytes_ + 2 + 2 * i); }
    void setSlot(int i, int off) { put16(bytes_ + 2 + 2 * i, static_cast<uint16_t>(off)); }
    unsigned char* item(int i) { return bytes_ + slot(i); }
    const unsigned char* item(int i) const { return bytes_ + slot(i); }

    const NtxPageShape* shape_;
    uint32_t offset_;
    unsigned char bytes_[kNtxBlockSize] = {};
};

}  // namespace xb
