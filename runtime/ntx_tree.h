#pragma once
// NtxTree: the B-tree algorithms of an NTX index (keys in branch pages as
// well as leaves) and the cursor of NtxIndex, on top of NtxPager.
//
// A position is a path from the root: one (page, pos) per level. For the
// levels above the current page, pos is the child the path went down
// into; on the current page it is the entry under the cursor.
//
// Insertion goes after every equal key and splits a full page into two
// half pages: the new page takes the lower half, the old page keeps the
// upper half and its place in the tree, the middle key moves up. Removal
// takes a key out of a leaf (a branch key is replaced by its in-order
// predecessor first), then mends a page that fell below half: borrow from a
// sibling with more than half, otherwise merge with it and free a page.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ntx.h"
#include "runtime/ntx_pager.h"

namespace xb {

class NtxTree {
public:
    NtxTree(OsFile file, NtxHeader header, bool readOnly) : pager_(std::move(file), std::move(header), readOnly) {}
    NtxTree(const NtxTree&) = delete;
    NtxTree& operator=(const NtxTree&) = delete;

    NtxPager& pager() { return pager_; }

    bool seek(std::string_view key);
    bool seekEntry(std::string_view key, uint32_t recno);
    bool goTop();
    bool goBottom();
    bool next();
    bool prev();
    bool onKey() const { return onKey_; }
    const std::string& key() const { return key_; }
    uint32_t recno() const { return onKey_ ? recno_ : 0; }

    void insert(std::string_view key, uint32_t recno);
    bool remove(std::string_view key, uint32_t recno);
    bool replace(std::string_view oldKey, std::string_view newKey, uint32_t recno);

    // One update of several steps under one write lock and one mark (see
    // ntx_pager.h): insert/remove/replace between begin and commit join it.
    void beginUpdate(uint32_t recno);
    void commitUpdate();
    void abortUpdate();
    bool inUpdate() const { return inUpdate_; }

    // See NtxIndex::reconcile.
    void reconcile(uint32_t records, const std::function<bool(uint32_t, std::string&)>& keyOf);

    // Calls visit(key, recno) for every entry in order, under one read lock.
    template <class Visit>
    void walk(Visit&& visit);
    void verify();

private:
    struct Level {
        uint32_t page;
        int pos;
    };
    using Path = std::vector<Level>;

    // Runs a read operation, optimistically without the lock when the
    // pager allows it (see ntx_pager.h).
    template <class Op>
    bool reading(Op&& op);

    // Within an operation (lock held).
    void push(Path& path, uint32_t page, int pos);
    void descendLower(Path& path, const char* key, size_t len, bool after);
    void descendFirst(Path& path, uint32_t from);
    void descendLast(Path& path, uint32_t from);
    bool normalizeForward(Path& path);
    bool normalizeBackward(Path& path);
    bool stepForward(Path& path);
    bool stepBack(Path& path);
    bool findEntry(Path& path, std::string_view key, uint32_t recno);
    bool ensurePath();
    void take(const Path& path);  // the cursor moves to path (or EOF)

    void insertLocked(std::string_view key, uint32_t recno);
    bool removeLocked(std::string_view key, uint32_t recno);
    void insertAtLevel(Path& path, size_t level, int pos, uint32_t child, uint32_t recno, const std::string& key);
    void fixUnderflow(Path& path, size_t level);
    void merge(uint32_t parent, int sep);
    void checkKey(std::string_view key, const char* what) const;

    template <class Visit>
    void walkPage(uint32_t page, int depth, std::vector<uint32_t>& stack, Visit& visit);

    NtxPager pager_;
    Path path_;
    Path edit_;  // the descent of an insert or a removal, kept to spare its allocation
    uint64_t pathGeneration_ = 0;
    bool onKey_ = false;
    bool inUpdate_ = false;
    std::string key_;
    uint32_t recno_ = 0;
};

// ---- whole-tree walk ------------------------------------------------------

inline constexpr int kNtxMaxDepth = 64;

template <class Visit>
void NtxTree::walkPage(uint32_t offset, int depth, std::vector<uint32_t>& stack, Visit& visit) {
    if (depth > kNtxMaxDepth) pager_.fail("index tree deeper than 64 levels (cyclic page links?)");
    for (uint32_t p : stack)
        if (p == offset) pager_.fail("cyclic page link to offset " + std::to_string(offset));
    stack.push_back(offset);
    NtxPage& page = pager_.page(offset);
    const int n = page.count();
    const bool leaf = page.isLeaf();
    for (int i = 0; i <= n; ++i) {
        if (!leaf) walkPage(page.child(i), depth + 1, stack, visit);
        if (i < n) visit(page.keyView(i), page.recno(i), depth, leaf);
    }
    stack.pop_back();
}

template <class Visit>
void NtxTree::walk(Visit&& visit) {
    pager_.beginRead();
    try {
        std::vector<uint32_t> stack;
        auto adapter = [&](std::string_view k, uint32_t r, int, bool) { visit(k, r); };
        walkPage(pager_.header().root, 0, stack, adapter);
    } catch (...) {
        pager_.endRead();
        throw;
    }
    pager_.endRead();
}

}  // namespace xb
