/*
 * Checks file access that is confined to one folder, and how that folder is chosen and created.
 * The tests that touch files do so in a temporary directory and then look at its entries as well
 * as at return values, so a stray temporary file or a change outside the folder shows up. Where an
 * error must be logged, a LogCapture is created before the calls it has to hear. The DataDirectory
 * tests cover the step that comes first in use: settling on a path, then making sure a directory
 * exists there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/posix/DataDirectory.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(DataFiles, OnlyPlainFileNamesAreAccepted) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Only the whole names "." and ".." are refused for their dots, so "..video" passes. The
    // explicit length 3 keeps the zero byte and the "b" after it; without it the string would end
    // at "a" and be a plain name. The 256 letters are ordinary, so that name is refused for its
    // length alone.
    const Case cases[] = {
        {"promo.mp4", true},
        {"Promo Video (1).mp4", true},
        {".hidden", true},
        {"..video", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../escape.mp4", false},
        {"a/b.mp4", false},
        {"/etc/passwd", false},
        {"dir\\file", false},
        {std::string("a\0b", 3), false},
        {std::string(256, 'x'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFiles::IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(DataFiles, WriteReplacesWholeAndLeavesNoTemporaryFiles) {
    test::TempDirectory dir;
    DirectoryDataFiles files(dir.Path());
    EXPECT_FALSE(files.Exists("promo.mp4"));
    EXPECT_EQ(files.ReadAll("promo.mp4"), std::nullopt);

    // The longer text goes first on purpose: overwriting in place without truncating would leave
    // "secondversion, longer".
    ASSERT_TRUE(files.WriteAll("promo.mp4", Bytes("first version, longer")));
    ASSERT_TRUE(files.WriteAll("promo.mp4", Bytes("second")));
    EXPECT_TRUE(files.Exists("promo.mp4"));
    EXPECT_EQ(files.ReadAll("promo.mp4"), Bytes("second"));
    EXPECT_EQ(files.PathOf("promo.mp4"), (dir.Path() / "promo.mp4").string());

    ASSERT_TRUE(files.WriteAll("empty", {}));
    // An empty file reads back as an empty vector, while a missing one gives nullopt; callers can
    // tell the two apart.
    EXPECT_EQ(files.ReadAll("empty"), std::vector<uint8_t>{});

    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++entries;
    // The two entries are promo.mp4 and empty. The iterator lists dot files too, so a temporary
    // file left behind would make it three.
    EXPECT_EQ(entries, 2u);

    EXPECT_TRUE(files.Remove("promo.mp4"));
    EXPECT_FALSE(files.Exists("promo.mp4"));
    EXPECT_TRUE(files.Remove("promo.mp4")) << "removing a missing file succeeds";
}

TEST(DataFiles, TemporaryFilesOfKilledWritersAreRemovedAtTheNextWrite) {
    test::TempDirectory dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and stream buffers the child inherited from the test process.
    if (child == 0) _exit(0);
    // Until it is waited for, an exited child is a zombie whose process id still counts as
    // existing.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);  // a writer that is gone
    const std::string dead = std::to_string(child);
    // The parent process stands for a writer that is alive without being this process.
    const std::string live = std::to_string(getppid());
    const std::set<std::string> leftovers = {".project.xml.tmp-" + dead + "-0",
                                             ".project.xml.tmp-" + dead + "-7"};
    // The third name has no process id after "tmp-", so nothing ties it to a dead writer and it
    // must stay.
    const std::set<std::string> kept = {".project.xml.tmp-" + live + "-0",  // still writing
                                        ".other.xml.tmp-" + dead + "-0",    // another file's
                                        ".project.xml.tmp-notes"};
    for (const std::set<std::string>* names : {&leftovers, &kept})
        for (const std::string& name : *names) std::ofstream(dir.Path() / name) << "part";

    DirectoryDataFiles files(dir.Path());
    ASSERT_TRUE(files.WriteAll("project.xml", Bytes("<project/>")));
    std::set<std::string> expected = kept;
    expected.insert("project.xml");
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        present.insert(entry.path().filename().string());
    // Comparing whole sets catches a leftover that survived as well as a kept file that was
    // wrongly removed.
    EXPECT_EQ(present, expected);
}

TEST(DataFiles, RefusedNamesTouchNothingOutsideAndAreLogged) {
    test::TempDirectory dir;
    fs::create_directories(dir.Path() / "data");
    { std::ofstream(dir.Path() / "outside.txt") << "keep me"; }
    // The root is the data subfolder, so "../outside.txt" names a file that does exist. A false
    // from Exists below therefore means refused, not absent.
    DirectoryDataFiles files(dir.Path() / "data");

    test::LogCapture log;
    EXPECT_FALSE(files.WriteAll("../outside.txt", Bytes("overwritten")));
    EXPECT_FALSE(files.Remove("../outside.txt"));
    EXPECT_EQ(files.ReadAll("../outside.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("../outside.txt"));
    // Joining a folder with an absolute path yields the absolute path alone, so this name would
    // leave the folder without any "..".
    EXPECT_EQ(files.PathOf((dir.Path() / "outside.txt").string()), "");
    // One error for each of the five refused calls above.
    EXPECT_EQ(log.ErrorCount(), 5u);
    EXPECT_TRUE(log.HasError("only a plain file name"));

    std::ifstream in(dir.Path() / "outside.txt");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST(DataFiles, FailedWriteLeavesNoPartialFile) {
    test::TempDirectory dir;
    DirectoryDataFiles files(dir.Path());
    // A non-empty directory under the target name: the data is written, the rename fails.
    fs::create_directories(dir.Path() / "video" / "inside");
    test::LogCapture log;
    EXPECT_FALSE(files.WriteAll("video", Bytes("new")));
    EXPECT_TRUE(log.HasError("cannot write"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "video" / "inside"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1u) << "the temporary file is gone";

    // Writing does not create a missing root folder; DataDirectory::Prepare is what creates
    // directories.
    DirectoryDataFiles missing(dir.Path() / "gone");
    EXPECT_FALSE(missing.WriteAll("video", Bytes("new")));
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
}

TEST(DataDirectory, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* overridePath;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An override is taken as it is, while landmark-merge is appended to xdg and
    // .local/share/landmark-merge to home. A relative xdg is passed over like an unset one, so
    // "relative/xdg" with "/home/p" ends under /home/p.
    const Case cases[] = {
        {"/tmp/custom", "/xdg", "/home/p", "/tmp/custom"},
        {"", "/xdg", "/home/p", "/xdg/landmark-merge"},
        {"", nullptr, "/home/p", "/home/p/.local/share/landmark-merge"},
        {"", "", "/home/p", "/home/p/.local/share/landmark-merge"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/landmark-merge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::Resolve(c.overridePath, c.xdg, c.home), fs::path(c.expected))
            << c.overridePath << " | " << (c.xdg ? c.xdg : "(unset)");
    }
    // With nothing to go by a path still comes back; which one is left open here.
    EXPECT_FALSE(DataDirectory::Resolve("", nullptr, nullptr).empty());
}

TEST(DataDirectory, PrepareCreatesTheDirectoryOrSaysWhyNot) {
    test::TempDirectory dir;
    const fs::path nested = dir.Path() / "a" / "b";
    EXPECT_EQ(DataDirectory::Prepare(nested.string()), nested);
    EXPECT_TRUE(fs::is_directory(nested));

    { std::ofstream(dir.Path() / "file") << "x"; }
    test::LogCapture log;
    // A regular file already holds the name, so no directory can be made there.
    EXPECT_EQ(DataDirectory::Prepare((dir.Path() / "file").string()), std::nullopt);
    EXPECT_TRUE(log.HasError("cannot be created"));
}

}  // namespace
}  // namespace lm
