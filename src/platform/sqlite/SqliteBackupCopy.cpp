/*
 * Moves one backup through three stages: copying pages, flushing and renaming on a worker thread,
 * and a final result that later calls repeat. Start opens the temporary file, Step and Finish both
 * drive Advance, and StartFlush hands over to the worker once the last page is copied. The worker
 * touches no SQLite handle, since both are closed before it starts; it passes back only
 * `flushProblem_`, published through `flushed_`. Every failure after Start goes through Fail,
 * which releases the handles and removes the temporary file.
 */
#include "platform/sqlite/SqliteBackupCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace lm {

namespace fs = std::filesystem;

namespace {

// Pages copied per call of sqlite3_backup_step while a frame waits: small enough that one call
// stays far below the frame's budget.
constexpr int kPagesPerStep = 8;

// A read-only descriptor is enough for fsync. Syncing a directory makes a rename inside it
// durable.
bool FlushToDisk(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

fs::path SqliteBackupCopy::TemporaryNameOf(const fs::path& target) {
    fs::path temporary = target;
    // Appended to the whole name, "a.db" giving "a.db.partial", so both names share a folder and
    // the rename stays within one file system.
    temporary += ".partial";
    return temporary;
}

std::unique_ptr<SqliteBackupCopy> SqliteBackupCopy::Start(sqlite3* source, fs::path target,
                                                          std::string& problem) {
    // From here on each early return destroys `copy`, whose destructor closes the handles and
    // removes the temporary file.
    std::unique_ptr<SqliteBackupCopy> copy(new SqliteBackupCopy(std::move(target)));
    const fs::path temporary = TemporaryNameOf(copy->target_);
    std::error_code ec;
    fs::remove(temporary, ec);  // left by a run that was killed
    if (sqlite3_open_v2(temporary.c_str(), &copy->destination_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        problem = copy->destination_ ? sqlite3_errmsg(copy->destination_) : "out of memory";
        return nullptr;
    }
    // The temporary file needs no journal: it is thrown away unless it is complete.
    sqlite3_exec(copy->destination_, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                 nullptr, nullptr);
    copy->backup_ = sqlite3_backup_init(copy->destination_, "main", source, "main");
    if (copy->backup_ == nullptr) {
        problem = sqlite3_errmsg(copy->destination_);
        return nullptr;
    }
    return copy;
}

SqliteBackupCopy::~SqliteBackupCopy() {
    // The worker writes to members of this object, so it must end before they go. If it has
    // already renamed the file, Abandon finds no temporary file and the backup stays.
    if (flusher_.joinable()) flusher_.join();
    if (!finished_) Abandon();
}

SqliteBackupCopy::Progress SqliteBackupCopy::Step(std::chrono::microseconds budget) {
    return Advance(kPagesPerStep, budget);
}

SqliteBackupCopy::Progress SqliteBackupCopy::Finish() {
    // -1 asks SQLite for all remaining pages in one call. Running can still come back from here
    // when the database is busy or locked.
    Progress progress = Advance(-1, std::chrono::microseconds::zero());
    if (flusher_.joinable()) {
        flusher_.join();
        progress = FlushResult();
    }
    return progress;
}

SqliteBackupCopy::Progress SqliteBackupCopy::Advance(int pages, std::chrono::microseconds budget) {
    if (finished_) return problem_.empty() ? Progress::Done : Progress::Failed;
    if (flusher_.joinable()) {
        // Pairs with the release store in the worker: once true is seen, `flushProblem_` can be
        // read.
        if (!flushed_.load(std::memory_order_acquire)) return Progress::Running;
        flusher_.join();
        return FlushResult();
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int rc = sqlite3_backup_step(backup_, pages);
        if (rc == SQLITE_DONE) return StartFlush();
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return Progress::Running;  // next frame
        if (rc != SQLITE_OK) return Fail(sqlite3_errstr(rc));
        // Checked after the step, so even a zero budget copies one portion. With 2000
        // microseconds, portions of 8 pages follow each other until 2 ms have passed.
        if (pages < 0 || std::chrono::steady_clock::now() - start >= budget)
            return Progress::Running;
    }
}

SqliteBackupCopy::Progress SqliteBackupCopy::StartFlush() {
    const int rc = sqlite3_backup_finish(backup_);
    // sqlite3_backup_finish frees the handle even when it returns an error, so it is cleared
    // before the check; Abandon would otherwise finish it twice.
    backup_ = nullptr;
    if (rc != SQLITE_OK) return Fail(sqlite3_errmsg(destination_));
    // The database must be closed before the worker flushes and renames its file.
    if (sqlite3_close(destination_) != SQLITE_OK) return Fail("the copy cannot be closed");
    destination_ = nullptr;
    flusher_ = std::thread([this, temporary = TemporaryNameOf(target_), target = target_] {
        std::string problem;
        std::error_code ec;
        if (!FlushToDisk(temporary, false)) {
            problem = "the copy cannot be flushed to disk";
        } else {
            // Only after the flush: renamed earlier, the final name could survive a power loss
            // without its contents.
            fs::rename(temporary, target, ec);
            if (ec)
                problem = "the copy cannot be renamed: " + ec.message();
            else
                FlushToDisk(target.parent_path(), true);  // the rename itself
        }
        flushProblem_ = std::move(problem);
        flushed_.store(true, std::memory_order_release);
    });
    return Progress::Running;
}

SqliteBackupCopy::Progress SqliteBackupCopy::FlushResult() {
    if (!flushProblem_.empty()) return Fail(flushProblem_);
    finished_ = true;
    return Progress::Done;
}

SqliteBackupCopy::Progress SqliteBackupCopy::Fail(std::string problem) {
    problem_ = std::move(problem);
    // `problem` is a copy of its own, so SQLite's message outlives the connection closed here.
    Abandon();
    finished_ = true;
    return Progress::Failed;
}

void SqliteBackupCopy::Abandon() {
    // The backup handle uses the destination connection and goes first.
    if (backup_ != nullptr) sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    if (destination_ != nullptr) sqlite3_close_v2(destination_);
    destination_ = nullptr;
    std::error_code ec;
    fs::remove(TemporaryNameOf(target_), ec);
}

}  // namespace lm
