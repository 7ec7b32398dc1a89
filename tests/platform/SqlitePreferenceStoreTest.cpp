// The SQLite store's own guarantees: what a commit writes, durability through the destructor,
// failed commits that lose nothing, and unusable files that are moved aside, never deleted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// Runs SQL on a database file with a connection of its own.
void Sql(const std::string& path, const std::string& sql) {
    // A failed ASSERT returns from this helper only, so the test that called it carries on with
    // whatever file is there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite fills error only when the statement fails, hence the null check before it is
    // streamed; sqlite3_free accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    // The connection is closed before returning, so the store that is opened next doesn't meet a
    // lock from this helper.
    sqlite3_close(db);
}

// Lists one level only, in whatever order the system gives; a caller that compares lists has to
// sort them first.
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

    // Every key is set again, but only k3 gets a new value (3 becomes 33). With the deletion of k7
    // that makes two rows; a key set to the value it already has costs none.
    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i == 3 ? 33 : i);
    store->DeleteKey("k7");
    store->Commit();
    EXPECT_EQ(store->RowsWrittenByLastCommit(), 2u);

    // With nothing changed the count must fall back to 0, not stay at the 2 of the commit before.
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
        // Set after the only explicit commit, so nothing but the destructor at the end of this
        // block can bring it to the file.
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
    // The store is a temporary: it is destroyed at the end of this statement, which commits coins
    // = 1 and closes the file before the next open.
    SqlitePreferenceStore::Open(path)->SetInt("coins", 1);
    SqlitePreferenceStore::Options options;
    // Each blocked commit may wait this long for the lock, so a short timeout keeps the test
    // quick.
    options.busyTimeoutMs = 20;
    auto store = SqlitePreferenceStore::Open(path, options);

    // Another process took the write lock before this store first wrote (once it has written,
    // the store holds the file until it is closed).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. Others can still
    // read the file, but their writes fail until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    test::LogCapture log;
    store->SetInt("coins", 2);
    // Two commits fail in a row, which is what tells one report for the whole failure from one
    // report per attempt.
    store->Commit();
    store->Commit();
    // The count is of changed keys, not of attempts: coins is still one change after two failures,
    // and reads already give the new value.
    EXPECT_EQ(store->PendingChanges(), 1u);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(log.ErrorCount(), 1u) << "a failing commit is reported once, not every frame";
    EXPECT_TRUE(log.HasError("commit failed"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No value is set again after the lock is gone; this commit can only succeed with the change
    // kept from the failed ones.
    store->Commit();
    EXPECT_EQ(store->PendingChanges(), 0u);
    // The store has written by now and so holds the file. It must be closed before a fresh one can
    // read the value back from disk.
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 2);
}

// A second game on the same data directory finds the file held: it plays in memory and says
// so, and the first game's commits are neither interleaved with its writes nor slowed down.
TEST(SqlitePreferenceStore, ASecondStoreOnAFileInUsePlaysInMemory) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    SqlitePreferenceStore::Options options;
    options.busyTimeoutMs = 20;
    auto first = SqlitePreferenceStore::Open(path, options);
    first->SetInt("coins", 1);
    // This first write is what makes the store hold the file, so the commit has to come before the
    // second store opens.
    first->Commit();

    test::LogCapture log;
    auto second = SqlitePreferenceStore::Open(path, options);
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(second->TakeNotices().size(), 1u);
    // The 99 must stay in the second store's memory. Had it reached the file, by this commit or by
    // the destructor below, the last read would not give 2.
    second->SetInt("coins", 99);
    second->Commit();

    first->SetInt("coins", 2);
    first->Commit();
    EXPECT_EQ(first->PendingChanges(), 0u);
    // The second store goes while the first still holds the file, so its destructor too runs
    // against a file in use.
    second.reset();
    first.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 2);
}

// One way for a file to be no usable store. make builds the file from nothing and must close every
// connection it opens, because the test reads the file's bytes straight afterwards.
struct UnusableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the logged error
};

const UnusableFile kUnusableFiles[] = {
    {"not a database",
     [](const std::string& path) {
         // 500 times 29 characters gives 14,500 bytes, so the file is long enough to have a full
         // header and is refused for its content, not for being short.
         std::string junk;
         for (int i = 0; i < 500; ++i) junk += "this is not a database file. ";
         test::WriteFileBytes(path, junk);
     },
     "not a database"},
    {"another program's database",
     [](const std::string& path) { Sql(path, "CREATE TABLE notes(id INTEGER, text TEXT);"); },
     "another program"},
    {"a store of an unknown version",
     [](const std::string& path) {
         // The temporary store writes a valid file and closes it at the end of the statement; only
         // then does the helper's own connection alter it.
         SqlitePreferenceStore::Open(path)->SetInt("k", 1);
         // SQLite keeps user_version in the file header for the application's use and gives it no
         // meaning itself, so the file stays a sound database and only the store can object to it.
         Sql(path, "PRAGMA user_version=7;");
     },
     "unknown store version 7"},
    {"our mark but no table",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("k", 1);
         // Dropping the table leaves the header values as the store wrote them, so the file passes
         // for a store until the table is looked for.
         Sql(path, "DROP TABLE prefs; CREATE TABLE other(x);");
     },
     "no such table"},
    {"damaged pages",
     [](const std::string& path) {
         {
             auto store = SqlitePreferenceStore::Open(path);
             // 2000 values of 100 characters come to some 200,000 bytes, well beyond the range
             // overwritten below. The destructor at the end of the block writes them out.
             for (int i = 0; i < 2000; ++i)
                 store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
         }
         std::string bytes = test::ReadFileBytes(path);
         ASSERT_GT(bytes.size(), 40000u);
         // Overwrites bytes 12288 to 20479. The header at the start stays intact, so the file
         // still looks like a database and the damage shows only when its content is read.
         for (size_t i = 12288; i < 12288 + 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         test::WriteFileBytes(path, bytes);
     },
     "cannot be read"},
};

TEST(SqlitePreferenceStore, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    for (const UnusableFile& c : kUnusableFiles) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        const std::string path = dir.File("prefs.db");
        c.make(path);
        // Taken before the store opens the file, as the measure for the claim that the moved file
        // is the same byte for byte.
        const std::string original = test::ReadFileBytes(path);
        {
            test::LogCapture log;
            auto store = SqlitePreferenceStore::Open(path);
            EXPECT_TRUE(store->IsPersistent());
            ASSERT_FALSE(store->MovedAsidePath().empty());
            // rfind with position 0 can match only at the start, so this is a "starts with" test:
            // the moved file stays beside the original, under its name plus a suffix.
            EXPECT_EQ(store->MovedAsidePath().rfind(path + ".corrupt-", 0), 0u);
            EXPECT_TRUE(test::ReadFileBytes(store->MovedAsidePath()) == original)
                << "moved, not changed";
            EXPECT_TRUE(log.HasError(c.reason));
            EXPECT_TRUE(log.HasError(store->MovedAsidePath()));
            // Some of the files held k = 1 before they were spoiled. Nothing of them may be
            // carried over into the fresh store.
            EXPECT_FALSE(store->HasKey("k"));
            // Not committed here; the destructor saves it, which shows that the replacement file
            // can be written.
            store->SetInt("fresh", 1);
        }
        // The second open must take the replacement for an ordinary store: its value is there,
        // nothing is moved again and no error is logged.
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
    // SQLite treats a file of zero length as an empty database, so there is nothing here to rescue
    // or to report.
    test::WriteFileBytes(path, "");
    test::LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->MovedAsidePath().empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(SqlitePreferenceStore, SecondMoveAsideDoesNotOverwriteTheFirst) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.db");
    test::WriteFileBytes(path, std::string(4096, 'A'));
    // The store is gone at the end of the statement, so the path is free again for the next bad
    // file while the string keeps the name.
    const std::string first = SqlitePreferenceStore::Open(path)->MovedAsidePath();
    test::WriteFileBytes(path, std::string(4096, 'B'));
    const std::string second = SqlitePreferenceStore::Open(path)->MovedAsidePath();
    // The two moves follow each other closely, so a name made from a coarse clock alone could come
    // out the same twice. The letters A and B then show which file ended up where.
    ASSERT_NE(first, second);
    EXPECT_TRUE(test::ReadFileBytes(first) == std::string(4096, 'A'));
    EXPECT_TRUE(test::ReadFileBytes(second) == std::string(4096, 'B'));
}

TEST(SqlitePreferenceStore, UnreachableDirectoryRunsInMemoryAndSaysSo) {
    test::TempDirectory dir;
    // Neither parent folder exists, and SQLite creates files but not folders, so the open has to
    // fail.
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

// A row that cannot be read as its type means the file is damaged: read as an absent key it
// would make the game take a flag for unset (and erase the save), so the file is moved aside.
struct DamagedRow {
    // damage first makes a good store and then spoils it, leaving the file closed when it returns.
    const char* name;
    std::function<void(const std::string& path)> damage;
};

const DamagedRow kDamagedRows[] = {
    {"the last key cut short by one byte",
     [](const std::string& path) {
         {
             auto store = SqlitePreferenceStore::Open(path);
             for (int i = 0; i < 30; ++i) store->SetInt("playerCoins" + std::to_string(i), i);
             store->Commit();
             store->SetInt("TUT_1_COMPLETE", 1);
         }
         // A database file is a whole number of pages, so one byte less leaves the last page
         // incomplete. The block above has closed the store, so all its data is in the file by
         // now.
         fs::resize_file(path, fs::file_size(path) - 1);
     }},
    {"a flag stored as text under the int type",
     [](const std::string& path) {
         // The readable row matters in this case and those below: one bad row is enough to have
         // the whole file moved aside, good rows included.
         SqlitePreferenceStore::Open(path)->SetInt("good", 1);
         Sql(path, "INSERT INTO prefs(key, type, value) VALUES('TUT_1_COMPLETE', 0, 'text')");
     }},
    {"an unknown type code",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("good", 1);
         Sql(path, "INSERT INTO prefs(key, type, value) VALUES('odd', 9, 1)");
     }},
    {"an int beyond 32 bits",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("good", 1);
         // 4294967296 is 2 to the power of 32. Cut to 32 bits it would read as 0, a believable
         // value, so the range has to be checked before the value is narrowed.
         Sql(path, "INSERT INTO prefs(key, type, value) VALUES('big', 0, 4294967296)");
     }},
    {"a key with a zero byte",
     [](const std::string& path) {
         SqlitePreferenceStore::Open(path)->SetInt("good", 1);
         // The cast from a blob puts the zero byte into the text. Read as a C string the key would
         // end there and pass for a shorter one.
         Sql(path,
             "INSERT INTO prefs(key, type, value) VALUES(CAST(X'5455545F3100' AS TEXT), 0, 1)");
     }},
};

TEST(SqlitePreferenceStore, RowThatCannotBeReadAsItsTypeMeansADamagedFile) {
    for (const DamagedRow& c : kDamagedRows) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        const std::string path = dir.File("prefs.db");
        c.damage(path);
        const std::string original = test::ReadFileBytes(path);
        test::LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        // An ASSERT, because the checks after it read the file at this path.
        ASSERT_FALSE(store->MovedAsidePath().empty()) << "taken for a store with a key missing";
        EXPECT_TRUE(test::ReadFileBytes(store->MovedAsidePath()) == original)
            << "moved, not changed";
        EXPECT_TRUE(log.HasError(store->MovedAsidePath()));
        EXPECT_EQ(store->TakeNotices().size(), 0u) << "no backups: a fresh start as before";
    }
}

// Files the store may read but not write, or not open at all. As root every file can be
// written, so the store is opened in a child process running as another user ("nobody") over
// files that user does not own; without root, the modes alone refuse the access.
struct RefusedAccess {
    const char* name;
    std::function<void(const fs::path& dir, const std::string& path)> refuse;
    bool valuesLoaded;  // read-only: the save is played, in memory
};

// Leaves coins = 7 at path, or, with keepSideFiles, a copy of the running store at copyTo; copyTo
// is not used otherwise.
void MakeStoreWithCoins(const std::string& path, bool keepSideFiles, const fs::path& copyTo) {
    // A store opened on an existing file keeps its -shm; one created by this run has none.
    if (keepSideFiles) SqlitePreferenceStore::Open(path)->SetInt("coins", 6);
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("coins", 7);
    store->Commit();
    // Without side files the destructor just closes the store. With them the copy must be made
    // while the store is open, since SQLite normally removes -wal and -shm when the last
    // connection closes.
    if (!keepSideFiles) return;
    // A snapshot with the -wal and -shm of a running game, as a killed one leaves them.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(path + suffix, copyTo.string() + suffix);
}

const RefusedAccess kRefusedAccess[] = {
    {"the -wal is a directory",
     [](const fs::path& dir, const std::string& path) {
         MakeStoreWithCoins(path, false, {});
         // A directory under this name keeps SQLite from opening its write-ahead log there, while
         // the store file itself is sound.
         fs::create_directory(path + "-wal");
         fs::permissions(dir, fs::perms::all);
     },
     false},
    {"the -wal and -shm belong to another user",
     [](const fs::path& dir, const std::string& path) {
         MakeStoreWithCoins(dir.string() + "/live.db", true, path);
         // Only the two side files are closed to the other user. The store file and the folder are
         // opened to everyone below, so a refusal can come from nothing else.
         fs::permissions(path + "-wal", fs::perms::none);
         fs::permissions(path + "-shm", fs::perms::none);
         fs::permissions(path, fs::perms::all);
         fs::permissions(dir, fs::perms::all);
     },
     false},
    {"the file is read-only",
     [](const fs::path& dir, const std::string& path) {
         MakeStoreWithCoins(path, false, {});
         fs::permissions(path, fs::perms(0444));
         // In a folder open to everyone the other user could rename the file, so it stays in place
         // because the store leaves it, not because a move is impossible.
         fs::permissions(dir, fs::perms::all);
     },
     true},
    {"the folder is read-only",
     [](const fs::path& dir, const std::string& path) {
         MakeStoreWithCoins(path, false, {});
         // The file itself may be written, but SQLite also needs to create its journal or log
         // beside it, which the folder's mode forbids.
         fs::permissions(path, fs::perms(0666));
         fs::permissions(dir, fs::perms(0555));
     },
     true},
};

// Opens the store as another user and reports "coins persistent moved notices notices-again".
std::string OpenAsAnotherUser(const std::string& path) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    // A failed expectation in the child would not reach the parent's test result, so the child
    // only sends a text through the pipe and the parent does the checking.
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // The group is changed first: once the user is no longer root, the process may not change
        // it. On failure the child leaves without writing, and the empty report fails the
        // comparison.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string report;
        {
            // The block ends before the report is sent, so the store's destructor has had its
            // chance to touch the files too.
            auto store = SqlitePreferenceStore::Open(path);
            store->SetInt("played", 1);
            store->Commit();
            // Taking the notices empties the list, so the second call in the report must find 0. A
            // read-only file gives "7 0 0 1 0": coins 7, not persistent, nothing moved, one
            // notice, then none.
            const auto notices = store->TakeNotices();
            report = std::to_string(store->GetInt("coins")) + " " +
                     std::to_string(store->IsPersistent()) + " " +
                     std::to_string(!store->MovedAsidePath().empty()) + " " +
                     std::to_string(notices.size()) + " " +
                     std::to_string(store->TakeNotices().size());
            // The extra words make the report differ from the expected text, so a wrong kind of
            // notice fails the test as well.
            if (notices.size() == 1 && notices[0].kind != StoreNotice::Kind::NotSaved)
                report += " wrong kind";
        }
        if (write(out[1], report.data(), report.size()) < 0) _exit(4);
        // Leaves at once, without returning into the test or flushing the output buffers inherited
        // from the parent.
        _exit(0);
    }
    // The parent has to close its own copy of the write end, or read would never see the end of
    // the data and the loop below would hang.
    close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(out[0]);
    int status = 0;
    // Once the child has ended, nothing touches the files any more and the caller can compare
    // them.
    waitpid(pid, &status, 0);
    return report;
}

TEST(SqlitePreferenceStore, FilesThatCannotBeWrittenOrOpenedAreLeftAsTheyAre) {
    for (const RefusedAccess& c : kRefusedAccess) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        // The cases change the mode of the folder that holds the store, so it is a subfolder and
        // not the temporary directory itself.
        const fs::path folder = dir.Path() / "data";
        fs::create_directory(folder);
        const std::string path = (folder / "prefs.db").string();
        c.refuse(folder, path);
        // The other user must be able to pass through the parent directory, or every case would
        // fail for that reason instead of its own.
        fs::permissions(dir.Path(), fs::perms(0755));
        const std::string bytes = test::ReadFileBytes(path);
        std::vector<fs::path> files = FilesIn(folder);
        std::sort(files.begin(), files.end());

        const std::string report = OpenAsAnotherUser(path);
        // coins, persistent, moved aside, notices, notices on the second ask
        EXPECT_EQ(report, std::string(c.valuesLoaded ? "7" : "0") + " 0 0 1 0");

        EXPECT_TRUE(test::ReadFileBytes(path) == bytes) << "the store file is unchanged";
        std::vector<fs::path> after = FilesIn(folder);
        std::sort(after.begin(), after.end());
        for (const fs::path& f : after)
            EXPECT_EQ(f.filename().string().find(".corrupt-"), std::string::npos) << f;
        if (c.valuesLoaded) {
            // The child set played to 1 and committed it; 0 here shows that this stayed in its
            // memory.
            EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("played"), 0);
        }
        // A folder without write permission would keep its files from being removed when the
        // temporary directory is cleaned up.
        fs::permissions(folder, fs::perms::all);
    }
}

TEST(SqlitePreferenceStore, AnOpenerThatMustBeAloneIsRefusedWhileAnyOtherHasTheFile) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.sqlite");
    SqlitePreferenceStore::Options alone;
    alone.exclusive = true;
    SqlitePreferenceStore::Options game;
    game.busyTimeoutMs = 50;
    {
        auto running = SqlitePreferenceStore::Open(path, game);
        running->SetInt("coins", 5);
        running->Commit();

        auto importer = SqlitePreferenceStore::Open(path, alone);
        // A refused exclusive opener differs from a second game: it reports the file as held, but
        // sees no values and leaves no notice for the player.
        EXPECT_TRUE(importer->HeldElsewhere());
        EXPECT_FALSE(importer->IsPersistent());
        EXPECT_FALSE(importer->HasKey("coins"));
        EXPECT_TRUE(importer->TakeNotices().empty());
        // Neither this value nor the erase may reach the file. The importer is also destroyed
        // before the running game, in reverse order of declaration, and the 5 read below covers
        // its destructor too.
        importer->SetInt("coins", 99);
        importer->DeleteAll();
    }
    // This store is a temporary and closes at the end of the statement, so the exclusive open on
    // the next line finds the file free.
    EXPECT_EQ(SqlitePreferenceStore::Open(path, game)->GetInt("coins"), 5) << "untouched";
    auto importer = SqlitePreferenceStore::Open(path, alone);
    ASSERT_FALSE(importer->HeldElsewhere()) << "the games have closed the file";
    ASSERT_TRUE(importer->IsPersistent());
    // A game that starts meanwhile waits, then plays in memory and says its progress is lost.
    auto late = SqlitePreferenceStore::Open(path, game);
    EXPECT_TRUE(late->HeldElsewhere());
    EXPECT_FALSE(late->IsPersistent());
    // The game is held off just as the importer was, but it goes on playing, so the player has to
    // be told that nothing is saved.
    const auto notices = late->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::NotSaved);
}

}  // namespace
}  // namespace lm
