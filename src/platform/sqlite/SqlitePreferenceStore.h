#pragma once
// The durable preference store: one SQLite file in the data directory.
//
// Every row is read into memory when the store opens; reads are served from memory only.
// Writes change memory at once and are recorded; Commit() (once per frame, and from the
// destructor) writes the changed keys in one transaction through prepared statements, in WAL
// mode with synchronous=NORMAL: a process killed at any moment leaves every committed frame
// intact. A key set to the value and type it already holds is not written again. The store
// holds the file with an exclusive lock from its first write until it is closed, so a commit
// makes no lock calls (they were most of its cost) and a second game started on the same data
// directory finds the file held and plays in memory instead of interleaving its writes.
//
// A damaged file (see SqliteStoreFile) is renamed to "<file>.corrupt-<timestamp>" — never
// deleted — with an error line in the log; the newest good backup is then restored in its place
// (the player is told, see TakeNotices) or, with none, the store starts empty. A missing file
// with a good backup beside it is restored the same way (starting over is an erase). A file that
// cannot be used now but is not damaged (it or its -wal/-shm cannot be opened, held by another
// process, a full disk) is left as it is and the store works in memory only; a file that can be
// read but not written (read-only file or folder) is loaded and not written. In both cases the
// player is told once that progress cannot be saved. Each case is logged.
//
// While open, the store also holds a lock on "<file>.lock" that every other opener respects:
// shared by a game (of two games, the file's own lock above lets one save), exclusive for
// whoever replaces or erases the save from outside the game (an import, a reset), which is
// refused while a game has it open, even before the game's first write. A game that finds it
// held that way waits a little, then plays in memory only.
//
// With a backups folder, the store is copied there at open and then every backupInterval of
// play, a few pages per commit (SqliteBackupCopy), keeping what StoreBackups keeps; and before
// DeleteAll or ReplaceAll erases a save of an earlier run, a copy is kept (if it cannot be, the
// erase is not written: the store goes on in memory only). Keys written only since the store
// was opened empty (a first start) are no save yet: they are erased without a copy. Main thread
// only.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TablePreferenceStore.h"
#include "platform/sqlite/SqliteBackupCopy.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lm {

class FileLock;
class StoreBackups;

class SqlitePreferenceStore : public TablePreferenceStore {
  public:
    struct Options {
        // How long a commit waits for another process holding the file before it fails (and
        // keeps its changes for the next commit).
        int busyTimeoutMs = 2000;
        // Alone with the file: when another opener has it, the store is not opened at all
        // (HeldElsewhere).
        bool exclusive = false;
        // Where backups go; empty: no backups, no restore, no copy before an erase.
        std::string backupFolder;
        bool backupAtOpen = true;  // a backup as soon as the store opened cleanly
        double backupIntervalSeconds = 30 * 60;
        // The longest a commit spends on a running backup.
        std::chrono::microseconds backupStepBudget{1000};
        // Seconds of play, for the interval; empty: real time.
        std::function<double()> playSeconds;
        // The local date-time that names backups and moved-aside files; empty: the real clock.
        std::function<DateTime()> localNow;
    };
    // The options of the game's store: backups in "backups" beside the store file.
    static Options WithBackupsBeside(const std::string& path);

    // Never fails: see the header comment for what happens to an unusable file.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path,
                                                       const Options& options);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void DeleteAll() override;
    void Commit() override;
    bool ReplaceAll(const std::vector<Entry>& entries) override;
    std::vector<StoreNotice> TakeNotices() override;

    const std::string& Path() const { return path_; }
    // False when the store runs in memory only (see the header comment).
    bool IsPersistent() const { return db_ != nullptr; }
    // True when another process (or store) held the file in a way this one could not share.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Where an unusable file was moved at open; empty when none was.
    const std::string& MovedAsidePath() const { return movedAsidePath_; }
    // When the backup restored at open was made; nullopt when none was restored.
    const std::optional<DateTime>& RestoredFrom() const { return restoredFrom_; }
    // The copy kept before the last erase or replacement; empty when none was needed.
    const std::string& CopyBeforeErasePath() const { return copyBeforeErasePath_; }
    // Rows inserted, replaced or deleted by the last commit; 0 when nothing had changed.
    size_t RowsWrittenByLastCommit() const { return rowsWrittenByLastCommit_; }

    // Backups (all false/empty without a backups folder).
    bool BackupRunning() const { return backup_ != nullptr; }
    // Starts a backup now (unless one runs), copied a few pages per commit from then on.
    void StartBackup();
    // Copies the whole store into a new backup now; its path, or empty when it failed.
    std::string BackupNow();
    // The last backup finished by this store, and the longest one commit spent on backups.
    const std::string& LastBackupPath() const { return lastBackupPath_; }
    std::chrono::microseconds LongestBackupStep() const { return longestBackupStep_; }

  private:
    enum class OpenOutcome { Ready, ReadOnly, Unusable, Unavailable };

    SqlitePreferenceStore(std::string path, const Options& options);
    // Takes the lock of the options' kind; false when another holder keeps it from this one.
    bool Lock();
    OpenOutcome TryOpen(std::string& problem);
    OpenOutcome InspectAndLoad(std::string& problem, bool& isNew);
    OpenOutcome OpenReadOnly(std::string& problem);
    bool PrepareStatements(std::string& problem);
    void WritePending();
    bool WriteChanges();
    bool WriteRow(std::string_view key, PrefType type, int intValue, float floatValue,
                  std::string_view stringValue);
    void Close();
    bool MoveAside();
    void CannotBeSaved();

    double PlaySeconds() const;
    DateTime LocalNow() const;
    // Puts the newest good backup in place of the store file; logs why with `reason`.
    bool RestoreBackup(const std::string& reason);
    void AdvanceBackup();
    // Ends the running backup when it is done or failed (`problem`: why it could not start).
    void EndBackup(SqliteBackupCopy::Progress progress, std::string problem = {});
    // A whole copy before the store is erased or replaced; false when none could be made.
    bool KeepCopyBeforeErase();

    std::string path_;
    Options options_;
    std::unique_ptr<FileLock> lock_;
    bool heldElsewhere_ = false;
    std::string movedAsidePath_;
    std::optional<DateTime> restoredFrom_;
    // The store holds a save of an earlier run (loaded at open, or imported) worth a copy.
    bool holdsEarlierSave_ = false;
    std::string copyBeforeErasePath_;
    std::vector<StoreNotice> notices_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool deleteAllPending_ = false;
    bool commitFailing_ = false;  // the failure has been logged; log again only on recovery
    size_t rowsWrittenByLastCommit_ = 0;

    std::unique_ptr<StoreBackups> backups_;
    std::unique_ptr<SqliteBackupCopy> backup_;
    std::chrono::steady_clock::time_point openedAt_;
    double lastBackupStart_ = 0;
    bool backupFailing_ = false;
    std::string lastBackupPath_;
    std::chrono::microseconds longestBackupStep_{0};
};

}  // namespace lm
