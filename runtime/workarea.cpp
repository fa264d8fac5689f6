/*
 * Implements xBase work areas. Each WorkArea holds one open table, its NTX orders, a record buffer
 * and the EOF, BOF and FOUND flags, and WorkAreas keeps five of them with a current selection.
 * Every move, seek, append and index change first calls flush(), which writes a pending record and
 * its keys as one marked update per changed index. Navigation then walks either natural record
 * numbers or the controlling index's cursor, which cursorSynced_ says is still on the current
 * record. Rebuild callbacks capture `this`, so moves must rebind them.
 */
#include "runtime/workarea.h"

#include <stdexcept>

#include "runtime/text.h"

#include "runtime/table_index.h"

namespace xb {

namespace {


}  // namespace

// --- use and close -------------------------------------------------------------

WorkArea::~WorkArea() {
    // close() may throw from flush(); the error is swallowed here.
    try {
        close();
    } catch (...) {
        // A destructor cannot report; flush() and close() do.
    }
}

WorkArea::WorkArea(WorkArea&& other) noexcept
    : table_(std::move(other.table_)),
      alias_(std::move(other.alias_)),
      orders_(std::move(other.orders_)),
      order_(other.order_),
      record_(std::move(other.record_)),
      original_(std::move(other.original_)),
      probe_(std::move(other.probe_)),
      recno_(other.recno_),
      dirty_(other.dirty_),
      unindexed_(other.unindexed_),
      eof_(other.eof_),
      bof_(other.bof_),
      found_(other.found_),
      hideDeleted_(other.hideDeleted_),
      cursorSynced_(other.cursorSynced_) {
    // Clearing these keeps the moved-from area's own close() from flushing a record it no longer
    // holds.
    other.dirty_ = other.unindexed_ = false;
    // The moved indexes' callbacks still capture the source area's `this`.
    bindRebuildSources();  // they refer to this area's table now
}

WorkArea& WorkArea::operator=(WorkArea&& other) {
    if (this != &other) {
        // flush() runs first in close(), so a throw here happens before any member of `other` is
        // taken.
        close();  // what it fails to write is reported, not dropped
        table_ = std::move(other.table_);
        alias_ = std::move(other.alias_);
        orders_ = std::move(other.orders_);
        order_ = other.order_;
        record_ = std::move(other.record_);
        original_ = std::move(other.original_);
        probe_ = std::move(other.probe_);
        recno_ = other.recno_;
        dirty_ = other.dirty_;
        unindexed_ = other.unindexed_;
        eof_ = other.eof_;
        bof_ = other.bof_;
        found_ = other.found_;
        hideDeleted_ = other.hideDeleted_;
        cursorSynced_ = other.cursorSynced_;
        other.dirty_ = other.unindexed_ = false;
        bindRebuildSources();
    }
    return *this;
}

void WorkArea::bindRebuildSources() {
    for (size_t i = 0; i < orders_.size(); ++i)
        orders_[i].index.setRebuildSource([this, i](NtxKeyBuffer& keys) {
            // A rebuild takes keys from every table record except appends that a live process has
            // not finished.
            tableKeys(table_, orders_[i].expression, keys, /*skipUnfinishedAppends=*/true);
            // Nor our own append whose keys are about to go in.
            if (unindexed_) keys.removeRecord(recno_);
        });
}

void WorkArea::use(Table table, std::string alias) {
    close();
    table_ = std::move(table);
    // Aliases are stored in upper case so find() can compare case-insensitively.
    alias_ = upper(alias);
    record_ = table_.blankRecord();
    goTop();
}

void WorkArea::use(const std::string& path, std::string alias, Share share, bool readOnly) {
    use(Table::open(path, share, readOnly), std::move(alias));
}

void WorkArea::close() {
    if (isUsed()) flush();
    orders_.clear();
    order_ = 0;
    table_.close();
    alias_.clear();
    record_ = Record();
    original_ = Record();
    probe_ = Record();
    recno_ = 0;
    dirty_ = unindexed_ = false;
    // An empty area reads as being at both ends at once.
    eof_ = bof_ = true;
    found_ = false;
    cursorSynced_ = false;
}

void WorkArea::requireUsed(const char* what) const {
    if (!isUsed()) throw FileError(std::string("no table in use in this work area: cannot ") + what);
}

// --- indexes -------------------------------------------------------------------

void WorkArea::addIndex(const std::string& path) {
    requireUsed("open an index");
    flush();
    NtxIndex ix = NtxIndex::open(path, table_.share(), table_.readOnly());
    KeyExpression expr = KeyExpression::compile(ix.expression(), table_.schema());
    // A stored expression must produce keys of the stored width; for example, 10-byte keys against
    // a 12-byte index are refused rather than misread.
    if (expr.keySize() != ix.keySize())
        throw FileError(path + ": key \"" + ix.expression() + "\" makes " + std::to_string(expr.keySize()) +
                        "-byte keys but the index holds " + std::to_string(ix.keySize()) + "-byte keys. " +
                        kNtxRebuildAdvice);
    orders_.push_back(Order{path, std::move(ix), std::move(expr)});
    bindRebuildSources();
    // Only the first index opened becomes controlling; later ones leave the chosen order alone.
    if (order_ == 0) order_ = 1;
    cursorSynced_ = false;
    if (table_.readOnly()) return;  // nothing can be mended; interrupted updates are still reported
    Order& o = orders_.back();
    Record r = table_.blankRecord();
    // reconcile asks for the key of each record number up to recordCount. Returning false leaves
    // an unfinished append out, and `r` is one buffer reused for every read.
    o.index.reconcile(table_.recordCount(), [&](uint32_t recno, std::string& key) {
        table_.read(recno, r);
        if (unfinishedAppend(table_, recno, r.bytes())) return false;
        key = o.expression.evaluate(r.bytes());
        return true;
    });
}

void WorkArea::createIndex(const std::string& path, const std::string& keyExpression) {
    requireUsed("create an index");
    flush();
    KeyExpression expr = KeyExpression::compile(keyExpression, table_.schema());
    // The expression is compiled before the old indexes close, so a bad expression leaves them
    // open.
    closeIndexes();
    NtxIndex ix = indexTable(table_, path, expr, table_.share());
    orders_.push_back(Order{path, std::move(ix), std::move(expr)});
    bindRebuildSources();
    order_ = 1;
    goTop();
}

void WorkArea::closeIndexes() {
    if (isUsed()) flush();
    orders_.clear();
    order_ = 0;
    cursorSynced_ = false;
}

void WorkArea::setOrder(int order) {
    if (order < 0 || order > indexCount())
        throw std::out_of_range("no order " + std::to_string(order) + " in work area " + alias_);
    flush();
    order_ = order;
    cursorSynced_ = false;
}

NtxIndex& WorkArea::index(int order) {
    if (order < 1 || order > indexCount()) throw std::out_of_range("no index " + std::to_string(order));
    return orders_[static_cast<size_t>(order - 1)].index;
}

const KeyExpression& WorkArea::keyExpression(int order) const {
    if (order < 1 || order > indexCount()) throw std::out_of_range("no index " + std::to_string(order));
    return orders_[static_cast<size_t>(order - 1)].expression;
}

std::string WorkArea::currentKey() const {
    if (order_ == 0) return {};
    return keyExpression(order_).evaluate(record_.bytes());
}

// --- position ------------------------------------------------------------------

void WorkArea::loadRecord(uint32_t recno) {
    table_.read(recno, record_);
    recno_ = recno;
    eof_ = false;
}

bool WorkArea::tryLoad(uint32_t recno) {
    table_.read(recno, probe_);
    // Reading into probe_ rather than record_ keeps the current record intact when the one read is
    // hidden.
    if (hideDeleted_ && probe_.deleted()) return false;
    std::swap(record_, probe_);
    recno_ = recno;
    eof_ = false;
    return true;
}

void WorkArea::toPhantom() {
    // The phantom is one past the last record; with 10 records recNo() becomes 11.
    recno_ = table_.recordCount() + 1;
    record_.clear();
    eof_ = true;
    cursorSynced_ = false;
}

bool WorkArea::settleForward(NtxIndex& ix) {
    while (!ix.eof()) {
        if (tryLoad(ix.recno())) return true;
        ix.next();
    }
    return false;
}

bool WorkArea::settleBackward(NtxIndex& ix) {
    if (ix.eof()) return false;
    // Steps back through the index until a visible record loads; prev() returning false means the
    // start was passed.
    while (!tryLoad(ix.recno()))
        if (!ix.prev()) return false;
    return true;
}

void WorkArea::goTo(uint32_t recno) {
    requireUsed("go to a record");
    flush();
    found_ = false;
    bof_ = false;
    cursorSynced_ = false;
    // Record 0 and anything past recordCount() land on the phantom.
    if (recno >= 1 && recno <= table_.recordCount())
        loadRecord(recno);
    else
        toPhantom();
}

void WorkArea::goTop() {
    requireUsed("go to the top");
    flush();
    found_ = false;
    bof_ = false;
    if (order_ > 0) {
        NtxIndex& ix = index(order_);
        ix.goTop();
        // The index cursor sits on the record just loaded, so later skips need no re-seek.
        if (settleForward(ix)) {
            cursorSynced_ = true;
            return;
        }
    } else {
        uint32_t count = table_.recordCount();
        for (uint32_t r = 1; r <= count; ++r)
            if (tryLoad(r)) return;
    }
    toPhantom();
    bof_ = true;  // nothing visible: both ends at once
}

void WorkArea::goBottom() {
    requireUsed("go to the bottom");
    flush();
    found_ = false;
    bof_ = false;
    if (order_ > 0) {
        NtxIndex& ix = index(order_);
        // goBottom() is false on an empty index.
        if (ix.goBottom() && settleBackward(ix)) {
            cursorSynced_ = true;
            return;
        }
    } else {
        for (uint32_t r = table_.recordCount(); r >= 1; --r)
            if (tryLoad(r)) return;
    }
    toPhantom();
    bof_ = true;
}

bool WorkArea::syncCursor() {
    if (cursorSynced_) return true;
    NtxIndex& ix = index(order_);
    // The exact (key, record number) pair is sought, so the cursor lands on this record even among
    // duplicate keys; absence means the index has lost it.
    if (!ix.seekEntry(currentKey(), recno_))
        throw FileError(orders_[static_cast<size_t>(order_ - 1)].path + ": damaged index: record " +
                        std::to_string(recno_) + " is missing from it. " + kNtxRebuildAdvice);
    cursorSynced_ = true;
    return true;
}

// One step to the next visible record in natural order; false at the end.
bool WorkArea::stepNatural(bool forward) {
    if (forward) {
        uint32_t count = table_.recordCount();
        for (uint32_t r = recno_ + 1; r <= count; ++r)
            if (tryLoad(r)) return true;
        return false;
    }
    // From the phantom (recno_ = count + 1) the backward walk starts at the last record; for
    // example, recno_ 11 of 10 records tries 10 first.
    uint32_t start = std::min(recno_, table_.recordCount() + 1);
    // At record 1, or in an empty table, there is nothing before.
    if (start <= 1) return false;
    for (uint32_t r = start - 1; r >= 1; --r)
        if (tryLoad(r)) return true;
    return false;
}

bool WorkArea::stepIndexed(bool forward) {
    NtxIndex& ix = index(order_);
    if (forward) {
        // The cursor must be on the current record before next(), or the step would start from
        // wherever an earlier seek or flush left it.
        syncCursor();
        ix.next();
        if (!settleForward(ix)) return false;
    } else if (eof_) {
        if (!ix.goBottom() || !settleBackward(ix)) return false;
    } else {
        syncCursor();
        if (!ix.prev() || !settleBackward(ix)) {
            // A failed prev() or settle has moved the cursor away from recno_.
            cursorSynced_ = false;
            return false;
        }
    }
    cursorSynced_ = true;
    return true;
}

void WorkArea::skip(int64_t n) {
    requireUsed("skip");
    flush();
    found_ = false;
    bof_ = false;
    if (n == 0) {
        // The pending record was flushed above, so this reloads the stored values.
        if (!eof_) loadRecord(recno_);
        return;
    }
    bool forward = n > 0;
    for (int64_t i = 0; i < (forward ? n : -n); ++i) {
        if (forward) {
            // Forward steps stop once at the end, leaving the phantom in place.
            if (eof_) break;
            bool moved = order_ > 0 ? stepIndexed(true) : stepNatural(true);
            if (!moved) {
                toPhantom();
                break;
            }
        } else {
            bool moved = order_ > 0 ? stepIndexed(false) : stepNatural(false);
            if (!moved) {
                // Before the first record: on the first visible one, BOF.
                goTop();
                bof_ = true;
                break;
            }
        }
    }
}

bool WorkArea::seek(std::string_view key, bool softSeek) {
    requireUsed("seek");
    if (order_ == 0) throw FileError(table_.path() + ": seek needs an index in use");
    flush();
    NtxIndex& ix = index(order_);
    // A key longer than the index's keys is cut to their width; a 12-byte key in a 10-byte index
    // seeks its first 10 bytes.
    if (key.size() > static_cast<size_t>(ix.keySize())) key = key.substr(0, static_cast<size_t>(ix.keySize()));
    found_ = false;
    bof_ = false;
    ix.seek(key);
    // Skipping hidden records may load one that is not wanted after all;
    // the phantom below replaces it.
    if (settleForward(ix)) {
        // Only the first key.size() bytes are compared, so a short key matches any key that starts
        // with it.
        found_ = ix.key().compare(0, key.size(), key) == 0;
        if (found_ || softSeek) {
            cursorSynced_ = true;
            // A soft seek stays on the next greater key even though found_ is false.
            return found_;
        }
    }
    toPhantom();
    return false;
}

bool WorkArea::seek(Decimal number, bool softSeek) {
    requireUsed("seek");
    if (order_ == 0) throw FileError(table_.path() + ": seek needs an index in use");
    const KeyExpression& expr = keyExpression(order_);
    if (!expr.isNumeric())
        throw DataError(table_.path() + ": seeking a number in the character index \"" + expr.text() + "\"");
    // The number is turned into key bytes with the index's width and decimals, then sought as
    // text.
    return seek(numericKeyScaled(number.mantissa(), number.scale(), expr.keySize(), expr.decimals()), softSeek);
}

// --- writes --------------------------------------------------------------------

void WorkArea::requireWritableRecord(const char* what) {
    requireUsed(what);
    if (eof_)
        throw FileError(table_.path() + ": no current record to " + what + " (end of file)");
    // Exclusive tables need no record lock; shared ones need the current record locked.
    if (table_.share() == Share::Shared && !table_.isRecordLocked(recno_))
        throw FileError(table_.path() + ": record " + std::to_string(recno_) + " is not locked: cannot " + what);
}

void WorkArea::put(int fieldNo, const Value& value) {
    requireWritableRecord("write");
    // original_ is taken only at the first write since the record was released, so flush()
    // compares against the stored keys. An appended record has no old keys to keep.
    if (!dirty_ && !unindexed_) original_ = record_;
    record_.setValue(fieldNo, value);  // refuses a bad value without changing anything
    dirty_ = true;
}

void WorkArea::flush() {
    if (!dirty_ && !unindexed_) return;
    // The indexes whose keys change, with the keys.
    struct Change {
        NtxIndex* index;
        std::string oldKey, newKey;  // oldKey empty: a new record's key
    };
    std::vector<Change> changes;
    for (size_t i = 0; i < orders_.size(); ++i) {
        Order& o = orders_[i];
        std::string newKey = o.expression.evaluate(record_.bytes());
        std::string oldKey = unindexed_ ? std::string() : o.expression.evaluate(original_.bytes());
        // With unchanged keys the index is left alone; an unindexed append always needs its key
        // inserted.
        if (!unindexed_ && newKey == oldKey) continue;
        changes.push_back({&o.index, std::move(oldKey), std::move(newKey)});
        // The controlling key changed, so the cursor's (key, record) position is stale.
        if (static_cast<int>(i) + 1 == order_) cursorSynced_ = false;
    }
    if (changes.empty()) {
        if (dirty_) table_.write(recno_, record_);
        dirty_ = unindexed_ = false;
        return;
    }
    // One update per index, all begun before the record is written: a
    // process that dies from here on leaves the indexes marked.
    size_t begun = 0;
    try {
        // `begun` counts only the indexes actually marked, so the catch aborts exactly those.
        for (; begun < changes.size(); ++begun) changes[begun].index->beginUpdate(recno_);
        if (dirty_) table_.write(recno_, record_);
        for (Change& c : changes) {
            // An empty oldKey stands for a record appended and not yet in this index.
            if (c.oldKey.empty())
                c.index->insert(c.newKey, recno_);
            else
                c.index->replace(c.oldKey, c.newKey, recno_);
        }
        for (Change& c : changes) c.index->commitUpdate();
    } catch (...) {
        for (size_t i = 0; i < begun; ++i) changes[i].index->abortUpdate();
        throw;
    }
    dirty_ = unindexed_ = false;
}

void WorkArea::discard() {
    // Only field writes are dropped; unindexed_ stays, so the append's keys still go in on
    // release.
    if (!dirty_) return;
    dirty_ = false;
    table_.read(recno_, record_);
}

bool WorkArea::appendBlank() {
    requireUsed("append");
    flush();
    Record blank = table_.blankRecord();
    // Shared: stored deleted until it is released (see above).
    const bool shared = table_.share() == Share::Shared;
    // Shared: stored deleted so other processes skip it until its values and keys are written.
    blank.setDeleted(shared);
    uint32_t recno = table_.append(blank);
    // Record number 0 means the shared append was refused.
    if (recno == 0) return false;
    // The buffer is undeleted, so the release writes it live.
    blank.setDeleted(false);
    record_ = std::move(blank);
    recno_ = recno;
    eof_ = bof_ = found_ = false;
    cursorSynced_ = false;
    unindexed_ = !orders_.empty();
    // Shared appends must be written again, undeleted; exclusive ones are already stored as they
    // are.
    dirty_ = shared;
    return true;
}

void WorkArea::deleteRecord() {
    requireWritableRecord("delete");
    table_.setDeleted(recno_, true);
    record_.setDeleted(true);
}

void WorkArea::recall() {
    requireWritableRecord("recall");
    table_.setDeleted(recno_, false);
    record_.setDeleted(false);
}

void WorkArea::zap() {
    requireUsed("zap");
    flush();
    table_.zap();
    for (Order& o : orders_) {
        // The key description is kept so each index can be recreated empty under the same file
        // name.
        NtxKeyInfo info{o.index.expression(), o.index.keySize(), o.index.keyDecimals()};
        o.index.close();
        o.index = NtxIndex::create(o.path, info, std::vector<NtxEntry>{}, table_.share());
    }
    // The recreated NtxIndex objects have no rebuild source yet.
    bindRebuildSources();
    goTop();
}

uint32_t WorkArea::appendFrom(const Table& source, const std::function<bool(const Record&)>& condition) {
    requireUsed("append");
    flush();
    // Record by record, each with its keys, like appendBlank() and REPLACE.
    auto convert = table_.converterFrom(source);
    Record src(source.layout());
    uint32_t appended = 0;
    const uint32_t count = source.recordCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
        source.read(recno, src);
        if (src.deleted() || (condition && !condition(src))) continue;
        if (!appendBlank())
            throw FileError(table_.path() + ": cannot lock the appended record (another process holds it)");
        // Each converted record is marked dirty and flushed at once, so its keys go into every
        // index before the next append.
        convert(src, record_);
        dirty_ = true;
        flush();
        ++appended;
    }
    // goTo re-reads the last appended record, clears FOUND and BOF and resyncs nothing until
    // needed.
    if (appended > 0) goTo(recno_);
    return appended;
}

uint32_t WorkArea::copyTo(const std::string& path, const std::vector<std::string>& fieldNames) {
    requireUsed("copy");
    flush();
    return table_.copyTo(path, fieldNames, /*includeDeleted=*/!hideDeleted_);
}

bool WorkArea::lockRecord() {
    requireUsed("lock");
    // At the phantom there is no record to lock.
    if (eof_) return false;
    flush();
    if (!table_.lockRecord(recno_)) return false;
    // Reading after the lock picks up what another process wrote before it was released.
    table_.read(recno_, record_);  // what another process wrote before we held the lock
    return true;
}

bool WorkArea::lockFile() {
    requireUsed("lock");
    return table_.lockFile();
}

void WorkArea::unlock() {
    if (!isUsed()) return;
    // Pending writes must go out before the locks that allow them are released.
    flush();  // while the locks still hold
    table_.unlockAll();
}

void WorkArea::commit() {
    if (!isUsed()) return;
    flush();
    table_.commit();
    for (Order& o : orders_) o.index.flush();
}

// --- the five areas -------------------------------------------------------------

WorkArea& WorkAreas::area(int number) {
    if (number < 1 || number > kCount) throw std::out_of_range("no work area " + std::to_string(number));
    return areas_[number - 1];
}

WorkArea& WorkAreas::select(int number) {
    WorkArea& a = area(number);
    current_ = number;
    return a;
}

WorkArea* WorkAreas::find(std::string_view alias) {
    std::string want = upper(alias);
    for (WorkArea& a : areas_)
        if (a.isUsed() && a.alias() == want) return &a;
    return nullptr;
}

WorkArea& WorkAreas::select(std::string_view alias) {
    WorkArea* a = find(alias);
    if (!a) throw std::out_of_range("alias not in use: " + upper(alias));
    // The pointer difference gives the index into areas_; adding one gives the area number.
    current_ = static_cast<int>(a - areas_) + 1;
    return *a;
}

WorkArea& WorkAreas::use(int number, const std::string& path, const std::string& alias, Share share,
                         bool readOnly) {
    WorkArea& target = area(number);
    WorkArea* other = find(alias);
    // An alias already used by the target area itself is allowed, since that area is closed and
    // reused.
    if (other && other != &target) throw std::invalid_argument("alias already in use: " + upper(alias));
    target.close();
    // SET DELETED is applied before use(), so its goTop() already hides deleted records.
    target.setHideDeleted(hideDeleted_);
    target.use(path, alias, share, readOnly);
    return target;
}

void WorkAreas::setHideDeleted(bool hide) {
    hideDeleted_ = hide;
    for (WorkArea& a : areas_) a.setHideDeleted(hide);
}

void WorkAreas::closeAll() {
    for (WorkArea& a : areas_) a.close();
    current_ = 1;
}

void WorkAreas::commitAll() {
    for (WorkArea& a : areas_) a.commit();
}

void WorkAreas::unlockAll() {
    for (WorkArea& a : areas_) a.unlock();
}

}  // namespace xb
