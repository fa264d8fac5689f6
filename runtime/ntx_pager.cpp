// The index pager; see ntx_pager.h for the locking discipline.
//
// On-disk fields of this runtime (bytes the other xBase runtimes leave zero
// and never read, see ntx_format.cpp):
//   1000  "TVK1"  the key count below is kept up to date
//   1004  u32     number of keys in the tree
//   1008  "TVOP"  an update is under way (or was interrupted)
//   1012  u32     the table record that update is about (0 = none)
// A fresh build (INDEX ON) writes none of them, so that its file is byte
// for byte what the other runtimes write; the key count is taken at the
// first shared open (NtxIndex::reconcile).
//
// Interrupted updates. A process can die (killed, power lost, a write that
// fails) half way through an update, and an update may touch several pages
// and, through WorkArea, the table's record as well. So every update is
// bracketed by a mark in this runtime's own header bytes (ntx_format.cpp):
//
//   1. take the write lock, re-read the header;
//   2. before the first byte of the update reaches the file, write the
//      "TVOP" mark (with the record concerned) and a new update counter,
//      so that readers without the lock stop using their cached pages;
//   3. write the pages: the ones new to the tree first (fresh blocks at the
//      end or from the free list, which nothing points to yet), then the
//      pages already in the tree, the pages that point to others last;
//   4. write the header front (root, free list, counter + 1) and the key
//      count, then clear the mark;
//   5. release the lock.
//
// The writer holds the write lock from 1 to 5, so whoever holds the index
// lock (read or write) and sees the mark knows that its owner is gone: the
// update was interrupted (SQLite's hot journal, with the lock as its
// owner's sign of life). Every locked operation looks at the mark right
// after re-reading the header, and every open in exclusive mode; a marked
// index is then rebuilt under the write lock, from the table, by the source
// that WorkArea hands in (setRebuildSource): the tree is written afresh
// from block 1, and the header, with the counter moved on so that every
// other process drops its cached pages, is written last and clears the
// mark. A rebuild that is itself interrupted leaves the mark, and the next
// one starts again. Without a source (an index used alone) the operation
// fails with a message that says how to rebuild the index. Optimistic
// readers never read through a half-made update: the mark comes with a new
// counter, so they leave their cached pages and take the lock, which waits
// for a living writer and finds the mark of a dead one.
//
// In exclusive mode there is no other process: the mark is written at the
// first update and cleared at flush() or close(), so an index left by a
// process that died while it had it open exclusive is rebuilt when it is
// opened next.
//
// The table's side of it (appends written deleted until they are released,
// mended by NtxIndex::reconcile at the next open) is in workarea.h.
#include "runtime/ntx_pager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "runtime/ntx.h"
#include "runtime/ntx_build.h"

namespace xb {

namespace {
// Beyond this many cached pages the cache starts afresh (about 16 MB).
constexpr size_t kCacheLimit = 16384;
// Header bytes a refresh needs: the front, the unused middle and the tail.
constexpr size_t kStateBytes = kNtxTailOffset + kNtxTailSize;

int64_t roundUpToBlock(int64_t n) { return (n + kNtxBlockSize - 1) / kNtxBlockSize * kNtxBlockSize; }
}  // namespace

NtxPage& NtxPageCache::put(std::unique_ptr<NtxPage> page) {
    const size_t block = page->offset() / kNtxBlockSize;
    if (block >= slots_.size()) slots_.resize(std::max(block + 1, slots_.size() * 2));
    if (!slots_[block]) ++count_;
    slots_[block] = std::move(page);
    return *slots_[block];
}

NtxPager::NtxPager(OsFile file, NtxHeader header, bool readOnly)
    : file_(std::move(file)), header_(std::move(header)), shape_(NtxPageShape::of(header_)),
      readOnly_(readOnly), shared_(file_.share() == Share::Shared) {
    knownSize_ = file_.size();
    if (!shared_) allocEnd_ = roundUpToBlock(knownSize_);
    mapped_ = file_.onLocalDisk() && file_.map(static_cast<size_t>(std::max<int64_t>(knownSize_, kNtxBlockSize)));
}

NtxPager::~NtxPager() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report. The mark stays in the file, so the
        // index is rebuilt when it is next used: nothing is lost.
    }
}

void NtxPager::fail(const std::string& what) const {
    throw FileError(file_.path() + ": damaged index: " + what + ". " + kNtxRebuildAdvice);
}

void NtxPager::refuse(const std::string& what) const { throw FileError(file_.path() + ": " + what); }

void NtxPager::dropCache() {
    cache_.clear();
    dirty_.clear();
    fresh_.clear();
    ++generation_;
}

void NtxPager::trimCache() {
    // Only between operations: pages are referred to during one.
    if (cache_.size() >= kCacheLimit) dropCache();
}

void NtxPager::readHeaderState(unsigned char* front, unsigned char* tail) const {
    if (mapped_) {
        const unsigned char* base = file_.map(kNtxBlockSize);
        std::memcpy(front, base, 12);
        std::memcpy(tail, base + kNtxTailOffset, kNtxTailSize);
        std::atomic_thread_fence(std::memory_order_acquire);
        return;
    }
    unsigned char block[kStateBytes];
    if (file_.readAt(0, block, sizeof block) != sizeof block) fail("header cut short");
    std::memcpy(front, block, 12);
    std::memcpy(tail, block + kNtxTailOffset, kNtxTailSize);
}

bool NtxPager::refreshHeader() {
    unsigned char front[12], tail[kNtxTailSize];
    readHeaderState(front, tail);
    if (std::memcmp(front, header_.encodeFront().data(), sizeof front) != 0) {
        NtxHeader fresh;  // only the front: a copy of the whole header costs its strings
        fresh.decodeFront(front);
        if (fresh.root == 0 || fresh.root % kNtxBlockSize != 0 || fresh.freePage % kNtxBlockSize != 0)
            fail("header: root or free page is not a page offset");
        header_.decodeFront(front);
        dropCache();
        header_.decodeTail(tail);
        return true;
    }
    header_.decodeTail(tail);
    return false;
}

// With the write lock held (or the file exclusive): a mark that this
// process did not write belongs to an update that never finished.
void NtxPager::repairIfInterrupted() {
    if (header_.busy && !markOnDisk_) rebuildLocked();
}

bool NtxPager::lockAndRefresh(bool write) {
    file_.lockWait(OsFile::kLockBase, 1, write);
    try {
        return refreshHeader();
    } catch (...) {
        file_.unlock(OsFile::kLockBase, 1);
        throw;
    }
}

bool NtxPager::beginOptimisticRead() {
    if (!shared_ || !mapped_) return false;
    unsigned char front[12], tail[kNtxTailSize];
    readHeaderState(front, tail);
    if (std::memcmp(front, header_.encodeFront().data(), sizeof front) != 0) return false;
    optimistic_ = true;
    return true;
}

void NtxPager::beginRead() {
    trimCache();
    if (!shared_) {
        repairIfInterrupted();
        return;
    }
    // A mark seen under the read lock has no living owner; the repair needs
    // the write lock, and someone else may have done it meanwhile.
    for (int attempt = 0;; ++attempt) {
        lockAndRefresh(false);
        if (!header_.busy) return;
        file_.unlock(OsFile::kLockBase, 1);
        if (attempt == 3) fail("an update was interrupted and the index could not be repaired");
        if (readOnly_) rebuildLocked();  // refuses, saying what to do
        beginWrite();
        endWrite();
    }
}

void NtxPager::endRead() {
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

void NtxPager::beginWrite(uint32_t recno) {
    if (readOnly_) refuse("index opened read-only cannot be updated");
    trimCache();
    if (shared_) {
        // Pages are only added by an update, which moves the counter on:
        // while it is ours, the file ends where we know it does.
        if (lockAndRefresh(true)) allocEnd_ = -1;
    }
    busyRecno_ = recno;
    headerChanged_ = false;
    dirty_.clear();
    fresh_.clear();
    try {
        repairIfInterrupted();
    } catch (...) {
        abortWrite();
        throw;
    }
    rootAtBegin_ = header_.root;
    freeAtBegin_ = header_.freePage;
}

void NtxPager::writeBlock(int64_t offset, const void* bytes, size_t n) {
    const int64_t end = offset + static_cast<int64_t>(n);
    if (mapped_ && end <= knownSize_ && file_.map(static_cast<size_t>(end))) {
        file_.storeAt(offset, bytes, n);
        return;
    }
    file_.writeAt(offset, bytes, n);
    knownSize_ = std::max(knownSize_, end);
}

void NtxPager::writeMark(bool busy) {
    header_.busy = busy;
    header_.busyRecno = busy ? busyRecno_ : 0;
    markOnDisk_ = busy;
    if (busy && shared_) {
        // A new counter as well: readers that answer from cached pages
        // without the lock notice that the index (and perhaps the table's
        // record) is changing, and wait for the lock.
        header_.counter = static_cast<uint16_t>(header_.counter + 1);
        writeHeaderState();
        return;
    }
    auto tail = header_.encodeTail();
    writeBlock(kNtxTailOffset, tail.data(), tail.size());
}

void NtxPager::markBusy() {
    if (!markOnDisk_) writeMark(true);
}

void NtxPager::writeHeaderState() {
    header_.busy = markOnDisk_;
    header_.busyRecno = markOnDisk_ ? busyRecno_ : 0;
    if (mapped_) {
        // The front first: the mark, cleared last, covers a torn header.
        auto front = header_.encodeFront();
        writeBlock(0, front.data(), front.size());
        auto tail = header_.encodeTail();
        writeBlock(kNtxTailOffset, tail.data(), tail.size());
        return;
    }
    std::string block = header_.encode();
    writeBlock(0, block.data(), kStateBytes);  // one write for front and tail
}

void NtxPager::countKeys(int delta) {
    if (!header_.counted) return;
    if (delta < 0 && header_.keyCount < static_cast<uint32_t>(-delta))
        header_.counted = false;  // not what the tree holds: counted afresh at the next open
    else
        header_.keyCount += static_cast<uint32_t>(delta);
}

void NtxPager::setKeyCount(uint32_t keys) {
    if (header_.counted && header_.keyCount == keys) return;
    header_.counted = true;
    header_.keyCount = keys;
    headerChanged_ = true;
}

void NtxPager::endWrite() {
    const bool moved = header_.root != rootAtBegin_ || header_.freePage != freeAtBegin_ || headerChanged_;
    headerChanged_ = false;
    try {
        if (dirty_.empty() && !moved) {
            // Nothing changed in the index (the table's record may have).
            if (markOnDisk_ && shared_) writeMark(false);
        } else {
            markBusy();
            // New pages first: nothing points to them until the pages
            // already in the tree are written.
            auto isFresh = [&](const NtxPage* p) {
                return std::find(fresh_.begin(), fresh_.end(), p->offset()) != fresh_.end();
            };
            std::sort(dirty_.begin(), dirty_.end(), [&](NtxPage* a, NtxPage* b) {
                bool fa = isFresh(a), fb = isFresh(b);
                return fa != fb ? fa : a->offset() < b->offset();
            });
            dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
            for (NtxPage* p : dirty_) writeBlock(p->offset(), p->data(), kNtxBlockSize);
            dirty_.clear();
            fresh_.clear();
            if (shared_) {
                header_.counter = static_cast<uint16_t>(header_.counter + 1);
                markOnDisk_ = false;
                writeHeaderState();
            } else if (moved) {
                header_.counter = static_cast<uint16_t>(header_.counter + 1);
                writeHeaderState();  // the mark stays until flush() or close()
            }
            ++generation_;
        }
    } catch (...) {
        abortWrite();
        throw;
    }
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

void NtxPager::abortWrite() {
    // The in-memory header may hold a root or free page that was never
    // written: take it back from the file (exclusive mode included). A mark
    // this process wrote stays in the file and is now an interrupted update
    // like any other: the next update (ours too) rebuilds the index.
    try {
        unsigned char front[12], tail[kNtxTailSize];
        readHeaderState(front, tail);
        header_.decodeFront(front);
        header_.decodeTail(tail);
        knownSize_ = file_.size();
        allocEnd_ = shared_ ? -1 : roundUpToBlock(knownSize_);
    } catch (const FileError&) {
        // Already failing: the caller reports the first error. What could
        // not be read back is read again by the next operation.
        header_.busy = true;
    }
    markOnDisk_ = false;
    dropCache();
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

void NtxPager::rebuildLocked() {
    if (!rebuildSource_) {
        if (header_.busy)
            refuse("an update of this index was interrupted half way (a program stopped while writing it" +
                   std::string(header_.busyRecno ? ", at record " + std::to_string(header_.busyRecno) : "") +
                   "). " + kNtxRebuildAdvice);
        refuse(std::string("the index does not match its table. ") + kNtxRebuildAdvice);
    }
    if (readOnly_) refuse(std::string("the index needs rebuilding but is open read-only. ") + kNtxRebuildAdvice);
    NtxKeyBuffer keys(header_.keySize);
    rebuildSource_(keys);
    dropCache();
    markBusy();  // a rebuild that stops half way is started again
    const NtxFreshPages pages = ntxWritePages(file_, header_, keys, ntxSortKeys(keys));
    knownSize_ = std::max<int64_t>(knownSize_, static_cast<int64_t>(pages.blocks) * kNtxBlockSize);
    allocEnd_ = shared_ ? -1 : roundUpToBlock(std::max(knownSize_, file_.size()));
    header_.root = pages.root;
    header_.freePage = 0;
    header_.counter = static_cast<uint16_t>(header_.counter + 1);
    header_.counted = true;
    header_.keyCount = static_cast<uint32_t>(keys.size());
    markOnDisk_ = false;
    writeHeaderState();
    rootAtBegin_ = header_.root;
    freeAtBegin_ = header_.freePage;
    dropCache();
}

NtxPage& NtxPager::load(uint32_t offset) {
    if (offset == 0 || offset % kNtxBlockSize != 0) fail("page offset " + std::to_string(offset) + " is not a page");
    const int64_t end = static_cast<int64_t>(offset) + kNtxBlockSize;
    if (end > knownSize_) knownSize_ = file_.size();
    if (static_cast<int64_t>(offset) >= knownSize_)
        fail("page at offset " + std::to_string(offset) + " lies beyond the end of the file");
    auto page = std::make_unique<NtxPage>(shape_, offset);
    const unsigned char* base = mapped_ && end <= knownSize_ ? file_.map(static_cast<size_t>(end)) : nullptr;
    if (base) {
        std::memcpy(page->data(), base + offset, kNtxBlockSize);
    } else {
        size_t got = file_.readAt(offset, page->data(), kNtxBlockSize);
        if (got != static_cast<size_t>(kNtxBlockSize))
            fail("page at offset " + std::to_string(offset) + " cut short (" + std::to_string(got) + " bytes)");
    }
    std::string problem = page->check();
    if (!problem.empty()) fail("page at offset " + std::to_string(offset) + ": " + problem);
    return cache_.put(std::move(page));
}

NtxPage& NtxPager::page(uint32_t offset) {
    if (NtxPage* cached = cache_.find(offset)) return *cached;
    if (optimistic_) throw NeedLock{};
    return load(offset);
}

NtxPage& NtxPager::pageForWrite(uint32_t offset) {
    NtxPage& p = page(offset);
    dirty_.push_back(&p);
    return p;
}

NtxPage& NtxPager::allocate() {
    if (allocEnd_ < 0) {
        knownSize_ = std::max(knownSize_, file_.size());
        allocEnd_ = roundUpToBlock(knownSize_);
    }
    uint32_t offset;
    if (header_.freePage != 0) {
        offset = header_.freePage;
        NtxPage& freed = page(offset);
        uint32_t next = freed.child(0);
        if (next % kNtxBlockSize != 0 || next == offset || static_cast<int64_t>(next) >= allocEnd_)
            fail("free page list broken at offset " + std::to_string(offset));
        header_.freePage = next;
    } else {
        if (allocEnd_ + kNtxBlockSize > static_cast<int64_t>(UINT32_MAX)) refuse("index file full (4 GB)");
        offset = static_cast<uint32_t>(allocEnd_);
        allocEnd_ += kNtxBlockSize;
        cache_.put(std::make_unique<NtxPage>(shape_, offset));
    }
    NtxPage& p = *cache_.find(offset);
    p.makeEmpty();
    dirty_.push_back(&p);
    fresh_.push_back(offset);
    return p;
}

void NtxPager::release(uint32_t offset) {
    NtxPage& p = pageForWrite(offset);
    p.makeEmpty();
    p.setChild(0, header_.freePage);
    header_.freePage = offset;
}

void NtxPager::setRoot(uint32_t offset) { header_.root = offset; }

void NtxPager::flush() {
    if (!file_.isOpen() || readOnly_) return;
    if (!shared_ && markOnDisk_) {
        markOnDisk_ = false;
        writeHeaderState();
    }
    file_.sync();
}

void NtxPager::close() {
    cache_.clear();
    dirty_.clear();
    if (file_.isOpen() && !readOnly_ && !shared_ && markOnDisk_) {
        markOnDisk_ = false;
        try {
            writeHeaderState();
        } catch (...) {
            file_.close();  // the mark stays: the index is rebuilt at its next use
            throw;
        }
    }
    file_.close();
}

}  // namespace xb
