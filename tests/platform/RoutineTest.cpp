// Timed routines and repeating invocations.
#include <vector>

#include "platform/RoutineScheduler.h"
#include "tests/platform/EngineFixture.h"

namespace lm::testing {
namespace {

// Starts timed routines and repeating invocations on a component and steps the engine by frames or
// seconds to see when they go on. A started routine runs at once to its first co_await, and later
// frames resume it. The routines add numbers to marks as they pass, so the content and order of
// marks tell how far each has come. The scheduler's count() gives the number of routines still
// held, which shows whether stopped ones are really dropped.
class Runner : public Behaviour<Runner> {
  public:
    std::vector<int> marks;
    bool flag = false;

    Routine Scaled(float s) {
        co_await WaitForSeconds(s);
        marks.push_back(1);
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back(2);
    }
    Routine Until() {
        // The condition reads flag through this each time it is asked, so a test can end the wait
        // by setting flag from outside.
        co_await WaitUntil([this] { return flag; });
        marks.push_back(3);
    }
    Routine Frames(int n) {
        // Each turn gives up one frame, so Frames(2) leaves its mark in the second frame after the
        // start.
        for (int i = 0; i < n; ++i) co_await NextFrame();
        marks.push_back(4);
    }
    Routine Parent() {
        marks.push_back(10);
        // Awaiting another routine holds this one until the child has finished, so the marks run
        // 10, 1, 11.
        co_await Scaled(0.1f);
        marks.push_back(11);
    }
    Routine StopsItself() {
        marks.push_back(20);
        // Called while this very routine is running. A coroutine may not be destroyed while it
        // executes, so it still goes on to the co_await and is simply never resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        marks.push_back(21);  // never reached
    }
};

class RoutineTest : public EngineTest {
  protected:
    // Made on first use and kept in r_. The scene owns the component, so r_ is valid only as long
    // as the engine it was made in.
    Runner* runner() {
        if (!r_) r_ = scene().CreateObject("runner", canvas)->AddComponent<Runner>();
        return r_;
    }
    Runner* r_ = nullptr;
};

TEST_F(RoutineTest, WaitsEndWhenTheirTimeHasCome) {
    struct Case {
        const char* name;
        float timeScale;
        bool scaledEnds, realEnds, untilEnds;
    };
    const Case cases[] = {
        {"normal speed", 1, true, true, true},
        {"time scale 0: scaled time stands still", 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh engine per case
        SetUp();
        // The old component went with the old engine; without this, runner() would hand out a
        // dangling pointer.
        r_ = nullptr;
        Time::SetTimeScale(c.timeScale);
        Runner* r = runner();
        r->StartCoroutine(r->Scaled(0.5f));
        r->StartCoroutine(r->Real(0.5f));
        r->StartCoroutine(r->Until());
        // Short of the 0.5 second waits, and flag is still false, so nothing may have ended. The
        // next 0.1 seconds bring the time to 0.55.
        Seconds(0.45);
        EXPECT_TRUE(r->marks.empty());
        r->flag = true;
        Seconds(0.1);
        // Searches for a mark anywhere, since several routines may end close together and their
        // order is not part of this test.
        auto has = [&](int m) {
            return std::find(r->marks.begin(), r->marks.end(), m) != r->marks.end();
        };
        EXPECT_EQ(has(1), c.scaledEnds);
        EXPECT_EQ(has(2), c.realEnds);
        EXPECT_EQ(has(3), c.untilEnds);
    }
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrame) {
    Runner* r = runner();
    // A wait of zero seconds still gives up the current frame, so its mark comes with the first
    // frame and not inside StartCoroutine.
    r->StartCoroutine(r->Scaled(0));
    r->StartCoroutine(r->Frames(2));
    EXPECT_TRUE(r->marks.empty());
    Frames(1);
    EXPECT_EQ(r->marks, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(r->marks, (std::vector<int>{1, 4}));
}

TEST_F(RoutineTest, RunsToItsFirstWaitWhenStartedAndAwaitsChildren) {
    Runner* r = runner();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->marks, (std::vector<int>{10}));
    Seconds(0.3);
    EXPECT_EQ(r->marks, (std::vector<int>{10, 1, 11}));
}

TEST_F(RoutineTest, StopOnDeactivationAndDestruction) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        TearDown();
        SetUp();
        r_ = nullptr;
        Runner* r = runner();
        r->StartCoroutine(r->Scaled(0.2f));
        if (destroy)
            scene().Destroy(r->gameObject());
        else
            r->gameObject()->SetActive(false);
        Seconds(0.5);
        EXPECT_EQ(engine->routines().count(), 0u);
        // The component is read only when it was deactivated, as it does not outlive its destroyed
        // object. A count of 0 would also follow from a normal end, so the empty marks are what
        // prove that the routine was stopped.
        if (!destroy) {
            r->gameObject()->SetActive(true);
            Seconds(0.5);
            EXPECT_TRUE(r->marks.empty()) << "a stopped routine does not come back on reactivation";
        }
    }
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    Runner* r = runner();
    r->StartCoroutine(r->StopsItself());
    Frames(3);
    EXPECT_EQ(r->marks, (std::vector<int>{20}));
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
    Runner* r = runner();
    r->gameObject()->SetActive(false);
    // The returned number is 0 when nothing was started.
    EXPECT_EQ(r->StartCoroutine(r->Scaled(0.1f)), 0u);
}

TEST_F(RoutineTest, RepeatingInvocationKeepsFirstDelayAndPeriod) {
    Runner* r = runner();
    std::vector<double> at;
    r->InvokeRepeating([&] { at.push_back(engine->time().time); }, 0.5f, 1.0f);
    // In steps of 0.01 seconds a call can come up to one step late, hence the tolerance of 0.011
    // below. The fifth call would be at 4.5, beyond the 3.6 seconds run here.
    Seconds(3.6, 0.01);
    ASSERT_EQ(at.size(), 4u);
    const double expected[] = {0.5, 1.5, 2.5, 3.5};
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.011);

    r->gameObject()->SetActive(false);
    // Runs from 3.6 to 4.6 and so past the call at 4.5. Hiding the object stops its routines but
    // not its invocations.
    Seconds(1.0, 0.01);
    EXPECT_EQ(at.size(), 5u) << "an invocation runs on while its object is hidden";
    scene().Destroy(r->gameObject());
    // Would cover the calls at 5.5 and 6.5 if the invocation were still alive.
    Seconds(2.0, 0.01);
    EXPECT_EQ(at.size(), 5u) << "and ends with its object";
}

TEST_F(RoutineTest, CancelInvokeLeavesRoutinesRunning) {
    Runner* r = runner();
    int calls = 0;
    r->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    r->StartCoroutine(r->Scaled(0.5f));
    Seconds(0.25);
    r->CancelInvoke();
    int before = calls;
    // Reaches 0.75 seconds in all: the routine's 0.5 second wait ends in this span, while the
    // cancelled invocation adds no call.
    Seconds(0.5);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(r->marks, (std::vector<int>{1}));
}

// Frames in which no routine is due are passed over; nothing may be late or linger for it.
TEST_F(RoutineTest, RoutinesStartedStoppedOrOrphanedBetweenQuietFramesKeepTheirTimes) {
    Runner* r = runner();
    r->StartCoroutine(r->Scaled(10));  // keeps every frame below quiet
    Runner* other = scene().CreateObject("other", canvas)->AddComponent<Runner>();
    other->StartCoroutine(other->Scaled(10));
    // The nearest due time is now about nine seconds away. A shorter wait started from here has to
    // bring it forward, or it would be passed over with the quiet frames.
    Seconds(1);
    ASSERT_TRUE(r->marks.empty());

    // Started between quiet frames, a short wait still ends on time, scaled and unscaled.
    r->StartCoroutine(r->Scaled(0.2f));
    r->StartCoroutine(r->Real(0.3f));
    // 0.19 is just short of the 0.2 second wait; the steps after it reach 0.22 and 0.32, past the
    // 0.2 and then the 0.3 second wait.
    Seconds(0.19);
    EXPECT_TRUE(r->marks.empty());
    Seconds(0.03);
    EXPECT_EQ(r->marks, (std::vector<int>{1}));
    Seconds(0.1);
    EXPECT_EQ(r->marks, (std::vector<int>{1, 2}));

    // So does a routine waiting on the next frame or a condition.
    r->StartCoroutine(r->Frames(1));
    Frames(1);
    EXPECT_EQ(r->marks.back(), 4);
    r->StartCoroutine(r->Until());
    // The condition is false in these frames but must be asked again in each, so that the routine
    // goes on in the first frame after flag is set.
    Frames(3);
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->marks.back(), 3);

    // A routine whose object dies, or that is stopped, is dropped at the next frame.
    ASSERT_EQ(engine->routines().count(), 2u);
    // The two routines left are the 10 second waits, one on each Runner. Neither is due, so a
    // falling count can only come from dropping them.
    scene().Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(engine->routines().count(), 1u);
    r->StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(engine->routines().count(), 0u);
}

}  // namespace
}  // namespace lm::testing
