#pragma once
// A file descriptor with the two kinds of lock the xBase files use on Linux:
//
//  * the share-mode check on open: BSD flock() on the whole file, LOCK_SH for
//    a shared open and LOCK_EX for an exclusive one, never waiting; if it
//    fails the file is in use;
//  * byte-range locks: POSIX fcntl() locks far beyond the end of the data
//    (record n at 1,000,000,000 + n, the whole file from 1,000,000,001 for
//    1,000,000,000 bytes, the append and index locks on byte 1,000,000,000).
//
// On a local disk the two kinds are independent, so a shared open and a
// record lock never clash. Note that fcntl locks belong to the process, not
// to the descriptor: closing any descriptor of a file drops all of this
// process's byte-range locks on it, so a file is opened once per process.
//
// Writes go through writeAt() (pwrite) or, on a local disk, through storeAt()
// into a shared mapping of the file: both land in the one page cache that
// every process reads, so they are alike for other processes, and a store
// costs no system call. A process killed half way through either may leave
// a torn write; the files' own recovery protocols allow for that.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace xb {

// Thrown for every file-level failure; the message names the file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The share-mode check refused the open: another process (or another open
// of this one) holds the file in a mode that excludes ours.
class FileInUse : public FileError {
public:
    using FileError::FileError;
};

enum class Share { Shared, Exclusive };

class OsFile {
public:
    static constexpr int64_t kLockBase = 1000000000;

    OsFile() = default;
    ~OsFile();
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;

    // Opens an existing file for reading and writing (or reading only) and
    // takes the share-mode lock. Throws FileError ("file in use" when the
    // share lock is refused).
    static OsFile open(const std::string& path, Share share, bool readOnly = false);
    // Creates (truncating) a file, opened exclusive.
    static OsFile create(const std::string& path);

    bool isOpen() const { return fd_ >= 0; }
    bool writable() const { return writable_; }
    const std::string& path() const { return path_; }
    Share share() const { return share_; }

    // Reads exactly n bytes at offset; returns the bytes actually read
    // (short only at end of file).
    size_t readAt(int64_t offset, void* buf, size_t n) const;
    void writeAt(int64_t offset, const void* buf, size_t n);
    int64_t size() const;
    void truncate(int64_t size);
    void sync();
    void close();

    // Byte-range locks. tryLock never waits; lockWait waits until granted.
    [[nodiscard]] bool tryLock(int64_t start, int64_t length, bool write = true);
    void lockWait(int64_t start, int64_t length, bool write = true);
    void unlock(int64_t start, int64_t length);

    // True when the file lives on a local disk file system (ext4, xfs,
    // btrfs, tmpfs...), where a shared mapping shows other processes'
    // writes at once. False for network and FUSE file systems, whose
    // clients only promise fresh data under a lock.
    bool onLocalDisk() const;
    // A shared mapping of at least the first `length` bytes (writable unless
    // the file was opened read-only); nullptr when that fails. It is made
    // larger than asked, so that a growing file is not mapped again at every
    // step; growing it replaces it, so earlier pointers die. The mapping is
    // a view of the file kept with it and goes with close(). Never touch
    // mapped bytes past the end of the file (the process would get SIGBUS).
    const unsigned char* map(size_t length) const;
    size_t mappedLength() const { return mapLength_; }
    // Copies n bytes into the mapping at offset, which must lie inside both
    // the mapping and the file; a write like writeAt() without a system call.
    void storeAt(int64_t offset, const void* buf, size_t n);

    // True when another process holds a lock that conflicts with a write
    // lock on the range (F_GETLK: nothing is taken).
    bool lockedElsewhere(int64_t start, int64_t length) const;

    // Test hook for crash tests: the process ends with _exit(kCrashExit) at
    // the n-th write from now (writeAt or storeAt, any file), just before
    // it, or, with `tear`, after writing only its first half. 0 turns it off.
    static constexpr int kCrashExit = 86;
    static void crashAtWrite(uint64_t n, bool tear = false);
    // Writes made by this process so far (the kill points a test can aim at).
    static uint64_t writeCount();

private:
    void unmap() const;

    int fd_ = -1;
    std::string path_;
    Share share_ = Share::Shared;
    bool writable_ = false;
    mutable void* map_ = nullptr;
    mutable size_t mapLength_ = 0;
};

}  // namespace xb
