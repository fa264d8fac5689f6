#pragma once
// xb::NtxIndex: one index file in the NTX layout (the files are named .NDX
// here). It deals only in key bytes and record numbers; the key expression
// evaluator (key_expr.h) makes the key of a record, and the table code keeps
// the index up to date on every write.
//
// Order: keys compare as unsigned bytes (memcmp). Equal keys: a fresh build
// puts them in record-number order; insert() puts a key after every equal
// key already present, so with appends only that is record order too, and a
// changed key (remove + insert) goes to the end of its run.
//
// Shared mode, as the other xBase runtimes on Linux do it: every read
// operation (seek, skip, top, bottom) runs under an fcntl READ lock on byte
// 1,000,000,000 of the index file and starts by re-reading header bytes
// 0..11; when the update counter, root or free-page field changed, every
// cached page is dropped. Every update runs under a WRITE lock on the same
// byte, re-reads the header, writes the pages it changed and then bytes
// 0..11 of the header with the counter incremented (16 bits, wrapping; it
// is incremented when the update begins as well, see ntx_pager.cpp). The
// cursor survives other processes' updates: it is re-located by its key and
// record number. Exclusive mode takes no byte-range locks and caches freely.
//
// Damaged files: every header and page read is bounds-checked; a bad file
// gives a FileError naming the file, what is wrong and how to rebuild the
// index, never a crash or an endless walk (cyclic or over-deep page links
// are detected).
//
// Interrupted updates (a process that died half way through one) are found
// and repaired before anyone reads through them: see ntx_pager.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ntx_format.h"
#include "runtime/os_file.h"

namespace xb {

// A key and the record it belongs to.
struct NtxEntry {
    std::string key;  // exactly the index's key size
    uint32_t recno = 0;
};

// What a new index orders by.
struct NtxKeyInfo {
    std::string expression;  // stored in the header as written
    int keySize = 0;         // 1..256
    int decimals = 0;
};

// Keys for a fresh build, packed keySize bytes apiece: no allocation per
// key, for building from large tables.
class NtxKeyBuffer {
public:
    explicit NtxKeyBuffer(int keySize) : keySize_(keySize) {}
    int keySize() const { return keySize_; }
    size_t size() const { return recnos_.size(); }
    void reserve(size_t n);
    // Adds an entry; std::invalid_argument when the key has another length.
    void add(std::string_view key, uint32_t recno);
    // Adds an entry and returns its keySize() bytes to fill in (blanks until
    // then); the pointer is good until the next add.
    char* add(uint32_t recno);
    std::string_view key(size_t i) const {
        return std::string_view(bytes_.data() + i * static_cast<size_t>(keySize_), static_cast<size_t>(keySize_));
    }
    uint32_t recno(size_t i) const { return recnos_[i]; }
    // Drops the entries of record `recno`.
    void removeRecord(uint32_t recno);

private:
    int keySize_;
    std::string bytes_;
    std::vector<uint32_t> recnos_;
};

class NtxTree;

class NtxIndex {
public:
    NtxIndex();
    ~NtxIndex();
    NtxIndex(NtxIndex&&) noexcept;
    NtxIndex& operator=(NtxIndex&&) noexcept;
    NtxIndex(const NtxIndex&) = delete;
    NtxIndex& operator=(const NtxIndex&) = delete;

    // Builds a new index file at `path` (replacing any file there) holding
    // `entries`, given in any order, and returns it open with `share`. The
    // pages are written bottom-up in key order from block 1, root last, the
    // update counter is 1. Throws FileError; std::invalid_argument for a key
    // size out of range or an entry whose key has the wrong length.
    static NtxIndex create(const std::string& path, const NtxKeyInfo& info,
                           const std::vector<NtxEntry>& entries, Share share = Share::Exclusive);
    static NtxIndex create(const std::string& path, const NtxKeyInfo& info, const NtxKeyBuffer& keys,
                           Share share = Share::Exclusive);
    // Opens an existing index. Throws FileError (missing, in use, damaged).
    // Descending indexes are refused, and so are, unless read-only, indexes
    // with the UNIQUE flag or a FOR condition: keeping them up to date needs
    // rules this runtime does not apply.
    static NtxIndex open(const std::string& path, Share share = Share::Shared,
                         bool readOnly = false);

    bool isOpen() const;
    void close();

    const std::string& path() const;
    Share share() const;
    // The header as last read (shared mode: refreshed by every operation).
    const NtxHeader& header() const;
    const std::string& expression() const { return header().expression; }
    int keySize() const { return header().keySize; }
    int keyDecimals() const { return header().keyDecimals; }

    // --- cursor -----------------------------------------------------------
    // Positions on the first key >= `key`, comparing only the first
    // key.size() bytes when `key` is shorter than the key size (so a prefix
    // finds the first key that starts with it). Returns true (found) when
    // the key there starts with `key`; otherwise the cursor stays on that
    // next greater key (soft seek), or at EOF when there is none.
    bool seek(std::string_view key);
    // Positions on the entry (key, recno) itself; false (and EOF) when the
    // index has no such entry.
    bool seekEntry(std::string_view key, uint32_t recno);
    // First / last key; false (EOF) when the index is empty.
    bool goTop();
    bool goBottom();
    // Following key; past the last one the cursor goes to EOF and returns
    // false. From EOF it stays at EOF.
    bool next();
    // Preceding key; before the first one the cursor stays on the first key
    // and returns false (BOF). From EOF it goes to the last key.
    bool prev();
    // True when the cursor is on no key (after a failed move or seek, or
    // before any positioning).
    bool eof() const;
    // Key and record number under the cursor (empty / 0 at EOF).
    const std::string& key() const;
    uint32_t recno() const;

    // --- updates ----------------------------------------------------------
    // Adds (key, recno) after every equal key. The cursor keeps its entry.
    void insert(std::string_view key, uint32_t recno);
    // Removes (key, recno); false when the index has no such entry.
    bool remove(std::string_view key, uint32_t recno);
    // A record's key changed: removes the old entry and inserts the new one
    // (nothing happens when the keys are equal). Returns false when the old
    // entry was missing (the new one is inserted all the same).
    bool replace(std::string_view oldKey, std::string_view newKey, uint32_t recno);
    // Writes buffered changes (exclusive mode) and flushes the file to disk.
    void flush();

    // --- updates together with the table (see ntx_pager.h) -------------------
    // Takes the write lock and marks the index busy with an update about
    // record `recno`, so that whatever the caller writes until
    // commitUpdate() -- the table's record, and insert / remove / replace,
    // which join this update -- is repaired if the process dies half way.
    // abortUpdate() after a failure leaves the mark: the next update
    // rebuilds the index.
    void beginUpdate(uint32_t recno);
    void commitUpdate();
    void abortUpdate();
    // What an interrupted update is repaired from: a source that fills a key
    // buffer with every entry the index must hold (WorkArea reads them from
    // the table). Without one, an interrupted update is reported, with what
    // to do about it.
    void setRebuildSource(std::function<void(NtxKeyBuffer&)> source);
    // Makes the index hold one entry for each of the table's `records`
    // records: an index that holds a record twice or one past the end is
    // rebuilt; a missing record is added when keyOf(recno, key) gives its
    // key (false: leave it, its update is still under way elsewhere). Takes
    // a full walk unless the key count kept in the header already matches.
    void reconcile(uint32_t records, const std::function<bool(uint32_t, std::string&)>& keyOf);

    // --- whole-index views ------------------------------------------------
    // Number of keys (a full walk).
    uint64_t keyCount();
    // All entries in index order.
    std::vector<NtxEntry> entries();
    // Checks the whole tree: page bounds, key order within and across
    // pages, no page reached twice, all leaves at one depth. Throws
    // FileError naming the file and the first problem found.
    void verify();

private:
    explicit NtxIndex(std::unique_ptr<NtxTree> tree);
    NtxTree& tree() const;
    std::unique_ptr<NtxTree> tree_;
};

}  // namespace xb
