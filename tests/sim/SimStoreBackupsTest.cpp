// The backups of the simulator's store, as the game makes them on its data directory: named by
// the device's clock (the settable one of the simulator), and no copy before an erase on a brand
// new install, where there is no save to keep.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/SettableClock.h"
#include "platform/sqlite/StoreBackups.h"
#include "sim/Simulator.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

SimulatorConfig FreshInstall(const lm::test::TempDirectory& dir) {
    SimulatorConfig config;
    config.dataDir = dir.Path().string();
    config.start = {2031, 2, 3, 4, 5, 6};  // far from the real date
    config.consent = true;
    return config;
}

TEST(SimStoreBackups, BackupsAreNamedByTheDeviceClock) {
    lm::test::TempDirectory dir;
    Simulator sim(FreshInstall(dir));
    sim.RunFrames(10);
    sim.clock().AddSeconds(86400);
    sim.Restart();
    const lm::StoreBackups backups(dir.Path() / "backups", sim.storePath());
    // The backup of this start is copied a few pages per frame and flushed beside them.
    for (int i = 0; i < 2000 && backups.List(lm::StoreBackups::Kind::Rotating).size() < 2; ++i) {
        sim.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto made = backups.List(lm::StoreBackups::Kind::Rotating);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].path.filename(), "prefs-20310204-040506.sqlite");
    EXPECT_EQ(made[1].path.filename(), "prefs-20310203-040506.sqlite");
}

TEST(SimStoreBackups, ABrandNewInstallKeepsNoCopyAndSaysNothingOfOne) {
    lm::test::TempDirectory dir;
    Simulator sim(FreshInstall(dir));
    sim.RunFrames(30);  // the first tutorial has reset the store meanwhile
    const lm::StoreBackups backups(dir.Path() / "backups", sim.storePath());
    EXPECT_TRUE(backups.List(lm::StoreBackups::Kind::BeforeErase).empty());
    for (const Simulator::LogLine& line : sim.TakeLog())
        EXPECT_EQ(line.text.find("kept a copy"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace landmark
