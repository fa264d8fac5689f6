#include "runtime/ntx_tree.h"

#include <cstring>
#include <stdexcept>

namespace xb {

namespace {

// Holds the read lock for one operation.
class ReadOp {
public:
    explicit ReadOp(NtxPager& p) : p_(p) { p_.beginRead(); }
    ~ReadOp() { p_.endRead(); }

private:
    NtxPager& p_;
};

// Holds the write lock for one update; an update that throws is abandoned.
class WriteOp {
public:
    explicit WriteOp(NtxPager& p) : p_(p) { p_.beginWrite(); }
    ~WriteOp() {
        if (!done_) p_.abortWrite();
    }
    void commit() {
        done_ = true;
        p_.endWrite();
    }

private:
    NtxPager& p_;
    bool done_ = false;
};

}  // namespace

// ---- paths ------------------------------------------------------------------

void NtxTree::push(Path& path, uint32_t page, int pos) {
    if (path.size() >= static_cast<size_t>(kNtxMaxDepth))
        pager_.fail("index tree deeper than 64 levels (cyclic page links?)");
    for (const Level& l : path)
        if (l.page == page) pager_.fail("cyclic page link to offset " + std::to_string(page));
    path.push_back({page, pos});
}

void NtxTree::descendLower(Path& path, const char* key, size_t len, bool after) {
    path.clear();
    uint32_t off = pager_.header().root;
    for (;;) {
        NtxPage& p = pager_.page(off);
        int pos = p.lowerBound(key, len, after);
        push(path, off, pos);
        if (p.isLeaf()) return;
        off = p.child(pos);
    }
}

void NtxTree::descendFirst(Path& path, uint32_t off) {
    for (;;) {
        NtxPage& p = pager_.page(off);
        push(path, off, 0);
        if (p.isLeaf()) return;
        off = p.child(0);
    }
}

void NtxTree::descendLast(Path& path, uint32_t off) {
    for (;;) {
        NtxPage& p = pager_.page(off);
        if (p.isLeaf()) {
            push(path, off, p.count() - 1);
            return;
        }
        push(path, off, p.count());
        off = p.child(p.count());
    }
}

// From a path whose last level may point past its page's keys, climbs to
// the entry that comes next in order. False (path empty) at the end.
bool NtxTree::normalizeForward(Path& path) {
    while (!path.empty() && path.back().pos >= pager_.page(path.back().page).count()) path.pop_back();
    return !path.empty();
}

bool NtxTree::stepForward(Path& path) {
    Level& top = path.back();
    NtxPage& p = pager_.page(top.page);
    ++top.pos;  // in a branch: down the child right of the key, to its first key
    if (!p.isLeaf()) descendFirst(path, p.child(top.pos));
    return normalizeForward(path);
}

// Climbs while the position is before the first key of its page: the
// predecessor is then the key before the child the path came from.
bool NtxTree::normalizeBackward(Path& path) {
    while (!path.empty() && path.back().pos < 0) {
        path.pop_back();
        if (!path.empty()) --path.back().pos;
    }
    return !path.empty();
}

// Moves to the preceding entry; false (path unchanged) when there is none.
bool NtxTree::stepBack(Path& path) {
    Path saved = path;
    const Level top = path.back();
    NtxPage& p = pager_.page(top.page);
    if (p.isLeaf())
        --path.back().pos;
    else  // down the child left of the key, to its last key
        descendLast(path, p.child(top.pos));
    if (!normalizeBackward(path)) {
        path = std::move(saved);
        return false;
    }
    return true;
}

bool NtxTree::findEntry(Path& path, std::string_view key, uint32_t recno) {
    if (key.size() != static_cast<size_t>(pager_.header().keySize)) return false;
    descendLower(path, key.data(), key.size(), false);
    bool on = normalizeForward(path);
    while (on) {
        NtxPage& p = pager_.page(path.back().page);
        int pos = path.back().pos;
        if (std::memcmp(p.key(pos), key.data(), key.size()) != 0) return false;
        if (p.recno(pos) == recno) return true;
        on = stepForward(path);
    }
    return false;
}

void NtxTree::take(const Path& path) {
    if (&path != &path_) path_ = path;
    pathGeneration_ = pager_.generation();
    onKey_ = !path_.empty();
    if (onKey_) {
        NtxPage& p = pager_.page(path_.back().page);
        key_.assign(p.keyView(path_.back().pos));
        recno_ = p.recno(path_.back().pos);
    } else {
        key_.clear();
        recno_ = 0;
    }
}

// Makes path_ match the cursor's entry again after pages were dropped or the
// tree changed. False when that entry is gone: the path is then on the
// entry that follows it (or empty).
bool NtxTree::ensurePath() {
    if (pathGeneration_ == pager_.generation()) return true;
    pathGeneration_ = pager_.generation();
    if (findEntry(path_, key_, recno_)) return true;
    descendLower(path_, key_.data(), key_.size(), false);
    normalizeForward(path_);
    return false;
}

// ---- cursor -------------------------------------------------------------------

template <class Op>
bool NtxTree::reading(Op&& op) {
    if (pager_.beginOptimisticRead()) {
        // Without the lock first; a page that is not cached sends the whole
        // operation back to run again under the lock, from the same place.
        Path savedPath = path_;
        const uint64_t savedGeneration = pathGeneration_;
        const bool savedOnKey = onKey_;
        const uint32_t savedRecno = recno_;
        std::string savedKey = key_;
        try {
            bool result = op();
            pager_.endOptimisticRead();
            return result;
        } catch (const NtxPager::NeedLock&) {
            pager_.endOptimisticRead();
            path_ = std::move(savedPath);
            pathGeneration_ = savedGeneration;
            onKey_ = savedOnKey;
            recno_ = savedRecno;
            key_ = std::move(savedKey);
        } catch (...) {
            pager_.endOptimisticRead();
            throw;
        }
    }
    ReadOp lock(pager_);
    return op();
}

bool NtxTree::seek(std::string_view key) {
    return reading([&] {
        size_t len = std::min(key.size(), static_cast<size_t>(pager_.header().keySize));
        descendLower(path_, key.data(), len, false);
        normalizeForward(path_);
        take(path_);
        return onKey_ && std::memcmp(key_.data(), key.data(), len) == 0;
    });
}

bool NtxTree::seekEntry(std::string_view key, uint32_t recno) {
    return reading([&] {
        bool found = findEntry(path_, key, recno);
        if (!found) path_.clear();
        take(path_);
        return found;
    });
}

bool NtxTree::goTop() {
    return reading([&] {
        path_.clear();
        descendFirst(path_, pager_.header().root);
        normalizeForward(path_);
        take(path_);
        return onKey_;
    });
}

bool NtxTree::goBottom() {
    return reading([&] {
        path_.clear();
        descendLast(path_, pager_.header().root);
        normalizeBackward(path_);
        take(path_);
        return onKey_;
    });
}

bool NtxTree::next() {
    if (!onKey_) return false;
    return reading([&] {
        if (ensurePath()) stepForward(path_);
        take(path_);
        return onKey_;
    });
}

bool NtxTree::prev() {
    return reading([&] {
        if (onKey_ && ensurePath()) {
            bool moved = stepBack(path_);
            take(path_);
            return moved;
        }
        // At EOF, or the entry vanished and path_ is on its successor (or
        // empty): the answer is the entry before that.
        if (path_.empty() || !onKey_) {
            path_.clear();
            descendLast(path_, pager_.header().root);
            normalizeBackward(path_);
            take(path_);
            return onKey_;
        }
        bool moved = stepBack(path_);
        take(path_);
        return moved;
    });
}

// ---- updates ----------------------------------------------------------------

void NtxTree::checkKey(std::string_view key, const char* what) const {
    if (key.size() != static_cast<size_t>(pager_.header().keySize))
        throw std::invalid_argument(pager_.path() + ": " + what + " key of " + std::to_string(key.size()) +
                                    " bytes for an index of key size " + std::to_string(pager_.header().keySize));
}

void NtxTree::insert(std::string_view key, uint32_t recno) {
    checkKey(key, "insert:");
    if (inUpdate_) return insertLocked(key, recno);
    WriteOp op(pager_);
    insertLocked(key, recno);
    op.commit();
}

bool NtxTree::remove(std::string_view key, uint32_t recno) {
    checkKey(key, "remove:");
    if (inUpdate_) return removeLocked(key, recno);
    WriteOp op(pager_);
    bool found = removeLocked(key, recno);
    op.commit();
    return found;
}

bool NtxTree::replace(std::string_view oldKey, std::string_view newKey, uint32_t recno) {
    checkKey(oldKey, "replace:");
    checkKey(newKey, "replace:");
    if (oldKey == newKey) return true;
    bool cursorHere = onKey_ && recno_ == recno && key_ == oldKey;
    bool found;
    if (inUpdate_) {
        found = removeLocked(oldKey, recno);
        insertLocked(newKey, recno);
    } else {
        WriteOp op(pager_);
        found = removeLocked(oldKey, recno);
        insertLocked(newKey, recno);
        op.commit();
    }
    if (cursorHere) key_.assign(newKey);  // follows its record to the new place
    return found;
}

void NtxTree::beginUpdate(uint32_t recno) {
    if (inUpdate_) throw std::logic_error(pager_.path() + ": index update already under way");
    pager_.beginWrite(recno);
    try {
        pager_.markBusy();
    } catch (...) {
        pager_.abortWrite();
        throw;
    }
    inUpdate_ = true;
}

void NtxTree::commitUpdate() {
    inUpdate_ = false;
    pager_.endWrite();
}

void NtxTree::abortUpdate() {
    if (!inUpdate_) return;
    inUpdate_ = false;
    pager_.abortWrite();
}

void NtxTree::reconcile(uint32_t records, const std::function<bool(uint32_t, std::string&)>& keyOf) {
    WriteOp op(pager_);
    // Which records the tree holds: a record twice, or one past the end of
    // the table, cannot be mended key by key.
    std::vector<uint8_t> seen(static_cast<size_t>(records) + 1, 0);
    uint64_t keys = 0;
    bool bad = false;
    std::vector<uint32_t> stack;
    auto visit = [&](std::string_view, uint32_t r, int, bool) {
        ++keys;
        if (r == 0 || r > records || seen[r]) bad = true;
        else seen[r] = 1;
    };
    walkPage(pager_.header().root, 0, stack, visit);
    if (bad) {
        pager_.rebuildLocked();
    } else {
        pager_.setKeyCount(static_cast<uint32_t>(keys));
        std::string key;
        for (uint32_t r = 1; r <= records; ++r)
            if (!seen[r] && keyOf(r, key)) insertLocked(key, r);
    }
    op.commit();
}

void NtxTree::insertLocked(std::string_view key, uint32_t recno) {
    pager_.countKeys(+1);
    Path& path = edit_;
    descendLower(path, key.data(), key.size(), true);
    insertAtLevel(path, path.size() - 1, path.back().pos, 0, recno, std::string(key));
}

void NtxTree::insertAtLevel(Path& path, size_t level, int pos, uint32_t child, uint32_t recno,
                            const std::string& key) {
    NtxPage& page = pager_.pageForWrite(path[level].page);
    const int max = pager_.shape().maxKeys;
    if (page.count() < max) {
        page.insertAt(pos, child, recno, key.data());
        return;
    }
    // Split. The combined sequence has max+1 entries: the lower half goes to
    // a new page, entry `half` moves up, the upper half stays.
    const int half = max / 2;
    auto entryChild = [&](int c) { return c < pos ? page.child(c) : c == pos ? child : page.child(c - 1); };
    auto entryRecno = [&](int c) { return c < pos ? page.recno(c) : c == pos ? recno : page.recno(c - 1); };
    auto entryKey = [&](int c) { return c < pos ? page.key(c) : c == pos ? key.data() : page.key(c - 1); };

    NtxPage& left = pager_.allocate();
    for (int c = 0; c < half; ++c) {
        left.setChild(c, entryChild(c));
        left.setEntry(c, entryRecno(c), entryKey(c));
    }
    left.setChild(half, entryChild(half));
    left.setCount(half);
    const uint32_t upRecno = entryRecno(half);
    const std::string upKey(entryKey(half), static_cast<size_t>(pager_.header().keySize));

    if (pos <= half) {
        page.removeFront(half);
    } else {
        page.removeFront(half + 1);
        page.insertAt(pos - half - 1, child, recno, key.data());
    }

    if (level == 0) {
        NtxPage& root = pager_.allocate();
        root.setChild(0, left.offset());
        root.setEntry(0, upRecno, upKey.data());
        root.setChild(1, page.offset());
        root.setCount(1);
        pager_.setRoot(root.offset());
        return;
    }
    insertAtLevel(path, level - 1, path[level - 1].pos, left.offset(), upRecno, upKey);
}

bool NtxTree::removeLocked(std::string_view key, uint32_t recno) {
    Path& path = edit_;
    if (!findEntry(path, key, recno)) return false;
    pager_.countKeys(-1);
    const size_t at = path.size() - 1;
    const int pos = path[at].pos;
    NtxPage& page = pager_.pageForWrite(path[at].page);
    if (page.isLeaf()) {
        page.removeAt(pos);
    } else {
        // Replace the branch key by its in-order predecessor, the last key
        // of the right-most leaf under the child to its left.
        descendLast(path, page.child(pos));
        NtxPage& leaf = pager_.pageForWrite(path.back().page);
        int last = path.back().pos;
        if (last < 0) pager_.fail("empty leaf page at offset " + std::to_string(leaf.offset()));
        page.setEntry(pos, leaf.recno(last), leaf.key(last));
        leaf.removeAt(last);
    }
    fixUnderflow(path, path.size() - 1);
    return true;
}

void NtxTree::fixUnderflow(Path& path, size_t level) {
    const int half = pager_.shape().maxKeys / 2;
    for (; level > 0; --level) {
        NtxPage& page = pager_.pageForWrite(path[level].page);
        if (page.count() >= half) return;
        NtxPage& parent = pager_.pageForWrite(path[level - 1].page);
        const int i = path[level - 1].pos;  // page is child i of parent
        if (i > 0) {
            NtxPage& left = pager_.page(parent.child(i - 1));
            const int m = left.count();
            if (m > half) {  // borrow the left sibling's last key through the parent
                pager_.pageForWrite(left.offset());
                page.insertAt(0, left.child(m), parent.recno(i - 1), parent.key(i - 1));
                parent.setEntry(i - 1, left.recno(m - 1), left.key(m - 1));
                const uint32_t lastChild = left.child(m - 1);
                left.removeAt(m - 1);
                left.setChild(m - 1, lastChild);
                return;
            }
        }
        if (i < parent.count()) {
            NtxPage& right = pager_.page(parent.child(i + 1));
            if (right.count() > half) {  // borrow the right sibling's first key
                pager_.pageForWrite(right.offset());
                const int n = page.count();
                page.insertAt(n, page.child(n), parent.recno(i), parent.key(i));
                page.setChild(n + 1, right.child(0));
                parent.setEntry(i, right.recno(0), right.key(0));
                right.removeAt(0);
                return;
            }
        }
        if (i > 0)
            merge(path[level - 1].page, i - 1);
        else if (i < parent.count())
            merge(path[level - 1].page, i);
        else
            return;  // an only child: nothing to merge with (foreign file)
    }
    NtxPage& root = pager_.page(path[0].page);
    if (root.count() == 0 && !root.isLeaf()) {
        uint32_t only = root.child(0);
        pager_.release(root.offset());
        pager_.setRoot(only);
    }
}

// Merges child sep+1 of `parentOffset` into child sep, with the separator
// key between them, and frees the right page.
void NtxTree::merge(uint32_t parentOffset, int sep) {
    NtxPage& parent = pager_.pageForWrite(parentOffset);
    NtxPage& left = pager_.pageForWrite(parent.child(sep));
    NtxPage& right = pager_.page(parent.child(sep + 1));
    const int n = left.count(), m = right.count();
    if (n + 1 + m > pager_.shape().maxKeys)
        pager_.fail("pages at offsets " + std::to_string(left.offset()) + " and " + std::to_string(right.offset()) +
                    " too full to merge");
    left.insertAt(n, left.child(n), parent.recno(sep), parent.key(sep));
    for (int k = 0; k < m; ++k) left.insertAt(n + 1 + k, right.child(k), right.recno(k), right.key(k));
    left.setChild(n + 1 + m, right.child(m));
    const uint32_t rightOffset = right.offset();
    parent.setChild(sep + 1, left.offset());
    parent.removeAt(sep);
    pager_.release(rightOffset);
}

// ---- verification -----------------------------------------------------------------

void NtxTree::verify() {
    ReadOp op(pager_);
    std::string previous;
    bool first = true;
    int leafDepth = -1;
    std::vector<uint32_t> stack;
    std::vector<bool> seen;
    auto check = [&](std::string_view k, uint32_t recno, int depth, bool leaf) {
        if (!first && std::string_view(previous) > k)
            pager_.fail("keys out of order: \"" + std::string(k) + "\" after \"" + previous + "\"");
        if (recno == 0) pager_.fail("record number 0 under key \"" + std::string(k) + "\"");
        if (leaf) {
            if (leafDepth < 0) leafDepth = depth;
            if (depth != leafDepth) pager_.fail("leaves at different depths");
        }
        previous.assign(k);
        first = false;
    };
    // Every page at most once (walkPage catches cycles; this catches a
    // page shared by two parents), level by level.
    walkPage(pager_.header().root, 0, stack, check);
    std::vector<uint32_t> frontier{pager_.header().root};
    for (int depth = 0; !frontier.empty(); ++depth) {
        if (depth > kNtxMaxDepth) pager_.fail("index tree deeper than 64 levels (cyclic page links?)");
        std::vector<uint32_t> nextLevel;
        for (uint32_t off : frontier) {
            size_t idx = off / kNtxBlockSize;
            if (idx >= seen.size()) seen.resize(idx + 1, false);
            if (seen[idx]) pager_.fail("page at offset " + std::to_string(off) + " reached twice");
            seen[idx] = true;
            NtxPage& p = pager_.page(off);
            if (!p.isLeaf())
                for (int i = 0; i <= p.count(); ++i) nextLevel.push_back(p.child(i));
        }
        frontier = std::move(nextLevel);
    }
}

}  // namespace xb
