#pragma once
// An advisory lock on a file (flock): shared by every process that uses what the file guards,
// exclusive for one that must be alone with it. The lock lasts as long as this object (and
// ends with the process, however it ends); it is not handed to child processes. Locks of two
// objects conflict even within one process.
#include <memory>
#include <string>

namespace lm {

class FileLock {
  public:
    enum class Mode { Shared, Exclusive };
    enum class Outcome {
        Acquired,
        HeldElsewhere,  // another holder's lock conflicts with the one asked for
        Unavailable,    // the lock file cannot be made or opened (`problem` says why)
    };

    // Takes the lock on `path` (created when missing) without waiting.
    static Outcome TryAcquire(const std::string& path, Mode mode, std::unique_ptr<FileLock>& lock,
                              std::string& problem);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace lm
