// NTX index file layout (all integers little endian).
//
// The file is a series of 1024-byte blocks. Block 0 is the header; every
// other block is a tree page. Pages are referred to by their BYTE OFFSET in
// the file (a multiple of 1024), never by number.
//
// Header (block 0):
//   0  u16  signature, 6
//   2  u16  update counter: +1 (wrapping) on every shared update; readers
//           drop their cached pages when it (or root / free page) changes
//   4  u32  offset of the root page
//   8  u32  offset of the first free page, 0 = none; a free page holds 0
//           keys and the offset of the next free page in the child field of
//           its item 0
//  12  u16  item size = key size + 8
//  14  u16  key size (1..256)
//  16  u16  key decimals
//  18  u16  max keys per page: floor(1022 / (key size + 10)) - 1, made even
//  20  u16  half page = max / 2
//  22  256  key expression as written, NUL terminated
// 278  u8   unique flag      279 u8 unused   280 u8 descending flag   281 u8 unused
// 282  256  FOR condition, NUL terminated
// 538  12   tag name
// 550  u8   custom flag; 551..999 zero
//
// This runtime's own fields, in bytes the other runtimes leave zero and
// never read (a file written by them simply has none of them):
// 1000  4   "TVK1" when the key count below is kept up to date
// 1004  u32 number of keys in the tree
// 1008  4   "TVOP" while an update is under way, zero otherwise
// 1012  u32 the record that update is about (0 = none)
// 1016..1023 zero
// The update protocol that uses them is described in ntx_pager.h.
//
// Page (see ntx_page.h for the operations on it):
//   0  u16  number of keys n
//   2  u16[max+1]  item offsets from the start of the page, in key order;
//           all max+1 entries are filled and distinct, also unused ones
//   2+2(max+1)   item area: max+1 items of `item size` bytes:
//           u32 child page offset (0 in leaves), u32 record number, key bytes
//
// A branch page with n keys has n+1 children: the child of entry i (i < n)
// holds the keys before key i, entry n carries only the right-most child.
// Walk in order: child 0, key 0, child 1, ..., key n-1, child n.
#include "runtime/ntx_format.h"

#include <cstring>

#include "runtime/os_file.h"

namespace xb {

namespace {

constexpr unsigned char kCountedMagic[4] = {'T', 'V', 'K', '1'};
constexpr unsigned char kBusyMagic[4] = {'T', 'V', 'O', 'P'};

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A NUL-terminated text in a fixed area; false when no NUL is found.
bool cString(const unsigned char* p, size_t size, std::string& out) {
    const void* nul = std::memchr(p, 0, size);
    if (!nul) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(static_cast<const unsigned char*>(nul) - p));
    return true;
}

[[noreturn]] void damaged(const std::string& file, const std::string& what) {
    throw FileError(file + ": damaged index header: " + what + ". " + kNtxRebuildAdvice);
}

}  // namespace

int ntxMaxKeys(int keySize) {
    int max = (kNtxBlockSize - 2) / (keySize + 10) - 1;
    return max % 2 ? max - 1 : max;
}

NtxHeader NtxHeader::forKey(const std::string& expression, int keySize, int decimals) {
    NtxHeader h;
    h.itemSize = static_cast<uint16_t>(keySize + 8);
    h.keySize = static_cast<uint16_t>(keySize);
    h.keyDecimals = static_cast<uint16_t>(decimals);
    h.maxKeys = static_cast<uint16_t>(ntxMaxKeys(keySize));
    h.halfPage = static_cast<uint16_t>(h.maxKeys / 2);
    h.expression = expression;
    return h;
}

NtxHeader NtxHeader::decode(std::string_view block, const std::string& file) {
    if (block.size() < static_cast<size_t>(kNtxBlockSize))
        damaged(file, "file shorter than its 1024-byte header (" + std::to_string(block.size()) + " bytes)");
    const auto* p = reinterpret_cast<const unsigned char*>(block.data());
    NtxHeader h;
    h.decodeFront(p);
    h.itemSize = get16(p + 12);
    h.keySize = get16(p + 14);
    h.keyDecimals = get16(p + 16);
    h.maxKeys = get16(p + 18);
    h.halfPage = get16(p + 20);
    if (h.keySize < 1 || h.keySize > kNtxMaxKeySize)
        damaged(file, "key size " + std::to_string(h.keySize) + " out of range 1..256");
    if (h.itemSize != h.keySize + 8)
        damaged(file, "item size " + std::to_string(h.itemSize) + " does not match key size " +
                          std::to_string(h.keySize));
    if (h.keyDecimals > h.keySize) damaged(file, "key decimals " + std::to_string(h.keyDecimals) + " exceed the key size");
    if (h.maxKeys < 2 || h.itemAreaStart() + (h.maxKeys + 1) * h.itemSize > kNtxBlockSize)
        damaged(file, "max keys per page " + std::to_string(h.maxKeys) + " does not fit a page for key size " +
                          std::to_string(h.keySize));
    if (h.root == 0 || h.root % kNtxBlockSize != 0)
        damaged(file, "root page offset " + std::to_string(h.root) + " is not a page");
    if (h.freePage % kNtxBlockSize != 0)
        damaged(file, "free page offset " + std::to_string(h.freePage) + " is not a page");
    if (!cString(p + 22, kNtxExprSize, h.expression)) damaged(file, "key expression not terminated");
    if (h.expression.empty()) damaged(file, "empty key expression");
    h.unique = p[278];
    h.byte279 = p[279];
    h.descending = p[280];
    h.byte281 = p[281];
    if (!cString(p + 282, kNtxExprSize, h.forExpression)) damaged(file, "FOR condition not terminated");
    const auto* tag = p + 538;
    h.tagName.assign(reinterpret_cast<const char*>(tag), 12);
    h.tagName.resize(std::strlen(h.tagName.c_str()));
    h.custom = p[550];
    h.decodeTail(p + kNtxTailOffset);
    return h;
}

std::string NtxHeader::encode() const {
    std::string block(kNtxBlockSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(block.data());
    auto front = encodeFront();
    std::memcpy(p, front.data(), front.size());
    put16(p + 12, itemSize);
    put16(p + 14, keySize);
    put16(p + 16, keyDecimals);
    put16(p + 18, maxKeys);
    put16(p + 20, halfPage);
    std::memcpy(p + 22, expression.data(), std::min<size_t>(expression.size(), kNtxExprSize - 1));
    p[278] = unique;
    p[279] = byte279;
    p[280] = descending;
    p[281] = byte281;
    std::memcpy(p + 282, forExpression.data(), std::min<size_t>(forExpression.size(), kNtxExprSize - 1));
    std::memcpy(p + 538, tagName.data(), std::min<size_t>(tagName.size(), 12));
    p[550] = custom;
    auto tail = encodeTail();
    std::memcpy(p + kNtxTailOffset, tail.data(), tail.size());
    return block;
}

std::array<unsigned char, 12> NtxHeader::encodeFront() const {
    std::array<unsigned char, 12> b{};
    put16(b.data(), signature);
    put16(b.data() + 2, counter);
    put32(b.data() + 4, root);
    put32(b.data() + 8, freePage);
    return b;
}

std::array<unsigned char, kNtxTailSize> NtxHeader::encodeTail() const {
    std::array<unsigned char, kNtxTailSize> b{};
    if (counted) {
        std::memcpy(b.data(), kCountedMagic, 4);
        put32(b.data() + 4, keyCount);
    }
    if (busy) {
        std::memcpy(b.data() + 8, kBusyMagic, 4);
        put32(b.data() + 12, busyRecno);
    }
    return b;
}

void NtxHeader::decodeTail(const unsigned char* p) {
    counted = std::memcmp(p, kCountedMagic, 4) == 0;
    keyCount = counted ? get32(p + 4) : 0;
    busy = std::memcmp(p + 8, kBusyMagic, 4) == 0;
    busyRecno = busy ? get32(p + 12) : 0;
}

void NtxHeader::decodeFront(const unsigned char* p) {
    signature = get16(p);
    counter = get16(p + 2);
    root = get32(p + 4);
    freePage = get32(p + 8);
}

}  // namespace xb
