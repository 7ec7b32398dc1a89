// The simulator in process: what its recorders keep for the `events` reply over a long run and
// across restarts.
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDirectory.h"

namespace landmark {
namespace {

TEST(Simulator, EventsKeepTheMostRecentWindowAcrossRestartsAndCountTheRest) {
    lm::test::TempDirectory dir;
    SimulatorConfig config;
    config.dataDir = dir.Path().string();
    config.memoryStore = true;
    Simulator sim(config);
    sim.TakeEvents();
    const size_t window = Simulator::kMaxBufferedEvents;
    for (size_t i = 0; i < window + 5; ++i) sim.analytics().LogEvent("before", {});
    sim.Restart();
    for (int i = 0; i < 10; ++i) sim.analytics().LogEvent("after" + std::to_string(i), {});

    uint64_t dropped = 0;
    const auto events = sim.TakeEvents(&dropped);
    ASSERT_EQ(events.size(), window);
    EXPECT_EQ(dropped, 15u);
    EXPECT_EQ(events.back().name, "after9");
    EXPECT_EQ(events[window - 11].name, "before");
    EXPECT_TRUE(sim.TakeEvents(&dropped).empty());
    EXPECT_EQ(dropped, 0u);
}

}  // namespace
}  // namespace landmark
