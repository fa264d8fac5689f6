#pragma once
// xb::LivenessLock: a lock that tells every other process working on a file
// "the process holding slot n is alive".
//
// A marker written into a shared file outlives the process that wrote it
// when that process is killed or loses its power; a lock does not: the
// system drops it when its holder ends, however it ends. So a marker whose
// slot nobody holds any longer was left by a process that is gone.
//
// The lock is an open-file-description lock (F_OFD_SETLK) on a descriptor
// of its own, on byte 2^33 + n of the file: beyond every range the xBase
// runtimes lock (records from 1,000,000,000, and the 4,000,000,000 and
// 0x7FFFFFFF00000000 schemes), so it never clashes with their locks. Being
// tied to its descriptor rather than to the process, it survives whatever
// the process does with the file's other descriptors (unlocking every
// record, closing and reopening a table), which would drop a classic
// fcntl lock.
#include <cstdint>
#include <string>

namespace xb {

class LivenessLock {
public:
    static constexpr int64_t kBase = int64_t{1} << 33;

    explicit LivenessLock(std::string path) : path_(std::move(path)) {}
    ~LivenessLock();
    LivenessLock(const LivenessLock&) = delete;
    LivenessLock& operator=(const LivenessLock&) = delete;

    // Takes slot `n` (releasing any slot held before); false when another
    // process holds it. Throws FileError when the file cannot be opened.
    bool acquire(uint32_t n);
    // Lets the slot go; nothing when none is held.
    void release();
    uint32_t held() const { return held_; }
    // Whether another process holds slot `n` now.
    bool heldElsewhere(uint32_t n);

private:
    void open();

    std::string path_;
    int fd_ = -1;
    uint32_t held_ = 0;
};

}  // namespace xb
