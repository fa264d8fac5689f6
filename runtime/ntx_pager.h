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
// In exclusive mode no byte-range locks are taken and nothing is re-read;
// pages are still written at the end of every update, the header only when
// the root or the free list changed. Pages come back from page() checked
// (ntx_page.h); a bad page is a FileError naming the file and the offset.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ntx_format.h"
#include "runtime/ntx_page.h"
#include "runtime/os_file.h"

namespace xb {

class NtxPager {
public:
    // Thrown by page() during an optimistic read that needs a page from disk.
    struct NeedLock {};

    NtxPager(OsFile file, NtxHeader header, bool readOnly);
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

    // True (and no lock taken) when an optimistic read may start; end it
    // with endOptimisticRead() whatever happens.
    bool beginOptimisticRead();
    void endOptimisticRead() { optimistic_ = false; }
    void beginRead();
    void endRead();
    void beginWrite();
    // Writes what the update changed (dirty pages, then the header front).
    void endWrite();
    // Releases the lock after a failed update; cached pages are dropped
    // because they may hold half-made changes.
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

    void flush();
    void close();
    [[noreturn]] void fail(const std::string& what) const;

private:
    void readFront(unsigned char* front12) const;
    void refreshHeader();
    void dropCache();
    void trimCache();
    NtxPage& load(uint32_t offset);

    OsFile file_;
    NtxHeader header_;
    NtxPageShape shape_;
    bool readOnly_ = false;
    bool shared_ = false;
    const unsigned char* mappedFront_ = nullptr;  // header bytes, local disks only
    bool optimistic_ = false;
    uint64_t generation_ = 0;
    int64_t knownSize_ = 0;      // the file is at least this long
    int64_t allocEnd_ = -1;      // where the next new page goes; -1 = ask the file
    uint32_t rootAtBegin_ = 0, freeAtBegin_ = 0;
    std::unordered_map<uint32_t, std::unique_ptr<NtxPage>> cache_;
    std::vector<NtxPage*> dirty_;
};

}  // namespace xb
