#pragma once
// xb::Table: one DBF file (dBase III layout, no memo), opened shared or
// exclusive, with the record and file locks of the xBase runtimes on Linux.
// The byte layout is described at the top of dbf.cpp.
//
// Record numbers start at 1. In shared mode the record count is taken from
// the file size every time it is asked for, so records that another process
// appended are seen at once; record contents are always read from the file.
// In exclusive mode the header (count and date) is written on commit() and
// close(), as the xBase runtimes do, and appended records are gathered in a
// small write-behind buffer (read and written in place while there), so
// appending costs a fraction of a write per record.
//
// Locks (fcntl, write locks, see os_file.h): record n at 1,000,000,000 + n,
// length 1; the file lock from 1,000,000,001 for 1,000,000,000 bytes; the
// append lock on byte 1,000,000,000 held only while a record is added. A
// table opened exclusive takes no byte-range locks: every lock succeeds.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/field.h"
#include "runtime/os_file.h"
#include "runtime/record.h"

namespace xb {

class Table {
public:
    Table() = default;
    ~Table();
    Table(Table&&) noexcept;
    // Closes what this table had open first; what that fails to write is
    // thrown, not dropped.
    Table& operator=(Table&&);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Creates (replacing) an empty table and leaves it open exclusive.
    // Field names are upper-cased; offsets are computed. Throws DataError for
    // an invalid field list (bad name, type, length or decimals; duplicates).
    static Table create(const std::string& path, const Schema& schema);
    // Opens an existing table. Throws FileError naming the file: missing,
    // "file in use" (share check), or a damaged header (what is wrong).
    static Table open(const std::string& path, Share share = Share::Shared,
                      bool readOnly = false);

    bool isOpen() const { return file_.isOpen(); }
    // Writes the pending header and closes; releases every lock.
    void close();

    const std::string& path() const { return file_.path(); }
    Share share() const { return file_.share(); }
    bool readOnly() const { return readOnly_; }
    const Schema& schema() const { return layout_->fields; }
    const std::shared_ptr<const RecordLayout>& layout() const { return layout_; }
    int fieldCount() const { return static_cast<int>(layout_->fields.size()); }
    // 1-based field number of `name` (case-insensitive), 0 when absent.
    int fieldNo(std::string_view name) const;
    int headerLength() const { return headerLength_; }
    int recordLength() const { return layout_->recordLength; }

    // Number of records (shared: from the file size).
    uint32_t recordCount() const;
    // Date of the last update from the header, as YYYYMMDD.
    std::string lastUpdate() const;

    // A blank record of this table's layout.
    Record blankRecord() const { return Record(layout_); }
    // Reads record `recno` (1..recordCount()); throws FileError otherwise.
    Record read(uint32_t recno) const;
    void read(uint32_t recno, Record& into) const;
    // Reads up to `count` consecutive records from `first` into `out`
    // (count * recordLength() bytes) with one read; returns how many whole
    // records there were. For scans such as an index build.
    uint32_t readRecords(uint32_t first, uint32_t count, char* out) const;
    // Writes a whole record (deleted flag included).
    void write(uint32_t recno, const Record& record);

    // Appends `record` and returns its number. Shared: under the append
    // lock, the number comes from the file size, the new record is locked
    // and every other record lock of this table is released; returns 0 (and
    // writes nothing) when the new record's lock is held elsewhere.
    [[nodiscard]] uint32_t append(const Record& record);
    [[nodiscard]] uint32_t appendBlank() { return append(blankRecord()); }

    bool isDeleted(uint32_t recno) const;
    void setDeleted(uint32_t recno, bool deleted);

    // Record lock; locking a record this process already holds succeeds.
    [[nodiscard]] bool lockRecord(uint32_t recno);
    void unlockRecord(uint32_t recno);
    bool isRecordLocked(uint32_t recno) const;
    // True when another process holds the lock of record `recno` (shared
    // tables only; nothing is taken).
    bool isLockedElsewhere(uint32_t recno) const;
    // Lock of the whole file.
    [[nodiscard]] bool lockFile();
    bool isFileLocked() const { return fileLocked_; }
    // Releases the file lock and every record lock.
    void unlockAll();

    // Removes every record (exclusive only; throws FileError when shared).
    void zap();
    // Writes the header and flushes the file to disk.
    void commit();

    // Writes the records to a new table at `path` with the named fields
    // (all when empty), in record order. Deleted records are skipped unless
    // includeDeleted (then they are copied with their flag). Returns the
    // number of records written.
    uint32_t copyTo(const std::string& path, const std::vector<std::string>& fieldNames = {},
                    bool includeDeleted = false) const;
    // Appends every live (not deleted) record of `source` for which
    // `condition` holds (all when empty); fields are matched by name and
    // converted to this table's widths. Returns the number appended.
    uint32_t appendFrom(const Table& source,
                        const std::function<bool(const Record&)>& condition = {});
    // The conversion appendFrom() makes: `src`, a record of `source`, into
    // `out`, a record of this table.
    std::function<void(const Record& src, Record& out)> converterFrom(const Table& source) const;

private:
    void parseHeader();
    void writeHeader(uint32_t count);
    void requireWritable(const char* what) const;
    void checkRecno(uint32_t recno) const;
    // Exclusive appends not yet written: records pendingFrom_.. in order.
    bool isPending(uint32_t recno) const { return !pending_.empty() && recno >= pendingFrom_ && recno <= count_; }
    char* pendingRecord(uint32_t recno) const {
        return pending_.data() + static_cast<size_t>(recno - pendingFrom_) * static_cast<size_t>(layout_->recordLength);
    }
    void flushPending();
    int64_t recordOffset(uint32_t recno) const {
        return headerLength_ + static_cast<int64_t>(recno - 1) * layout_->recordLength;
    }

    OsFile file_;
    std::shared_ptr<const RecordLayout> layout_ = std::make_shared<RecordLayout>();
    int headerLength_ = 0;
    // Exclusive: the record count we maintain. Shared: the highest count
    // seen so far (records never go away while a table is shared).
    mutable uint32_t count_ = 0;
    unsigned char updated_[3] = {};  // header date bytes as read or written
    bool readOnly_ = false;
    bool headerDirty_ = false;
    bool fileLocked_ = false;
    std::set<uint32_t> lockedRecords_;
    mutable std::string pending_;
    uint32_t pendingFrom_ = 0;
    // Shared tables on a local disk read and write records through a shared
    // mapping of the file: no system call per record, and other processes'
    // writes show at once. Appends that make the file longer use pwrite.
    bool mapped_ = false;
    bool readMapped(uint32_t recno, char* out, size_t length) const;
    // Writes bytes of the header or of records known to be in the file.
    void writeBytes(int64_t offset, const void* bytes, size_t n);
};

}  // namespace xb
