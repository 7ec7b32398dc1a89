// The crate spawner in the running game: the countdown and its two states, the crate drops and
// their slot records, land fills, the mystery chance, restored crates and the crate button.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/board/CustomGridLayout.h"
#include "game/progression/AchievementsManager.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "tests/game/progression/CratesSceneFixture.h"

namespace landmark::testing {
namespace {

// Every helper looks its object up when called instead of keeping a pointer, so a test can use
// them before and after frames have run.
class BoxManagerTest : public CratesSceneTest {
  protected:
    lm::GameObject& CrateButton() { return game->Find("Button_Box"); }
    lm::Text& TimeLabel() { return *boxes().time_Text.get(); }
    // The countdown is shown and hidden as a group, so the label's parent is the object whose
    // active state counts.
    lm::GameObject& Countdown() { return *TimeLabel().gameObject()->parent(); }
    lm::GameObject& FullLabel() { return *boxes().fullText.get(); }
    float BarFill() { return boxes().timebar_Image->fillAmount; }
};

TEST_F(BoxManagerTest, CountdownDropsCratesOnFreeSlotsAndStopsOnAFullBoard) {
    game->Seconds(0.6);  // the first free-slot check runs 0.5 s after start
    ASSERT_TRUE(boxes().startTimer);
    EXPECT_TRUE(Countdown().activeInHierarchy());
    EXPECT_FALSE(FullLabel().activeSelf());
    // About 0.1 s has run off by now, and the label rounds up: 9.9 s left still reads 10.
    EXPECT_EQ(TimeLabel().text, "10");
    EXPECT_EQ(OpenSlotsWithCrates(), 0);

    // The countdown began about 0.5 s after start, so the first crate falls at about 10.5 s. This
    // wait ends at 10.6 s, just into the next interval, which is why the remaining time is near 10
    // again.
    game->Seconds(10);
    ASSERT_EQ(OpenSlotsWithCrates(), 1);
    EXPECT_EQ(EventTypes("BoxDropped"), std::vector<std::string>{"NormalBox0"});
    EXPECT_NEAR(boxes().remainingTime, 10, 0.5);
    Settle();
    // The drop picks its slot at random, so the six open slots are searched for the one crate.
    for (int i = 0; i < 6; ++i) {
        Box* crate = CrateIn(i);
        if (!crate) continue;
        // Recorded at once, sized to the cell and resting at the crate height.
        EXPECT_EQ(record(i).type(), SlotType::Box);
        EXPECT_EQ(record(i).boxType(), BoxType::Normal);
        EXPECT_EQ(record(i).boxLevel(), 0);
        EXPECT_EQ(crate->rect().sizeDelta, CustomGridLayout::CURRENT_BOXSIZE());
        EXPECT_EQ(crate->rect().anchoredPosition, CustomGridLayout::CrateAnchoredPosition());
        EXPECT_GT(CustomGridLayout::CrateAnchoredPosition().y, 0);
    }

    // Five crates at 10 s each need 50 s; the rest is slack that must not yield a seventh.
    game->Seconds(55);
    EXPECT_EQ(OpenSlotsWithCrates(), 6);
    EXPECT_EQ(EventCount("BoxDropped"), 6);
    // Never onto a hidden slot.
    for (int i = 6; i < GridManager::kBoardSlots; ++i) EXPECT_EQ(CrateIn(i), nullptr) << i;
    // A full board stops the timer and resets it rather than leaving it at zero: 10 s remaining,
    // which is an empty bar.
    EXPECT_FALSE(boxes().startTimer);
    EXPECT_TRUE(FullLabel().activeInHierarchy());
    EXPECT_FALSE(Countdown().activeSelf());
    EXPECT_FLOAT_EQ(BarFill(), 0);
    EXPECT_FLOAT_EQ(boxes().remainingTime, 10);

    // Taps on a full board count and report, and leave the countdown at the full interval.
    const int taps = AchievementsManager::Counter(AchievementType::TAP);
    for (int i = 0; i < 3; ++i) game->Tap(CrateButton());
    EXPECT_EQ(AchievementsManager::Counter(AchievementType::TAP), taps + 3);
    EXPECT_EQ(EventCount("BoxButtonTapped"), 3);
    EXPECT_FLOAT_EQ(boxes().remainingTime, 10);
    // Longer than one interval, so a countdown that was still running would show up as a seventh
    // drop.
    game->Seconds(12);
    EXPECT_EQ(EventCount("BoxDropped"), 6);

    // A freed slot starts a fresh full interval, and the next crate lands there.
    game->Tap(*CrateIn(2)->gameObject());
    ASSERT_EQ(ItemIn(2), 0);
    // Opening the crate left item 0 on the slot, so the slot was still taken. The grid call takes
    // slot numbers from 1: number 3 is index 2.
    grid().DeleteItemFromGrid(3);
    EXPECT_EQ(record(2).type(), SlotType::Empty);
    game->Seconds(0.2);
    EXPECT_TRUE(boxes().startTimer);
    EXPECT_NEAR(boxes().remainingTime, 10, 0.15);
    EXPECT_FALSE(FullLabel().activeSelf());
    EXPECT_TRUE(Countdown().activeSelf());
    game->Seconds(10);
    EXPECT_NE(CrateIn(2), nullptr);
    EXPECT_EQ(record(2).type(), SlotType::Box);
}

TEST_F(BoxManagerTest, FillLandStopsAsSoonAsTheBoardIsFull) {
    game->Seconds(0.6);
    boxes().FillLand(4);
    EXPECT_EQ(OpenSlotsWithCrates(), 4);
    EXPECT_TRUE(boxes().startTimer);
    // Four crates are down, so only two of these five can land. The event count of 6 shows that
    // the other three are not reported either.
    boxes().FillLand(5);  // two free slots left
    EXPECT_EQ(OpenSlotsWithCrates(), 6);
    EXPECT_EQ(EventCount("BoxDropped"), 6);
    EXPECT_FALSE(boxes().startTimer);
    // Each of these ways to place a crate must do nothing on a full board, neither a drop event
    // nor a change to the slot records.
    boxes().FillLand(3);
    boxes().CreateBox();
    boxes().CreateGiftBox();
    boxes().CreateUnitBox(UnitAt(3), true);
    boxes().Button_TestSpawn();
    EXPECT_EQ(EventCount("BoxDropped"), 6);
    std::set<int> recorded;
    for (int i = 0; i < 6; ++i)
        if (record(i).type() == SlotType::Box) recorded.insert(i);
    EXPECT_EQ(recorded.size(), 6u);
}

TEST_F(BoxManagerTest, TheCountdownFollowsTheBoardsDropsAndCrates) {
    game->Seconds(0.6);
    boxes().Button_TestSpawn();  // every placed crate re-checks: the last one fills the board
    ASSERT_FALSE(boxes().startTimer);
    // Both crates have the same level and so open into equal items, which the merge further down
    // needs. The check for 0 or more makes sure that the ids belong to real items.
    game->Tap(*CrateIn(0)->gameObject());
    game->Tap(*CrateIn(1)->gameObject());
    ASSERT_EQ(ItemIn(0), ItemIn(1));
    ASSERT_GE(ItemIn(0), 0);
    EXPECT_FALSE(boxes().startTimer);  // opened crates free nothing

    // A swap keeps the board full; a merge frees the slot it was lifted from.
    auto drop = [&](int from, int to) {
        // The whole drag runs without a frame in between, so the checks after each drop see what
        // the drop itself did to the countdown. A failed ASSERT in here leaves only the lambda,
        // not the test.
        auto* item = slot(from)->item()->GetComponent<DragableUnit>();
        ASSERT_TRUE(item->Lift());
        item->HoldOver(*slot(to));
        item->Drop();
    };
    // The item from slot 0 changes places with the crate on slot 2: index 0 now holds a crate,
    // index 2 the item, and nothing is free.
    drop(0, 2);
    EXPECT_NE(CrateIn(0), nullptr);
    EXPECT_FALSE(boxes().startTimer);
    // The item now on slot 2 merges into its equal on slot 1, which empties slot 2 and restarts
    // the countdown at once.
    drop(2, 1);
    EXPECT_EQ(slot(2)->item(), nullptr);
    EXPECT_TRUE(boxes().startTimer);
    EXPECT_TRUE(Countdown().activeSelf());
    EXPECT_FALSE(FullLabel().activeSelf());
}

TEST_F(BoxManagerTest, TestSpawnFillsEveryFreeSlot) {
    game->Seconds(0.6);
    player().SetMaxGridSlots(6);
    // One call fills all six slots without waiting for the countdown, and the last crate stops the
    // timer.
    boxes().Button_TestSpawn();
    EXPECT_EQ(OpenSlotsWithCrates(), 6);
    EXPECT_FALSE(boxes().startTimer);
}

TEST_F(BoxManagerTest, MysteryChanceGrowsWithThePlayerLevel) {
    // The rows sit on both sides of each step: the chance rises on reaching levels 4, 6 and 11 and
    // stays the same in between.
    struct Case {
        int levelNo;
        float chance;
    } cases[] = {{1, 0},     {3, 0},      {4, 0.04f}, {5, 0.04f},
                 {6, 0.08f}, {10, 0.08f}, {11, 0.2f}, {35, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNo);
        // The player state stores an index from 0, so level number 4 is index 3.
        player().SetCurrentPlayerLevelIndex(c.levelNo - 1);
        EXPECT_FLOAT_EQ(boxes().probabilityOFMystryBox(), c.chance);
        EXPECT_FLOAT_EQ(boxes()._probabilityOFMystryBox, c.chance);
        // The two chances add up to 1: at level 6 they are 0.08 and 0.92.
        EXPECT_FLOAT_EQ(boxes().probabilityOFNormalBox(), 1 - c.chance);
    }
}

TEST_F(BoxManagerTest, ADrawBelowTheChanceGivesAMysteryCrateAndExactlyTheChanceANormalOne) {
    ScriptedRandom& draws = InstallScriptedRandom();
    game->Seconds(0.6);
    // A mystery crate needs a draw strictly below the chance. At level 4 the chance is 0.04, so
    // 0.0399 gives one and 0.04 does not; at level 3 the chance is 0, so even a draw of 0 gives a
    // normal crate.
    struct Case {
        int levelNo;
        float draw;
        BoxType kind;
        const char* type;
    } cases[] = {
        {4, 0.04f, BoxType::Normal, "NormalBox0"}, {4, 0.0399f, BoxType::Mystry, "MysteryBox"},
        {3, 0.0f, BoxType::Normal, "NormalBox0"},  {11, 0.1999f, BoxType::Mystry, "MysteryBox"},
        {11, 0.2f, BoxType::Normal, "NormalBox0"},
    };
    int slotIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.levelNo << " draw " << c.draw);
        player().SetCurrentPlayerLevelIndex(c.levelNo - 1);
        // The draw is queued just before the spawn that uses it. The check of currentProbVal
        // proves that this very number decided the kind.
        draws.floats.push_back(c.draw);
        boxes().SpawnBox(slot(slotIndex));
        EXPECT_FLOAT_EQ(boxes().currentProbVal, c.draw);
        ASSERT_NE(CrateIn(slotIndex), nullptr);
        EXPECT_EQ(CrateIn(slotIndex)->boxType, c.kind);
        EXPECT_EQ(record(slotIndex).boxType(), c.kind);
        EXPECT_EQ(EventTypes("BoxDropped").back(), c.type);
        ++slotIndex;
    }
}

TEST_F(BoxManagerTest, NormalCratesCarryTheCurrentCrateLevel) {
    game->Seconds(0.6);
    player().SetCurrentBoxLevel(3);
    // The slot is chosen at random, hence the search below for the one crate placed.
    boxes().CreateBox();
    int at = -1;
    for (int i = 0; i < 6; ++i)
        if (CrateIn(i)) at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(CrateIn(at)->boxlevel, 3);
    EXPECT_EQ(record(at).boxLevel(), 3);
    EXPECT_EQ(EventTypes("BoxDropped").back(), "NormalBox3");
}

TEST_F(BoxManagerTest, RestoredCratesKeepTheirKindStoredLevelAndItem) {
    // The current crate level differs from the stored 3 of slot 0, so the test can tell which of
    // the two a restored crate took.
    player().SetCurrentBoxLevel(1);
    // Writes only the saved record; no crate appears until the restart builds the board from it. A
    // unit of -1 stores no item.
    auto store = [&](int i, BoxType kind, int level, int unit) {
        record(i).SetType(SlotType::Box);
        record(i).SetBoxType(kind);
        record(i).SetBoxLevel(level);
        record(i).SetUnit(unit >= 0 ? UnitAt(unit) : nullptr);
    };
    store(0, BoxType::Normal, 3, -1);
    store(1, BoxType::Mystry, 1, -1);
    store(2, BoxType::Gift, 1, -1);
    store(3, BoxType::UnitSpawner, 1, 7);
    store(4, BoxType::FreeVideo, 1, 9);
    store(5, BoxType::FreeVideo, 1, -1);  // a damaged record: no item to open into
    CommitAndRestart();
    game->Seconds(0.6);

    // The level is compared for normal crates only, so the 0 in the other rows is not checked. The
    // last row is the damaged video crate: without an item it comes back as a normal crate at the
    // current crate level, 1.
    struct Expect {
        BoxType kind;
        int level;
        int unit;
    } expected[] = {{BoxType::Normal, 3, -1},   {BoxType::Mystry, 0, -1},
                    {BoxType::Gift, 0, -1},     {BoxType::UnitSpawner, 0, 7},
                    {BoxType::FreeVideo, 0, 9}, {BoxType::Normal, 1, -1}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Box* crate = CrateIn(i);
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->boxType, expected[i].kind);
        EXPECT_EQ(record(i).boxType(), expected[i].kind);
        if (expected[i].kind == BoxType::Normal) {
            EXPECT_EQ(crate->boxlevel, expected[i].level);
            EXPECT_EQ(record(i).boxLevel(), expected[i].level);
        }
        if (expected[i].unit >= 0) {
            ASSERT_NE(crate->unit(), nullptr);
            EXPECT_EQ(crate->unit()->id, expected[i].unit);
            EXPECT_EQ(record(i).storedUnitId(), expected[i].unit);
        }
    }
    // Restoring places no new drop.
    EXPECT_EQ(EventCount("BoxDropped"), 0);

    // A restored normal crate takes its stored level even below the current crate level; the
    // board lifts such crates on its own.
    grid().DeleteItemFromGrid(1);  // slot number 1 is index 0
    ASSERT_EQ(CrateIn(0), nullptr);
    // Level 0 lies below the current level 1. It has to be in the record before the spawn, which
    // reads it from there.
    record(0).SetBoxLevel(0);
    crates().SpawnBox(slot(0), BoxType::Normal);
    EXPECT_EQ(CrateIn(0)->boxlevel, 0);
    EXPECT_EQ(record(0).boxLevel(), 0);
}

TEST_F(BoxManagerTest, ItemCratesRecordTheirItem) {
    game->Seconds(0.6);
    // With six slots free, draw 4 picks index 4. Index 0 is still the first free slot afterwards,
    // so draw 0 picks it.
    InstallScriptedRandom().ints = {4, 0};  // the free slots chosen
    // The flag selects the kind: false gives a UnitSpawner crate, true a FreeVideo crate. In the
    // drop events the first is reported as NormalBox0, like a plain crate of level 0.
    boxes().CreateUnitBox(UnitAt(5), false);
    boxes().CreateUnitBox(UnitAt(8), true);
    ASSERT_NE(CrateIn(4), nullptr);
    ASSERT_NE(CrateIn(0), nullptr);
    EXPECT_EQ(CrateIn(4)->boxType, BoxType::UnitSpawner);
    EXPECT_EQ(record(4).boxType(), BoxType::UnitSpawner);
    EXPECT_EQ(record(4).storedUnitId(), 5);
    EXPECT_EQ(CrateIn(0)->boxType, BoxType::FreeVideo);
    EXPECT_EQ(record(0).boxType(), BoxType::FreeVideo);
    EXPECT_EQ(record(0).storedUnitId(), 8);
    EXPECT_EQ(EventTypes("BoxDropped"), (std::vector<std::string>{"NormalBox0", "VideoBox"}));
    boxes().CreateGiftBox();
    EXPECT_EQ(EventTypes("BoxDropped").back(), "GiftBox");
}

TEST_F(BoxManagerTest, CrateButtonShortensTheCountdownAndTheStoreFreezesIt) {
    game->Seconds(2);
    const float before = boxes().remainingTime;
    game->Tap(CrateButton());
    // One tap takes one second off; the tolerance covers the time that passes during the tap.
    EXPECT_NEAR(boxes().remainingTime, before - 1, 0.1);
    EXPECT_EQ(OpenSlotsWithCrates(), 0);  // a tap alone never drops a crate
    EXPECT_EQ(EventCount("BoxButtonTapped"), 1);

    boxes().IsShopOpen = true;
    const float frozen = boxes().remainingTime;
    const std::string label = TimeLabel().text;
    const float fill = BarFill();
    // Longer than a full interval, so a countdown that went on behind the store would have dropped
    // a crate.
    game->Seconds(15);
    EXPECT_FLOAT_EQ(boxes().remainingTime, frozen);
    EXPECT_EQ(TimeLabel().text, label);
    EXPECT_FLOAT_EQ(BarFill(), fill);
    EXPECT_EQ(OpenSlotsWithCrates(), 0);
    boxes().IsShopOpen = false;
    // Waits only for the time that was left at the freeze. A drop by then shows that the countdown
    // resumed and did not start over.
    game->Seconds(frozen + 0.1);
    EXPECT_EQ(OpenSlotsWithCrates(), 1);
}

TEST_F(BoxManagerTest, CountdownLabelAndBarFollowTheRemainingTime) {
    game->Seconds(0.6);
    // About 0.9 s of the countdown is gone after this, so the bar stands near 0.09, clear of the
    // 0.05 checked below.
    game->Seconds(0.8);
    EXPECT_EQ(TimeLabel().text, std::to_string(static_cast<int>(std::ceil(boxes().remainingTime))));
    EXPECT_NEAR(BarFill(), 1 - boxes().remainingTime / 10, 1e-4);
    EXPECT_GT(BarFill(), 0.05f);
}

TEST_F(BoxManagerTest, UpgradeStopsAtTheLastCrateTemplate) {
    // One below the top: there are eight templates, levels 0 to 7, so exactly one upgrade is left.
    // The second call must leave the level at 7.
    player().SetCurrentBoxLevel(6);
    EXPECT_TRUE(boxes().CanUpgradeBox());
    boxes().UpgradeBox();
    EXPECT_EQ(player().currentBoxLevel(), 7);
    EXPECT_EQ(boxes().timebar_Image->sprite, boxes().boxButton_Sprites[7]);
    EXPECT_FALSE(boxes().CanUpgradeBox());
    boxes().UpgradeBox();
    EXPECT_EQ(player().currentBoxLevel(), 7);
}

TEST_F(BoxManagerTest, EveryNormalTemplateCarriesItsOwnLevel) {
    ASSERT_EQ(crates().boxes.size(), 8u);
    // A template's position must equal its level, because crate levels stand for positions in this
    // list.
    for (size_t i = 0; i < crates().boxes.size(); ++i) {
        Box* templ = crates().boxes[i].get();
        ASSERT_NE(templ, nullptr);
        EXPECT_EQ(templ->boxType, BoxType::Normal);
        EXPECT_EQ(templ->boxlevel, static_cast<int>(i));
    }
    EXPECT_EQ(crates().mystryBox->boxType, BoxType::Mystry);
    EXPECT_EQ(crates().giftBox->boxType, BoxType::Gift);
    ASSERT_NE(crates().freeVideoBox.get(), nullptr);
}

}  // namespace
}  // namespace landmark::testing
