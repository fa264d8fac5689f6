#pragma once
// Work areas: a table in use with its current record, its open indexes and
// the xBase navigation rules.
//
//  * Position: a record number, or the phantom record past the last one
//    (recNo() == recordCount() + 1) where every field reads empty (blank
//    text, 0, empty date, false) and eof() is true.
//  * Order: natural (record numbers) or the controlling index, through
//    which goTop/goBottom/skip/seek move in key order.
//  * Deleted records are hidden from goTop/goBottom/skip/seek while
//    setHideDeleted(true) (SET DELETED ON); goTo still reaches them.
//  * Field writes go to the current record's buffer; the record is written
//    to the file and every open index of the area is brought up to date
//    when the record is released: on unlock(), commit(), flush(), close()
//    and before any move, seek or append (the xBase runtimes' record
//    buffer). Reads through the area always see the writes. On a table
//    opened shared, writing needs the record lock (as the xBase runtimes
//    demand); appendBlank() locks the new record itself, and unlock()
//    writes before it releases.
//  * FOUND is set by seek and cleared by every other move.
//
// A process that dies half way through a write never leaves the others a
// table and indexes that disagree without it being found and mended:
//  * A record and its index keys are written as one update of each index
//    that changes (NtxIndex::beginUpdate): the mark goes into the index
//    before the record is written, and is cleared when the keys are in. An
//    update found interrupted is repaired by rebuilding the index from the
//    table (every index of an area gets the table as its rebuild source).
//  * On a shared table, appendBlank() writes the new record blank and
//    marked deleted; it is written with its values (and undeleted) when it
//    is released, in the update above. A process that dies in between
//    leaves a deleted blank record, hidden from the others, which the next
//    addIndex() of any process puts into the index (NtxIndex::reconcile).
//    Rebuilds leave out such records while their process is alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"

namespace xb {

class WorkArea {
public:
    WorkArea() = default;
    // Closing writes a pending record; errors there are lost, so call
    // flush() or close() first where they matter.
    ~WorkArea();
    WorkArea(WorkArea&& other) noexcept;
    // Closes what this area had in use first; what that fails to write is
    // thrown, not dropped.
    WorkArea& operator=(WorkArea&& other);

    // Puts `table` in use under `alias` (closing what was in use) and goes
    // to its first record.
    void use(Table table, std::string alias);
    // Opens the table at `path` and puts it in use.
    void use(const std::string& path, std::string alias, Share share = Share::Shared, bool readOnly = false);
    // Closes the table and its indexes; the area is then empty.
    void close();
    bool isUsed() const { return table_.isOpen(); }
    const std::string& alias() const { return alias_; }
    // The table itself; flush() first when reading it directly after writes.
    Table& table() { return table_; }
    const Table& table() const { return table_; }

    // --- indexes ------------------------------------------------------------
    // Opens an existing index file and adds it to the area's orders; the
    // first one opened becomes the controlling order. Its stored key
    // expression is compiled against the table (KeyExprError when it cannot
    // be). An index that does not hold every record of the table once (an
    // append or update that a process never finished) is mended first. Does
    // not move.
    void addIndex(const std::string& path);
    // INDEX ON: builds a new index file over every record (deleted ones
    // included) with `keyExpression`, closes the area's other indexes, makes
    // the new one the controlling order and goes to the top.
    void createIndex(const std::string& path, const std::string& keyExpression);
    // Closes every index; the order becomes natural.
    void closeIndexes();
    // 0 = natural order, 1..indexCount() = that index.
    void setOrder(int order);
    int order() const { return order_; }
    int indexCount() const { return static_cast<int>(orders_.size()); }
    NtxIndex& index(int order);
    const KeyExpression& keyExpression(int order) const;

    // --- position -----------------------------------------------------------
    uint32_t recNo() const { return recno_; }
    uint32_t recordCount() const { return table_.recordCount(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool found() const { return found_; }

    void setHideDeleted(bool hide) { hideDeleted_ = hide; }
    bool hideDeleted() const { return hideDeleted_; }

    // Goes to record `recno` (deleted or not); out of range goes to the
    // phantom record.
    void goTo(uint32_t recno);
    void goTop();
    void goBottom();
    // Moves n visible records forward (backward when negative) in the
    // current order. Past the end: eof() and the phantom record; before the
    // first: bof() on the first visible record. skip(0) re-reads the record.
    void skip(int64_t n = 1);

    // Seeks `key` in the controlling order, comparing the first key.size()
    // bytes (a shorter key finds the first key that starts with it). Found:
    // on the first visible record with that key. Not found: the phantom
    // record (eof), or with softSeek the next greater key's record.
    bool seek(std::string_view key, bool softSeek = false);
    // Seeks a number in a numeric index (the key bytes of that number).
    bool seek(Decimal number, bool softSeek = false);
    // Key of the current record in the controlling order ("" in natural).
    std::string currentKey() const;

    // --- fields of the current record ----------------------------------------
    const Record& record() const { return record_; }
    int fieldCount() const { return table_.fieldCount(); }
    int fieldNo(std::string_view name) const { return table_.fieldNo(name); }

    Value get(int fieldNo) const { return record_.value(fieldNo); }
    Value get(std::string_view name) const { return get(record_.requireField(name)); }
    std::string text(std::string_view name) const { return record_.text(record_.requireField(name)); }
    Decimal decimal(std::string_view name) const { return record_.decimal(record_.requireField(name)); }
    Date date(std::string_view name) const { return record_.date(record_.requireField(name)); }
    bool logical(std::string_view name) const { return record_.logical(record_.requireField(name)); }

    // REPLACE: sets the field of the current record (written with its index
    // keys when the record is released, see above). Throws DataError (type
    // mismatch, unknown field) or DataWidthError (the number does not fit)
    // before anything is written, FileError when
    // there is no current record or the shared table's record is not locked.
    void put(int fieldNo, const Value& value);
    void put(std::string_view name, const Value& value) { put(record_.requireField(name), value); }

    // APPEND BLANK: appends a blank record and makes it current (locked,
    // when shared); its keys enter the indexes when it is released. False
    // when a shared append was refused (the new record's lock is held
    // elsewhere): nothing changed.
    [[nodiscard]] bool appendBlank();
    void deleteRecord();
    void recall();
    bool deleted() const { return record_.deleted(); }

    // ZAP (exclusive tables only): removes every record and empties every
    // open index; the area is then at the phantom record.
    void zap();
    // APPEND FROM: appends the live records of `source` that satisfy
    // `condition` (fields matched by name, see Table::appendFrom) and adds
    // their keys to every open index. Returns how many were appended; the
    // area goes to the last one appended (stays put when none).
    uint32_t appendFrom(const Table& source, const std::function<bool(const Record&)>& condition = {});
    // COPY TO: the records to a new table with the named fields (all when
    // empty); deleted records go too unless they are hidden.
    uint32_t copyTo(const std::string& path, const std::vector<std::string>& fieldNames = {});

    // Locks: RLOCK of the current record (re-reading it once locked, so a
    // write starts from the stored values), FLOCK, UNLOCK (writing the
    // current record first).
    [[nodiscard]] bool lockRecord();
    [[nodiscard]] bool lockFile();
    void unlock();
    // Writes the current record and its index keys if they are pending.
    void flush();
    // Drops the field writes pending on the current record (after a write
    // that failed half way): it reads as stored again. A record appended
    // and not yet in the indexes keeps its pending keys, so that table and
    // indexes still agree once it is released.
    void discard();
    // COMMIT: flush(), then table and indexes to disk.
    void commit();

private:
    struct Order {
        std::string path;
        NtxIndex index;
        KeyExpression expression;
    };

    void requireUsed(const char* what) const;
    void requireWritableRecord(const char* what);
    void loadRecord(uint32_t recno);  // read and make current
    // Reads `recno` and makes it current unless it is hidden (deleted while
    // deleted records are hidden); false then, the position unchanged.
    bool tryLoad(uint32_t recno);
    void toPhantom();
    // Walks the controlling index from where its cursor is to a visible
    // record; false at the end of the index.
    bool settleForward(NtxIndex& ix);
    bool settleBackward(NtxIndex& ix);
    // Puts the controlling index's cursor on the current record.
    bool syncCursor();
    bool stepNatural(bool forward);
    bool stepIndexed(bool forward);
    // Gives every index the table as the source it is rebuilt from.
    void bindRebuildSources();

    Table table_;
    std::string alias_;
    std::vector<Order> orders_;
    int order_ = 0;
    Record record_;
    Record original_;  // record_ as stored, while dirty_
    Record probe_;     // scratch for tryLoad
    uint32_t recno_ = 0;
    bool dirty_ = false;      // record_ has writes not yet in the file
    bool unindexed_ = false;  // record_ was appended; its keys are not in the indexes yet
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;
    bool hideDeleted_ = false;
    bool cursorSynced_ = false;  // the controlling index's cursor is on recno_
};

// Work areas 1 to 5 with their aliases and the current selection.
class WorkAreas {
public:
    static constexpr int kCount = 5;

    WorkArea& area(int number);  // 1..5; std::out_of_range otherwise
    // SELECT: by number or alias (case-insensitive); throws
    // std::out_of_range naming an unknown alias.
    WorkArea& select(int number);
    WorkArea& select(std::string_view alias);
    WorkArea& current() { return area(current_); }
    int currentNumber() const { return current_; }
    // The area using `alias`, or nullptr.
    WorkArea* find(std::string_view alias);

    // USE in area `number`; refuses an alias another area already uses.
    WorkArea& use(int number, const std::string& path, const std::string& alias, Share share = Share::Shared,
                  bool readOnly = false);

    // SET DELETED for every area, now and for tables used later.
    void setHideDeleted(bool hide);
    bool hideDeleted() const { return hideDeleted_; }

    void closeAll();
    void commitAll();
    void unlockAll();

private:
    WorkArea areas_[kCount];
    int current_ = 1;
    bool hideDeleted_ = false;
};

}  // namespace xb
