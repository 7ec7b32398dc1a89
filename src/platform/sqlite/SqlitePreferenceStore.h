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

#include "platform/PreferenceStore.h"
#include "platform/PreferenceTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lm {

class SqlitePreferenceStore : public PreferenceStore {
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

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return table_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return table_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return table_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override { table_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { table_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        table_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return table_.Has(key); }
    void DeleteKey(std::string_view key) override { table_.Delete(key); }
    void DeleteAll() override;
    void Commit() override;
    void ForEach(const std::function<void(const Entry&)>& visit) const override {
        table_.ForEach(visit);
    }

    const std::string& Path() const { return path_; }
    // False when the store runs in memory only (see the header comment).
    bool IsPersistent() const { return db_ != nullptr; }
    // Where an unusable file was moved at open; empty when none was.
    const std::string& MovedAsidePath() const { return movedAsidePath_; }
    // Rows inserted, replaced or deleted by the last commit; 0 when nothing had changed.
    size_t RowsWrittenByLastCommit() const { return rowsWrittenByLastCommit_; }
    // Changes not yet durable (kept across a failed commit and retried by the next).
    size_t PendingChanges() const { return table_.Dirty().size(); }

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
    PreferenceTable table_;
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
