/*
 * Shows and hides a coin label on a board grid and checks what each change does to its two tweens
 * and its text. Showing works out the rise from the grid's current cell width, refreshes the
 * amount and starts both tweens, while hiding stops them. The cell width therefore has to be set
 * before the label is shown.
 */
#include "game/board/CoinPopUp.h"

#include <gtest/gtest.h>

#include "game/board/CustomGridLayout.h"
#include "game/state/Unit.h"
#include "tests/game/EffectsFixture.h"

namespace landmark {
namespace {

class CoinPopUpTest : public testing::EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        grid = scene().CreateObject("BoardGrid", canvas)->AddComponent<CustomGridLayout>();
        lm::GameObject* o = scene().CreateObject("CoinPopUp", canvas);
        pop = o->AddComponent<CoinPopUp>();
        pop->coinText = o->AddComponent<lm::Text>();
        auto* rise = o->AddComponent<lm::Tween>();
        rise->kind = lm::Tween::Kind::Position;
        rise->SetEnabled(false);
        auto* fade = o->AddComponent<lm::Tween>();
        fade->kind = lm::Tween::Kind::Alpha;
        fade->SetEnabled(false);
        pop->positionTween = rise;
        pop->alphaTween = fade;
        unit.id = 3;
        unit.rewardMoney = 1250;
        pop->SetCoins(unit);
        // Starts hidden, so the first show in each test is a real change of state.
        pop->SetObjectActive(false);
    }
    void SetCellWidth(float width) {
        LayoutClass c;
        // One class serving up to 40 slots, so this width applies whatever the slot count.
        c.validChildCount = 40;
        c.cellSize = {width, width};
        grid->layoutClass = {c};
    }

    CustomGridLayout* grid = nullptr;
    CoinPopUp* pop = nullptr;
    Unit unit;
};

TEST_F(CoinPopUpTest, TheRiseScalesItsHeightsWithTheCell) {
    // Only the heights scale, against a width of 200: at 300 the factor is 1.5, so -20 and 60
    // become -30 and 90.
    const struct {
        float cellWidth;
        lm::Vec2 from, to;
    } cases[] = {
        {200, {-30, -20}, {-30, 60}},
        {100, {-30, -10}, {-30, 30}},
        {300, {-30, -30}, {-30, 90}},
        {0, {-30, -20}, {-30, 60}},  // no cell size yet: the design size rather than a flat rise
    };
    for (const auto& c : cases) {
        SetCellWidth(c.cellWidth);
        pop->SetObjectActive(true);
        EXPECT_EQ(pop->positionTween->from, c.from) << c.cellWidth;
        EXPECT_EQ(pop->positionTween->to, c.to) << c.cellWidth;
        pop->SetObjectActive(false);
    }
}

TEST_F(CoinPopUpTest, ShowingPlaysTheRiseWithTheCurrentRewardAndHidingStopsIt) {
    SetCellWidth(100);
    // Set after SetCoins, so the text must be worked out again: 1250 * 2 = 2500, shown as 2.50K.
    player.SetPlayerCoinsMultiplier(2);
    pop->SetObjectActive(true);
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->coinText->text, "2.50K");
    EXPECT_TRUE(pop->positionTween->enabled());
    EXPECT_TRUE(pop->alphaTween->enabled());
    Frames(1);
    EXPECT_NEAR(pop->rect().anchoredPosition.y, -10,
                2);  // starts low, not where the last rise ended

    pop->SetObjectActive(false);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_FALSE(pop->positionTween->enabled());
    EXPECT_FALSE(pop->alphaTween->enabled());
}

}  // namespace
}  // namespace landmark
