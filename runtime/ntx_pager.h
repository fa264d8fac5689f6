#pragma once
// NtxPager: the index file, its header and a cache of its pages, with the
// locking discipline of shared use (see ntx.h):
//
//   beginRead()/endRead()    read lock on byte 1,000,000,000, header bytes
//                            0..11 re-read, cache dropped when they changed;
//   beginWrite()/endWrite()  write lock, same re-read; at the end the dirty
//                            pages are written, then bytes 0..11 with the
//                            counter incremented.
//
// On a local disk a read may also run WITHOUT the lock, optimistically:
// header bytes 0..11 are looked at through a shared mapping (no system
// call); when they are the ones our cached pages belong to and every page
// the operation needs is cached, the answer is the index as of the last
// completed update, exactly what a locked read would give. A page that is
// not cached ends the attempt (NeedLock) and the operation runs again under
// the lock. Writers change the header last, so a reader never mixes pages
// of two states. On network file systems the client only promises fresh
// data under a lock, so every read takes it there.
//
// Interrupted updates (a process that dies half way through one) are
// marked, found under the lock and repaired: the on-disk fields and the
// protocol are described at the top of ntx_pager.cpp.
//
// On a local disk the header fields, and pages already in the file, are
// written through a shared mapping of the file (no system call); pages that
// make the file longer and everything on other file systems use pwrite. In
// exclusive mode no byte-range locks are taken and nothing is re-read. Pages
// come back from page() checked (ntx_page.h); a bad page is a FileError
// naming the file, the offset and how to rebuild the index.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ntx_format.h"
#include "runtime/ntx_page.h"
#include "runtime/os_file.h"

namespace xb {

class NtxKeyBuffer;

// Fills a key buffer with every entry the index must hold, from the table.
using NtxRebuildSource = std::function<void(NtxKeyBuffer&)>;

// The pages an index has read or made, by block number (offset / 1024): a
// page of a descent is one array access away, not a hash lookup.
class NtxPageCache {
public:
    NtxPage* find(uint32_t offset) const {
        const size_t block = offset / kNtxBlockSize;
        return block < slots_.size() ? slots_[block].get() : nullptr;
    }
    // Keeps `page` at its offset, in place of any page cached there.
    NtxPage& put(std::unique_ptr<NtxPage> page);
    size_t size() const { return count_; }
    void clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    std::vector<std::unique_ptr<NtxPage>> slots_;
    size_t count_ = 0;
};

class NtxPager {
public:
    // Thrown by page() during an optimistic read that needs a page from disk.
    struct NeedLock {};

    NtxPager(OsFile file, NtxHeader header, bool readOnly);
    ~NtxPager();
    NtxPager(const NtxPager&) = delete;
    NtxPager& operator=(const NtxPager&) = delete;

    const std::string& path() const { return file_.path(); }
    Share share() const { return file_.share(); }
    bool readOnly() const { return readOnly_; }
    const NtxHeader& header() const { return header_; }
    const NtxPageShape& shape() const { return shape_; }
    // Bumped whenever cached pages were dropped or the tree was changed:
    // positions remembered under an older generation must be re-located.
    uint64_t generation() const { return generation_; }

    void setRebuildSource(NtxRebuildSource source) { rebuildSource_ = std::move(source); }

    // True (and no lock taken) when an optimistic read may start; end it
    // with endOptimisticRead() whatever happens.
    bool beginOptimisticRead();
    void endOptimisticRead() { optimistic_ = false; }
    void beginRead();
    void endRead();
    // Takes the write lock; an interrupted update found there is repaired
    // first. `recno` names the record the update is about (for the mark).
    void beginWrite(uint32_t recno = 0);
    // Writes the mark now: the caller is about to change the table's record
    // as part of this update (see workarea.h).
    void markBusy();
    // Writes what the update changed (mark, pages, header) and unlocks.
    void endWrite();
    // Releases the lock after a failed update; cached pages are dropped
    // because they may hold half-made changes. A mark already written stays,
    // so the next update rebuilds the index.
    void abortWrite();

    // The page at `offset`, read and checked on first use.
    NtxPage& page(uint32_t offset);
    // The same page, marked to be written at the end of the update.
    NtxPage& pageForWrite(uint32_t offset);
    // A new empty page: the first free page, or a new block at the end.
    NtxPage& allocate();
    // Puts a page on the free list.
    void release(uint32_t offset);
    void setRoot(uint32_t offset);
    // The key count of the header follows every insert and remove.
    void countKeys(int delta);
    // Sets the key count after a full walk; written at the end of the update.
    void setKeyCount(uint32_t keys);

    // Rebuilds the tree from the rebuild source, under the write lock the
    // caller holds; also what repairs an interrupted update.
    void rebuildLocked();

    // Writes the header in exclusive mode and flushes the file to disk.
    void flush();
    void close();
    // A damaged index: throws a FileError naming the file, `what` and how
    // to rebuild the index.
    [[noreturn]] void fail(const std::string& what) const;
    // Any other refusal: the file and `what`.
    [[noreturn]] void refuse(const std::string& what) const;

private:
    void readHeaderState(unsigned char* front12, unsigned char* tail16) const;
    // True when another process changed the index since we last looked.
    bool refreshHeader();
    // Shared: takes the index lock and re-reads the header (as above).
    bool lockAndRefresh(bool write);
    void repairIfInterrupted();
    void dropCache();
    void trimCache();
    NtxPage& load(uint32_t offset);
    // Writes bytes inside block 0 or a page already in the file (mapped
    // when possible) or a new page at the end (pwrite).
    void writeBlock(int64_t offset, const void* bytes, size_t n);
    void writeMark(bool busy);
    void writeHeaderState();
    bool mapped() const { return mapped_; }

    OsFile file_;
    NtxHeader header_;
    NtxPageShape shape_;
    bool readOnly_ = false;
    bool shared_ = false;
    bool mapped_ = false;            // local disk: header and pages through the mapping
    bool optimistic_ = false;
    bool markOnDisk_ = false;        // this process wrote the mark and has not cleared it
    uint32_t busyRecno_ = 0;
    uint64_t generation_ = 0;
    int64_t knownSize_ = 0;          // the file is at least this long
    int64_t allocEnd_ = -1;          // where the next new page goes; -1 = ask the file
    uint32_t rootAtBegin_ = 0, freeAtBegin_ = 0;
    bool headerChanged_ = false;     // the update changed header fields only
    NtxPageCache cache_;
    std::vector<NtxPage*> dirty_;
    std::vector<uint32_t> fresh_;    // pages allocated by the update under way
    NtxRebuildSource rebuildSource_;
};

}  // namespace xb
