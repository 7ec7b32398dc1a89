// The tutorial manager on its own (no board, no screens): misconfigured panels and reports that
// come with no step open never write out of bounds or hang the game paused.
#include "ui/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "sim/HeadlessPlatform.h"

namespace landmark {
namespace {

// Runs a TutorialManager in a headless engine whose world leaves out BoxManager, DataProvider and
// PXUtilities. Build makes a scene with a chosen number of panels and step flags and runs one
// frame. The tests then report steps, let a frame pass and read the step number, the progress flag
// and the time scale. The completion flags are checked through PlayerPrefs, without any scene.
class TutorialManagerAlone : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
        for (const char* absent : {"BoxManager", "DataProvider", "PXUtilities"})
            engine->world().LeaveOut(absent);
    }
    // The two counts are independent, so a test can ask for a mismatch: Build(3, 1) gives three
    // panels but one flag. Panels and flags are filled in before EndBuild, so the manager finds
    // them in place when the first frame runs.
    TutorialManager* Build(int panels, int parts) {
        lm::Scene& scene = engine->scene();
        scene.BeginBuild();
        auto* manager = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        for (int i = 0; i < panels; ++i) {
            lm::GameObject* p = scene.CreateObject("Tut1_Panel_" + std::to_string(i));
            manager->Tut1_Panel.emplace_back(p);
        }
        manager->Tut1_Part.assign(static_cast<size_t>(parts), false);
        scene.EndBuild();
        engine->Frame(1.0 / 60);
        return manager;
    }
    std::unique_ptr<lm::Engine> engine;
};

TEST_F(TutorialManagerAlone, FlagsArePresenceKeys) {
    EXPECT_FALSE(TutorialManager::TUT_1_COMPLETE());
    TutorialManager::SetTUT_1_COMPLETE(true);
    EXPECT_EQ(lm::PlayerPrefs::GetInt("TUT_1_COMPLETE", 0), 1);
    EXPECT_FALSE(TutorialManager::TUTCompleted());
    TutorialManager::SetTUT_2_COMPLETE(true);
    EXPECT_TRUE(TutorialManager::TUTCompleted());
    // Clearing a flag removes its key instead of storing 0.
    TutorialManager::SetTUT_1_COMPLETE(false);
    EXPECT_FALSE(lm::PlayerPrefs::HasKey("TUT_1_COMPLETE"));
}

TEST_F(TutorialManagerAlone, FewerStepFlagsThanPanelsFollowThePanels) {
    TutorialManager* t = Build(3, 1);
    ASSERT_EQ(t->Tut1_Part.size(), 3u);
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(t->TUT1_PID, step);
        t->CompleteTask_TUT1();
        engine->Frame(1.0 / 60);
    }
    EXPECT_EQ(t->TUT1_PID, 2);
    // Step 2 is the last of three panels; it pauses once the announcement is reported closed, and
    // its own completion sets time running again.
    t->CloseNewUnitDLG();
    engine->Frame(1.0 / 60);
    EXPECT_EQ(lm::Time::timeScale(), 0) << "the last panel pauses";
    t->CompleteTask_TUT1();
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(t->TUT_1_Inprogress);
    EXPECT_EQ(lm::Time::timeScale(), 1);
    t->CompleteTask_TUT1();  // a report after the last step: ignored
    t->CompleteTask_TUT2();  // tutorial 2 has no panels at all
}

TEST_F(TutorialManagerAlone, WithoutPanelsTheFirstTutorialStillEndsAndResumesTime) {
    TutorialManager* t = Build(0, 0);
    EXPECT_TRUE(t->TUT_1_Inprogress);
    t->CloseNewUnitDLG();
    engine->Frame(1.0 / 60);
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(TutorialManager::TUT_1_COMPLETE());
    EXPECT_FALSE(t->TUT_1_Inprogress);
    EXPECT_EQ(lm::Time::timeScale(), 1);
}

}  // namespace
}  // namespace landmark
