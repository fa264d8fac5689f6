// DBF table file (dBase III, no memo), as the xBase runtimes on Linux write it.
//
//   offset  size  content
//   0       1     version 0x03
//   1       3     date of the last update: year - 1900, month, day
//   4       4     record count (LE32)
//   8       2     header length = 32 + 32 * fields + 2 (LE16)
//   10      2     record length = 1 + sum of the field lengths (LE16)
//   12      20    zero
//   32      32*n  field descriptors:
//                   0-10 name, upper case, NUL padded; 11 type letter C/N/D/L;
//                   12-15 zero; 16 length; 17 decimals; 18-31 zero
//   32+32n  2     0x0D, 0x00
//   header  ...   records: byte 0 the deleted flag (' ' or '*'), then the
//                 fields in descriptor order
//   end     1     0x1A after the last record when written exclusive; a shared
//                 append leaves no 0x1A, so readers in shared mode take the
//                 record count from the file size.
//
// Reading never trusts the header: every length and count is checked
// against the file before it is used, and a damaged file gives a FileError
// naming the file, what is wrong and what to do.
//
// Shared appends, as the other xBase runtimes do them: under the append lock
// the new record is written at the end of the file, locked, and the header's
// count and date are rewritten. The count is taken from the header when it
// matches the count this process last knew (no system call needed), else
// from the file size. A process killed between writing the record and the
// header leaves a record past the header's count; the next append writes
// over it (it can only be an append that never finished: see workarea.h).
// On a local disk the header, and records already in the file, are written
// through the shared mapping of the file, without a system call.
#include "runtime/dbf.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <unordered_set>

namespace xb {

namespace {

constexpr int kPrefix = 32;
constexpr int kDescriptor = 32;
constexpr unsigned char kTerminator = 0x0D;
constexpr unsigned char kEof = 0x1A;
constexpr int64_t kAppendLock = OsFile::kLockBase;
constexpr int64_t kFileLockStart = OsFile::kLockBase + 1;
constexpr int64_t kFileLockLength = 1000000000;
constexpr size_t kPendingLimit = 64 * 1024;  // exclusive appends gathered per write

uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
int le16(const unsigned char* p) { return p[0] | p[1] << 8; }
void putLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void putLe16(unsigned char* p, int v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void today(unsigned char out[3]) {
    // Every shared append stamps the header: the local date is worked out
    // once a second, not at every call.
    thread_local std::time_t known = -1;
    thread_local unsigned char date[3];
    const std::time_t now = std::time(nullptr);
    if (now != known) {
        std::tm tm{};
        localtime_r(&now, &tm);
        date[0] = static_cast<unsigned char>(tm.tm_year);  // year - 1900, not year mod 100
        date[1] = static_cast<unsigned char>(tm.tm_mon + 1);
        date[2] = static_cast<unsigned char>(tm.tm_mday);
        known = now;
    }
    std::copy(date, date + 3, out);
}

[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw FileError(path + ": damaged table: " + what + ". Restore the file from a backup copy");
}

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 10) return false;
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Checks a field list and fills in names (upper case), fixed lengths and offsets.
std::shared_ptr<RecordLayout> makeLayout(const Schema& schema) {
    auto layout = std::make_shared<RecordLayout>();
    if (schema.empty()) throw DataError("a table needs at least one field");
    std::unordered_set<std::string> seen;
    int offset = 1;
    for (Field f : schema) {
        f.name = upper(f.name);
        if (!validName(f.name)) throw DataError("invalid field name \"" + f.name + "\"");
        if (!seen.insert(f.name).second) throw DataError("field " + f.name + " appears twice");
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
        switch (f.type) {
        case 'C':
            if (f.length < 1 || f.length > 254) throw DataError(f.name + ": C length must be 1..254");
            f.decimals = 0;
            break;
        case 'N':
            if (f.length < 1 || f.length > 20) throw DataError(f.name + ": N length must be 1..20");
            if (f.decimals < 0 || f.decimals > 15 || (f.decimals > 0 && f.decimals > f.length - 2))
                throw DataError(f.name + ": N decimals do not fit the length");
            break;
        case 'D': f.length = 8; f.decimals = 0; break;
        case 'L': f.length = 1; f.decimals = 0; break;
        default: throw DataError(f.name + ": unsupported field type '" + std::string(1, f.type) + "'");
        }
        f.offset = offset;
        offset += f.length;
        layout->fields.push_back(f);
    }
    if (offset > 65535) throw DataError("record longer than 65535 bytes");
    layout->recordLength = offset;
    return layout;
}

// The append lock, held while a record is added in shared mode.
class AppendLockGuard {
public:
    // A reader that only waits for appends to finish takes the lock shared:
    // a table opened read-only could not take it any other way.
    enum Mode { Append, WaitForAppends };
    explicit AppendLockGuard(OsFile& f, Mode mode = Append) : f_(f) {
        f_.lockWait(kAppendLock, 1, mode == Append);
    }
    ~AppendLockGuard() { f_.unlock(kAppendLock, 1); }
    AppendLockGuard(const AppendLockGuard&) = delete;
    AppendLockGuard& operator=(const AppendLockGuard&) = delete;

private:
    OsFile& f_;
};

}  // namespace

Table::~Table() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report; commit() and close() do.
    }
}

Table::Table(Table&& o) noexcept
    : file_(std::move(o.file_)),
      layout_(std::move(o.layout_)),
      headerLength_(o.headerLength_),
      count_(o.count_),
      readOnly_(o.readOnly_),
      headerDirty_(o.headerDirty_),
      fileLocked_(o.fileLocked_),
      lockedRecords_(std::move(o.lockedRecords_)),
      pending_(std::move(o.pending_)),
      pendingFrom_(o.pendingFrom_),
      mapped_(o.mapped_) {
    std::copy(o.updated_, o.updated_ + 3, updated_);
    o.layout_ = std::make_shared<RecordLayout>();
    o.headerDirty_ = false;
    o.fileLocked_ = false;
    o.pending_.clear();
}

Table& Table::operator=(Table&& o) {
    if (this != &o) {
        close();  // what it fails to write is reported, not dropped
        file_ = std::move(o.file_);
        layout_ = std::move(o.layout_);
        headerLength_ = o.headerLength_;
        count_ = o.count_;
        std::copy(o.updated_, o.updated_ + 3, updated_);
        readOnly_ = o.readOnly_;
        headerDirty_ = o.headerDirty_;
        fileLocked_ = o.fileLocked_;
        lockedRecords_ = std::move(o.lockedRecords_);
        pending_ = std::move(o.pending_);
        pendingFrom_ = o.pendingFrom_;
        mapped_ = o.mapped_;
        o.pending_.clear();
        o.layout_ = std::make_shared<RecordLayout>();
        o.headerDirty_ = false;
        o.fileLocked_ = false;
    }
    return *this;
}

Table Table::create(const std::string& path, const Schema& schema) {
    auto layout = makeLayout(schema);
    Table t;
    t.layout_ = layout;
    t.headerLength_ = kPrefix + kDescriptor * static_cast<int>(layout->fields.size()) + 2;
    t.file_ = OsFile::create(path);
    std::string header(static_cast<size_t>(t.headerLength_) + 1, '\0');
    auto* h = reinterpret_cast<unsigned char*>(header.data());
    h[0] = 0x03;
    today(t.updated_);
    std::copy(t.updated_, t.updated_ + 3, h + 1);
    putLe32(h + 4, 0);
    putLe16(h + 8, t.headerLength_);
    putLe16(h + 10, layout->recordLength);
    unsigned char* d = h + kPrefix;
    for (const Field& f : layout->fields) {
        f.name.copy(reinterpret_cast<char*>(d), f.name.size());
        d[11] = static_cast<unsigned char>(f.type);
        d[16] = static_cast<unsigned char>(f.length);
        d[17] = static_cast<unsigned char>(f.decimals);
        d += kDescriptor;
    }
    d[0] = kTerminator;
    d[1] = 0;
    h[t.headerLength_] = kEof;
    t.file_.writeAt(0, header.data(), header.size());
    return t;
}

Table Table::open(const std::string& path, Share share, bool readOnly) {
    Table t;
    t.file_ = OsFile::open(path, share, readOnly);
    t.readOnly_ = readOnly;
    // Only shared: an exclusive table may be zapped, and a mapped file must
    // never shrink under its mapping.
    t.mapped_ = share == Share::Shared && t.file_.onLocalDisk() && t.file_.map(kPrefix);
    t.parseHeader();
    return t;
}

void Table::parseHeader() {
    const std::string& path = file_.path();
    // The header before the size: another process appending meanwhile makes
    // the file longer, never the count larger than what the file holds.
    unsigned char prefix[kPrefix];
    size_t got = file_.readAt(0, prefix, kPrefix);
    int64_t size = file_.size();
    if (got != kPrefix)
        damaged(path, "file too short for a header (" + std::to_string(size) + " bytes)");
    if (prefix[0] != 0x03) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", prefix[0]);
        damaged(path, std::string("not a dBase III table (version byte ") + hex + ")");
    }
    std::copy(prefix + 1, prefix + 4, updated_);
    uint32_t count = le32(prefix + 4);
    int headerLength = le16(prefix + 8);
    int recordLength = le16(prefix + 10);
    if (headerLength < kPrefix + kDescriptor + 1)
        damaged(path, "header length " + std::to_string(headerLength) + " leaves no room for a field");
    if (headerLength > size)
        damaged(path, "header length " + std::to_string(headerLength) + " is beyond the end of the file (" +
                          std::to_string(size) + " bytes)");
    std::string header(static_cast<size_t>(headerLength), '\0');
    if (file_.readAt(0, header.data(), header.size()) != header.size())
        damaged(path, "header cut short");
    auto* h = reinterpret_cast<const unsigned char*>(header.data());

    Schema fields;
    int pos = kPrefix;
    int offset = 1;
    bool terminated = false;
    while (pos < headerLength) {
        if (h[pos] == kTerminator) {
            terminated = true;
            break;
        }
        if (pos + kDescriptor > headerLength) break;
        const unsigned char* d = h + pos;
        Field f;
        int n = 0;
        while (n < 11 && d[n] != 0) ++n;
        f.name.assign(reinterpret_cast<const char*>(d), static_cast<size_t>(n));
        std::string where = "field " + std::to_string(fields.size() + 1);
        if (f.name.empty()) damaged(path, where + " has no name");
        where += " (" + f.name + ")";
        f.type = static_cast<char>(d[11]);
        f.length = d[16];
        f.decimals = d[17];
        switch (f.type) {
        case 'C':
            // Some writers keep lengths above 255 in the decimals byte.
            f.length += 256 * f.decimals;
            f.decimals = 0;
            break;
        case 'N':
        case 'F':
            f.type = 'N';
            if (f.decimals > 0 && f.decimals >= f.length)
                damaged(path, where + " has " + std::to_string(f.decimals) + " decimals in " +
                                  std::to_string(f.length) + " bytes");
            break;
        case 'D':
            if (f.length != 8) damaged(path, where + " is a date of length " + std::to_string(f.length));
            break;
        case 'L':
            if (f.length != 1) damaged(path, where + " is a logical of length " + std::to_string(f.length));
            break;
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", d[11]);
            damaged(path, where + " has unsupported type " + hex);
        }
        }
        if (f.length == 0) damaged(path, where + " has length 0");
        f.offset = offset;
        offset += f.length;
        fields.push_back(std::move(f));
        pos += kDescriptor;
    }
    if (!terminated) damaged(path, "field descriptors have no 0x0D terminator");
    if (fields.empty()) damaged(path, "no field descriptors");
    if (offset != recordLength)
        damaged(path, "record length " + std::to_string(recordLength) + " does not match the fields (" +
                          std::to_string(offset) + ")");
    int64_t held = (size - headerLength) / recordLength;
    if (count > held && share() == Share::Shared) {
        // Another runtime may rewrite the header before the record: look
        // again while no one can be half way through an append.
        AppendLockGuard guard(file_, AppendLockGuard::WaitForAppends);
        if (file_.readAt(4, prefix + 4, 4) == 4) count = le32(prefix + 4);
        held = (file_.size() - headerLength) / recordLength;
    }
    if (count > held)
        damaged(path, "header says " + std::to_string(count) + " records but the file holds only " +
                          std::to_string(held));
    if (count < held && share() == Share::Shared && !readOnly_) {
        // A process died between writing an appended record and the header:
        // the header is brought up to date, so that no later append takes
        // that record's place (see above).
        AppendLockGuard guard(file_);
        held = (file_.size() - headerLength) / recordLength;
        if (file_.readAt(4, prefix + 4, 4) == 4) count = le32(prefix + 4);
        if (count < held) {
            unsigned char counted[4];
            putLe32(counted, static_cast<uint32_t>(held));
            file_.writeAt(4, counted, sizeof counted);
            count = static_cast<uint32_t>(held);
        }
    }
    auto layout = std::make_shared<RecordLayout>();
    layout->fields = std::move(fields);
    layout->recordLength = recordLength;
    layout_ = std::move(layout);
    headerLength_ = headerLength;
    count_ = count;
}

void Table::close() {
    if (!file_.isOpen()) return;
    flushPending();
    if (headerDirty_ && !readOnly_) {
        if (share() == Share::Shared) {
            AppendLockGuard guard(file_);
            writeHeader(recordCount());
        } else {
            writeHeader(count_);
        }
    }
    headerDirty_ = false;
    fileLocked_ = false;
    lockedRecords_.clear();
    file_.close();  // drops every byte-range lock of this process on the file
}

int Table::fieldNo(std::string_view name) const {
    return findField(layout_->fields, std::string(name)) + 1;
}

uint32_t Table::recordCount() const {
    if (share() == Share::Exclusive) return count_;
    int64_t held = (file_.size() - headerLength_) / layout_->recordLength;
    count_ = held < 0 ? 0 : static_cast<uint32_t>(held);
    return count_;
}

std::string Table::lastUpdate() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", 1900 + updated_[0], updated_[1] % 100, updated_[2] % 100);
    return buf;
}

void Table::checkRecno(uint32_t recno) const {
    if (recno >= 1 && recno <= count_) return;  // known to exist
    uint32_t count = recordCount();
    if (recno < 1 || recno > count)
        throw FileError(path() + ": record " + std::to_string(recno) + " does not exist (the table has " +
                        std::to_string(count) + ")");
}

void Table::requireWritable(const char* what) const {
    if (!isOpen()) throw FileError("table not open: cannot " + std::string(what));
    if (readOnly_) throw FileError(path() + ": opened read-only, cannot " + what);
}

Record Table::read(uint32_t recno) const {
    Record r(layout_);
    read(recno, r);
    return r;
}

void Table::read(uint32_t recno, Record& into) const {
    if (into.layoutPtr() != layout_) into = Record(layout_);
    // No size check first: a short read tells that the record does not exist.
    std::string& buf = into.mutableBytes();
    if (isPending(recno)) {
        std::memcpy(buf.data(), pendingRecord(recno), buf.size());
        return;
    }
    if (mapped_ && recno >= 1 && readMapped(recno, buf.data(), buf.size())) return;
    if (recno < 1 || file_.readAt(recordOffset(recno), buf.data(), buf.size()) != buf.size())
        throw FileError(path() + ": record " + std::to_string(recno) + " does not exist (the table has " +
                        std::to_string(recordCount()) + ")");
}

bool Table::readMapped(uint32_t recno, char* out, size_t length) const {
    // Only records known to be in the file: the mapping reaches past its end.
    if (recno > count_ && recno > recordCount()) return false;
    const unsigned char* base = file_.map(static_cast<size_t>(recordOffset(recno)) + length);
    if (!base) return false;
    std::memcpy(out, base + recordOffset(recno), length);
    return true;
}

void Table::writeBytes(int64_t offset, const void* bytes, size_t n) {
    if (mapped_ && offset + static_cast<int64_t>(n) <= recordOffset(count_ + 1) &&
        file_.map(static_cast<size_t>(offset) + n)) {
        file_.storeAt(offset, bytes, n);
        return;
    }
    file_.writeAt(offset, bytes, n);
}

uint32_t Table::readRecords(uint32_t first, uint32_t count, char* out) const {
    if (first < 1 || count == 0) return 0;
    const size_t length = static_cast<size_t>(layout_->recordLength);
    // Records still in the append buffer are not in the file yet: the file
    // part comes first, the buffered part is copied after it.
    uint32_t fromFile = count;
    if (!pending_.empty() && first + count - 1 >= pendingFrom_)
        fromFile = first < pendingFrom_ ? pendingFrom_ - first : 0;
    uint32_t got = 0;
    if (fromFile > 0) {
        got = static_cast<uint32_t>(file_.readAt(recordOffset(first), out, fromFile * length) / length);
        if (got < fromFile) return got;
    }
    for (uint32_t recno = first + got; got < count && isPending(recno); ++recno, ++got)
        std::memcpy(out + static_cast<size_t>(got) * length, pendingRecord(recno), length);
    return got;
}

void Table::write(uint32_t recno, const Record& record) {
    requireWritable("write");
    if (record.layout().recordLength != layout_->recordLength)
        throw DataError(path() + ": record of another layout");
    checkRecno(recno);
    headerDirty_ = true;
    if (isPending(recno)) {
        std::memcpy(pendingRecord(recno), record.bytes().data(), record.bytes().size());
        return;
    }
    writeBytes(recordOffset(recno), record.bytes().data(), record.bytes().size());
}

uint32_t Table::append(const Record& record) {
    requireWritable("append");
    if (record.layout().recordLength != layout_->recordLength)
        throw DataError(path() + ": record of another layout");
    const std::string& bytes = record.bytes();
    if (share() == Share::Exclusive) {
        uint32_t recno = count_ + 1;
        if (pending_.empty()) pendingFrom_ = recno;
        pending_ += bytes;
        count_ = recno;
        headerDirty_ = true;  // written by commit() and close()
        if (pending_.size() >= kPendingLimit) flushPending();
        return recno;
    }
    if (fileLocked_ || !lockedRecords_.empty()) unlockAll();
    AppendLockGuard guard(file_);
    // The header count is rewritten by every append under this lock: when it
    // is still the count this process last knew, nobody appended since.
    const unsigned char* front = mapped_ ? file_.map(kPrefix) : nullptr;
    uint32_t recno = (front && le32(front + 4) == count_ ? count_ : recordCount()) + 1;
    if (!file_.tryLock(OsFile::kLockBase + recno, 1)) return 0;
    try {
        file_.writeAt(recordOffset(recno), bytes.data(), bytes.size());
        count_ = recno;
        writeHeader(recno);
    } catch (...) {
        file_.unlock(OsFile::kLockBase + recno, 1);
        throw;
    }
    lockedRecords_.insert(recno);
    return recno;
}

void Table::flushPending() {
    if (pending_.empty()) return;
    pending_ += static_cast<char>(kEof);
    try {
        file_.writeAt(recordOffset(pendingFrom_), pending_.data(), pending_.size());
    } catch (...) {
        pending_.pop_back();
        throw;
    }
    pending_.clear();
}

void Table::writeHeader(uint32_t count) {
    unsigned char h[7];
    today(updated_);
    std::copy(updated_, updated_ + 3, h);
    putLe32(h + 3, count);
    writeBytes(1, h, sizeof h);
    headerDirty_ = false;
}

bool Table::isDeleted(uint32_t recno) const {
    if (isPending(recno)) return *pendingRecord(recno) == '*';
    char flag = ' ';
    if (recno < 1 || file_.readAt(recordOffset(recno), &flag, 1) != 1) checkRecno(recno);
    return flag == '*';
}

void Table::setDeleted(uint32_t recno, bool deleted) {
    requireWritable("delete or recall");
    checkRecno(recno);
    char flag = deleted ? '*' : ' ';
    headerDirty_ = true;
    if (isPending(recno)) {
        *pendingRecord(recno) = flag;
        return;
    }
    writeBytes(recordOffset(recno), &flag, 1);
}

bool Table::lockRecord(uint32_t recno) {
    if (recno == 0) return false;
    if (share() == Share::Exclusive || fileLocked_ || lockedRecords_.count(recno)) return true;
    requireWritable("lock a record");  // locks are write locks: they need a writable descriptor
    if (!file_.tryLock(OsFile::kLockBase + recno, 1)) return false;
    lockedRecords_.insert(recno);
    return true;
}

void Table::unlockRecord(uint32_t recno) {
    if (lockedRecords_.erase(recno) && !fileLocked_) file_.unlock(OsFile::kLockBase + recno, 1);
}

bool Table::isRecordLocked(uint32_t recno) const {
    return share() == Share::Exclusive || fileLocked_ || lockedRecords_.count(recno) > 0;
}

bool Table::isLockedElsewhere(uint32_t recno) const {
    return share() == Share::Shared && file_.lockedElsewhere(OsFile::kLockBase + recno, 1);
}

bool Table::lockFile() {
    if (share() == Share::Exclusive || fileLocked_) return true;
    requireWritable("lock the file");
    if (!file_.tryLock(kFileLockStart, kFileLockLength)) return false;
    fileLocked_ = true;
    return true;
}

void Table::unlockAll() {
    if (share() == Share::Shared && file_.isOpen() && (fileLocked_ || !lockedRecords_.empty()))
        file_.unlock(kFileLockStart, 0);  // length 0: every byte from there on
    fileLocked_ = false;
    lockedRecords_.clear();
}

void Table::zap() {
    requireWritable("zap");
    if (share() != Share::Exclusive) throw FileError(path() + ": zap needs the table opened exclusive");
    pending_.clear();
    file_.truncate(headerLength_);
    char eof = static_cast<char>(kEof);
    file_.writeAt(headerLength_, &eof, 1);
    count_ = 0;
    writeHeader(0);
}

void Table::commit() {
    if (!isOpen() || readOnly_) return;
    flushPending();
    if (headerDirty_) {
        if (share() == Share::Shared) {
            AppendLockGuard guard(file_);
            writeHeader(recordCount());
        } else {
            writeHeader(count_);
        }
    }
    file_.sync();
}

uint32_t Table::copyTo(const std::string& path, const std::vector<std::string>& fieldNames,
                       bool includeDeleted) const {
    Schema schema;
    std::vector<int> from;
    if (fieldNames.empty()) {
        schema = layout_->fields;
        for (int i = 1; i <= fieldCount(); ++i) from.push_back(i);
    } else {
        for (const std::string& name : fieldNames) {
            int n = fieldNo(name);
            if (n == 0) throw DataError(this->path() + ": no field called " + name);
            schema.push_back(layout_->fields[static_cast<size_t>(n - 1)]);
            from.push_back(n);
        }
    }
    Table dest = create(path, schema);
    Record src(layout_);
    Record out = dest.blankRecord();
    uint32_t written = 0;
    uint32_t count = recordCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
        read(recno, src);
        if (src.deleted() && !includeDeleted) continue;
        out.setDeleted(src.deleted());
        for (size_t i = 0; i < from.size(); ++i) out.setRaw(static_cast<int>(i) + 1, src.rawView(from[i]));
        if (dest.append(out) == 0) throw FileError(path + ": cannot append to the new table");
        ++written;
    }
    dest.close();
    return written;
}

std::function<void(const Record&, Record&)> Table::converterFrom(const Table& source) const {
    // For each of our fields, the source field of the same name and type.
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i <= fieldCount(); ++i) {
        const Field& f = layout_->fields[static_cast<size_t>(i - 1)];
        int s = source.fieldNo(f.name);
        if (s > 0 && source.schema()[static_cast<size_t>(s - 1)].type == f.type) pairs.emplace_back(i, s);
    }
    return [pairs, to = layout_, from = source.layout()](const Record& src, Record& out) {
        out.clear();
        for (auto [t, f] : pairs) {
            const Field& tf = to->fields[static_cast<size_t>(t - 1)];
            const Field& sf = from->fields[static_cast<size_t>(f - 1)];
            if (tf.type == 'N' && (tf.length != sf.length || tf.decimals != sf.decimals)) {
                if (src.rawView(f).find_first_not_of(' ') != std::string_view::npos)
                    out.setScaled(t, src.scaled(f), sf.decimals);
            } else {
                out.setRaw(t, src.rawView(f));
            }
        }
    };
}

uint32_t Table::appendFrom(const Table& source, const std::function<bool(const Record&)>& condition) {
    requireWritable("append");
    auto convert = converterFrom(source);
    Record src(source.layout());
    Record out = blankRecord();
    uint32_t appended = 0;
    uint32_t count = source.recordCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
        source.read(recno, src);
        if (src.deleted()) continue;
        if (condition && !condition(src)) continue;
        convert(src, out);
        if (append(out) == 0)
            throw FileError(path() + ": cannot lock the appended record (another process holds it)");
        ++appended;
    }
    return appended;
}

}  // namespace xb
