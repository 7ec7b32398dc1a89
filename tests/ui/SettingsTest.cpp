// The settings and the settings screen in the running game: the stored forms and their
// defaults, mutes that silence for real from the first sound of a start, the reminder switch,
// the language buttons and their marks, the hidden corner grant, the debug buttons and the
// social links. Controls are reached by taps through the real hit test.
#include <gtest/gtest.h>

#include "game/board/MusicManager.h"
#include "game/board/SFXManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/AudioSource.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/headless/NotificationRecorder.h"
#include "platform/headless/UrlRecorder.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/Script_Secret_SettingsScreen.h"
#include "ui/SettingsManager.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite")); }
    lm::PreferenceStore& prefs() { return game->engine().prefs(); }
    void Restart() {
        prefs().Commit();
        game->Restart();
        game->Seconds(1.5);
    }
    void OpenSettings() {
        GUIManager::Instance->OpenScreenExplicitly(ScreenName::Settings);
        game->Frames(2);
    }
    void CloseSettings() {
        GUIManager::Instance->Back();
        game->Frames(1);
    }
    bool Shown(const std::string& path) { return game->Find(path).activeInHierarchy(); }
    Script_Secret_SettingsScreen& Screen() {
        return *game->Find("Settings").GetComponent<Script_Secret_SettingsScreen>();
    }
    lm::NotificationRecorder& reminders() {
        return static_cast<lm::NotificationRecorder&>(*game->engine().services().notifications);
    }
    bool MusicPlaying() {
        lm::AudioSource* source = MusicManager::instance->audioSource.get();
        return source && source->isPlaying();
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
};

TEST(Settings, AFreshInstallHasSoundMusicRemindersOnAndEnglish) {
    lm::test::TempDirectory dir;
    lm::HeadlessOptions options;
    options.storePath = dir.File("prefs.sqlite");
    testing::GameHarness fresh(options);
    fresh.Seconds(1.5);
    lm::PreferenceStore& store = fresh.engine().prefs();
    EXPECT_FALSE(store.HasKey("SOUNDMUTE"));
    EXPECT_FALSE(store.HasKey("MUSICMUTE"));
    // The first tutorial's reset erases the store after the settings manager's start; the
    // reminder setting reads on and writes its default at that read.
    EXPECT_TRUE(SettingsManager::LOCALNOTIFICATION());
    EXPECT_EQ(store.GetInt("LOCALNOTIFICATION", -1), 1);
    EXPECT_TRUE(SettingsManager::VIBRATION());
    EXPECT_EQ(store.GetInt("VIBRATION", -1), 1);  // written by the first read
    EXPECT_EQ(QorStrings::Instance->currentLanguage, "english");
    EXPECT_TRUE(SettingsManager::instance->localNotificationToggle->isOn());
    EXPECT_FALSE(SettingsManager::instance->toggle_dummyButtons->isOn());
    EXPECT_TRUE(MusicManager::instance->audioSource->isPlaying());
    EXPECT_FALSE(SFXManager::instance->audioSource->mute());

    // Past the tutorials, the start marks the first-start default as applied; a player's "off"
    // then stays off at every later start, also when the marker was erased with the store.
    fresh.engine().prefs().SetInt("TUT_1_COMPLETE", 1);
    fresh.engine().prefs().Commit();
    fresh.Restart();
    fresh.Frames(2);
    EXPECT_EQ(fresh.engine().prefs().GetInt("SetLocalNotificationOnStart", -1), 1);
    EXPECT_EQ(fresh.engine().prefs().GetInt("LOCALNOTIFICATION", -1), 1);
    SettingsManager::SetLOCALNOTIFICATION(false);
    fresh.engine().prefs().DeleteKey("SetLocalNotificationOnStart");
    fresh.engine().prefs().Commit();
    fresh.Restart();
    fresh.Frames(2);
    EXPECT_FALSE(SettingsManager::LOCALNOTIFICATION());
    EXPECT_EQ(fresh.engine().prefs().GetInt("SetLocalNotificationOnStart", -1), 1);
}

TEST_F(SettingsTest, TheTwoIntegerSettingsAreOnOnlyAtExactlyOne) {
    for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        SCOPED_TRACE(stored);
        prefs().SetInt("LOCALNOTIFICATION", stored);
        prefs().SetInt("VIBRATION", stored);
        Restart();
        EXPECT_EQ(SettingsManager::LOCALNOTIFICATION(), on);
        EXPECT_EQ(SettingsManager::VIBRATION(), on);
        EXPECT_EQ(SettingsManager::instance->localNotificationToggle->isOn(), on);
        // The first start's default is applied once only: a stored value stays.
        EXPECT_EQ(prefs().GetInt("LOCALNOTIFICATION", -9), stored);
    }
}

TEST_F(SettingsTest, MutingSilencesAtOnceAndFromTheStartOfTheNextLaunch) {
    OpenSettings();
    EXPECT_TRUE(Shown("Settings/Button_SoundOn"));
    EXPECT_FALSE(Shown("Settings/Button_SoundOff"));
    game->Tap("Settings/Button_SoundOn");
    game->Tap("Settings/Button_MusicOn");
    EXPECT_EQ(prefs().GetInt("SOUNDMUTE", 0), 1);
    EXPECT_EQ(prefs().GetInt("MUSICMUTE", 0), 1);
    EXPECT_TRUE(Shown("Settings/Button_SoundOff"));
    EXPECT_FALSE(Shown("Settings/Button_SoundOn"));
    EXPECT_TRUE(Shown("Settings/Button_MusicOff"));
    EXPECT_FALSE(MusicPlaying()) << "muted music keeps looping";
    for (const auto& ref : SFXManager::instance->audios) EXPECT_TRUE(ref->mute());
    game->audio().TakePlayed();
    SFXManager::instance->PlaySound(Sound::Merge);
    for (const auto& played : game->audio().TakePlayed())
        EXPECT_EQ(played.volume, 0) << played.clip;

    // The next start: the music never starts, the effects are muted before the first one.
    Restart();
    EXPECT_EQ(game->audio().CountOf("music_main"), 0);
    EXPECT_FALSE(MusicPlaying());
    for (const auto& ref : SFXManager::instance->audios) EXPECT_TRUE(ref->mute());

    // Deleting a key unmutes at the next start; unmuting the music starts the loop again.
    prefs().DeleteKey("SOUNDMUTE");
    Restart();
    for (const auto& ref : SFXManager::instance->audios) EXPECT_FALSE(ref->mute());
    OpenSettings();
    game->Tap("Settings/Button_MusicOff");
    EXPECT_FALSE(prefs().HasKey("MUSICMUTE"));
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Shown("Settings/Button_MusicOn"));
}

TEST_F(SettingsTest, TheMusicControlShowsOnlyForAThemeWithMusic) {
    OpenSettings();
    EXPECT_TRUE(Shown("Settings/MusicControl"));
    CloseSettings();
    MusicManager::instance->music = false;
    OpenSettings();
    EXPECT_FALSE(Shown("Settings/MusicControl"));
    EXPECT_TRUE(Shown("Settings/Button_SoundOn"));
}

TEST_F(SettingsTest, LanguageButtonsMarkTheCurrentLanguageAndEveryShowingStoresIt) {
    prefs().DeleteKey("currentLanguage");
    OpenSettings();
    EXPECT_EQ(prefs().GetString("currentLanguage"), "english") << "the showing rewrites it";
    game->Tap("Settings/German");
    EXPECT_EQ(prefs().GetString("currentLanguage"), "german");
    EXPECT_EQ(QorStrings::Instance->currentLanguage, "german");
    EXPECT_EQ(game->Find("Settings/Text_Language").GetComponent<lm::Text>()->text, "SPRACHE");
    EXPECT_EQ(game->Find("Settings/German/Text_Language").GetComponent<lm::Text>()->text,
              "Deutsch");
    for (const char* name : {"English", "Portuguese", "German", "Chinese", "Spanish", "Arabic"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Shown(std::string("Settings/") + name + "/Selected"),
                  std::string(name) == "German");
    }
    CloseSettings();
    // A language changed elsewhere is what the next showing marks and stores.
    QorStrings::Instance->currentLanguage = "arabic";
    OpenSettings();
    EXPECT_EQ(prefs().GetString("currentLanguage"), "arabic");
    EXPECT_TRUE(Shown("Settings/Arabic/Selected"));
    EXPECT_FALSE(Shown("Settings/German/Selected"));
    Restart();
    EXPECT_EQ(QorStrings::Instance->currentLanguage, "arabic");
}

TEST_F(SettingsTest, TheCornerGrantPaysEveryFrameOnlyWhileTheCountsMatch) {
    OpenSettings();
    const auto counts = Screen().accessCounts;
    ASSERT_TRUE(counts) << "the studio's settings give the access counts";
    const char* corners[4] = {"Button_TopLeft", "Button_TopRight", "Button_BottomLeft",
                              "Button_BottomRight"};
    GameData& data = *DataProvider::instance->gameData;
    // Taps each corner its number of times, corner `first` before the others.
    auto tapCorners = [&](std::array<int32_t, 4> taps, size_t first = 0) {
        for (size_t k = 0; k < 4; ++k) {
            const size_t c = (first + k) % 4;
            for (int32_t i = 0; i < taps[c]; ++i) game->Tap(std::string("Settings/") + corners[c]);
        }
    };
    // One tap too many on any corner (that corner tapped first, so the counts never match on
    // the way), or one too few: nothing.
    for (size_t c = 0; c < 4; ++c) {
        for (const int32_t delta : {-1, 1}) {
            SCOPED_TRACE(std::string(corners[c]) + (delta > 0 ? " +1" : " -1"));
            CloseSettings();
            OpenSettings();
            std::array<int32_t, 4> taps = *counts;
            taps[c] += delta;
            const float before = data.playerCoins();
            tapCorners(taps, c);
            game->Frames(3);
            EXPECT_EQ(data.playerCoins(), before);
        }
    }
    // The exact counts: 1e24 every frame until a further tap changes a counter.
    CloseSettings();
    OpenSettings();
    tapCorners(*counts);
    const float start = data.playerCoins();
    game->Frames(3);
    EXPECT_GE(data.playerCoins(), start + 3 * 0.99e24f);
    game->Tap("Settings/Button_TopLeft");
    const float after = data.playerCoins();
    game->Frames(3);
    EXPECT_EQ(data.playerCoins(), after);
    // Closing and reopening starts the counters from 0.
    CloseSettings();
    OpenSettings();
    EXPECT_EQ(Screen().topLeft + Screen().topRight + Screen().bottomLeft + Screen().bottomRight, 0);
}

TEST_F(SettingsTest, DebugButtonsShowOnlyBehindTheirToggleAndDoTheirWork) {
    OpenSettings();
    EXPECT_FALSE(Shown("Settings/Button_IncreaseLevel"));
    EXPECT_FALSE(Shown("Settings/Button_AddCoins"));
    game->Tap("Settings/Toggle_DebugButtons");
    ASSERT_TRUE(Shown("Settings/Button_IncreaseLevel"));
    ASSERT_TRUE(Shown("Settings/Button_AddCoins"));
    GameData& data = *DataProvider::instance->gameData;
    const float coins = data.playerCoins();
    game->Tap("Settings/Button_AddCoins");
    EXPECT_GT(data.playerCoins(), coins);
    const int level = LevelManager::instance->currentLevelIndex();
    game->Tap("Settings/Button_IncreaseLevel");
    game->Seconds(1);
    EXPECT_EQ(LevelManager::instance->currentLevelIndex(), level + 1);
    // The toggle is off again at the next start.
    Restart();
    EXPECT_FALSE(SettingsManager::instance->toggle_dummyButtons->isOn());
}

TEST_F(SettingsTest, SocialButtonsOpenTheStudiosPages) {
    OpenSettings();
    auto& opener = static_cast<lm::UrlRecorder&>(*game->engine().services().urlOpener);
    for (const char* button : {"Button_Facebook", "Button_Twitter", "Button_Instagram"})
        game->Tap(std::string("Settings/") + button);
    const SettingsManager& s = *SettingsManager::instance;
    ASSERT_EQ(opener.Opened().size(), 3u);
    EXPECT_EQ(opener.Opened()[0], s.facebookPageUrl);
    EXPECT_EQ(opener.Opened()[1], s.twitterPageUrl);
    EXPECT_EQ(opener.Opened()[2], "https://www.instagram.com/" + s.instagramAccount + "/");
    for (const std::string& url : opener.Opened()) EXPECT_TRUE(lm::UrlOpener::IsOpenableUrl(url));
}

TEST_F(SettingsTest, SwitchingRemindersOffRemovesThemAndNoPauseSchedulesAny) {
    game->engine().SetApplicationPaused(true);
    EXPECT_EQ(reminders().Pending().size(), 5u);
    OpenSettings();
    game->Tap("Settings/Toggle_Notifications");
    EXPECT_EQ(prefs().GetInt("LOCALNOTIFICATION", -1), 0);
    EXPECT_TRUE(reminders().Pending().empty());
    game->engine().SetApplicationPaused(true);
    game->engine().SetApplicationPaused(false);
    game->engine().SetApplicationPaused(true);
    EXPECT_TRUE(reminders().Pending().empty());
    // On again: nothing until the next pause.
    game->engine().SetApplicationPaused(false);
    game->Tap("Settings/Toggle_Notifications");
    EXPECT_EQ(prefs().GetInt("LOCALNOTIFICATION", -1), 1);
    EXPECT_TRUE(reminders().Pending().empty());
    game->engine().SetApplicationPaused(true);
    EXPECT_EQ(reminders().Pending().size(), 5u);
}

}  // namespace
}  // namespace landmark
