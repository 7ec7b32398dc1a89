// The item dialog on its own: the reveal's two stages, maxButton, the crate pictures and the
// controls' actions.
#include <gtest/gtest.h>

#include "reskin/QorStrings.h"
#include "tests/game/progression/CratesSceneFixture.h"

namespace landmark::testing {
namespace {

using Pexlund::UI::ScreenName;

// Each test starts with the item dialog already open. Shown reads activeInHierarchy, which is
// false under an inactive parent, so a part can only count as visible once the dialog's screen is
// up.
class GiftboxPanelTest : public CratesSceneTest {
  protected:
    void SetUp() override {
        CratesSceneTest::SetUp();
        game->Seconds(1.2);
        gui().OpenScreenExplicitly(ScreenName::MystryGiftBox);
    }
    bool Shown(const lm::WeakRef<lm::GameObject>& o) { return o->activeInHierarchy(); }
};

// The first three rows differ only in the item: 34 and 0 show maxButton, 35 is the first that does
// not. The fourth repeats item 34 with the video message and gets upgrade_Button in place of
// maxButton, so the two controls are not shown together.
TEST_F(GiftboxPanelTest, MaxButtonOnlyWithPlainRevealsUpToItem34) {
    struct Case {
        int item;
        const char* message;
        bool max, upgrade;
    } cases[] = {{34, "", true, false},
                 {35, "", false, false},
                 {0, "", true, false},
                 {34, "WATCH A VIDEO TO UPGRADE IT", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        dialog().ShowGift("GIFT BOX", c.item, c.message, nullptr, nullptr);
        // The opening stage: only the animation.
        EXPECT_TRUE(Shown(dialog().giftAnimation));
        EXPECT_FALSE(Shown(dialog().maxButton));
        EXPECT_FALSE(Shown(dialog().upgrade_Button));
        EXPECT_FALSE(dialog().unit_Image->gameObject()->activeSelf());
        // The looks at 0.9 s and 1.1 s bracket the change from the animation to the item. A change
        // in the reveal's length has to stay between them or move these waits.
        game->Seconds(0.9);
        EXPECT_TRUE(Shown(dialog().giftAnimation));
        game->Seconds(0.2);
        EXPECT_FALSE(Shown(dialog().giftAnimation));
        EXPECT_TRUE(dialog().unit_Image->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Shown(dialog().rays));
        EXPECT_EQ(dialog().unit_Image->sprite,
                  UnitManager::instance->itemUnlockedSprites[static_cast<size_t>(c.item)]);
        EXPECT_EQ(Shown(dialog().maxButton), c.max);
        EXPECT_EQ(Shown(dialog().upgrade_Button), c.upgrade);
    }
    // One of each sound per row at the least, four rows in all.
    EXPECT_GE(game->audio().CountOf("mystry_box_animation"), 4);
    EXPECT_GE(game->audio().CountOf("mystry_box_item"), 4);
}

// The second reveal starts at 0.7 s, so the check at 1.2 s falls after the first one's end but
// only 0.5 s into the second. If the first were still running, item 5 or its name would show here.
// At 1.8 s the second is 1.1 s old and finished.
TEST_F(GiftboxPanelTest, AReplacedRevealShowsOnlyTheNewItem) {
    dialog().ShowGift("MYSTERY BOX", 5, "", nullptr, nullptr);
    game->Seconds(0.7);
    dialog().ShowGift("MYSTERY BOX", 6, "", nullptr, nullptr);
    game->Seconds(0.5);  // the first reveal would have ended here
    EXPECT_FALSE(dialog().unit_Image->gameObject()->activeSelf());
    EXPECT_FALSE(dialog().unitName_Text->gameObject()->activeSelf());
    EXPECT_EQ(dialog().unitID, 6);
    game->Seconds(0.6);
    EXPECT_EQ(dialog().unitName_Text->text, "BIG BEN");  // in capitals, as in every dialog
    EXPECT_TRUE(dialog().mysteryBoxImage->activeSelf());
    EXPECT_FALSE(dialog().giftBoxImage->activeSelf());
    EXPECT_EQ(dialog().title_Text->text, QorStrings::GetText("MYSTERY BOX"));
}

// When actions are given, the dialog runs them and stays open, as the screen name shows after each
// tap; closing it is then up to the action.
TEST_F(GiftboxPanelTest, ControlsCallTheirActionOrCloseTheDialog) {
    int confirmed = 0, cancelled = 0;
    dialog().ShowGift(
        "GIFT BOX", 3, "WATCH A VIDEO TO UPGRADE IT", [&] { ++confirmed; }, [&] { ++cancelled; });
    game->Seconds(1.1);
    game->Tap(*dialog().upgrade_Button.get());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
    game->Tap(*dialog().gameObject()->FindDescendant("Button_Cancel"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);

    // Without actions both controls close the dialog.
    dialog().ShowGift("GIFT BOX", 3, "", nullptr, nullptr);
    game->Seconds(1.1);
    dialog().Button_Cancel();
    EXPECT_NE(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
}

}  // namespace
}  // namespace landmark::testing
