/*
 * Each LivenessLock opens its own descriptor on first use and holds at most one slot on it, slot n
 * being the single byte at kBase + n. A held_ of 0 is read as no slot held.
 */
#include "runtime/liveness_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/os_file.h"

namespace xb {

namespace {

struct flock slot(short type, uint32_t n) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = LivenessLock::kBase + n;
    fl.l_len = 1;
    fl.l_pid = 0;  // required by open-file-description locks
    return fl;
}

}  // namespace

LivenessLock::~LivenessLock() {
    if (fd_ >= 0) ::close(fd_);  // drops the lock with the descriptor
}

void LivenessLock::open() {
    if (fd_ >= 0) return;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) throw FileError(path_ + ": cannot open: " + std::strerror(errno));
}

bool LivenessLock::acquire(uint32_t n) {
    open();
    // Dropping the old slot first means a refused acquire leaves this object holding nothing.
    release();
    struct flock fl = slot(F_WRLCK, n);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
        // These two errors are the busy answers of a non-blocking set; any other error throws.
        if (errno == EAGAIN || errno == EACCES) return false;
        throw FileError(path_ + ": lock error: " + std::strerror(errno));
    }
    held_ = n;
    return true;
}

void LivenessLock::release() {
    if (held_ == 0 || fd_ < 0) return;
    struct flock fl = slot(F_UNLCK, held_);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
    held_ = 0;
}

bool LivenessLock::heldElsewhere(uint32_t n) {
    open();
    struct flock fl = slot(F_WRLCK, n);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) throw FileError(path_ + ": lock test error: " + std::strerror(errno));
    // Locks of this object's own descriptor never conflict with it, so a slot this object holds
    // reads as free here.
    return fl.l_type != F_UNLCK;
}

}  // namespace xb
