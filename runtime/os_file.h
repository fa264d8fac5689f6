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
    bool tryLock(int64_t start, int64_t length, bool write = true);
    void lockWait(int64_t start, int64_t length, bool write = true);
    void unlock(int64_t start, int64_t length);

    // True when the file lives on a local disk file system (ext4, xfs,
    // btrfs, tmpfs...), where a shared mapping shows other processes'
    // writes at once. False for network and FUSE file systems, whose
    // clients only promise fresh data under a lock.
    bool onLocalDisk() const;
    // Maps the first `length` bytes read-only and shared (replacing a
    // shorter mapping, so earlier pointers die); nullptr when that fails.
    // The mapping is a view of the file kept with it and goes with close().
    // Never touch mapped bytes past the end of the file.
    const unsigned char* mapFront(size_t length) const;
    size_t mappedLength() const { return mapLength_; }

private:
    void unmap() const;

    int fd_ = -1;
    std::string path_;
    Share share_ = Share::Shared;
    mutable void* map_ = nullptr;
    mutable size_t mapLength_ = 0;
};

}  // namespace xb
