/*
 * Opens the lock file, tries flock on it and hands the descriptor to a FileLock, whose destructor
 * closes it.
 */
#include "platform/sqlite/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lm {

FileLock::Outcome FileLock::TryAcquire(const std::string& path, Mode mode,
                                       std::unique_ptr<FileLock>& lock, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem = "cannot open the lock file '" + path + "': " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc = 0;
    while ((rc = ::flock(fd, operation)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // close may overwrite errno, so it is saved for the test and the message below.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        problem = "cannot lock '" + path + "': " + std::strerror(error);
        return Outcome::Unavailable;
    }
    // A lock already in `lock` is released only here, so requesting Exclusive through it on the
    // same file gives HeldElsewhere.
    lock.reset(new FileLock(fd));
    return Outcome::Acquired;
}

FileLock::~FileLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace lm
