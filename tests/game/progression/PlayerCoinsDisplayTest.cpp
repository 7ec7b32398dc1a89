/*
 * Checks the label that shows the player's coins or their rate. Each test attaches the component
 * to a text object, changes the player record, runs one frame and reads the drawn text or colour
 * back, so a change has to show after a single frame. The colour test also needs a boost manager
 * in the scene, whose three colours are the ones the label picks from.
 */
#include "game/progression/PlayerCoinsDisplay.h"

#include <gtest/gtest.h>

#include "game/progression/Coin2XManager.h"
#include "tests/game/EffectsFixture.h"

namespace landmark {
namespace {

class PlayerCoinsDisplayTest : public testing::EffectsTest {
  protected:
    // The display kind is set after the component is added but before a frame runs, so the first
    // drawing already uses it.
    PlayerCoinsDisplay* MakeLabel(PlayerCoinsDisplay::Display display) {
        lm::GameObject* o = scene().CreateObject("Text_Label", canvas);
        o->AddComponent<lm::Text>();
        auto* label = o->AddComponent<PlayerCoinsDisplay>();
        label->display = display;
        return label;
    }
};

TEST_F(PlayerCoinsDisplayTest, TotalCoinsAreRedrawnEveryFrameInShortHand) {
    auto* label = MakeLabel(PlayerCoinsDisplay::Display::totalCoins);
    player.SetPlayerCoins(1500);
    Frames(1);
    EXPECT_EQ(label->coinsText->text, "1.50K");
    player.SetPlayerCoins(2.5e6f);
    Frames(1);
    EXPECT_EQ(label->coinsText->text, "2.50M");
}

TEST_F(PlayerCoinsDisplayTest,
       CoinsPerSecondColourFollowsTheBoostAndAnImpossibleMultiplierReadsAsOne) {
    auto* boost = scene().CreateObject("Coin2XManager")->AddComponent<Coin2XManager>();
    boost->coins1xColor = lm::Color::Hex(0x111111);
    boost->coins2xColor = lm::Color::Hex(0x222222);
    boost->coins4xColor = lm::Color::Hex(0x444444);
    auto* label = MakeLabel(PlayerCoinsDisplay::Display::coinPerSec);
    const struct {
        int multiplier;
        lm::Color expected;
    } steps[] = {{1, boost->coins1xColor},
                 {2, boost->coins2xColor},
                 {4, boost->coins4xColor},
                 // A stored multiplier other than 1, 2 or 4 cannot be right: it reads as 1.
                 {3, boost->coins1xColor},
                 {0, boost->coins1xColor},
                 {2, boost->coins2xColor},
                 {1, boost->coins1xColor}};
    // The refused 3 comes right after 4, so the label has to turn back to the 1x colour and cannot
    // pass by keeping the last one.
    for (const auto& s : steps) {
        player.SetPlayerCoinsMultiplier(s.multiplier);
        Frames(1);
        EXPECT_EQ(label->coinsText->color, s.expected) << "multiplier " << s.multiplier;
    }
}

}  // namespace
}  // namespace landmark
