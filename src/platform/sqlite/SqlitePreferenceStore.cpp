/*
 * Open decides once how the store lives: with a connection in db_, or with db_ null and the values
 * in table_ alone. The methods that touch the disk test db_, so a store that lost its file goes on
 * answering from memory. Changes collect in table_ as dirty rows, WritePending turns them into SQL
 * through WriteChanges, and AdvanceBackup then moves a running copy a little further. A failed
 * write leaves the dirty rows and deleteAllPending_ in place, which is what makes the next commit
 * retry them. Erasing and replacing first pass through KeepCopyBeforeErase.
 */
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/Log.h"
#include "platform/sqlite/FileLock.h"
#include "platform/sqlite/SqliteBackupCopy.h"
#include "platform/sqlite/SqliteStoreFile.h"
#include "platform/sqlite/StoreBackups.h"

namespace lm {

namespace {

namespace fs = std::filesystem;

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    // The result is taken before the reset, and only SQLITE_DONE counts as success. Clearing the
    // bindings matters because WriteRow and WriteChanges bind text with SQLITE_STATIC: the
    // statement would otherwise keep pointers to strings that may be gone by its next use.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// Each field is padded with zeros, so 9:05:03 becomes "090503" and names sort by time. The usual
// result is 15 characters: eight digits, a dash and six digits.
std::string Timestamp(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

}  // namespace

// backups_ stays null without a backup folder, and that null pointer is the switch that turns off
// backing up, restoring and the copy before an erase.
SqlitePreferenceStore::SqlitePreferenceStore(std::string path, const Options& options)
    : path_(std::move(path)), options_(options), openedAt_(std::chrono::steady_clock::now()) {
    if (!options_.backupFolder.empty())
        backups_ = std::make_unique<StoreBackups>(options_.backupFolder, path_);
}

SqlitePreferenceStore::Options SqlitePreferenceStore::WithBackupsBeside(const std::string& path) {
    Options options;
    options.backupFolder = (fs::path(path).parent_path() / "backups").string();
    return options;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    return Open(path, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   const Options& options) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, options));
    // The lock comes before any look at the store file, so a replacement by another process is not
    // seen half done. On failure TryOpen is never reached and db_ stays null. An exclusive opener
    // gets no notice and has to ask HeldElsewhere; a game gets the notice that its progress is not
    // saved.
    if (!store->Lock()) {
        store->heldElsewhere_ = true;
        if (options.exclusive) {
            Log::Warning("Preference store '" + path +
                         "' is in use by another process; it is left as it is");
            return store;
        }
        Log::Error("Preference store '" + path +
                   "' is being replaced by another process; this run keeps preferences in memory "
                   "only");
        store->CannotBeSaved();
        return store;
    }
    std::error_code ec;
    // The last !ec reads the error left by fs::exists. A failure to look is not taken for a
    // missing file, since otherwise a backup could be put in place of a save that is still there.
    if (store->backups_ && !path.empty() && !fs::exists(path, ec) && !ec)
        store->RestoreBackup("Preference store '" + path + "' is missing; ");
    std::string problem;
    const OpenOutcome outcome = store->TryOpen(problem);
    if (outcome == OpenOutcome::Ready) {
        // This has to follow TryOpen, which loads the rows. A restored backup counts as well,
        // while an empty file leaves the flag false, so a first start can be erased without a
        // copy.
        store->holdsEarlierSave_ = store->table_.Size() > 0;
        if (store->restoredFrom_)
            store->notices_.push_back({StoreNotice::Kind::Restored, *store->restoredFrom_});
        if (options.backupAtOpen) store->StartBackup();
        return store;
    }
    // From here on the file is not usable as it stands, so a restore done above is no longer
    // reported. Close leaves db_ null, which is what turns the read-only and unavailable cases
    // below into memory-only stores.
    store->restoredFrom_.reset();
    store->Close();
    if (outcome == OpenOutcome::ReadOnly) {
        Log::Error("Preference store '" + path + "' cannot be written (" + problem +
                   "); its values are loaded, but changes made in this run will not be kept");
        // table_ is not cleared on this path: the values read from the file stay available for
        // this run.
        store->CannotBeSaved();
        return store;
    }
    // TryOpen can fail after the rows were loaded, for example while preparing statements, so
    // whatever it left in memory is dropped.
    store->table_.Clear();
    if (outcome == OpenOutcome::Unavailable) {
        Log::Error("Preference store '" + path + "' cannot be used (" + problem +
                   "); the file is left as it is and this run keeps preferences in memory only");
        store->CannotBeSaved();
        return store;
    }
    // Only the Unusable outcome gets this far. The connection is already closed, so SQLite no
    // longer has the files open when they are renamed.
    if (!store->MoveAside()) {
        Log::Error("Preference store '" + path + "' cannot be read (" + problem +
                   ") and cannot be moved aside; this run keeps preferences in memory only");
        store->CannotBeSaved();
        return store;
    }
    store->RestoreBackup("Preference store '" + path + "' cannot be read (" + problem +
                         "); moved it to '" + store->movedAsidePath_ + "' and ");
    problem.clear();
    // The second attempt works with or without a restored backup: if no file is there,
    // SQLITE_OPEN_CREATE makes one and the schema is written to it. It is the last attempt, so any
    // outcome but Ready ends in memory only.
    if (store->TryOpen(problem) != OpenOutcome::Ready) {
        store->Close();
        store->table_.Clear();
        store->restoredFrom_.reset();
        Log::Error("Preference store '" + path + "' cannot be created (" + problem +
                   "); this run keeps preferences in memory only");
        store->CannotBeSaved();
        return store;
    }
    // Unlike the clean path above, this one starts no backup at open. AdvanceBackup starts the
    // first one when the play clock is a full interval past lastBackupStart_, which is still 0.
    store->holdsEarlierSave_ = store->restoredFrom_.has_value();
    if (store->restoredFrom_)
        store->notices_.push_back({StoreNotice::Kind::Restored, *store->restoredFrom_});
    return store;
}

bool SqlitePreferenceStore::Lock() {
    // No lock file is made for an empty path; TryOpen turns such a path down later.
    if (path_.empty()) return true;
    const auto mode = options_.exclusive ? FileLock::Mode::Exclusive : FileLock::Mode::Shared;
    // A replacement takes milliseconds: a game waits that long for it, an importer not at all.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(options_.exclusive ? 0 : options_.busyTimeoutMs);
    // The lock is tried before the deadline is checked, so an exclusive opener, whose wait is 0,
    // still gets exactly one try. With the default 2000 ms a game tries about 200 times, 10 ms
    // apart.
    for (;;) {
        std::string problem;
        switch (FileLock::TryAcquire(path_ + ".lock", mode, lock_, problem)) {
            case FileLock::Outcome::Acquired:
                return true;
            case FileLock::Outcome::Unavailable:
                // A folder that refuses the lock file refuses the store's writes too, and the
                // open says so; there is nothing to guard.
                return true;
            case FileLock::Outcome::HeldElsewhere:
                break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The reason is the start of a log sentence that is completed here, so callers end it with "; " or
// "and ". Open ignores the result and reads restoredFrom_ instead.
bool SqlitePreferenceStore::RestoreBackup(const std::string& reason) {
    if (backups_) restoredFrom_ = backups_->RestoreNewestGood(path_);
    if (restoredFrom_) {
        Log::Error(reason + "restored the backup made " + restoredFrom_->ToString());
        return true;
    }
    // A missing file without a backup is simply a first start: nothing to say.
    if (!movedAsidePath_.empty())
        Log::Error(reason + "starting with an empty store" + (backups_ ? " (no good backup)" : ""));
    return false;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The order matters: the last changes are written first, so the running copy can carry them,
    // and the copy needs the connection until it has finished. lock_ is a member and is released
    // after this body, when the connection is already closed.
    Commit();
    if (backup_) {
        const auto progress = backup_->Finish();
        EndBackup(progress);
    }
    Close();
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::TryOpen(std::string& problem) {
    if (path_.empty()) {  // SQLite would open a private temporary file that passes for a store
        problem = "no file name given";
        return OpenOutcome::Unavailable;
    }
    std::error_code ec;
    // This is asked before the open call, which may create the file itself. A file that was not
    // there has no values worth a read-only attempt.
    const bool existed = fs::exists(path_, ec);
    const int openRc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (openRc != SQLITE_OK) {  // a file that cannot be opened says nothing about its contents
        // SQLite normally hands back a connection even when opening fails, and it carries the
        // message. The handle is null when it could not be allocated, so the text then comes from
        // the code alone. The caller's Close releases the handle.
        problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(openRc);
        return OpenOutcome::Unavailable;
    }
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    // Nothing is written before the file is known to be ours: a file that is moved aside
    // must keep the bytes it had.
    bool isNew = false;
    const OpenOutcome inspected = InspectAndLoad(problem, isNew);
    if (inspected == OpenOutcome::Unavailable && existed) {
        // Perhaps only writing is refused (a read-only file or folder, side files of another
        // user): the values can still be played, in memory.
        const std::string why = problem;
        // OpenReadOnly puts its own connection in db_, so the first one has to be released before.
        Close();
        const OpenOutcome readOnly = OpenReadOnly(problem);
        // Damage found by the read-only attempt outranks the refusal to write, and its own problem
        // text is kept. In the other cases the first reason is put back, because it tells why the
        // normal open failed.
        if (readOnly == OpenOutcome::Unusable) return readOnly;
        problem = why;
        return readOnly == OpenOutcome::Ready ? OpenOutcome::ReadOnly : OpenOutcome::Unavailable;
    }
    if (inspected != OpenOutcome::Ready) return inspected;
    // Asking for read and write access is not proof of having it: SQLite opens a write-protected
    // file read-only and still reports success. The rows are loaded by now, so the store can serve
    // them.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return OpenOutcome::ReadOnly;
    }
    // Only an error that points to damage gives Unusable, the outcome that lets Open rename the
    // file. Anything else, such as a busy or full disk, leaves it where it is.
    auto failed = [&](int rc) {
        problem = sqlite3_errmsg(db_);
        return SqliteStoreFile::VerdictOf(rc) == SqliteStoreFile::Verdict::Damaged
                   ? OpenOutcome::Unusable
                   : OpenOutcome::Unavailable;
    };
    // Exclusive: the locks are taken once and kept, not taken and released by every commit.
    const int rc = sqlite3_exec(
        db_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // The schema has to exist before the statements are prepared, because preparing them looks up
    // the prefs table.
    if (isNew && !SqliteStoreFile::CreateSchema(db_, problem)) return OpenOutcome::Unavailable;
    if (!PrepareStatements(problem)) return failed(sqlite3_errcode(db_));
    return OpenOutcome::Ready;
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::InspectAndLoad(std::string& problem,
                                                                         bool& isNew) {
    // OpenReadOnly may come here twice, and TryOpen has been here before it, so each attempt
    // starts from an empty table.
    table_.Clear();
    const SqliteStoreFile::Verdict verdict = SqliteStoreFile::Inspect(
        db_, path_,
        [this](const Entry& e) {
            // Rows go into the table while the inspection is still running. That is why the
            // Damaged and Unavailable verdicts clear it again: rows read before the trouble was
            // found must not pass for a whole save.
            table_.Load(e.key, e.type, e.intValue, e.floatValue, e.stringValue);
        },
        problem);
    isNew = verdict == SqliteStoreFile::Verdict::New;
    switch (verdict) {
        case SqliteStoreFile::Verdict::Good:
        case SqliteStoreFile::Verdict::New:
            return OpenOutcome::Ready;
        case SqliteStoreFile::Verdict::Damaged:
            table_.Clear();
            return OpenOutcome::Unusable;
        case SqliteStoreFile::Verdict::Unavailable:
            break;
    }
    table_.Clear();
    return OpenOutcome::Unavailable;
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::OpenReadOnly(std::string& problem) {
    // "mode=ro" reads the -wal too, but needs the -shm (existing, or one it may create);
    // "immutable" needs neither and is right only when there is no -wal to read.
    std::error_code ec;
    const bool hasWal = fs::exists(path_ + "-wal", ec);
    // Damage or success ends the loop with the connection still open, and Open closes it. Only
    // Unavailable leads on to the second query.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // The first letter tells "immutable=1" from "mode=ro". With a -wal present, an immutable
        // open would ignore it and show values older than the last commits.
        if (query[0] == 'i' && hasWal) break;
        if (sqlite3_open_v2(SqliteStoreFile::Uri(path_, query).c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            bool isNew = false;
            const OpenOutcome outcome = InspectAndLoad(problem, isNew);
            if (outcome != OpenOutcome::Unavailable) return outcome;
        } else {
            problem = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open";
        }
        // A failed open can leave a handle too, so both ways of failing are cleaned up before db_
        // is used again.
        Close();
    }
    return OpenOutcome::Unavailable;
}

bool SqlitePreferenceStore::PrepareStatements(std::string& problem) {
    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    // BEGIN IMMEDIATE asks for the write lock at once, so a busy file fails the transaction before
    // any row is changed. If one statement cannot be prepared, those before it stay in their
    // members and are finalized by Close.
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Statement& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) !=
            SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePreferenceStore::DeleteAll() {
    // The copy has to be made while memory and file still hold the old values. When it fails,
    // closing the connection is what protects the file: the Commit below then finds db_ null and
    // only clears the pending marks.
    if (!KeepCopyBeforeErase()) {
        Log::Error("Preference store '" + path_ +
                   "': no copy of the save could be kept, so it is not erased on disk; this run "
                   "keeps preferences in memory only");
        Close();
        CannotBeSaved();
    }
    table_.Clear();
    holdsEarlierSave_ = false;
    // The flag stays set if the commit fails, and the next one then deletes the old rows before it
    // writes newer changes. holdsEarlierSave_ is already false, so a second erase makes no further
    // copy.
    deleteAllPending_ = true;
    Commit();
}

void SqlitePreferenceStore::Commit() {
    WritePending();
    AdvanceBackup();
}

void SqlitePreferenceStore::WritePending() {
    rowsWrittenByLastCommit_ = 0;
    if (table_.Dirty().empty() && !deleteAllPending_) return;
    // In a memory-only store nothing will ever be written, so the changes are marked as done;
    // otherwise the dirty list would stay and be offered again at each commit.
    if (db_ == nullptr) {
        table_.MarkCommitted();
        deleteAllPending_ = false;
        return;
    }
    if (!WriteChanges()) {
        // The message is fetched first because the rollback would overwrite it.
        const std::string reason = sqlite3_errmsg(db_);
        // Zero means that a transaction is still open. A single-row write never opened one, and
        // SQLite ends the transaction itself after some errors, so a rollback is not always due.
        // Leaving one open would make the next BEGIN fail.
        if (sqlite3_get_autocommit(db_) == 0) Run(rollback_);
        rowsWrittenByLastCommit_ = 0;
        if (!commitFailing_) {
            Log::Error("Preference store '" + path_ + "': commit failed (" + reason +
                       "); the changes stay in memory and are retried at every commit");
            commitFailing_ = true;
        }
        return;
    }
    table_.MarkCommitted();
    deleteAllPending_ = false;
    if (commitFailing_) {
        Log::Warning("Preference store '" + path_ + "': commits succeed again");
        commitFailing_ = false;
    }
}

bool SqlitePreferenceStore::WriteRow(std::string_view key, PrefType type, int intValue,
                                     float floatValue, std::string_view stringValue) {
    // The key and text stay alive and unchanged until the statement has run.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The type is stored beside the value, and the value is bound as an integer, a real or text to
    // match it. A float widens to double without loss, so it reads back as the same float.
    sqlite3_bind_int(upsert_, 2, SqliteStoreFile::TypeCode(type));
    switch (type) {
        case PrefType::Int:
            sqlite3_bind_int(upsert_, 3, intValue);
            break;
        case PrefType::Float:
            sqlite3_bind_double(upsert_, 3, floatValue);
            break;
        case PrefType::String:
            sqlite3_bind_text(upsert_, 3, stringValue.data(), static_cast<int>(stringValue.size()),
                              SQLITE_STATIC);
            break;
    }
    return Run(upsert_);
}

bool SqlitePreferenceStore::WriteChanges() {
    // A single changed row (most frames: the coins) is its own transaction; the statements
    // that open and close one would only add to the commit's cost.
    const bool single = !deleteAllPending_ && table_.Dirty().size() == 1;
    if (!single && !Run(begin_)) return false;
    if (deleteAllPending_) {
        if (!Run(deleteAll_)) return false;
        // The erase counts as one, however many rows it removes. An erase followed by two changed
        // keys gives 3.
        ++rowsWrittenByLastCommit_;
    }
    for (const PreferenceTable::Row* row : table_.Dirty()) {
        const std::string& key = row->first;
        const PreferenceTable::Value& value = row->second;
        if (value.present) {
            if (!WriteRow(key, value.type, value.intValue, value.floatValue, value.stringValue))
                return false;
        } else {
            // A key that is no longer present is still in the dirty list, so that its row can be
            // removed from the file.
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Run(delete_)) return false;
        }
        ++rowsWrittenByLastCommit_;
    }
    // Without an explicit transaction SQLite has already committed the row when its step ended.
    // Otherwise the changes become durable only here, and a failed COMMIT is reported like a
    // failed row.
    return single || Run(commit_);
}

bool SqlitePreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    if (db_ == nullptr) return false;
    // Pending changes are written first so that the copy below holds the latest values and a
    // refused replacement leaves memory and file in agreement.
    WritePending();
    if (!table_.Dirty().empty() || deleteAllPending_) return false;  // the disk refuses writes
    if (!KeepCopyBeforeErase()) {
        Log::Error("Preference store '" + path_ +
                   "': no copy of the save could be kept, so it is not replaced");
        return false;
    }
    // The && chain stops at the first failure, and the loop checks written before each entry.
    // Until COMMIT succeeds the old rows can be brought back by a rollback.
    bool written = Run(begin_) && Run(deleteAll_);
    for (size_t i = 0; written && i < entries.size(); ++i) {
        const Entry& e = entries[i];
        written = WriteRow(e.key, e.type, e.intValue, e.floatValue, e.stringValue);
    }
    written = written && Run(commit_);
    if (!written) {
        Log::Error("Preference store '" + path_ + "': the save cannot be replaced (" +
                   sqlite3_errmsg(db_) + "); it is left as it was");
        if (sqlite3_get_autocommit(db_) == 0) Run(rollback_);
        return false;
    }
    // Memory follows only after the commit, so readers keep the old values whenever the
    // replacement fails. An empty list is a valid replacement and leaves no save to keep a copy of
    // later.
    table_.Clear();
    for (const Entry& e : entries)
        table_.Load(e.key, e.type, e.intValue, e.floatValue, e.stringValue);
    holdsEarlierSave_ = !entries.empty();
    return true;
}

std::vector<StoreNotice> SqlitePreferenceStore::TakeNotices() {
    // The list is emptied as it is handed over, so each notice is given out once.
    return std::exchange(notices_, {});
}

void SqlitePreferenceStore::CannotBeSaved() {
    // Looks for a notice still waiting to be taken, so several causes in a row tell the player
    // once.
    for (const StoreNotice& n : notices_)
        if (n.kind == StoreNotice::Kind::NotSaved) return;
    notices_.push_back({StoreNotice::Kind::NotSaved, {}});
}

void SqlitePreferenceStore::Close() {
    backup_.reset();  // reads from the connection
    // The statements go before the connection they belong to. Finalizing a null pointer does
    // nothing, so Close can be called at any stage of opening and more than once.
    for (sqlite3_stmt** statement :
         {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::MoveAside() {
    const std::string base = path_ + ".corrupt-" + Timestamp(LocalNow());
    std::string target = base;
    std::error_code ec;
    // Two moves within the same second would get the same name, so the second one ends in "-2" and
    // the third in "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("Preference store '" + path_ + "': cannot rename it to '" + target +
                   "': " + ec.message());
        return false;
    }
    movedAsidePath_ = target;
    // The journal files belong to the bad file; a fresh store must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // SQLite finds these files by the database name plus the suffix. Giving them the new name
        // keeps the bad file and its journal together as one set.
        const std::string from = path_ + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::Error("Preference store '" + path_ + "': cannot move '" + from +
                       "' aside: " + ec.message());
            // The main file has been moved by now, yet this still counts as a failure: Open then
            // creates nothing at the old path, where a leftover journal could meet a new file.
            return false;
        }
    }
    return true;
}

// Backups -------------------------------------------------------------------------------------

DateTime SqlitePreferenceStore::LocalNow() const {
    return options_.localNow ? options_.localNow() : StoreBackups::LocalNow();
}

double SqlitePreferenceStore::PlaySeconds() const {
    if (options_.playSeconds) return options_.playSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - openedAt_).count();
}

void SqlitePreferenceStore::StartBackup() {
    if (!backups_ || db_ == nullptr || backup_) return;
    // Set before the attempt, so a backup that cannot start also waits a full interval instead of
    // being tried again at each commit.
    lastBackupStart_ = PlaySeconds();
    std::string problem;
    if (backups_->Prepare(problem)) {
        backups_->RemoveLeftovers();
        backup_ = SqliteBackupCopy::Start(
            db_, backups_->NewName(StoreBackups::Kind::Rotating, LocalNow()), problem);
    }
    if (!backup_) EndBackup(SqliteBackupCopy::Progress::Failed, problem);
}

void SqlitePreferenceStore::AdvanceBackup() {
    if (!backups_ || db_ == nullptr) return;
    if (!backup_) {
        const double now = PlaySeconds();
        // With an interval of 1800 and a last start at 5000, a clock that now reads 3 would hold
        // the next backup off until 6800. Moving the start to 3 makes it due at 1803.
        if (now < lastBackupStart_) lastBackupStart_ = now;  // a clock that started anew
        if (now - lastBackupStart_ < options_.backupIntervalSeconds) return;
        StartBackup();
        if (!backup_) return;
    }
    const auto start = std::chrono::steady_clock::now();
    // A copy started just above gets its first step in the same commit. The step comes after
    // WritePending, so the rows of this commit are already in the source.
    const SqliteBackupCopy::Progress progress = backup_->Step(options_.backupStepBudget);
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    if (spent > longestBackupStep_) longestBackupStep_ = spent;
    EndBackup(progress);
}

void SqlitePreferenceStore::EndBackup(SqliteBackupCopy::Progress progress, std::string problem) {
    if (progress == SqliteBackupCopy::Progress::Running) return;
    if (progress == SqliteBackupCopy::Progress::Done) {
        // The path is read from the copy before it is dropped at the end. Pruning waits for a
        // finished backup, so a failed one never costs an older one.
        lastBackupPath_ = backup_->Target().string();
        backups_->Prune(StoreBackups::Kind::Rotating, LocalNow());
        if (backupFailing_) Log::Warning("Preference store '" + path_ + "': backups work again");
        backupFailing_ = false;
    } else {
        // A copy that ran knows its own reason; the parameter serves the case where none could be
        // started.
        if (backup_) problem = backup_->Problem();
        if (!backupFailing_)
            Log::Error("Preference store '" + path_ + "': no backup could be made in '" +
                       backups_->Folder().string() + "' (" + problem +
                       "); trying again at the next backup time");
        backupFailing_ = true;
    }
    backup_.reset();
}

std::string SqlitePreferenceStore::BackupNow() {
    // WritePending is used rather than Commit, which would also step or start a backup.
    WritePending();
    if (!backups_ || db_ == nullptr) return {};
    // A running copy may be past its last page already: it is finished, and a new one made.
    if (backup_) EndBackup(backup_->Finish());
    StartBackup();
    if (!backup_) return {};
    EndBackup(backup_->Finish());
    // EndBackup has just set backupFailing_ for this very copy, so a path left from an earlier
    // backup is not returned as the new one.
    return backupFailing_ ? std::string() : lastBackupPath_;
}

bool SqlitePreferenceStore::KeepCopyBeforeErase() {
    copyBeforeErasePath_.clear();
    if (!backups_ || db_ == nullptr) return true;  // nothing on disk is erased without one
    // The copy is read from the file, not from memory, so changes still waiting have to be written
    // before it.
    WritePending();
    if (table_.Size() == 0 || !holdsEarlierSave_) return true;  // nothing to keep
    std::string problem;
    std::unique_ptr<SqliteBackupCopy> copy;
    if (backups_->Prepare(problem))
        copy = SqliteBackupCopy::Start(
            db_, backups_->NewName(StoreBackups::Kind::BeforeErase, LocalNow()), problem);
    // This copy is a local object, apart from backup_, so a rotating backup in progress keeps its
    // state. Finish blocks until the copy is complete, because the caller erases right after. If
    // it fails, dropping the object removes the temporary file.
    if (copy && copy->Finish() == SqliteBackupCopy::Progress::Done) {
        copyBeforeErasePath_ = copy->Target().string();
        Log::Warning("Preference store '" + path_ + "': kept a copy of the save in '" +
                     copyBeforeErasePath_ + "' before it is erased or replaced");
        backups_->Prune(StoreBackups::Kind::BeforeErase, LocalNow());
        return true;
    }
    Log::Error("Preference store '" + path_ +
               "': cannot keep a copy of the save before erasing it (" +
               (copy ? copy->Problem() : problem) + ")");
    return false;
}

}  // namespace lm
