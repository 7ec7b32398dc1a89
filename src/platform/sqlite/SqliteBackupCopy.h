#pragma once
// One copy of an open store into a backup file with SQLite's online backup API, a few pages at
// a time so that no frame waits for it. The copy is written under a temporary name ("<name>.
// partial") and renamed to its final name only when complete and flushed to disk, so a process
// killed at any moment never leaves a file that looks like a whole backup. Changes the source
// connection makes meanwhile are carried into the copy by SQLite. The flush to disk (which can
// take many milliseconds) and the rename run on a worker thread of their own; the copy reports
// Done once they are over. A copy dropped before it finished removes its temporary file. The
// calls are made from the main thread only, like the store's.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_backup;

namespace lm {

class SqliteBackupCopy {
  public:
    enum class Progress { Running, Done, Failed };

    // Starts copying `source` into `target`; nullptr, with the reason in `problem`, when the
    // temporary file cannot be made.
    static std::unique_ptr<SqliteBackupCopy> Start(sqlite3* source, std::filesystem::path target,
                                                   std::string& problem);
    ~SqliteBackupCopy();
    SqliteBackupCopy(const SqliteBackupCopy&) = delete;
    SqliteBackupCopy& operator=(const SqliteBackupCopy&) = delete;

    // Copies pages until the copy is done or `budget` is spent (at least one small step).
    Progress Step(std::chrono::microseconds budget);
    // Copies everything that is left at once (when no frame waits: an exit, an erase).
    Progress Finish();

    const std::filesystem::path& Target() const { return target_; }
    const std::string& Problem() const { return problem_; }
    static std::filesystem::path TemporaryNameOf(const std::filesystem::path& target);

  private:
    SqliteBackupCopy(std::filesystem::path target) : target_(std::move(target)) {}
    Progress Advance(int pages, std::chrono::microseconds budget);
    Progress StartFlush();
    Progress FlushResult();
    Progress Fail(std::string problem);
    void Abandon();

    std::filesystem::path target_;
    std::string problem_;
    sqlite3* destination_ = nullptr;
    sqlite3_backup* backup_ = nullptr;
    bool finished_ = false;
    std::thread flusher_;
    std::atomic<bool> flushed_{false};
    std::string flushProblem_;  // written by the flusher before flushed_
};

}  // namespace lm
