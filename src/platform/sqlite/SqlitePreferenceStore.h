#pragma once
// The durable preference store: one SQLite file in the data directory.
//
// Every row is read into memory when the store opens; reads are served from memory only.
// Writes change memory at once and are recorded; Commit() (once per frame, and from the
// destructor) writes the changed keys in one transaction through prepared statements, in WAL
// mode with synchronous=NORMAL: a process killed at any moment leaves every committed frame
// intact. A key set to the value and type it already holds is not written again.
//
// A file that cannot be used (not a SQLite database, another schema, failing its integrity
// check) is renamed to "<file>.corrupt-<timestamp>" — never deleted — with an error line in the
// log, and the store starts empty. When the file cannot be used now but is not bad (held by
// another process, a full disk, a directory that cannot be written) it is left alone and the
// store works in memory only; a read-only file is loaded and not written. Each case is logged.
// Main thread only.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/TablePreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lm {

class SqlitePreferenceStore : public TablePreferenceStore {
  public:
    struct Options {
        // How long a commit waits for another process holding the file before it fails (and
        // keeps its changes for the next commit).
        int busyTimeoutMs = 2000;
    };
    // Never fails: see the header comment for what happens to an unusable file.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path,
                                                       const Options& options);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void DeleteAll() override;
    void Commit() override;

    const std::string& Path() const { return path_; }
    // False when the store runs in memory only (see the header comment).
    bool IsPersistent() const { return db_ != nullptr; }
    // Where an unusable file was moved at open; empty when none was.
    const std::string& MovedAsidePath() const { return movedAsidePath_; }
    // Rows inserted, replaced or deleted by the last commit; 0 when nothing had changed.
    size_t RowsWrittenByLastCommit() const { return rowsWrittenByLastCommit_; }

  private:
    // Unusable: the file is bad and is moved aside. Unavailable: it cannot be used now (held by
    // another process, a full disk) and is left alone.
    enum class OpenOutcome { Ready, ReadOnly, Unusable, Unavailable };

    SqlitePreferenceStore(std::string path, const Options& options)
        : path_(std::move(path)), options_(options) {}
    OpenOutcome TryOpen(std::string& problem);
    bool CreateSchema(std::string& problem);
    bool CheckSchema(std::string& problem);
    bool LoadRows(std::string& problem);
    bool PrepareStatements(std::string& problem);
    bool WriteChanges();
    void Close();
    bool MoveAside();

    std::string path_;
    Options options_;
    std::string movedAsidePath_;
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
};

}  // namespace lm
