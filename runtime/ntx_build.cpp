/*
 * Builds a new index file in one pass from keys known in advance. ntxSortKeys turns a key buffer
 * into a permutation of its positions in index order; ntxBuildShape decides how many keys each
 * page of each level holds; FreshWriter walks that shape recursively, consuming the permutation in
 * order and appending each finished page to a 256-block buffer that is written contiguously from
 * block 1. ntxWriteFresh writes the header only after all pages, once the root offset is known.
 */
#include "runtime/ntx_build.h"

#include <algorithm>
#include <cstring>

#include "runtime/ntx_page.h"

namespace xb {

// Example with maxKeys 4 and 10 keys: 3 leaf pages {4,4,0}; the last, with 0 < 2, shares with its
// neighbour to give {4,2,2}; the 2 separator keys form the root {2}, so 4+2+2+2 = 10. Since k >
// max, there are always at least two pages, so pages - 2 is valid.
std::vector<std::vector<int>> ntxBuildShape(size_t keyCount, int maxKeys) {
    std::vector<std::vector<int>> levels;
    const size_t max = static_cast<size_t>(maxKeys), half = max / 2;
    size_t k = keyCount;
    for (;;) {
        if (k <= max) {
            levels.push_back({static_cast<int>(k)});
            return levels;
        }
        size_t pages = (k + 1 + max) / (max + 1);  // ceil((k+1)/(max+1))
        std::vector<int> sizes(pages, maxKeys);
        // Keys left after pages-1 full pages and the separator that follows each of them.
        size_t last = k - (pages - 1) * (max + 1);
        sizes.back() = static_cast<int>(last);
        if (last < half) {
            size_t both = max + last;
            sizes[pages - 2] = static_cast<int>(both - both / 2);
            sizes[pages - 1] = static_cast<int>(both / 2);
        }
        levels.push_back(std::move(sizes));
        // One separator per gap between pages moves up a level.
        k = pages - 1;
    }
}

namespace {

// index is the entry's position in the key buffer; it is what the returned order holds.
struct SortItem {
    uint64_t prefix;  // the first 8 key bytes as one big-endian number
    uint32_t recno;
    uint32_t index;
};

// Stable LSD radix sort on the prefix bytes that differ somewhere.
void radixSortByPrefix(std::vector<SortItem>& items, size_t prefixBytes) {
    std::vector<SortItem> scratch(items.size());
    for (size_t byte = 0; byte < prefixBytes; ++byte) {
        // Pass 0 takes the least significant used prefix byte. With key size 3, the key bytes sit
        // in bits 63..40, so pass 0 shifts by 40.
        const int shift = 8 * static_cast<int>(byte + (8 - prefixBytes));
        size_t count[257] = {};
        for (const SortItem& it : items) ++count[((it.prefix >> shift) & 0xFF) + 1];
        // Values are counted at slot value+1. When one bucket holds every item, the pass would not
        // change the order and is skipped.
        if (std::find(count + 1, count + 257, items.size()) != count + 257) continue;  // all alike
        for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
        // Counting-sort placement in input order, which is what keeps the sort stable.
        for (const SortItem& it : items) scratch[count[(it.prefix >> shift) & 0xFF]++] = it;
        items.swap(scratch);
    }
}

}  // namespace

std::vector<uint32_t> ntxSortKeys(const NtxKeyBuffer& keys) {
    const size_t n = keys.size();
    const size_t ks = static_cast<size_t>(keys.keySize());
    const size_t prefixBytes = std::min<size_t>(ks, 8);
    std::vector<SortItem> items(n);
    bool recnosAscending = true;
    for (size_t i = 0; i < n; ++i) {
        std::string_view k = keys.key(i);
        uint64_t p = 0;
        for (size_t b = 0; b < 8; ++b) p = (p << 8) | (b < ks ? static_cast<unsigned char>(k[b]) : 0u);
        items[i] = {p, keys.recno(i), static_cast<uint32_t>(i)};
        // Strictly ascending only; a repeated record number forces the comparison sort.
        if (i > 0 && items[i].recno <= items[i - 1].recno) recnosAscending = false;
    }
    // Compares the bytes past the 8-byte prefix; always false for keys of 8 bytes or fewer.
    auto tailLess = [&](const SortItem& a, const SortItem& b) {
        return ks > 8 && std::memcmp(keys.key(a.index).data() + 8, keys.key(b.index).data() + 8, ks - 8) < 0;
    };
    if (recnosAscending) {
        // Keys added in record order (a table scan): a stable sort on the
        // key alone leaves equal keys in record order.
        radixSortByPrefix(items, prefixBytes);
        // Radix order covers only the prefix, so each run of equal prefixes is then stable-sorted
        // by its tail, keeping record order among equal keys.
        if (ks > 8)
            for (size_t run = 0; run < n;) {
                size_t end = run + 1;
                while (end < n && items[end].prefix == items[run].prefix) ++end;
                if (end - run > 1) std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(run),
                                                    items.begin() + static_cast<std::ptrdiff_t>(end), tailLess);
                run = end;
            }
    } else {
        // Record number breaks ties between entirely equal keys.
        std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            if (tailLess(a, b)) return true;
            if (tailLess(b, a)) return false;
            return a.recno < b.recno;
        });
    }
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = items[i].index;
    return order;
}

namespace {

class FreshWriter {
public:
    FreshWriter(OsFile& file, const NtxHeader& header, const NtxKeyBuffer& keys, const std::vector<uint32_t>& order)
        : file_(file), shape_(NtxPageShape::of(header)), keys_(keys), order_(order),
          levels_(ntxBuildShape(order.size(), header.maxKeys)), nextNode_(levels_.size(), 0) {
        buffer_.reserve(kChunk);
    }

    // Writes every page; returns the root's offset.
    uint32_t run() {
        uint32_t root = emit(levels_.size() - 1);
        flushBuffer();
        return root;
    }
    uint32_t blocks() const { return nextBlock_; }

private:
    static constexpr size_t kChunk = 256 * kNtxBlockSize;

    uint32_t emit(size_t level) {
        // Each child is emitted before the key that follows it, so order_ is consumed in key
        // order, and every page is written after its children, whose offsets it must hold.
        const int count = levels_[level][nextNode_[level]++];
        NtxPage page(shape_, 0);
        page.makeEmpty();
        for (int i = 0; i < count; ++i) {
            if (level > 0) page.setChild(i, emit(level - 1));
            uint32_t idx = order_[nextKey_++];
            page.setEntry(i, keys_.recno(idx), keys_.key(idx).data());
        }
        // Entry count carries only the right-most child.
        if (level > 0) page.setChild(count, emit(level - 1));
        page.setCount(count);
        // Blocks are numbered in write order, so the root, emitted last, gets the highest offset.
        const uint32_t offset = nextBlock_++ * kNtxBlockSize;
        buffer_.append(reinterpret_cast<const char*>(page.data()), kNtxBlockSize);
        if (buffer_.size() >= kChunk) flushBuffer();
        return offset;
    }

    void flushBuffer() {
        // written_ counts blocks already on disk, so each chunk lands right after the previous
        // one.
        file_.writeAt(static_cast<int64_t>(written_) * kNtxBlockSize, buffer_.data(), buffer_.size());
        written_ += static_cast<uint32_t>(buffer_.size() / kNtxBlockSize);
        buffer_.clear();
    }

    OsFile& file_;
    NtxPageShape shape_;
    const NtxKeyBuffer& keys_;
    const std::vector<uint32_t>& order_;
    std::vector<std::vector<int>> levels_;
    std::vector<size_t> nextNode_;
    size_t nextKey_ = 0;
    uint32_t nextBlock_ = 1;
    uint32_t written_ = 1;  // block 0, the header, is written last
    std::string buffer_;
};

}  // namespace

NtxFreshPages ntxWritePages(OsFile& file, const NtxHeader& header, const NtxKeyBuffer& keys,
                            const std::vector<uint32_t>& order) {
    FreshWriter writer(file, header, keys, order);
    NtxFreshPages pages;
    pages.root = writer.run();
    pages.blocks = writer.blocks();
    return pages;
}

void ntxWriteFresh(OsFile& file, NtxHeader header, const NtxKeyBuffer& keys, const std::vector<uint32_t>& order) {
    // A fresh file has no free pages and starts at update counter 1.
    header.counter = 1;
    header.freePage = 0;
    header.root = ntxWritePages(file, header, keys, order).root;
    // Byte for byte what the other runtimes write: none of our own fields
    // (the key count is taken when the index is first used).
    header.counted = false;
    header.keyCount = 0;
    header.busy = false;
    std::string block = header.encode();
    file.writeAt(0, block.data(), block.size());
}

}  // namespace xb
