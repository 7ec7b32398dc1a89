#include "platform/InstallLayout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<xml/>";
}

// An installed copy is recognised by its data files beside the programs' folder, wherever the
// prefix was moved; anything else (a build tree, an empty folder of that name) is not one.
TEST(InstallLayoutTest, InstalledDataIsFoundBesideTheProgramsFolderOnlyWhenItHoldsTheData) {
    test::TempDirectory dir;
    const fs::path prefix = dir.Path() / "opt" / "games";
    Touch(prefix / "share/landmark-merge/data/project.xml");
    fs::create_directories(prefix / "bin");
    fs::create_directories(dir.Path() / "build/release");
    fs::create_directories(dir.Path() / "empty/bin");
    fs::create_directories(dir.Path() / "empty/share/landmark-merge/data");

    struct Case {
        fs::path executableDir;
        std::optional<fs::path> expected;
    } cases[] = {
        {prefix / "bin", prefix / "share/landmark-merge"},
        {dir.Path() / "build/release", std::nullopt},
        {dir.Path() / "empty/bin", std::nullopt},
        {dir.Path() / "no/such/bin", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> found =
            InstallLayout::InstalledDataDir(c.executableDir.string());
        if (c.expected) {
            ASSERT_TRUE(found) << c.executableDir;
            EXPECT_EQ(fs::path(*found), *c.expected);
        } else {
            EXPECT_FALSE(found) << c.executableDir << " -> " << found.value_or("");
        }
    }
}

// The test programs run from the build tree: the configured folders, unless the environment
// names others.
TEST(InstallLayoutTest, BuildTreeUsesTheConfiguredFoldersAndTheEnvironmentOverrides) {
    unsetenv("LM_SOUNDS_DIR");
    EXPECT_EQ(InstallLayout::SoundsDir(), std::string(LM_GENERATED_ASSETS_DIR) + "/sounds");
    setenv("LM_SOUNDS_DIR", "/elsewhere/sounds", 1);
    EXPECT_EQ(InstallLayout::SoundsDir(), "/elsewhere/sounds");
    setenv("LM_SOUNDS_DIR", "", 1);
    EXPECT_EQ(InstallLayout::SoundsDir(), std::string(LM_GENERATED_ASSETS_DIR) + "/sounds");
    unsetenv("LM_SOUNDS_DIR");
}

}  // namespace
}  // namespace lm
