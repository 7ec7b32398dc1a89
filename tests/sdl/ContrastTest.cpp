// Every text of every screen, in the six languages, stands out from what is drawn behind it
// by the ratio its size needs (4.5, 3 for large text), its outline not counted. The frames are
// drawn offscreen at a 16:9 phone's shape; failures are listed as a table (screen, text,
// language, ratio, required), and LM_PRINT_CONTRAST=1 lists every text measured.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ContrastCheck.h"
#include "game/progression/Coin2XManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/ContrastRatio.h"
#include "platform/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// The names SetLanguage and the saved language preference take. The tests that switch by
// SetLanguage assert that it accepts each one.
constexpr const char* kLanguages[] = {"english", "portuguese", "german",
                                      "chinese", "spanish",    "arabic"};

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black gives
// 1.05 / 0.05 = 21 and equal colours give 1. The two greys on white lie just above the limits of
// 4.5 and 3, and the last pair swaps its colours to show that their order does not matter.
TEST(ContrastRatio, MatchesTheGuidelinesReferencePairs) {
    struct Case {
        unsigned a, b;
        double ratio;
    };
    for (const Case& c : {Case{0x000000, 0xffffff, 21.0}, Case{0x777777, 0x777777, 1.0},
                          Case{0x767676, 0xffffff, 4.54}, Case{0x949494, 0xffffff, 3.03},
                          Case{0xffffff, 0x767676, 4.54}}) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(lm::ContrastRatio::Between(lm::Color::Hex(c.a), lm::Color::Hex(c.b)), c.ratio,
                    0.01);
    }
    // Half-transparent black over white shows mid grey.
    const lm::Color grey =
        lm::ContrastRatio::Over(lm::Color::Hex(0x000000, 0.5f), lm::Color::White());
    // The blend works on the colour values as they are stored: 0.5 * 0 + 0.5 * 1 = 0.5.
    EXPECT_NEAR(grey.r, 0.5f, 1e-6);
    // The limit itself counts as large, so 24 needs 3 where 23 still needs 4.5. Bold text counts
    // as large at a smaller size, here 19.
    EXPECT_EQ(lm::ContrastRatio::Required(24, false), 3.0);
    EXPECT_EQ(lm::ContrastRatio::Required(23, false), 4.5);
    EXPECT_EQ(lm::ContrastRatio::Required(19, true), 3.0);
}

struct Shot {
    std::string name;
    ScreenName screen;
    // Runs on the main menu, before the screen is opened, so the screen opens on the new state.
    // Nothing undoes it: coins and unlocked units stay for the shots and languages that follow.
    // Null leaves the state alone.
    std::function<void(testing::GameHarness&)> before;  // the state to show
};

class ContrastOnScreens : public ::testing::Test {
  protected:
    // Measures the texts under `roots` and reports each one below its ratio. A failure does not
    // stop the test, so a single run lists all the unreadable texts.
    void Check(testing::GameHarness& game, const std::string& shot,
               const std::vector<const lm::GameObject*>& roots, const std::string& language) {
        if (const char* keep = std::getenv("LM_TEST_SCREENSHOT_DIR"); keep && *keep) {
            renderer.Render(game.engine());
            // Spaces and commas become underscores: "Store, no coins" in German is saved as
            // Store__no_coins-german.png.
            std::string file = shot + "-" + language + ".png";
            for (char& c : file)
                if (c == ' ' || c == ',') c = '_';
            renderer.SavePng(std::string(keep) + "/" + file);
        }
        for (const testing::ContrastReading& r :
             testing::ContrastCheck::Measure(game.engine(), renderer, roots)) {
            // The small allowance keeps a ratio equal to its limit from failing by rounding.
            const bool low = r.ratio + 1e-9 < r.required;
            if (low || std::getenv("LM_PRINT_CONTRAST"))
                std::printf("| %s | %s | %s | %.2f | %.1f |%s\n", shot.c_str(), r.key.c_str(),
                            language.c_str(), r.ratio, r.required, low ? " LOW" : "");
            EXPECT_FALSE(low) << shot << " " << r.path << " \"" << r.shown << "\" in " << language
                              << ": " << r.ratio << " < " << r.required << " at " << r.sizeDp
                              << " dp";
        }
    }
    // Half of 1080 x 1920 each way, which keeps the 9:16 shape with a quarter of the pixels to
    // draw and compare.
    lm::OffscreenRenderer renderer{540, 960};
};

TEST_F(ContrastOnScreens, EveryTextOnEveryScreenInSixLanguagesIsReadableWithoutItsOutline) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    // Declared before the game and so destroyed after it: the store's folder is there for as long
    // as the game runs.
    lm::test::TempDirectory dir;
    auto game = testing::GameHarness::PastTutorials(dir.File("prefs.db"));
    // Loops stand still and pop-ups settle quickly: each frame shows its texts at rest.
    game->engine().SetReducedMotion(true);
    // Makes a step that sets the player's coins. The inner lambda copies `amount`, since it runs
    // long after this call has returned.
    auto coins = [](float amount) {
        return [amount](testing::GameHarness&) {
            DataProvider::instance->gameData->SetPlayerCoins(amount);
        };
    };
    std::vector<Shot> shots = {
        {"MainMenu", ScreenName::MainMenu, nullptr},
        // Rows for sale, too dear and within reach.
        {"Store, no coins", ScreenName::Store,
         [](testing::GameHarness&) {
             DataProvider::instance->gameData->SetHighestUnitUnlocked(9);
             DataProvider::instance->gameData->SetPlayerCoins(0);
         }},
        {"Store, rich", ScreenName::Store, coins(1e12f)},
    };
    // The main menu and the store already have their own shots above; the other screens are shown
    // in whatever state the game is in.
    for (ScreenName s : Pexlund::UI::kAllScreenNames)
        if (s != ScreenName::MainMenu && s != ScreenName::Store)
            shots.push_back({std::string(Pexlund::UI::ToString(s)), s, nullptr});

    std::printf("| screen | text | language | ratio | required |\n|---|---|---|---|---|\n");
    for (const char* language : kLanguages) {
        ASSERT_TRUE(QorStrings::Instance.get()->SetLanguage(language));
        for (const Shot& shot : shots) {
            GUIManager* gui = GUIManager::Instance;
            while (gui->CURRENTSCREENNAME() != ScreenName::MainMenu) gui->Back();
            if (shot.before) shot.before(*game);
            if (shot.screen != ScreenName::MainMenu) gui->OpenScreenExplicitly(shot.screen);
            // Game time for the screen to open and settle before its frame is taken.
            game->Seconds(1);
            if (shot.screen == ScreenName::MainMenu && !shot.before) {
                // The crate button's warning, shown in the countdown's place while every slot
                // is taken.
                lm::GameObject& countdown = game->Find("Button_Box/Countdown");
                // The countdown's state is remembered and put back, so the shots that follow see
                // the button as the game left it.
                const bool counting = countdown.activeSelf();
                countdown.SetActive(false);
                game->Find("Text_Full").SetActive(true);
                Check(*game, shot.name, {gui->FindScreen(shot.screen)}, language);
                game->Find("Text_Full").SetActive(false);
                countdown.SetActive(counting);
                continue;
            }
            Check(*game, shot.name, {gui->FindScreen(shot.screen)}, language);
        }
    }

    // Double coins running (a video watched to the end): the top bar's badge and countdown.
    auto& ads = static_cast<lm::SimulatedAdNetworks&>(*game->engine().services().ads);
    // Full fill and no latency, set on all three networks, so that it does not matter which of
    // them is asked for the video.
    lm::SimulatedAdKindSettings always;
    always.fill = 1;
    always.latency = always.latencyMax = 0;
    for (int network = 0; network < 3; ++network)
        ads.Configure(network, lm::AdNetworks::Kind::Video, always);
    game->Seconds(7);
    Coin2XManager::instance.get()->DoubleCoins();
    game->Frames(2);
    // A video must be on screen before it can be ended. Ending it as completed is what earns the
    // double coins checked below.
    ASSERT_TRUE(ads.Showing());
    ads.EndShownAd(lm::AdNetworks::Outcome::Completed);
    for (const char* language : kLanguages) {
        ASSERT_TRUE(QorStrings::Instance.get()->SetLanguage(language));
        GUIManager* gui = GUIManager::Instance;
        while (gui->CURRENTSCREENNAME() != ScreenName::MainMenu) gui->Back();
        game->Seconds(1);
        // Each language takes a second of game time, so the doubling has to last through all six
        // passes. If it ran out, the badge would be gone and the check would pass without having
        // measured it.
        ASSERT_TRUE(game->Find("Cash2X").activeInHierarchy());
        Check(*game, "MainMenu, double coins", {gui->FindScreen(ScreenName::MainMenu)}, language);
    }
}

// From level 5 the store lists the free gift ("READY" while it can be opened, then its
// countdown) and more of the board's controls show.
TEST_F(ContrastOnScreens, AtLevelFiveTheGiftEntryAndTheBoardsControlsAreReadable) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    lm::test::TempDirectory dir;
    auto game = testing::GameHarness::PastTutorials(dir.File("prefs.db"));
    game->engine().SetReducedMotion(true);
    // The index counts from zero, so 4 is level 5.
    DataProvider::instance->gameData->SetCurrentPlayerLevelIndex(4);
    DataProvider::instance->gameData->SetHighestUnitUnlocked(9);
    // Restarted so that the game comes up at the new level, with the controls that belong to it.
    game->Restart();
    // Set once more, so that the frames do not depend on the setting lasting through the restart.
    game->engine().SetReducedMotion(true);
    game->Seconds(1.5);
    for (const char* language : kLanguages) {
        ASSERT_TRUE(QorStrings::Instance.get()->SetLanguage(language));
        GUIManager* gui = GUIManager::Instance;
        for (ScreenName screen : {ScreenName::MainMenu, ScreenName::Store}) {
            while (gui->CURRENTSCREENNAME() != ScreenName::MainMenu) gui->Back();
            if (screen != ScreenName::MainMenu) gui->OpenScreenExplicitly(screen);
            game->Seconds(1);
            Check(*game, std::string(Pexlund::UI::ToString(screen)) + ", level 5",
                  {gui->FindScreen(screen)}, language);
        }
        // The store was opened last, so its gift entry is the one read. The expected word comes
        // from the table in the current language, which also shows that the gift has not turned to
        // its countdown between passes.
        EXPECT_EQ(game->Find("Text_GiftTimer").GetComponent<lm::Text>()->text,
                  QorStrings::GetText("READY"));
    }
}

TEST_F(ContrastOnScreens, TheConsentQuestionAndItsPrivacyLinkAreReadable) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    for (const char* language : kLanguages) {
        // Each language gets a new folder and a new game, so no answer or saved language carries
        // over from the pass before.
        lm::test::TempDirectory dir;
        lm::HeadlessOptions options;
        options.storePath = dir.File("prefs.db");
        testing::GameHarness game(options, /*askForConsent=*/true);
        game.engine().SetReducedMotion(true);
        // The language is saved first and the game restarted, so the question comes up in that
        // language from the start instead of being switched while it is open.
        game.engine().prefs().SetString(QorStrings::kLanguageKey, language);
        game.Restart();
        game.Seconds(1);
        Check(game, "Consent", {&game.Find("PXConsentPopUp")}, language);
    }
}

}  // namespace
}  // namespace landmark
