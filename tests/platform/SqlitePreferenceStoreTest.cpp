// The SQLite store's own guarantees: what a commit writes, durability through the destructor,
// failed commits that lose nothing, and unusable files that are moved aside, never deleted.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database file with a connection of its own.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

TEST(SqlitePreferenceStore, CommitWritesOnlyTheChangedKeys) {
    test::TempDirectory dir;
    auto store = SqlitePreferenceStore::Open(dir.File("prefs.db"));
    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
    store->Commit();
    EXPECT_EQ(store->RowsWrittenByLastCommit(), 20u);

    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i == 3 ? 33 : i);
    store->DeleteKey("k7");
    store->Commit();
    EXPECT_EQ(store->RowsWrittenByLastCommit(), 2u);

    store->Commit();
    EXPECT_EQ(store->RowsWrittenByLastCommit(), 0u);
}

TEST(SqlitePreferenceStore, DestructorCommitsAndDeleteAllIsDurableAtOnce) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("old", 1);
        store->Commit();
        store->SetString("uncommitted", "kept by the destructor");
    }
    {
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(store->GetInt("old"), 1);
        EXPECT_EQ(store->GetString("uncommitted"), "kept by the destructor");
        store->DeleteAll();
        // Seen by another connection before any further commit.
        auto other = SqlitePreferenceStore::Open(path);
        EXPECT_FALSE(other->HasKey("old"));
        EXPECT_FALSE(other->HasKey("uncommitted"));
    }
}

TEST(SqlitePreferenceStore, FailedCommitKeepsItsChangesAndRetries) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    auto store = SqlitePreferenceStore::Open(path, {.busyTimeoutMs = 20});
    store->SetInt("coins", 1);
    store->Commit();

    // Another process holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    test::LogCapture log;
    store->SetInt("coins", 2);
    store->Commit();
    store->Commit();
    EXPECT_EQ(store->PendingChanges(), 1u);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(log.ErrorCount(), 1u) << "a failing commit is reported once, not every frame";
    EXPECT_TRUE(log.HasError("commit failed"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->Commit();
    EXPECT_EQ(store->PendingChanges(), 0u);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 2);
}

struct UnusableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the logged error
};

const UnusableFile kUnusableFiles[] = {
    {"not a database",
     [](const std::string& path) {
         std::string junk;
         for (int i = 0; i < 500; ++i) junk += "this is not a database file. ";
         WriteFile(path, junk);
     },
     "not a database"},
    {"another program's database",
     [](const std::string& path) { Sql(path, "CREATE TABLE notes(id INTEGER, text TEXT);"); },
     "another program"},
    {"a store of an unknown version",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("k", 1);
         Sql(path, "PRAGMA user_version=7;");
     },
     "unknown store version 7"},
    {"our mark but no table",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("k", 1);
         Sql(path, "DROP TABLE prefs; CREATE TABLE other(x);");
     },
     "no such table"},
    {"damaged pages",
     [](const std::string& path) {
         {
             auto store = SqlitePreferenceStore::Open(path);
             for (int i = 0; i < 2000; ++i)
                 store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
         }
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 40000u);
         for (size_t i = 12288; i < 12288 + 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         WriteFile(path, bytes);
     },
     "cannot be read"},
};

TEST(SqlitePreferenceStore, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    for (const UnusableFile& c : kUnusableFiles) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        const std::string path = dir.File("prefs.db");
        c.make(path);
        const std::string original = ReadFile(path);
        {
            test::LogCapture log;
            auto store = SqlitePreferenceStore::Open(path);
            EXPECT_TRUE(store->IsPersistent());
            ASSERT_FALSE(store->MovedAsidePath().empty());
            EXPECT_EQ(store->MovedAsidePath().rfind(path + ".corrupt-", 0), 0u);
            EXPECT_TRUE(ReadFile(store->MovedAsidePath()) == original) << "moved, not changed";
            EXPECT_TRUE(log.HasError(c.reason));
            EXPECT_TRUE(log.HasError(store->MovedAsidePath()));
            EXPECT_FALSE(store->HasKey("k"));
            store->SetInt("fresh", 1);
        }
        test::LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(store->GetInt("fresh"), 1);
        EXPECT_TRUE(store->MovedAsidePath().empty());
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

TEST(SqlitePreferenceStore, EmptyFileIsAFreshStoreNotACorruptOne) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path, "");
    test::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->MovedAsidePath().empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(SqlitePreferenceStore, SecondMoveAsideDoesNotOverwriteTheFirst) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path, std::string(4096, 'A'));
    const std::string first = SqlitePreferenceStore::Open(path)->MovedAsidePath();
    WriteFile(path, std::string(4096, 'B'));
    const std::string second = SqlitePreferenceStore::Open(path)->MovedAsidePath();
    ASSERT_NE(first, second);
    EXPECT_TRUE(ReadFile(first) == std::string(4096, 'A'));
    EXPECT_TRUE(ReadFile(second) == std::string(4096, 'B'));
}

TEST(SqlitePreferenceStore, UnreachableDirectoryRunsInMemoryAndSaysSo) {
    test::TempDirectory dir;
    const std::string path = dir.File("missing/dir/prefs.db");
    test::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.HasError("in memory only"));
    store->SetInt("k", 4);
    store->Commit();
    EXPECT_EQ(store->GetInt("k"), 4);
    EXPECT_TRUE(FilesIn(dir.Path()).empty()) << "nothing created, nothing moved";

    EXPECT_FALSE(SqlitePreferenceStore::Open("")->IsPersistent());
}

TEST(SqlitePreferenceStore, RowOfAMismatchedTypeIsSkippedAndLeftInTheFile) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    SqlitePreferenceStore::Open(path)->SetInt("good", 1);
    Sql(path, "INSERT INTO prefs(key, type, value) VALUES('bad', 0, 'text'), ('odd', 9, 1);");
    test::LogCapture log;
    {
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(store->GetInt("good"), 1);
        EXPECT_FALSE(store->HasKey("bad"));
        EXPECT_FALSE(store->HasKey("odd"));
        EXPECT_TRUE(store->MovedAsidePath().empty());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 3);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

}  // namespace
}  // namespace lm
