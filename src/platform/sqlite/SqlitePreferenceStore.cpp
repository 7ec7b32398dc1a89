#include "platform/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/Log.h"

namespace lm {

namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("LMPR") so that another program's database is not taken for a store.
constexpr int kApplicationId = 0x4C4D5052;
constexpr int kSchemaVersion = 1;

// Type codes in the `type` column; fixed, since stored files rely on them.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

int TypeCode(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return kTypeInt;
        case PrefType::Float:
            return kTypeFloat;
        case PrefType::String:
            return kTypeString;
    }
    return kTypeInt;
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// Errors that say the file itself is bad; anything else (a lock, a full disk, an I/O error)
// leaves the file alone.
bool MeansUnusableFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // e.g. "no such table": another schema
            return true;
        default:
            return false;
    }
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    return Open(path, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   const Options& options) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, options));
    std::string problem;
    const OpenOutcome outcome = store->TryOpen(problem);
    if (outcome == OpenOutcome::Ready) return store;
    store->Close();
    if (outcome == OpenOutcome::ReadOnly) {
        Log::Error("Preference store '" + path + "' cannot be written (" + problem +
                   "); its values are loaded, but changes made in this run will not be kept");
        return store;
    }
    store->table_.Clear();
    if (outcome == OpenOutcome::Unavailable) {
        Log::Error("Preference store '" + path + "' cannot be used (" + problem +
                   "); the file is left as it is and this run keeps preferences in memory only");
        return store;
    }
    if (!store->MoveAside()) {
        Log::Error("Preference store '" + path + "' cannot be read (" + problem +
                   ") and cannot be moved aside; this run keeps preferences in memory only");
        return store;
    }
    Log::Error("Preference store '" + path + "' cannot be read (" + problem + "); moved it to '" +
               store->movedAsidePath_ + "' and starting with an empty store");
    problem.clear();
    if (store->TryOpen(problem) != OpenOutcome::Ready) {
        store->Close();
        store->table_.Clear();
        Log::Error("Preference store '" + path + "' cannot be created (" + problem +
                   "); this run keeps preferences in memory only");
    }
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Commit();
    Close();
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::TryOpen(std::string& problem) {
    if (path_.empty()) {  // SQLite would open a private temporary file that passes for a store
        problem = "no file name given";
        return OpenOutcome::Unavailable;
    }
    std::error_code ec;
    const bool existed = fs::exists(path_, ec);
    const int openRc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (openRc != SQLITE_OK) {
        problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(openRc);
        return existed && MeansUnusableFile(openRc) ? OpenOutcome::Unusable
                                                    : OpenOutcome::Unavailable;
    }
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    auto fail = [&](int rc, std::string what) {
        problem = std::move(what);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            return OpenOutcome::Unavailable;
        return MeansUnusableFile(rc) ? OpenOutcome::Unusable : OpenOutcome::Unavailable;
    };
    auto queryInt = [&](const char* sql, int64_t& out) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                out = sqlite3_column_int64(statement, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    };

    // Nothing is written before the file is known to be ours: a file that is moved aside
    // must keep the bytes it had. The first read fails for a file that is no database.
    int rc = SQLITE_OK;
    int64_t objects = 0;
    if ((rc = queryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));
    if (objects != 0) {
        int64_t applicationId = 0, version = 0;
        if ((rc = queryInt("PRAGMA application_id", applicationId)) != SQLITE_OK ||
            (rc = queryInt("PRAGMA user_version", version)) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(db_));
        if (applicationId != kApplicationId)
            return fail(SQLITE_FORMAT, "not a preference store: another program's database");
        if (version != kSchemaVersion)
            return fail(SQLITE_FORMAT, "unknown store version " + std::to_string(version));
        // integrity_check reports its findings as rows; the first is "ok" when all is well.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) {
            sqlite3_finalize(check);
            return fail(rc, sqlite3_errmsg(db_));
        }
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string result = verdict != nullptr ? verdict : "";
        sqlite3_finalize(check);
        if (result != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + result);
        if (!LoadRows(problem)) return fail(sqlite3_errcode(db_), problem);
    }
    if (readOnly) {
        problem = "the file is read-only";
        return OpenOutcome::ReadOnly;
    }
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (objects == 0 && !CreateSchema(problem)) return OpenOutcome::Unavailable;
    if (!PrepareStatements(problem)) return fail(sqlite3_errcode(db_), problem);
    return OpenOutcome::Ready;
}

bool SqlitePreferenceStore::CreateSchema(std::string& problem) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqlitePreferenceStore::LoadRows(std::string& problem) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                   static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        bool loaded = false;
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                table_.Load(key, PrefType::Int, static_cast<int>(value), 0.0f, {});
                loaded = true;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER ||
                                          storage == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            const float value = storage == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(select, 2));
            table_.Load(key, PrefType::Float, 0, value, {});
            loaded = true;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            const std::string_view value(
                reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            table_.Load(key, PrefType::String, 0, 0.0f, value);
            loaded = true;
        }
        if (!loaded) {
            Log::Warning("Preference store '" + path_ + "': skipped the key '" + std::string(key) +
                         "' whose stored value does not match its type; the row is left as it is");
        }
    }
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::PrepareStatements(std::string& problem) {
    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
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
    table_.Clear();
    deleteAllPending_ = true;
    Commit();
}

void SqlitePreferenceStore::Commit() {
    rowsWrittenByLastCommit_ = 0;
    if (table_.Dirty().empty() && !deleteAllPending_) return;
    if (db_ == nullptr) {
        table_.MarkCommitted();
        deleteAllPending_ = false;
        return;
    }
    if (!WriteChanges()) {
        const std::string reason = sqlite3_errmsg(db_);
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

bool SqlitePreferenceStore::WriteChanges() {
    if (!Run(begin_)) return false;
    if (deleteAllPending_) {
        if (!Run(deleteAll_)) return false;
        ++rowsWrittenByLastCommit_;
    }
    for (const PreferenceTable::Row* row : table_.Dirty()) {
        const std::string& key = row->first;
        const PreferenceTable::Value& value = row->second;
        // The key and text stay alive and unchanged until the statement has run.
        sqlite3_stmt* statement = value.present ? upsert_ : delete_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value.present) {
            sqlite3_bind_int(statement, 2, TypeCode(value.type));
            switch (value.type) {
                case PrefType::Int:
                    sqlite3_bind_int(statement, 3, value.intValue);
                    break;
                case PrefType::Float:
                    sqlite3_bind_double(statement, 3, value.floatValue);
                    break;
                case PrefType::String:
                    sqlite3_bind_text(statement, 3, value.stringValue.data(),
                                      static_cast<int>(value.stringValue.size()), SQLITE_STATIC);
                    break;
            }
        }
        if (!Run(statement)) return false;
        ++rowsWrittenByLastCommit_;
    }
    return Run(commit_);
}

void SqlitePreferenceStore::Close() {
    for (sqlite3_stmt** statement :
         {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::MoveAside() {
    const std::string base = path_ + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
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
        const std::string from = path_ + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::Error("Preference store '" + path_ + "': cannot move '" + from +
                       "' aside: " + ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace lm
