#include "runtime/ntx_pager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace xb {

namespace {
// Beyond this many cached pages the cache starts afresh (about 16 MB).
constexpr size_t kCacheLimit = 16384;

int64_t roundUpToBlock(int64_t n) { return (n + kNtxBlockSize - 1) / kNtxBlockSize * kNtxBlockSize; }
}  // namespace

NtxPager::NtxPager(OsFile file, NtxHeader header, bool readOnly)
    : file_(std::move(file)), header_(std::move(header)), shape_(NtxPageShape::of(header_)),
      readOnly_(readOnly), shared_(file_.share() == Share::Shared) {
    knownSize_ = file_.size();
    if (!shared_) allocEnd_ = roundUpToBlock(knownSize_);
    if (shared_ && file_.onLocalDisk()) mappedFront_ = file_.mapFront(kNtxBlockSize);
}

void NtxPager::fail(const std::string& what) const { throw FileError(file_.path() + ": " + what); }

void NtxPager::dropCache() {
    cache_.clear();
    dirty_.clear();
    ++generation_;
}

void NtxPager::trimCache() {
    // Only between operations: pages are referred to during one.
    if (cache_.size() >= kCacheLimit) dropCache();
}

void NtxPager::readFront(unsigned char* front) const {
    if (mappedFront_) {
        std::memcpy(front, mappedFront_, 12);
        std::atomic_thread_fence(std::memory_order_acquire);
        return;
    }
    if (file_.readAt(0, front, 12) != 12) fail("index header cut short");
}

void NtxPager::refreshHeader() {
    unsigned char front[12];
    readFront(front);
    NtxHeader fresh = header_;
    fresh.decodeFront(front);
    if (fresh.counter != header_.counter || fresh.root != header_.root || fresh.freePage != header_.freePage) {
        if (fresh.root == 0 || fresh.root % kNtxBlockSize != 0 || fresh.freePage % kNtxBlockSize != 0)
            fail("damaged index header: root or free page is not a page offset");
        header_.decodeFront(front);
        dropCache();
    }
}

bool NtxPager::beginOptimisticRead() {
    if (!shared_ || !mappedFront_) return false;
    unsigned char front[12];
    readFront(front);
    if (std::memcmp(front, header_.encodeFront().data(), sizeof front) != 0) return false;
    optimistic_ = true;
    return true;
}

void NtxPager::beginRead() {
    trimCache();
    if (!shared_) return;
    file_.lockWait(OsFile::kLockBase, 1, false);
    try {
        refreshHeader();
    } catch (...) {
        file_.unlock(OsFile::kLockBase, 1);
        throw;
    }
}

void NtxPager::endRead() {
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

void NtxPager::beginWrite() {
    if (readOnly_) fail("index opened read-only cannot be updated");
    trimCache();
    if (shared_) {
        file_.lockWait(OsFile::kLockBase, 1, true);
        try {
            refreshHeader();
        } catch (...) {
            file_.unlock(OsFile::kLockBase, 1);
            throw;
        }
        allocEnd_ = -1;  // other processes may have added pages
    }
    rootAtBegin_ = header_.root;
    freeAtBegin_ = header_.freePage;
    dirty_.clear();
}

void NtxPager::endWrite() {
    if (dirty_.empty() && header_.root == rootAtBegin_ && header_.freePage == freeAtBegin_) {
        if (shared_) file_.unlock(OsFile::kLockBase, 1);  // nothing changed
        return;
    }
    try {
        // Pages in file order; the header front goes last, so that no
        // reader sees the new root or counter before the pages are there.
        std::sort(dirty_.begin(), dirty_.end(), [](NtxPage* a, NtxPage* b) { return a->offset() < b->offset(); });
        dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
        for (NtxPage* p : dirty_) {
            file_.writeAt(p->offset(), p->data(), kNtxBlockSize);
            knownSize_ = std::max<int64_t>(knownSize_, p->offset() + kNtxBlockSize);
        }
        dirty_.clear();
        if (shared_ || header_.root != rootAtBegin_ || header_.freePage != freeAtBegin_) {
            header_.counter = static_cast<uint16_t>(header_.counter + 1);
            auto front = header_.encodeFront();
            file_.writeAt(0, front.data(), front.size());
        }
        ++generation_;
    } catch (...) {
        abortWrite();
        throw;
    }
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

void NtxPager::abortWrite() {
    // The in-memory header may hold a root or free page that was never
    // written: take it back from the file (exclusive mode included).
    unsigned char front[12];
    try {
        if (file_.readAt(0, front, sizeof front) == sizeof front) header_.decodeFront(front);
        knownSize_ = file_.size();
        allocEnd_ = shared_ ? -1 : roundUpToBlock(knownSize_);
    } catch (...) {
    }
    dropCache();
    if (shared_) file_.unlock(OsFile::kLockBase, 1);
}

NtxPage& NtxPager::load(uint32_t offset) {
    if (offset == 0 || offset % kNtxBlockSize != 0) fail("page offset " + std::to_string(offset) + " is not a page");
    if (static_cast<int64_t>(offset) + kNtxBlockSize > knownSize_) knownSize_ = file_.size();
    if (static_cast<int64_t>(offset) >= knownSize_)
        fail("page at offset " + std::to_string(offset) + " lies beyond the end of the file");
    auto page = std::make_unique<NtxPage>(shape_, offset);
    size_t got = file_.readAt(offset, page->data(), kNtxBlockSize);
    if (got != static_cast<size_t>(kNtxBlockSize))
        fail("page at offset " + std::to_string(offset) + " cut short (" + std::to_string(got) + " bytes)");
    std::string problem = page->check();
    if (!problem.empty()) fail("damaged page at offset " + std::to_string(offset) + ": " + problem);
    NtxPage& ref = *page;
    cache_.emplace(offset, std::move(page));
    return ref;
}

NtxPage& NtxPager::page(uint32_t offset) {
    auto it = cache_.find(offset);
    if (it != cache_.end()) return *it->second;
    if (optimistic_) throw NeedLock{};
    return load(offset);
}

NtxPage& NtxPager::pageForWrite(uint32_t offset) {
    NtxPage& p = page(offset);
    dirty_.push_back(&p);
    return p;
}

NtxPage& NtxPager::allocate() {
    if (allocEnd_ < 0) allocEnd_ = roundUpToBlock(file_.size());
    uint32_t offset;
    if (header_.freePage != 0) {
        offset = header_.freePage;
        NtxPage& freed = page(offset);
        uint32_t next = freed.child(0);
        if (next % kNtxBlockSize != 0 || next == offset || static_cast<int64_t>(next) >= allocEnd_)
            fail("damaged free page list at offset " + std::to_string(offset));
        header_.freePage = next;
    } else {
        if (allocEnd_ + kNtxBlockSize > static_cast<int64_t>(UINT32_MAX)) fail("index file full (4 GB)");
        offset = static_cast<uint32_t>(allocEnd_);
        allocEnd_ += kNtxBlockSize;
        cache_[offset] = std::make_unique<NtxPage>(shape_, offset);
    }
    NtxPage& p = *cache_[offset];
    p.makeEmpty();
    dirty_.push_back(&p);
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
    if (file_.isOpen() && !readOnly_) file_.sync();
}

void NtxPager::close() {
    cache_.clear();
    dirty_.clear();
    file_.close();
}

}  // namespace xb
