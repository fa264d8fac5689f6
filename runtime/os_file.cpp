/*
 * Wraps one POSIX descriptor that a move-only OsFile owns, closing it and dropping its mapping in
 * the destructor. open() and create() take a whole-file flock that never waits, as the share
 * check. readAt() and writeAt() loop over pread/pwrite until done. The range-lock methods use
 * fcntl on the same descriptor. map() and storeAt() give a shared mapping that is grown by
 * remapping. A process-wide write counter, shared by writeAt() and storeAt() on every file, drives
 * the crash-test hook.
 */
#include "runtime/os_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xb {

namespace {

// [[noreturn]] lets callers such as tryLock() end on a call to fail() with no return statement.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw FileError(path + ": " + what);
}

// Must be evaluated right after the failing call, before anything else can change errno; each
// caller builds the message inside fail()'s argument for this reason.
std::string sysError() { return std::strerror(errno); }

// The crash-test hook (see os_file.h).
uint64_t gWrites = 0;
// An absolute write number, 0 when off. Example: with gWrites at 10, crashAtWrite(3) sets 13, so
// writes 11 and 12 go through and the 13th is where the process exits.
uint64_t gCrashAt = 0;
bool gTear = false;

// Counts a write; true when this one is where the test wants the process
// to die (the caller then writes `tear` half of it and calls die()).
bool crashHere() {
    // Counted even when the hook is off, so writeCount() reports every write and a test can aim at
    // any of them.
    ++gWrites;
    return gCrashAt != 0 && gWrites >= gCrashAt;
}

// _exit skips destructors, atexit handlers and stdio flushing, so no file is tidied up: the effect
// is like a killed process.
[[noreturn]] void die() { ::_exit(OsFile::kCrashExit); }

}  // namespace

void OsFile::crashAtWrite(uint64_t n, bool tear) {
    // Measured from the current count, so n is relative to now.
    gCrashAt = n == 0 ? 0 : gWrites + n;
    gTear = tear;
}

uint64_t OsFile::writeCount() { return gWrites; }

OsFile::~OsFile() { close(); }

// The source is left with no descriptor and no mapping, so its destructor's close() does nothing.
OsFile::OsFile(OsFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), share_(other.share_), writable_(other.writable_),
      map_(other.map_), mapLength_(other.mapLength_) {
    other.fd_ = -1;
    other.map_ = nullptr;
    other.mapLength_ = 0;
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
    if (this != &other) {
        // The current descriptor is closed first, releasing its locks and mapping; the self-check
        // keeps a self-move from closing what it would take over.
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        share_ = other.share_;
        writable_ = other.writable_;
        map_ = other.map_;
        mapLength_ = other.mapLength_;
        other.fd_ = -1;
        other.map_ = nullptr;
        other.mapLength_ = 0;
    }
    return *this;
}

OsFile OsFile::open(const std::string& path, Share share, bool readOnly) {
    OsFile f;
    f.path_ = path;
    f.share_ = share;
    f.writable_ = !readOnly;
    // O_CLOEXEC keeps the descriptor, and the flock held through it, out of programs this process
    // executes.
    f.fd_ = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (f.fd_ < 0) fail(path, "cannot open: " + sysError());
    // LOCK_NB makes a conflict fail at once with EWOULDBLOCK instead of waiting. If this throws,
    // the local f is destroyed and its descriptor closed.
    int op = (share == Share::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(f.fd_, op) != 0) {
        if (errno == EWOULDBLOCK) throw FileInUse(path + ": file in use");
        fail(path, "cannot lock: " + sysError());
    }
    return f;
}

OsFile OsFile::create(const std::string& path) {
    OsFile f;
    f.path_ = path;
    f.share_ = Share::Exclusive;
    f.writable_ = true;
    // No O_TRUNC here: the file is emptied only after the exclusive lock is held, so a file
    // another process is using is refused rather than emptied.
    f.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (f.fd_ < 0) fail(path, "cannot create: " + sysError());
    if (::flock(f.fd_, LOCK_EX | LOCK_NB) != 0) throw FileInUse(path + ": file in use");
    if (::ftruncate(f.fd_, 0) != 0) fail(path, "cannot truncate: " + sysError());
    return f;
}

// Example: on a 100-byte file, readAt(90, buf, 20) returns 10, because pread returns 0 at end of
// file and the loop stops.
size_t OsFile::readAt(int64_t offset, void* buf, size_t n) const {
    size_t done = 0;
    auto* p = static_cast<char*>(buf);
    while (done < n) {
        ssize_t r = ::pread(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
        if (r < 0) {
            if (errno == EINTR) continue;
            fail(path_, "read error: " + sysError());
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return done;
}

void OsFile::writeAt(int64_t offset, const void* buf, size_t n) {
    // The hook runs before any byte is written; with gTear it writes the first n/2 bytes and then
    // exits.
    if (crashHere()) {
        if (gTear && ::pwrite(fd_, buf, n / 2, offset) < 0) die();
        die();
    }
    size_t done = 0;
    auto* p = static_cast<const char*>(buf);
    // pwrite may write fewer bytes than asked, and EINTR is retried, so the loop repeats until all
    // n bytes are written.
    while (done < n) {
        ssize_t r = ::pwrite(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
        if (r < 0) {
            if (errno == EINTR) continue;
            fail(path_, "write error: " + sysError());
        }
        done += static_cast<size_t>(r);
    }
}

int64_t OsFile::size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) fail(path_, "cannot stat: " + sysError());
    return st.st_size;
}

void OsFile::truncate(int64_t size) {
    if (::ftruncate(fd_, size) != 0) fail(path_, "cannot truncate: " + sysError());
}

void OsFile::sync() {
    if (::fsync(fd_) != 0) fail(path_, "cannot flush: " + sysError());
}

void OsFile::close() {
    // Safe to call more than once: fd_ becomes -1 and the mapping is cleared, so a second call
    // does nothing.
    unmap();
    if (fd_ >= 0) {
        ::close(fd_);  // also releases the flock and this process's fcntl locks
        fd_ = -1;
    }
}

namespace {

// SEEK_SET makes start an absolute offset, as the lock offsets from kLockBase require.
struct flock rangeLock(short type, int64_t start, int64_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fl;
}

}  // namespace

// POSIX allows either EACCES or EAGAIN for a conflicting lock; any other error throws, so false
// means only that another process holds the range.
bool OsFile::tryLock(int64_t start, int64_t length, bool write) {
    struct flock fl = rangeLock(write ? F_WRLCK : F_RDLCK, start, length);
    if (::fcntl(fd_, F_SETLK, &fl) == 0) return true;
    if (errno == EACCES || errno == EAGAIN) return false;
    fail(path_, "lock error: " + sysError());
}

// F_SETLKW blocks until granted; a signal interrupts it with EINTR, and the loop then asks again.
void OsFile::lockWait(int64_t start, int64_t length, bool write) {
    struct flock fl = rangeLock(write ? F_WRLCK : F_RDLCK, start, length);
    while (::fcntl(fd_, F_SETLKW, &fl) != 0) {
        if (errno != EINTR) fail(path_, "lock error: " + sysError());
    }
}

void OsFile::unlock(int64_t start, int64_t length) {
    struct flock fl = rangeLock(F_UNLCK, start, length);
    // Releasing a range can only fail on a descriptor that is not open,
    // which the callers rule out; there is nothing to report to anyone.
    ::fcntl(fd_, F_SETLK, &fl);
}

// F_GETLK sets l_type to F_UNLCK when no lock of another process conflicts; this process's own
// locks never count as a conflict.
bool OsFile::lockedElsewhere(int64_t start, int64_t length) const {
    struct flock fl = rangeLock(F_WRLCK, start, length);
    if (::fcntl(fd_, F_GETLK, &fl) != 0) fail(path_, "lock error: " + sysError());
    return fl.l_type != F_UNLCK;
}

// When fstatfs fails the file is treated like one on a network file system.
bool OsFile::onLocalDisk() const {
    struct statfs fs;
    if (::fstatfs(fd_, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x794C7630:  // overlayfs
    case 0x2FC12FC1:  // zfs
    case 0xF2F52010:  // f2fs
    case 0xCA451A4E:  // bcachefs
        return true;
    default:
        return false;
    }
}

// Example: with no mapping, length 300000 gives max(600000, 0, 1048576) = 1048576, already whole
// pages. A later length of 2000000 gives 4000000, rounded up to 4001792.
const unsigned char* OsFile::map(size_t length) const {
    if (map_ && length <= mapLength_) return static_cast<const unsigned char*>(map_);
    // With no mapping and length 0 there is nothing to map, and mmap refuses a zero length.
    if (length == 0) return nullptr;
    // Room to grow: twice what is asked for, at least 1 MB, in whole pages.
    constexpr size_t kPage = 4096;
    size_t capacity = std::max<size_t>({length * 2, mapLength_ * 2, size_t(1) << 20});
    capacity = (capacity + kPage - 1) / kPage * kPage;
    // The old mapping is dropped before the new one is made, so earlier pointers are dead even
    // when mmap then fails and nullptr is returned.
    unmap();
    void* p = ::mmap(nullptr, capacity, PROT_READ | (writable_ ? PROT_WRITE : 0), MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) return nullptr;
    map_ = p;
    mapLength_ = capacity;
    return static_cast<const unsigned char*>(p);
}

void OsFile::storeAt(int64_t offset, const void* buf, size_t n) {
    // The bounds are checked against the mapping only; staying inside the file is left to the
    // caller.
    if (!map_ || offset < 0 || static_cast<size_t>(offset) + n > mapLength_ || !writable_)
        fail(path_, "internal error: store outside the mapping");
    auto* to = static_cast<unsigned char*>(map_) + offset;
    // The same hook and counter as writeAt(), so a crash test counts stores and writes alike.
    if (crashHere()) {
        if (gTear) std::memcpy(to, buf, n / 2);
        die();
    }
    std::memcpy(to, buf, n);
    // Other processes must see the stores in program order: a header that
    // marks an update finished never before the pages of that update.
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// const with mutable fields so that map(), itself const, can replace the mapping.
void OsFile::unmap() const {
    if (map_) ::munmap(map_, mapLength_);
    map_ = nullptr;
    mapLength_ = 0;
}

}  // namespace xb
