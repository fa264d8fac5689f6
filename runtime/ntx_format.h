#pragma once
// The NTX header block and page layout as plain data: decoding with bounds
// checks, encoding, and the sizes that follow from the key size. The byte
// layout is described at the top of ntx_format.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

inline constexpr int kNtxBlockSize = 1024;
inline constexpr int kNtxMaxKeySize = 256;
inline constexpr int kNtxExprSize = 256;
// Where this runtime keeps its own fields in the unused end of block 0 (see
// ntx_format.cpp): bytes 1000..1015.
inline constexpr int kNtxTailOffset = 1000;
inline constexpr int kNtxTailSize = 16;

// What every message about a damaged index tells the operator to do.
inline constexpr const char* kNtxRebuildAdvice =
    "Rebuild the index: delete the file, or use \"Restaurar Indices\"";

// Maximum number of keys in a page for a key size: floor(1022 / (size + 10))
// - 1, made even.
int ntxMaxKeys(int keySize);

struct NtxHeader {
    uint16_t signature = 6;
    uint16_t counter = 1;      // update counter, 16 bits, wraps
    uint32_t root = 0;         // byte offset of the root page
    uint32_t freePage = 0;     // byte offset of the first free page, 0 = none
    uint16_t itemSize = 0;     // key size + 8
    uint16_t keySize = 0;
    uint16_t keyDecimals = 0;
    uint16_t maxKeys = 0;
    uint16_t halfPage = 0;
    std::string expression;    // as written
    uint8_t unique = 0;
    uint8_t byte279 = 0;
    uint8_t descending = 0;
    uint8_t byte281 = 0;
    std::string forExpression;
    std::string tagName;
    uint8_t custom = 0;
    // This runtime's own fields (zero in files of other runtimes).
    bool counted = false;      // keyCount is kept up to date
    uint32_t keyCount = 0;     // keys in the tree
    bool busy = false;         // an update is under way (or was interrupted)
    uint32_t busyRecno = 0;    // the record that update was about, 0 = none

    // A header for a new index of that key.
    static NtxHeader forKey(const std::string& expression, int keySize, int decimals);
    // Parses block 0; throws FileError naming `fileName` and the field that
    // is out of range (file smaller than a block, bad key size, item size or
    // page capacity that does not match, unterminated expression...).
    static NtxHeader decode(std::string_view block, const std::string& fileName);
    // The 1024 bytes of block 0.
    std::string encode() const;
    // Bytes 0..11 (signature, counter, root, free page): what a shared
    // update rewrites and what a shared reader compares.
    std::array<unsigned char, 12> encodeFront() const;
    void decodeFront(const unsigned char* bytes12);
    // Bytes 1000..1015: this runtime's own fields.
    std::array<unsigned char, kNtxTailSize> encodeTail() const;
    void decodeTail(const unsigned char* bytes16);

    int itemAreaStart() const { return 2 + 2 * (maxKeys + 1); }
};

}  // namespace xb
