// landmark-merge --import-save, --reset and --export-save as a player runs them: refused while a
// game has the save open (nothing changed), a wrongly typed file refused, the messages true to
// what happened, and the exported file flushed to disk before and after its rename.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/json/SaveTransfer.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process and checks its exit status, its two output streams and
// the preference database it leaves behind. RunGame starts the binary through the shell, SaveFile
// writes a file to import, and the fixture opens the same SQLite store in this process, either to
// stand in for a running game or to read the result. Both sides share only the data folder, so the
// moment the in-process store is opened or closed decides what a command meets. The export test
// also reads a system call trace, since the order of flushes can't be seen in the finished file.
struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game binary with `args`, `input` on its stdin and `prefix` before it (a tracer).
GameRun RunGame(const lm::test::TempDirectory& dir, const std::string& args,
                const std::string& input = "", const std::string& prefix = "") {
    const std::string in = dir.File("in.txt"), out = dir.File("out.txt"), err = dir.File("err.txt");
    // The unnamed stream is destroyed at the end of the statement, so the text is on file before
    // the shell opens it. With empty input the file still exists, and the child reads end of file
    // instead of waiting on a terminal.
    std::ofstream(in) << input;
    // Paths stand in single quotes to survive spaces; `args` and `prefix` go in as they are, so
    // callers quote their own. LM_GAME_BINARY must be set here, which the fixture's SetUp ensures.
    const std::string command = prefix + " '" + std::getenv("LM_GAME_BINARY") + "' " + args +
                                " <'" + in + "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: exit code 1 has to be unpacked with
    // WEXITSTATUS. A run ended by a signal has none and gives -1, which no real exit code equals.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

// Fills an in-memory store through `fill` and writes it in the transfer format. Version and time
// are fixed, so the file depends on `fill` alone.
std::string SaveFile(const lm::test::TempDirectory& dir, const char* name,
                     const std::function<void(lm::PreferenceStore&)>& fill) {
    lm::MemoryPreferenceStore store;
    fill(store);
    const std::string path = dir.File(name);
    std::ofstream(path) << lm::SaveTransfer::Write(store, "0.1.0", {2026, 12, 24, 5, 30, 0});
    return path;
}

// Three keys, which is the count the import message must give. The 99 coins differ from the 5 and
// 6 the tests save themselves, so the value read back tells which save survived.
void AnImportedGame(lm::PreferenceStore& s) {
    s.SetFloat("playerCoinsGameData", 99);
    s.SetInt("TUT_1_COMPLETE", 1);
    s.SetInt("TUT_2_COMPLETE", 1);
}

struct SaveCommands : ::testing::Test {
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so RunGame never builds a string from
        // a null pointer.
        if (!std::getenv("LM_GAME_BINARY")) GTEST_SKIP() << "LM_GAME_BINARY is not set";
    }
    lm::test::TempDirectory dir;
    // Members are initialised in the order declared: `data` needs `dir`, and `store` needs `data`.
    const std::string data = dir.File("data");
    const std::string store = data + "/prefs.sqlite";
    std::string DataDir() const { return "--data-dir '" + data + "' "; }
    // The save counts as open for as long as the returned pointer lives; destroying it is how a
    // test closes the game.
    std::unique_ptr<lm::SqlitePreferenceStore> OpenGame() const {
        fs::create_directories(data);
        return lm::SqlitePreferenceStore::Open(store,
                                               lm::SqlitePreferenceStore::WithBackupsBeside(store));
    }
};

TEST_F(SaveCommands, ImportAndResetAreRefusedWhileAGameHasTheSaveOpen) {
    const std::string file = SaveFile(dir, "save.json", AnImportedGame);
    {
        auto game = OpenGame();  // the running game, in this process
        game->SetFloat("playerCoinsGameData", 5);
        game->Commit();

        const GameRun import = RunGame(dir, DataDir() + "--import-save '" + file + "'");
        EXPECT_EQ(import.status, 1);
        EXPECT_NE(import.err.find("Close the game"), std::string::npos) << import.err;
        EXPECT_NE(import.err.find("Nothing was changed"), std::string::npos) << import.err;
        EXPECT_EQ(import.out, "");

        // The "y" would confirm the erasure if the question were asked, so the refusal has to come
        // before the question.
        const GameRun reset = RunGame(dir, DataDir() + "--reset", "y\n");
        EXPECT_EQ(reset.status, 1);
        EXPECT_NE(reset.err.find("Close the game"), std::string::npos) << reset.err;
        EXPECT_EQ(reset.out.find("Erase"), std::string::npos) << "not even asked";

        game->SetFloat("playerCoinsGameData", 6);  // the game goes on saving its own
    }
    auto after = lm::SqlitePreferenceStore::Open(store);
    EXPECT_FLOAT_EQ(after->GetFloat("playerCoinsGameData"), 6);
    EXPECT_FALSE(after->HasKey("TUT_1_COMPLETE"));
    // Closes the store; otherwise this process would still have the save open when the import
    // below starts.
    after.reset();

    // With the game closed, the import replaces the save and says where the old one is kept.
    const GameRun import = RunGame(dir, DataDir() + "--import-save '" + file + "'");
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_NE(import.out.find("Imported 3 keys"), std::string::npos) << import.out;
    // The match holds iterators into import.out, so that string must outlive it and stay
    // unchanged.
    const std::smatch kept = [&] {
        std::smatch m;
        std::regex_search(import.out, m, std::regex("The previous save is kept as (\\S+)\\.\\n"));
        return m;
    }();
    ASSERT_FALSE(kept.empty()) << import.out;
    EXPECT_TRUE(fs::exists(kept[1].str()));
    EXPECT_FLOAT_EQ(lm::SqlitePreferenceStore::Open(store)->GetFloat("playerCoinsGameData"), 99);
}

TEST_F(SaveCommands, ImportOnAFreshDirectorySaysNothingOfAPreviousSave) {
    const std::string file = SaveFile(dir, "save.json", AnImportedGame);
    const GameRun import = RunGame(dir, DataDir() + "--import-save '" + file + "'");
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_NE(import.out.find("Imported 3 keys"), std::string::npos) << import.out;
    EXPECT_EQ(import.out.find("previous save"), std::string::npos) << import.out;
}

TEST_F(SaveCommands, AWronglyTypedKeyIsRefusedAndChangesNothing) {
    // The temporary store closes at the end of this statement, before the game starts. There is no
    // Commit, so the value has to be saved by the time the store is gone.
    OpenGame()->SetFloat("playerCoinsGameData", 5);
    // The string is set last, under the key that held the float, so just one of the three keys has
    // the wrong type.
    const std::string file = SaveFile(dir, "lots.json", [](lm::PreferenceStore& s) {
        AnImportedGame(s);
        s.SetString("playerCoinsGameData", "lots");
    });
    const GameRun import = RunGame(dir, DataDir() + "--import-save '" + file + "'");
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(
        import.err.find("\"playerCoinsGameData\" holds a string where the game reads a float"),
        std::string::npos)
        << import.err;
    EXPECT_FLOAT_EQ(lm::SqlitePreferenceStore::Open(store)->GetFloat("playerCoinsGameData"), 5);
}

TEST_F(SaveCommands, ExportedFileIsFlushedBeforeItsRenameAndItsFolderAfter) {
    if (std::system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "no strace";
    OpenGame()->SetFloat("playerCoinsGameData", 5);
    const std::string out = dir.File("out");
    fs::create_directories(out);
    const std::string trace = dir.File("trace.txt");
    // The prefix puts strace in front of the binary. Leak detection is turned off because
    // LeakSanitizer does not work under ptrace.
    const GameRun run = RunGame(
        dir, DataDir() + "--export-save '" + out + "/game.json'", "",
        "ASAN_OPTIONS=detect_leaks=0 strace -qq -e trace=openat,fsync,rename,renameat,renameat2 "
        "-o '" +
            trace + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The calls on the export's own files, in order: open the temporary file, flush it, rename
    // it over game.json, open the folder, flush it.
    std::vector<std::string> calls;
    // The kernel hands out closed descriptor numbers again, so each successful open replaces or
    // erases the entry for its number.
    std::map<std::string, std::string> opened;  // fd -> what
    std::istringstream lines(Slurp(trace));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // Only a successful open ends in a plain number; a failed one ends in -1 and an error
        // text, and does not match.
        if (std::regex_search(line, m,
                              std::regex("^openat\\(AT_FDCWD, \"([^\"]*)\".* = (\\d+)$"))) {
            const std::string path = m[1];
            if (path.find(out) == 0) {
                const std::string what = path == out ? "folder" : "temporary";
                opened[m[2]] = what;
                // The folder is also read before (for temporary files killed writers left).
                const bool renamed = std::find(calls.begin(), calls.end(), "rename") != calls.end();
                if (what != "folder" || renamed) calls.push_back("open " + what);
            } else {
                opened.erase(m[2]);
            }
        } else if (std::regex_search(line, m, std::regex("^fsync\\((\\d+)\\)"))) {
            // Flushes of other files, such as the database, have no entry here and are left out.
            if (opened.count(m[1])) calls.push_back("fsync " + opened[m[1]]);
        } else if (line.find("/game.json\"") != std::string::npos && line.find("rename") == 0) {
            calls.push_back("rename");
        }
    }
    // Flushing the data before the rename keeps game.json from naming unwritten content after a
    // crash; flushing the folder afterwards makes the rename itself last.
    const std::vector<std::string> expected = {"open temporary", "fsync temporary", "rename",
                                               "open folder", "fsync folder"};
    EXPECT_EQ(calls, expected) << Slurp(trace);
}

}  // namespace
