// Spoken announcements through a recorder standing for the speech service: spoken only while
// the player has them on (off by default), each in its language; with the setting off the queue
// is emptied without a word; with no service the setting's control is hidden and the queue is
// left for other readers.
#include "ui/SpokenAnnouncements.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/state/PlayerSettingsKeys.h"
#include "platform/Engine.h"
#include "platform/headless/SpeechRecorder.h"
#include "sim/HeadlessPlatform.h"
#include "ui/Announcer.h"

namespace landmark {
namespace {

struct Speaking {
    explicit Speaking(bool serviceAvailable) {
        lm::PlatformServices services = lm::MakeHeadlessServices();
        recorder = std::make_shared<lm::SpeechRecorder>();
        recorder->serviceAvailable = serviceAvailable;
        services.speech = recorder;
        engine = std::make_unique<lm::Engine>(std::move(services));
        // Only the announcer and its speaker: the game around them is left out on purpose.
        for (const char* absent : {"DataProvider", "GUIManager", "QorStrings"})
            engine->world().LeaveOut(absent);
        lm::GameObject* o = engine->scene().CreateObject("Announcer");
        control = engine->scene().CreateObject("SpokenRow");
        announcer = o->AddComponent<Announcer>();
        speaker = o->AddComponent<SpokenAnnouncements>();
        speaker->announcer = announcer;
        speaker->control = control;
        engine->Frame(1.0 / 60);
    }
    std::shared_ptr<lm::SpeechRecorder> recorder;
    std::unique_ptr<lm::Engine> engine;
    lm::GameObject* control = nullptr;
    Announcer* announcer = nullptr;
    SpokenAnnouncements* speaker = nullptr;
};

TEST(SpokenAnnouncements, SpokenOnlyWhileOnAndOffByDefault) {
    Speaking s(true);
    EXPECT_TRUE(s.control->activeSelf()) << "a speech service: the setting is offered";
    EXPECT_FALSE(SpokenAnnouncements::On());
    s.announcer->Say("Merged into Big Ben, new monument!");
    s.engine->Frame(1.0 / 60);
    EXPECT_TRUE(s.recorder->said.empty());
    EXPECT_FALSE(s.announcer->pending()) << "taken all the same: nothing old is said later";

    SpokenAnnouncements::SetOn(true);
    s.announcer->Say("Merged into Big Ben");
    s.announcer->Say("LEVEL UP!");
    s.engine->Frame(1.0 / 60);
    ASSERT_EQ(s.recorder->said.size(), 2u);
    EXPECT_EQ(s.recorder->said[0].text, "Merged into Big Ben");
    EXPECT_EQ(s.recorder->said[0].language, "en");
    EXPECT_EQ(s.recorder->said[1].text, "LEVEL UP!");
    EXPECT_EQ(s.engine->prefs().GetInt(SpokenAnnouncements::kKey), 1);
}

TEST(SpokenAnnouncements, WithoutAServiceTheSettingIsHiddenAndTheQueueLeftAlone) {
    Speaking s(false);
    EXPECT_FALSE(s.control->activeSelf());
    SpokenAnnouncements::SetOn(true);
    s.announcer->Say("Merged into Big Ben");
    s.engine->Frame(1.0 / 60);
    EXPECT_TRUE(s.recorder->said.empty());
    EXPECT_TRUE(s.announcer->pending()) << "the page's live region (or the simulator) reads it";
}

TEST(SpokenAnnouncements, TheSettingOutlivesTheFirstTutorialsReset) {
    EXPECT_TRUE(PlayerSettingsKeys::Holds(SpokenAnnouncements::kKey));
}

}  // namespace
}  // namespace landmark
