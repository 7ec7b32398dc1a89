// Backups of the SQLite store: which are kept, that a backup is whole or not there at all, the
// restore of the newest good one when the store file is damaged, and the copy kept before the
// save is erased or replaced.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>

#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/sqlite/SqliteStoreFile.h"
#include "platform/sqlite/StoreBackups.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// The error_code form of directory_iterator gives an empty range for a folder it cannot open, so a
// missing folder reads as no names instead of throwing.
std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) names.insert(entry.path().filename());
    return names;
}

// One store file and its backups folder in a temporary directory of its own. dir is declared first
// because path and folder are built from it, and members are initialised in that order.
struct StoreWithBackups {
    test::TempDirectory dir;
    std::string path = dir.File("prefs.sqlite");
    std::string folder = dir.File("backups");
    double playSeconds = 0;

    SqlitePreferenceStore::Options Options() {
        SqlitePreferenceStore::Options options = SqlitePreferenceStore::WithBackupsBeside(path);
        // The lambda holds this, so the store reads whatever playSeconds is at that moment and a
        // test can move play time on by assigning the field. The fixture therefore has to outlive
        // each store opened with these options.
        options.playSeconds = [this] { return playSeconds; };
        return options;
    }
    std::unique_ptr<SqlitePreferenceStore> Open() {
        return SqlitePreferenceStore::Open(path, Options());
    }
    std::vector<StoreBackups::Backup> List(StoreBackups::Kind kind) const {
        return StoreBackups(folder, path).List(kind);
    }
    // Commits until the running backup is done, as frames would (its flush to disk runs
    // beside them).
    static void RunBackup(SqlitePreferenceStore& store) {
        // The limit turns a backup that never ends into a failure instead of a hang: 20000 rounds
        // of at least 500 microseconds are 10 seconds or more. The assertion after the loop leaves
        // only this helper, so the calling test still runs on.
        for (int i = 0; i < 20000 && store.BackupRunning(); ++i) {
            store.Commit();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_FALSE(store.BackupRunning());
    }
};

int CoinsIn(const fs::path& backup) {
    // Through a store of its own over a copy: the backup itself is never written.
    test::TempDirectory scratch;
    fs::copy_file(backup, scratch.File("copy.sqlite"));
    // The default of -1 tells a backup without the key from one that holds 0. The store is a
    // temporary and is gone before the scratch directory is removed.
    return SqlitePreferenceStore::Open(scratch.File("copy.sqlite"))->GetInt("coins", -1);
}

TEST(StoreBackups, KeepsTheNewestThreeOfTodayAndOnePerDayForAWeek) {
    test::TempDirectory dir;
    const StoreBackups backups(dir.Path(), dir.File("prefs.sqlite"));
    // Noon keeps all of today's offsets inside 15 June: five hours back is 07:00 and one hour
    // ahead is 13:00.
    const DateTime now{2026, 6, 15, 12, 0, 0};
    std::set<std::string> expected;
    auto make = [&](const DateTime& t, StoreBackups::Kind kind, bool kept) {
        const fs::path name = backups.NewName(kind, t);
        // The files are written within moments of each other and hold a single byte, so the age
        // that decides what stays can only come from the time in the name.
        test::WriteFileBytes(name, "x");
        if (kept) expected.insert(name.filename());
    };
    // Today: five, of which the newest three stay (one from a clock set back counts as today).
    make(now.AddSeconds(-5 * 3600), StoreBackups::Kind::Rotating, false);
    make(now.AddSeconds(-4 * 3600), StoreBackups::Kind::Rotating, false);
    make(now.AddSeconds(-3 * 3600), StoreBackups::Kind::Rotating, true);
    make(now.AddSeconds(-2 * 3600), StoreBackups::Kind::Rotating, true);
    make(now.AddSeconds(3600), StoreBackups::Kind::Rotating, true);
    // The days before: two a day for ten days; the newest of each of the last seven stays.
    for (int day = 1; day <= 10; ++day) {
        // Two on each earlier day, an hour apart: for day 1 these are 14 June 10:00, which goes,
        // and 11:00, which stays as the newer of the two. From day 8 on both go.
        make(now.AddSeconds(-day * 86400 - 7200), StoreBackups::Kind::Rotating, false);
        make(now.AddSeconds(-day * 86400 - 3600), StoreBackups::Kind::Rotating,
             day <= StoreBackups::kDaysKept);
    }
    // Copies before an erase: their own count; and files that are no backups are left alone.
    for (int i = 0; i < 12; ++i)
        make(now.AddSeconds(-i * 60), StoreBackups::Kind::BeforeErase,
             i < static_cast<int>(StoreBackups::kBeforeEraseKept));
    // Near misses of the name pattern: a further ending after .sqlite, a date of seven digits, and
    // another store's name. Pruning must not delete what it cannot read as a backup of this store.
    for (const char* other : {"notes.txt", "prefs-20260615-110000.sqlite.partial",
                              "prefs-2026061-110000.sqlite", "other-20260101-000000.sqlite"}) {
        test::WriteFileBytes(dir.Path() / other, "x");
        expected.insert(other);
    }

    backups.Prune(StoreBackups::Kind::Rotating, now);
    backups.Prune(StoreBackups::Kind::BeforeErase, now);
    // Comparing the whole set catches both faults at once: a file deleted that should have stayed
    // and a file left that should have gone.
    EXPECT_EQ(NamesIn(dir.Path()), expected);
}

TEST(StoreBackups, BackupAtOpenIsWholeAndAppearsOnlyWhenComplete) {
    StoreWithBackups s;
    {
        // The store is filled and closed first, so the backup that starts at the next opening has
        // 3000 keys to copy and cannot be done in one small step.
        auto store = SqlitePreferenceStore::Open(s.path);
        for (int i = 0; i < 3000; ++i) store->SetString("key" + std::to_string(i), "value");
        store->SetInt("coins", 5);
    }
    SqlitePreferenceStore::Options options = s.Options();
    options.backupStepBudget = std::chrono::microseconds(0);  // one small step per commit
    auto store = SqlitePreferenceStore::Open(s.path, options);
    ASSERT_TRUE(store->BackupRunning());
    size_t commits = 0;
    while (store->BackupRunning()) {
        // A backup shows under its name only once it is whole.
        for (const StoreBackups::Backup& b : s.List(StoreBackups::Kind::Rotating)) {
            std::string problem;
            EXPECT_EQ(SqliteStoreFile::InspectCopy(b.path, problem), SqliteStoreFile::Verdict::Good)
                << problem;
        }
        // The first five rounds change coins from 5 to 6 after the copy has begun. The finished
        // backup must hold 6, which shows that a change made during the copy is not left out.
        if (commits < 5) store->SetInt("coins", 6);  // changes meanwhile reach the copy
        store->Commit();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Ends the test after 50000 rounds if the backup never finishes.
        ASSERT_LT(++commits, 50000u);
    }
    EXPECT_GT(commits, 1u) << "copied over several commits, not in one";
    const auto backups = s.List(StoreBackups::Kind::Rotating);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].path.string(), store->LastBackupPath());
    std::string problem;
    EXPECT_EQ(SqliteStoreFile::InspectCopy(backups[0].path, problem),
              SqliteStoreFile::Verdict::Good)
        << problem;
    EXPECT_EQ(CoinsIn(backups[0].path), 6);
    // Counts whatever lies in the folder, not just what List recognises, so a leftover under
    // another name would show.
    EXPECT_EQ(NamesIn(s.folder).size(), 1u) << "no temporary file is left";
}

TEST(StoreBackups, AnotherBackupAfterEveryIntervalOfPlay) {
    StoreWithBackups s;
    auto store = s.Open();
    // The backup started at opening has to finish at play time 0 first, so that the one expected
    // next can only come from the interval.
    s.RunBackup(*store);
    // The interval is 1800 seconds of play: at 1799 a commit starts nothing, at 1800 it starts a
    // backup.
    s.playSeconds = 30 * 60 - 1;
    store->Commit();
    EXPECT_FALSE(store->BackupRunning());
    s.playSeconds = 30 * 60;
    store->Commit();
    // So small a store may be copied within the very commit that starts the backup. Then nothing
    // is running any more, but the second backup is already listed.
    EXPECT_TRUE(store->BackupRunning() || s.List(StoreBackups::Kind::Rotating).size() == 2u);
    s.RunBackup(*store);
    // Play time is set by hand while the real clock hardly moves, so both backups may fall in the
    // same second and must still be two files.
    EXPECT_EQ(s.List(StoreBackups::Kind::Rotating).size(), 2u);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    bool movedAside = true;  // false: there is nothing left to move aside
};

// The first row of a PRAGMA's answer on a read-only connection of its own.
std::string PragmaAnswer(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(SqliteStoreFile::Uri(path, "immutable=1").c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// Flips one bit of the stored key TUT_1_COMPLETE, choosing one that SQLite's quick check does
// not notice (the row is then out of key order, which only the full check sees).
void FlipABitOfTheTutorialKeyThatTheQuickCheckMisses(const std::string& path) {
    const std::string original = test::ReadFileBytes(path);
    const size_t at = original.find("TUT_1_COMPLETE");
    ASSERT_NE(at, std::string::npos);
    for (size_t i = at; i < at + 14; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = original;
            bytes[i] = static_cast<char>(bytes[i] ^ (1 << bit));
            test::WriteFileBytes(path, bytes);
            if (PragmaAnswer(path, "PRAGMA quick_check(1)") == "ok" &&
                PragmaAnswer(path, "PRAGMA integrity_check(1)") != "ok")
                return;
        }
    }
    FAIL() << "no bit of the key is missed by the quick check";
}

void SetHeaderWriteVersion(const std::string& path, unsigned char version) {
    std::string bytes = test::ReadFileBytes(path);
    bytes[18] = static_cast<char>(version);
    test::WriteFileBytes(path, bytes);
}

const Damage kDamages[] = {
    {"cut to half its length",
     [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"random bytes over the header",
     [](const std::string& path) {
         std::string bytes = test::ReadFileBytes(path);
         // The fixed seed gives the same bytes in each run. SQLite's file header is exactly the
         // first 100 bytes, so the loop covers all of it and nothing else.
         std::mt19937 random(7);
         for (size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(random());
         test::WriteFileBytes(path, bytes);
     }},
    {"a page of zeros in the middle",
     [](const std::string& path) {
         std::string bytes = test::ReadFileBytes(path);
         // With more than 16 pages the middle one lies well behind the header. A file of 40 pages
         // gives page 20, which is bytes 81920 to 86015.
         ASSERT_GT(bytes.size(), 16u * 4096);
         const size_t page = bytes.size() / 4096 / 2;
         std::fill(bytes.begin() + page * 4096, bytes.begin() + (page + 1) * 4096, '\0');
         test::WriteFileBytes(path, bytes);
     }},
    {"the table dropped",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
         // This leaves a well-formed SQLite database that merely lacks the table, so a check of
         // the file structure alone would not notice it.
         EXPECT_EQ(sqlite3_exec(db, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
     }},
    {"a bit of a key flipped that only the full check sees",
     FlipABitOfTheTutorialKeyThatTheQuickCheckMisses},
    // SQLite would open these read-only: the game could never save again.
    {"the header's write version set to 3",
     [](const std::string& p) { SetHeaderWriteVersion(p, 3); }},
    {"the header's write version set to 36",
     [](const std::string& p) { SetHeaderWriteVersion(p, 36); }},
    {"the header's write version set to 255",
     [](const std::string& p) { SetHeaderWriteVersion(p, 255); }},
    {"the file deleted", [](const std::string& path) { fs::remove(path); }, false},
};

// A store whose backups hold coins 1 (older) and 2 (newer), and which itself holds 3.
void MakeTwoBackups(StoreWithBackups& s) {
    SqlitePreferenceStore::Options options = s.Options();
    options.backupAtOpen = false;
    auto store = SqlitePreferenceStore::Open(s.path, options);
    for (int i = 0; i < 2000; ++i)
        store->SetString("key" + std::to_string(i), std::string(60, 'a'));
    store->SetInt("TUT_1_COMPLETE", 1);
    for (int coins = 1; coins <= 3; ++coins) {
        store->SetInt("coins", coins);
        if (coins < 3) {
            ASSERT_FALSE(store->BackupNow().empty());
        }
    }
}

TEST(StoreBackups, DamagedStoreComesBackFromTheNewestGoodBackup) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        StoreWithBackups s;
        MakeTwoBackups(s);
        const auto backups = s.List(StoreBackups::Kind::Rotating);
        ASSERT_EQ(backups.size(), 2u);
        d.apply(s.path);

        test::LogCapture log;
        auto store = s.Open();
        EXPECT_EQ(store->MovedAsidePath().empty(), !d.movedAside) << "the damaged file is kept";
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("coins"), 2);
        EXPECT_EQ(store->GetString("key1999"), std::string(60, 'a'));
        EXPECT_TRUE(store->HasKey("TUT_1_COMPLETE"));
        const auto notices = store->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Restored);
        EXPECT_EQ(notices[0].when, backups[0].made);
        EXPECT_TRUE(store->TakeNotices().empty()) << "told once";
        EXPECT_TRUE(log.HasError("restored the backup made " + backups[0].made.ToString()));
        store->SetInt("coins", 7);
        store.reset();
        EXPECT_EQ(s.Open()->GetInt("coins"), 7) << "saves again";
    }
}

TEST(StoreBackups, StoreThatRunsSqliteOutOfMemoryIsDamageAndComesBackFromTheBackup) {
    StoreWithBackups s;
    MakeTwoBackups(s);
    {
        // What an absurd length in a damaged file does to SQLite, made here with a large value
        // and a small heap.
        auto store = SqlitePreferenceStore::Open(s.path);
        store->SetString("large", std::string(8 << 20, 'x'));
    }
    sqlite3_hard_heap_limit64(4 << 20);
    auto store = s.Open();
    sqlite3_hard_heap_limit64(0);
    EXPECT_FALSE(store->MovedAsidePath().empty());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("coins"), 2);
    const auto notices = store->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Restored);
}

TEST(StoreBackups, MissingStoreWithoutBackupsIsAFirstStartAndSaysNothing) {
    StoreWithBackups s;
    test::LogCapture log;
    auto store = s.Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->TakeNotices().empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(StoreBackups, DamagedBackupsArePassedOverAndWithoutGoodOnesTheGameStartsAfresh) {
    StoreWithBackups s;
    MakeTwoBackups(s);
    auto backups = s.List(StoreBackups::Kind::Rotating);
    // Only the newer backup is damaged here, so the restore has to inspect it, reject it and go on
    // to the next.
    kDamages[2].apply(backups[0].path.string());
    test::WriteFileBytes(s.path, "not a store");
    {
        auto store = s.Open();
        EXPECT_EQ(store->GetInt("coins"), 1) << "the older backup, since the newer is damaged";
    }
    // Now neither backup is good. The store must still open and be able to save, but empty.
    kDamages[1].apply(backups[1].path.string());
    test::WriteFileBytes(s.path, "not a store");
    auto store = s.Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->TakeNotices().empty()) << "a fresh start, as without backups";
}

TEST(StoreBackups, EraseKeepsACopyFirstAndWithoutOneErasesNothingOnDisk) {
    StoreWithBackups s;
    {
        // A first start: nothing held, then only what this run wrote. No save yet, so nothing
        // is kept and nothing said.
        test::LogCapture log;
        auto store = s.Open();
        store->DeleteAll();
        store->SetInt("USERCONSENT", 1);
        store->Commit();
        store->DeleteAll();
        EXPECT_TRUE(s.List(StoreBackups::Kind::BeforeErase).empty());
        EXPECT_TRUE(store->CopyBeforeErasePath().empty());
        EXPECT_FALSE(log.Has("kept a copy"));
        store->SetInt("coins", 9);
    }
    {
        // The next start holds the save of the first: it is kept before the erase.
        auto store = s.Open();
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_FALSE(store->CopyBeforeErasePath().empty());
    }
    const auto copies = s.List(StoreBackups::Kind::BeforeErase);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(CoinsIn(copies[0].path), 9);
    EXPECT_FALSE(s.Open()->HasKey("coins"));

    // The backups folder cannot be made: the erase is not written, and the player is told.
    s.Open()->SetInt("coins", 4);
    fs::remove_all(s.folder);
    test::WriteFileBytes(s.folder, "a file where the folder would be");
    {
        auto store = s.Open();
        store->TakeNotices();
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_FALSE(store->IsPersistent());
        ASSERT_EQ(store->TakeNotices().size(), 1u);
    }
    EXPECT_EQ(SqlitePreferenceStore::Open(s.path)->GetInt("coins"), 4);
}

TEST(StoreBackups, ReplaceAllIsOneTransactionAfterACopy) {
    StoreWithBackups s;
    {
        auto earlier = s.Open();
        earlier->SetInt("coins", 1);
        earlier->SetString("old", "x");
    }
    auto store = s.Open();
    const std::vector<PreferenceStore::Entry> entries = {
        {"coins", PrefType::Int, 50, 0, {}},
        {"rate", PrefType::Float, 0, 2.5f, {}},
        {"name", PrefType::String, 0, 0, "Ada"},
    };
    ASSERT_TRUE(store->ReplaceAll(entries));
    EXPECT_EQ(store->GetInt("coins"), 50);
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->PendingChanges(), 0u);
    store.reset();
    auto again = SqlitePreferenceStore::Open(s.path);
    EXPECT_EQ(again->GetInt("coins"), 50);
    EXPECT_FLOAT_EQ(again->GetFloat("rate"), 2.5f);
    EXPECT_EQ(again->GetString("name"), "Ada");
    EXPECT_FALSE(again->HasKey("old"));
    const auto copies = s.List(StoreBackups::Kind::BeforeErase);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(CoinsIn(copies[0].path), 1);
}

}  // namespace
}  // namespace lm
