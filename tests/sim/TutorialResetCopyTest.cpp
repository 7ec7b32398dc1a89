// A save whose first-tutorial flag is missing is erased by the tutorial's reset at the start,
// but never without a copy: the copy beside the store holds everything it held.
#include <gtest/gtest.h>

#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/sqlite/StoreBackups.h"
#include "sim/Simulator.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

TEST(TutorialResetCopy, TheSaveErasedByTheFirstTutorialIsKeptInTheBackupsFirst) {
    lm::test::TempDirectory dir;
    SimulatorConfig config;
    config.dataDir = dir.Path().string();
    config.captureLog = false;
    Simulator sim(config);
    sim.RunFrames(10);
    // A save with months of play, whose flag is gone.
    sim.store().SetInt("maxGridSlotsGameData", 30);
    sim.store().SetFloat("playerCoinsGameData", 9.5e6f);
    sim.store().DeleteKey("TUT_1_COMPLETE");
    sim.store().Commit();
    sim.Restart();
    sim.RunFrames(10);
    EXPECT_FALSE(sim.store().HasKey("maxGridSlotsGameData")) << "the tutorial started over";

    const lm::StoreBackups backups(dir.Path() / "backups", sim.storePath());
    const auto copies = backups.List(lm::StoreBackups::Kind::BeforeErase);
    ASSERT_FALSE(copies.empty());
    lm::test::TempDirectory scratch;
    std::filesystem::copy_file(copies.front().path, scratch.File("copy.sqlite"));
    auto copy = lm::SqlitePreferenceStore::Open(scratch.File("copy.sqlite"));
    EXPECT_EQ(copy->GetInt("maxGridSlotsGameData"), 30);
    EXPECT_FLOAT_EQ(copy->GetFloat("playerCoinsGameData"), 9.5e6f);
}

}  // namespace
}  // namespace landmark
