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
    NtxPager(OsFile file, NtxHeader header, bool readOnly);

    const std::string& path() const { return file_.path(); }
    Share share() const { return file_.share(); }
    bool readOnly() const { return readOnly_; }
    const NtxHeader& header() const { return header_; }
    const NtxPageShape& shape() const { return shape_; }
    // Bumped whenever cached pages were dropped or the tree was changed:
    // positions remembered under an older generation must be re-located.
    uint64_t generation() const { return generation_; }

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
    void refreshHeader();
    void dropCache();
    void trimCache();
    NtxPage& load(uint32_t offset);

    OsFile file_;
    NtxHeader header_;
    NtxPageShape shape_;
    bool readOnly_ = false;
    bool shared_ = false;
    uint64_t generation_ = 0;
    int64_t fileEnd_ = 0;              // end of the file, allocations included
    uint32_t rootAtBegin_ = 0, freeAtBegin_ = 0;
    std::unordered_map<uint32_t, std::unique_ptr<NtxPage>> cache_;
    std::vector<NtxPage*> dirty_;
};

}  // namespace xb
