// Crates on the board in the running game: the tap by kind, the item dialog of gift and mystery
// crates with its five-shows rule, the upgrade offer and a missing video, and the wobble.
#include <gtest/gtest.h>

#include <limits>

#include "game/board/CustomGridLayout.h"
#include "game/board/ScorePointsToAdd.h"
#include "game/progression/AchievementsManager.h"
#include "game/state/ItemDisplayName.h"
#include "platform/Animator.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/MessagePanel.h"
#include "tests/game/progression/CratesSceneFixture.h"

namespace landmark::testing {
namespace {

using Pexlund::UI::ScreenName;

class BoxTest : public CratesSceneTest {
  protected:
    void SetUp() override {
        CratesSceneTest::SetUp();
        game->Seconds(0.6);
        // Keep the timer's own crates out of the way.
        boxes().IsShopOpen = true;
    }

    // A crate of `kind` on slot `index`, as restored from its record, settled.
    Box* PlaceCrate(int index, BoxType kind, int level = 0, int unit = -1) {
        record(index).SetBoxLevel(level);
        if (unit >= 0) record(index).SetUnit(UnitAt(unit));
        crates().SpawnBox(slot(index), kind);
        Settle();
        return CrateIn(index);
    }
    int Particles(int points) {
        int n = 0;
        for (ScorePointsToAdd* p : game->scene().FindObjectsOfType<ScorePointsToAdd>())
            if (p->pointsToAdd == points) ++n;
        return n;
    }
    std::string Text(const char* control) {
        return DialogControl(control).GetComponent<lm::Text>()->text;
    }
    bool Shown(const char* control) { return DialogControl(control).activeInHierarchy(); }
};

TEST_F(BoxTest, TapOpensEachKindOfCrate) {
    player().SetHighestUnitUnlocked(20);
    struct Case {
        BoxType kind;
        int level;
        int unit;
        int item;  // the item on the slot afterwards; -1: the crate stays and the dialog opens
        const char* type;
        int crates, mysteries;  // OPENCRATE and OPENMYSTERY counted
    } cases[] = {
        {BoxType::Normal, 0, -1, 0, "NormalBox0", 1, 0},
        {BoxType::Normal, 2, -1, 2, "NormalBox2", 1, 0},
        {BoxType::UnitSpawner, 0, 7, 7, "NormalBox0", 0, 0},
        {BoxType::FreeVideo, 0, 9, 9, "VideoBox", 0, 0},
        {BoxType::Mystry, 0, -1, -1, "MysteryBox", 0, 1},
        {BoxType::Gift, 0, -1, -1, "GiftBox", 0, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::string(" level ") + std::to_string(c.level));
        Box* crate = PlaceCrate(index, c.kind, c.level, c.unit);
        ASSERT_NE(crate, nullptr);
        const int crates = AchievementsManager::Counter(AchievementType::OPENCRATE);
        const int mysteries = AchievementsManager::Counter(AchievementType::OPENMYSTERY);
        const int taps = game->audio().CountOf("box_tap");
        const int particles = Particles(c.level);

        game->Tap(*crate->gameObject());
        EXPECT_EQ(game->audio().CountOf("box_tap"), taps + 1);
        EXPECT_EQ(EventTypes("BoxOpened").back(), c.type);
        EXPECT_EQ(AchievementsManager::Counter(AchievementType::OPENCRATE), crates + c.crates);
        EXPECT_EQ(AchievementsManager::Counter(AchievementType::OPENMYSTERY),
                  mysteries + c.mysteries);
        if (c.item >= 0) {
            EXPECT_EQ(ItemIn(index), c.item);
            EXPECT_EQ(record(index).type(), SlotType::Unit);
            EXPECT_EQ(record(index).storedUnitId(), c.item);
            // Only a normal crate of level 1 or more sends its level as experience.
            EXPECT_EQ(Particles(c.level) - particles,
                      c.kind == BoxType::Normal && c.level >= 1 ? 1 : 0);
        } else {
            EXPECT_EQ(CrateIn(index), crate);
            EXPECT_EQ(record(index).type(), SlotType::Box);
            EXPECT_EQ(record(index).boxType(), c.kind);
            EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
            const bool gift = c.kind == BoxType::Gift;
            EXPECT_EQ(Text("Text_Title"), QorStrings::GetText(gift ? "GIFT BOX" : "MYSTERY BOX"));
            EXPECT_EQ(dialog().giftBoxImage->activeSelf(), gift);
            EXPECT_EQ(dialog().mysteryBoxImage->activeSelf(), !gift);
            gui().Back();
        }
        game->Seconds(0.2);
        ++index;
    }
}

TEST_F(BoxTest, MysteryCrateDrawsFromTheSurpriseRangeAndCountsEveryTap) {
    // Crate level 0 and item 20 unlocked: the surprise range is 1 (included) to 16 (excluded).
    player().SetHighestUnitUnlocked(20);
    ScriptedRandom& draws = InstallScriptedRandom();
    Box* crate = PlaceCrate(0, BoxType::Mystry);
    draws.ints = {9};
    game->Tap(*crate->gameObject());
    EXPECT_EQ(dialog().unitID, 9);
    EXPECT_EQ(crate->mystryBoxDLGCount, 1);
    gui().Back();
    game->Seconds(0.2);
    // Left without taking: the next tap starts over with a new draw and counts again.
    const int mysteries = AchievementsManager::Counter(AchievementType::OPENMYSTERY);
    draws.ints = {3};
    game->Tap(*crate->gameObject());
    EXPECT_EQ(dialog().unitID, 3);
    EXPECT_EQ(crate->mystryBoxDLGCount, 1);
    EXPECT_EQ(AchievementsManager::Counter(AchievementType::OPENMYSTERY), mysteries + 1);
    EXPECT_EQ(record(0).boxType(), BoxType::Mystry);
}

TEST_F(BoxTest, TheDialogsCloseControlTakesTheItemSoNoCrateCanBeDrawnAgain) {
    player().SetHighestUnitUnlocked(20);
    ScriptedRandom& draws = InstallScriptedRandom();
    const struct {
        BoxType kind;
        double secondsBeforeClose;  // during the reveal, or with the item shown
    } cases[] = {{BoxType::Mystry, 1.1}, {BoxType::Gift, 1.1}, {BoxType::Mystry, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind == BoxType::Gift ? "gift" : "mystery") + " after " +
                     std::to_string(c.secondsBeforeClose) + " s");
        const int at = static_cast<int>(&c - cases);  // a slot of its own
        Box* crate = PlaceCrate(at, c.kind);
        const int mysteries = AchievementsManager::Counter(AchievementType::OPENMYSTERY);
        draws.ints = {9};
        game->Tap(*crate->gameObject());
        game->Seconds(c.secondsBeforeClose);
        game->Tap(DialogControl("Button_Close"));
        game->Seconds(0.2);
        EXPECT_NE(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
        EXPECT_EQ(CrateIn(at), nullptr);
        EXPECT_EQ(ItemIn(at), 9);
        EXPECT_EQ(record(at).type(), SlotType::Unit);
        EXPECT_EQ(record(at).storedUnitId(), 9);
        EXPECT_EQ(AchievementsManager::Counter(AchievementType::OPENMYSTERY),
                  mysteries + (c.kind == BoxType::Mystry ? 1 : 0));
    }
}

// Counters and the crate level at the largest stored number stay there: an overflow would abort
// under the sanitizers and store a negative number in a release build.
TEST_F(BoxTest, CountersAndTheCrateLevelStopAtTheLargestNumber) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const AchievementType all[] = {AchievementType::UNLOCK,     AchievementType::REACH,
                                   AchievementType::BUY,        AchievementType::MERGE,
                                   AchievementType::TAP,        AchievementType::OPENCRATE,
                                   AchievementType::OPENMYSTERY};
    for (AchievementType type : all) {
        game->engine().prefs().SetInt(AchievementsManager::CounterKey(type), kMost);
        AchievementsManager::instance->IncrementAchievementEvent(type);
        EXPECT_EQ(AchievementsManager::Counter(type), kMost) << static_cast<int>(type);
    }
    // The crate level at the top: a mystery crate still draws an item and is counted.
    player().SetCurrentBoxLevel(kMost);
    Box* crate = PlaceCrate(0, BoxType::Mystry);
    ASSERT_NE(crate, nullptr);
    game->Tap(*crate->gameObject());
    game->Seconds(1.1);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
    EXPECT_EQ(AchievementsManager::Counter(AchievementType::OPENMYSTERY), kMost);
    game->Tap(DialogControl("Button_Cancel"));
    // The item is one of the catalogue (the nearest to the stored level), not lost.
    EXPECT_EQ(ItemIn(0), static_cast<int>(UnitManager::instance->units.size()) - 1);
    EXPECT_EQ(player().currentBoxLevel(), kMost);
}

TEST_F(BoxTest, EqualEndsOfTheRangeGiveThatItemWithoutAnOffer) {
    // Nothing unlocked above the crate level: MinItemID equals MaxItemID.
    player().SetHighestUnitUnlocked(3);
    Box* crate = PlaceCrate(0, BoxType::Mystry);
    game->Tap(*crate->gameObject());
    game->Seconds(1.1);
    EXPECT_EQ(dialog().unitID, UnitManager::instance->MinItemID());
    EXPECT_EQ(Text("Text_Message"), "");
    EXPECT_FALSE(Shown("Button_Confirm"));
    EXPECT_TRUE(Shown("Button_Max"));
    // Both controls take the item.
    game->Tap(DialogControl("Button_Max"));
    EXPECT_EQ(ItemIn(0), 1);
    EXPECT_EQ(record(0).type(), SlotType::Unit);
    EXPECT_NE(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
}

TEST_F(BoxTest, TheDialogShowsAtMostFiveTimesAndTheLastShowsTheMaxItem) {
    player().SetHighestUnitUnlocked(20);
    const int maxItem = UnitManager::instance->MaxItemID();
    ASSERT_EQ(maxItem, 16);
    ScriptedRandom& draws = InstallScriptedRandom();
    Box* crate = PlaceCrate(0, BoxType::Gift);
    draws.ints = {1};
    game->Tap(*crate->gameObject());
    // The first reveal and four upgrades offer more; each replays the reveal.
    for (int show = 1; show <= 4; ++show) {
        SCOPED_TRACE(show);
        game->Seconds(1.1);
        EXPECT_EQ(crate->giftBoxDLGCount, show);
        EXPECT_EQ(dialog().unitID, show);
        EXPECT_EQ(Text("Text_Message"), QorStrings::GetText("WATCH A VIDEO TO UPGRADE IT"));
        EXPECT_TRUE(Shown("Button_Confirm"));
        EXPECT_FALSE(Shown("Button_Max"));
        EXPECT_EQ(Text("Text_ItemName"), ItemDisplayName::Of(show));
        // What a completed upgrade video does: the dialog again with a better item.
        crate->ShowGiftBox(show + 1);
        EXPECT_TRUE(Shown("GiftAnimation"));
        EXPECT_FALSE(Shown("Image_Item"));
    }
    game->Seconds(1.1);
    EXPECT_EQ(crate->giftBoxDLGCount, 5);
    EXPECT_EQ(dialog().unitID, maxItem);
    EXPECT_EQ(Text("Text_Message"), "");
    EXPECT_FALSE(Shown("Button_Confirm"));
    EXPECT_TRUE(Shown("Button_Max"));
    EXPECT_EQ(record(0).type(), SlotType::Box);  // nothing of an opening is saved

    game->Tap(DialogControl("Button_Cancel"));
    EXPECT_EQ(ItemIn(0), maxItem);
    EXPECT_EQ(record(0).type(), SlotType::Unit);
    EXPECT_EQ(record(0).storedUnitId(), maxItem);
    EXPECT_EQ(CrateIn(0), nullptr);
    EXPECT_FALSE(dialog().gameObject()->activeInHierarchy());
}

TEST_F(BoxTest, AnItemAtTheTopOfTheRangeIsShownWithoutAnOffer) {
    player().SetHighestUnitUnlocked(20);  // HighestItemInStore 16
    Box* crate = PlaceCrate(0, BoxType::Gift);
    game->Tap(*crate->gameObject());
    crate->ShowGiftBox(16);
    game->Seconds(1.1);
    EXPECT_EQ(dialog().unitID, 16);
    EXPECT_EQ(Text("Text_Message"), "");
    EXPECT_FALSE(Shown("Button_Confirm"));
    crate->ShowGiftBox(15);
    game->Seconds(1.1);
    EXPECT_TRUE(Shown("Button_Confirm"));
}

TEST_F(BoxTest, AMissingVideoLeavesTheOfferOpen) {
    player().SetHighestUnitUnlocked(20);
    ScriptedRandom& draws = InstallScriptedRandom();
    Box* crate = PlaceCrate(0, BoxType::Mystry);
    draws.ints = {4};
    game->Tap(*crate->gameObject());
    game->Seconds(1.1);
    ASSERT_TRUE(Shown("Button_Confirm"));

    game->Tap(DialogControl("Button_Confirm"));
    EXPECT_EQ(EventCount("MysteryBoxUpgradeButtonClicked"), 1);
    EXPECT_EQ(EventCount("VideoNotAvailableMysteryBoxUpgrade"), 1);
    EXPECT_EQ(EventCount("MysteryBoxUpgraded"), 0);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MessagePanel);
    auto* message = gui().CURRENTPANEL()->GetComponentInChildren<Pexlund::UI::MessagePanel>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title_Text->text, QorStrings::GetText("VIDEO NOT AVAILABLE"));
    EXPECT_EQ(message->message_Text->text, QorStrings::GetText("TRY AGAIN LATER !"));
    // The dialog beneath keeps its item and its offer.
    EXPECT_TRUE(dialog().gameObject()->activeInHierarchy());
    EXPECT_EQ(dialog().unitID, 4);
    EXPECT_TRUE(Shown("Button_Confirm"));
    EXPECT_EQ(crate->mystryBoxDLGCount, 1);

    message->Button_Confirm();  // GOT IT closes the message
    game->Seconds(0.2);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
    EXPECT_TRUE(Shown("Button_Confirm"));
    game->Tap(DialogControl("Button_Cancel"));
    EXPECT_EQ(ItemIn(0), 4);
    EXPECT_EQ(record(0).storedUnitId(), 4);
}

TEST_F(BoxTest, ACrateGoneBeforeTheAnswerOnlyClosesTheDialog) {
    player().SetHighestUnitUnlocked(20);
    Box* crate = PlaceCrate(0, BoxType::Gift);
    game->Tap(*crate->gameObject());
    game->Seconds(1.1);
    grid().DeleteItemFromGrid(1);
    game->Tap(DialogControl("Button_Cancel"));
    EXPECT_NE(gui().CURRENTSCREENNAME(), ScreenName::MystryGiftBox);
    EXPECT_EQ(slot(0)->item(), nullptr);
    EXPECT_EQ(record(0).type(), SlotType::Empty);
}

TEST_F(BoxTest, CratesWobbleEveryFewSeconds) {
    Box* crate = PlaceCrate(0, BoxType::Normal);
    lm::Animator* animator = crate->animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsPlaying(Box::kWobbleState));
    game->Seconds(Box::kWobblePeriod - 1.2 + 0.1);  // Settle() took 1.2 s
    EXPECT_TRUE(animator->IsPlaying(Box::kWobbleState));
    game->Seconds(1.0);
    EXPECT_FALSE(animator->IsPlaying(Box::kWobbleState));
    game->Seconds(Box::kWobblePeriod - 1.0);
    EXPECT_TRUE(animator->IsPlaying(Box::kWobbleState));
}

TEST_F(BoxTest, AResizedCrateTakesTheNewCellAndHeight) {
    Box* crate = PlaceCrate(0, BoxType::Normal);
    const lm::Vec2 before = crate->rect().sizeDelta;
    grid().UnlockNewGridSlot();  // seven slots: the class for nine
    game->Frames(2);
    EXPECT_NE(crate->rect().sizeDelta, before);
    EXPECT_EQ(crate->rect().sizeDelta, CustomGridLayout::CURRENT_BOXSIZE());
    EXPECT_EQ(crate->rect().anchoredPosition, CustomGridLayout::CrateAnchoredPosition());
}

}  // namespace
}  // namespace landmark::testing
