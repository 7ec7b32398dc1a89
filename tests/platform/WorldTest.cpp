// Each engine is a world of its own: its managers, its engine-held state and its report of
// managers asked for but not made.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SharedInstance.h"
#include "sim/HeadlessPlatform.h"

namespace lm {
namespace {

// Builds engines on headless services and checks which Counter the shared look-up finds and when a
// failed look-up is reported. Counter::instance is one static object, but its answer depends on
// the engine whose frame is running or, between frames, on the last one made that is still alive.
// The small behaviours look it up from Update and Awake, and the fixture's handler turns reports
// into a count and a name. The tests use find() where a null must not be reported.
class Counter : public SharedInstance<Counter> {
  public:
    static constexpr Shared<Counter> instance{"Counter"};
    int frames = 0;
};

// Counts a frame on whichever Counter its engine holds, as the game's parts reach managers.
class CountsFrames : public Behaviour<CountsFrames> {
  public:
    void Update() override {
        // Looked up anew in every frame, so the count goes to the engine now running.
        if (Counter* counter = Counter::instance) ++counter->frames;
    }
};

// Asks for the counter when it wakes, as parts do while the scene is built.
class AsksWhenAwake : public Behaviour<AsksWhenAwake> {
  public:
    void Awake() override { found = Counter::instance; }
    Counter* found = nullptr;
};

Counter* MakeCounter(Engine& engine) {
    GameObject* o = engine.scene().CreateObject("Counter");
    o->AddComponent<CountsFrames>();
    return o->AddComponent<Counter>();
}

std::atomic<int> reported{0};
std::string lastReported;

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // lastReported is not cleared, so it means something only once `reported` has risen.
        reported = 0;
        // The handler is set for all worlds, not for one engine, so the earlier one is kept and
        // put back in TearDown.
        saved_ = World::SetMissingHandler([](std::string_view name) {
            ++reported;
            lastReported = std::string(name);
        });
    }
    void TearDown() override { World::SetMissingHandler(saved_); }

  private:
    World::MissingHandler saved_ = nullptr;
};

TEST_F(WorldTest, TwoEnginesOnOneThreadEachReachTheirOwnManager) {
    auto first = std::make_unique<Engine>(MakeHeadlessServices());
    Counter* firstCounter = MakeCounter(*first);
    auto second = std::make_unique<Engine>(MakeHeadlessServices());
    Counter* secondCounter = MakeCounter(*second);
    EXPECT_EQ(Counter::instance.get(), secondCounter) << "between frames: the last one made";

    // The second engine was made last, yet these frames must count on the first. If the last one
    // made always won, the counts would be 0 and 4, not 3 and 1.
    for (int i = 0; i < 3; ++i) first->Frame(0.1);
    second->Frame(0.1);
    EXPECT_EQ(firstCounter->frames, 3);
    EXPECT_EQ(secondCounter->frames, 1);

    second.reset();
    EXPECT_EQ(Counter::instance.get(), firstCounter) << "the one left is current again";
    first.reset();
    EXPECT_EQ(Counter::instance.find(), nullptr);
    EXPECT_EQ(reported, 0);
}

TEST_F(WorldTest, EngineHeldStateIsPerEngine) {
    struct Tally {
        int value = 0;
    };
    Engine first(MakeHeadlessServices());
    Engine second(MakeHeadlessServices());
    first.world().Local<Tally>().value = 5;
    EXPECT_EQ(second.world().Local<Tally>().value, 0);
    // Read again after the second engine's value was asked for, to show that this did not replace
    // it.
    EXPECT_EQ(first.world().Local<Tally>().value, 5);
}

TEST_F(WorldTest, AManagerTheSceneDidNotMakeIsReportedOnceByName) {
    Engine engine(MakeHeadlessServices());
    EXPECT_EQ(Counter::instance.get(), nullptr);
    // A second failed look-up in the same engine; the count below must stay at 1.
    EXPECT_FALSE(Counter::instance) << "the call it guards does nothing";
    EXPECT_EQ(reported, 1) << "reported once, not at every look-up";
    EXPECT_EQ(lastReported, "Counter");
    ASSERT_EQ(engine.world().missing().size(), 1u);
    EXPECT_EQ(engine.world().missing()[0], "Counter");

    // Made while the first engine still lives, and now the current one, so the same name is
    // reported afresh.
    Engine other(MakeHeadlessServices());
    EXPECT_EQ(Counter::instance.get(), nullptr);
    EXPECT_EQ(reported, 2) << "each engine reports its own faults";
}

TEST_F(WorldTest, NothingIsReportedWhileTheSceneWakesIsTornDownOrWasMadeWithoutIt) {
    {
        // The inner scope destroys this engine within the test, so a report made during its
        // teardown would show in the last check.
        Engine engine(MakeHeadlessServices());
        engine.scene().BeginBuild();
        auto* asks = engine.scene().CreateObject("Asks")->AddComponent<AsksWhenAwake>();
        engine.scene().EndBuild();
        EXPECT_EQ(asks->found, nullptr);
        EXPECT_EQ(Counter::instance.find(), nullptr);
        EXPECT_EQ(reported, 0) << "managers wake in no fixed order";
    }
    Engine engine(MakeHeadlessServices());
    // Must come before the look-up, which would otherwise be reported.
    engine.world().LeaveOut("Counter");
    EXPECT_EQ(Counter::instance.get(), nullptr);
    EXPECT_EQ(reported, 0) << "left out on purpose";
}

}  // namespace
}  // namespace lm
