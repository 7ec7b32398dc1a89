// The board's answers: open slots, free slots, the nearest slot, coins per second, lifting to
// the crate level, opening slots, deleting and the stuck-board rescue.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/board/BoardFixture.h"
#include "tests/support/TempDirectory.h"

namespace landmark {
namespace {

class GridManagerTest : public testing::BoardTest {};

TEST_F(GridManagerTest, NewGameOpensSixSlotsAndLevelUpsOpenOneEachUpToForty) {
    slotCount = 40;
    Build();
    EXPECT_EQ(grid->slots.size(), 6u);
    EXPECT_FALSE(SlotAt(6)->gameObject()->activeSelf());
    for (int i = 0; i < 34; ++i) grid->UnlockNewGridSlot();
    EXPECT_EQ(player.maxGridSlots(), 40);
    EXPECT_EQ(grid->slots.size(), 40u);
    EXPECT_TRUE(SlotAt(39)->gameObject()->activeSelf());
    grid->UnlockNewGridSlot();
    EXPECT_EQ(player.maxGridSlots(), 40);
    EXPECT_EQ(grid->slots.size(), 40u);
}

TEST_F(GridManagerTest, DamagedOpenCountNeverIndexesPastTheBoard) {
    prefs().SetInt("maxGridSlotsP", 57);
    Build();
    EXPECT_EQ(grid->slots.size(), 9u);
    EXPECT_EQ(grid->FREESLOTS(), 9);
}

TEST_F(GridManagerTest, CoinsPerSecondCountsItemsTheMultiplierAndTheDraggedItem) {
    catalogue[1] = {10, 2.5f};
    Build();
    Spawn(0, 1);
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 4);
    player.SetPlayerCoinsMultiplier(2);
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 8);
    // Lifted out of its slot, the item still counts.
    Drag(testing::BoardTest::SlotPosition(0), testing::BoardTest::SlotPosition(4), false);
    ASSERT_TRUE(BoardDrag::itemBeingDrag());
    EXPECT_EQ(SlotAt(0)->type(), SlotType::Empty);
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 8);
    engine->events().PointerUp(testing::BoardTest::SlotPosition(4));
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 8);
    EXPECT_EQ(BoardDrag::itemDragedPerSecondReward(), 0.0f);
}

// The sum is remembered between frames: every change that makes up the sum must still show at
// once, and a record changed under the board is written back by the next read, as every read
// did before.
TEST_F(GridManagerTest, CoinsPerSecondFollowsEveryChangeOfTheBoardAtOnce) {
    Build();
    Spawn(0, 1);
    Spawn(1, 1);
    ASSERT_FLOAT_EQ(grid->CoinsPerSec(), 8);
    struct Case {
        const char* what;
        std::function<void()> change;
        float expected;
    };
    const std::vector<Case> cases = {
        {"an item takes the next level in place", [&] { ItemIn(1)->TakeUnit(units[2].get()); },
         4 + 40},
        {"an item appears", [&] { Spawn(2, 0); }, 4 + 40 + 0.4f},
        {"an item is destroyed", [&] { scene().Destroy(SlotAt(2)->item()); }, 4 + 40},
        {"the multiplier changes", [&] { player.SetPlayerCoinsMultiplier(2); }, 8 + 80},
        {"a slot's type record is rewritten under the board",
         [&] { prefs().SetInt("slotTypeS1", 0); }, 8 + 80},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FLOAT_EQ(grid->CoinsPerSec(), c.expected) << c.what;
    }
    // The read put the slot's record back as the board shows it.
    EXPECT_EQ(records[0]->type(), SlotType::Unit);
    EXPECT_NE(prefs().GetInt("slotTypeS1", 0), 0);
}

TEST_F(GridManagerTest, SlotBeingDraggedFromIsNeverFree) {
    slotCount = 6;
    Build();
    for (int i = 1; i < 6; ++i) Spawn(i, 0);
    Spawn(0, 1);
    Drag(SlotPosition(0), SlotPosition(3), false);
    ASSERT_EQ(BoardDrag::slotNotFree(), SlotAt(0));
    EXPECT_FALSE(grid->hasFreeSlot());
    EXPECT_EQ(grid->GetRandomFreeSlot(), nullptr);
    EXPECT_EQ(grid->FREESLOTS(), 1);  // the land fill's count only asks the slot types
    engine->events().PointerUp(SlotPosition(0));
    EXPECT_EQ(BoardDrag::slotNotFree(), nullptr);
    EXPECT_FALSE(grid->hasFreeSlot());
}

TEST_F(GridManagerTest, RandomFreeSlotDrawsOnlyEmptySlots) {
    Build();
    for (int i : {0, 2, 3, 5}) Spawn(i, 0);
    for (int n = 0; n < 50; ++n) {
        Slot* s = grid->GetRandomFreeSlot();
        ASSERT_TRUE(s == SlotAt(1) || s == SlotAt(4)) << s->gameObject()->name;
    }
}

TEST_F(GridManagerTest, NearestSlotWinsAndATieGoesToTheLaterSlotWithBothMarkers) {
    Build();
    EXPECT_EQ(grid->GetDestination({230, 1590}), SlotAt(0));
    EXPECT_TRUE(SlotAt(0)->destinationMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(1)->destinationMarker()->activeSelf());
    // Far outside the board the nearest slot still wins.
    EXPECT_EQ(grid->GetDestination({1075, 5}), SlotAt(5));

    EXPECT_EQ(grid->GetDestination({300, 1600}), SlotAt(1));  // exactly between slots 1 and 2
    EXPECT_TRUE(SlotAt(0)->destinationMarker()->activeSelf());
    EXPECT_TRUE(SlotAt(1)->destinationMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(3)->destinationMarker()->activeSelf());
    EXPECT_EQ(grid->currentSlotIndex, 1);
    EXPECT_FLOAT_EQ(grid->minDistance, 100);
    grid->ResetGrid();
    EXPECT_FALSE(SlotAt(0)->destinationMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(1)->destinationMarker()->activeSelf());
}

TEST_F(GridManagerTest, HighlightMarksOtherItemsOfTheLevelOnly) {
    Build();
    Spawn(0, 2);
    Spawn(1, 2);
    Spawn(2, 3);
    Spawn(4, 2);
    grid->HighlightTargets(2, SlotAt(0));
    EXPECT_FALSE(SlotAt(0)->highlightMarker()->activeSelf());
    EXPECT_TRUE(SlotAt(1)->highlightMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(2)->highlightMarker()->activeSelf());
    EXPECT_TRUE(SlotAt(4)->highlightMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(3)->highlightMarker()->activeSelf());
}

TEST_F(GridManagerTest, LiftingReplacesItemsAndNormalCrateRecordsBelowTheCrateLevel) {
    // Records only: the crates' content is not built yet (the slots' own start comes later).
    Build();
    for (int i : {0, 1, 2}) {
        records[static_cast<size_t>(i)]->SetType(SlotType::Unit);
        records[static_cast<size_t>(i)]->SetUnit(units[static_cast<size_t>(i)].get());
    }
    records[3]->SetType(SlotType::Box);
    records[3]->SetBoxType(BoxType::Normal);
    records[3]->SetBoxLevel(1);
    records[4]->SetType(SlotType::Box);
    records[4]->SetBoxType(BoxType::Mystry);
    records[4]->SetBoxLevel(1);
    records[5]->SetType(SlotType::Unit);
    records[5]->SetUnit(units[4].get());
    Spawn(7, 1);  // beyond the open count: left alone
    player.SetCurrentBoxLevel(3);
    grid->ReplaceUpdatedItems();
    for (int i : {0, 1, 2}) EXPECT_EQ(StoredInt("slotUnitIDS" + std::to_string(i + 1)), 3) << i;
    EXPECT_EQ(StoredInt("boxLevelS4"), 3);
    EXPECT_EQ(StoredInt("boxLevelS5"), 1);
    EXPECT_EQ(StoredInt("slotUnitIDS6"), 4);
    EXPECT_EQ(ItemIn(7)->unit->id, 1);
}

TEST_F(GridManagerTest, LiftingRebuildsItemsAlreadyOnTheBoard) {
    Build();
    DragableUnit* low = Spawn(0, 1);
    Spawn(1, 3);
    player.SetCurrentBoxLevel(2);
    grid->ReplaceUpdatedItems();
    ASSERT_NE(ItemIn(0), nullptr);
    EXPECT_NE(ItemIn(0), low);
    EXPECT_EQ(ItemIn(0)->unit->id, 2);
    EXPECT_EQ(StoredInt("slotUnitIDS1"), 2);
    EXPECT_EQ(ItemIn(1)->unit->id, 3);
    EXPECT_EQ(SlotAt(0)->gameObject()->childCount(), 3u);  // the old item left at once
}

TEST_F(GridManagerTest, DeleteEmptiesTheSlotAndRejectsNumbersOutsideTheBoard) {
    Build();
    Spawn(0, 2);
    Spawn(1, 2);
    // The trash can's question for the item of slot 1 ends its drag.
    BoardDrag::Begin(*ItemIn(0)->gameObject(), SlotAt(0), 0);
    grid->DeleteItemFromGrid(1);
    EXPECT_EQ(SlotAt(0)->item(), nullptr);
    EXPECT_EQ(StoredInt("slotTypeS1"), 0);
    EXPECT_EQ(BoardDrag::slotNotFree(), nullptr);
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 100 / 2.5f);

    lm::test::LogCapture log;
    for (int bad : {0, -1, 41, 10}) grid->DeleteItemFromGrid(bad);  // slot 10 does not exist here
    EXPECT_EQ(log.ErrorCount(), 4u);
    EXPECT_NE(SlotAt(1)->item(), nullptr);
    EXPECT_EQ(StoredInt("slotTypeS2"), 1);
}

TEST_F(GridManagerTest, SlotNumberIsReadBackFromTheName) {
    EXPECT_EQ(Slot::NumberFromName("GridSlot - (1)"), 1);
    EXPECT_EQ(Slot::NumberFromName("GridSlot - (40)"), 40);
    for (const char* bad : {"GridSlot - ()", "GridSlot - (4", "Slot - (4)", "GridSlot - (x)", ""})
        EXPECT_EQ(Slot::NumberFromName(bad), -1) << bad;
}

// The stuck-board rescue works on a full board of six with ids up to 11.
class StuckBoardTest : public testing::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        catalogue.assign(40, {1, 2.5f});
        slotCount = 6;
    }
    void Fill(std::initializer_list<int> ids) {
        int i = 0;
        for (int id : ids) Spawn(i++, id);
    }
    int Rescues() {
        int n = 0;
        for (const auto& e : analytics().Events()) n += e.name == "GameStuckUniqueItemsCatered";
        return n;
    }
};

TEST_F(StuckBoardTest, LowestItemBecomesACopyOfTheSecondLowest) {
    CompleteTutorials();
    Build();
    Fill({4, 7, 2, 9, 5, 11});
    grid->CheckForUniqueItems();
    EXPECT_EQ(ItemIn(2)->unit->id, 4);
    EXPECT_EQ(StoredInt("slotUnitIDS3"), 4);
    EXPECT_EQ(ItemIn(0)->unit->id, 4);
    EXPECT_EQ(Rescues(), 1);
}

TEST_F(StuckBoardTest, BoardThatCanMoveIsLeftAlone) {
    CompleteTutorials();
    Build();
    Fill({4, 7, 2, 9, 4, 11});  // two equal items
    grid->CheckForUniqueItems();
    EXPECT_EQ(ItemIn(2)->unit->id, 2);
    grid->DeleteItemFromGrid(5);  // now all different, but with one empty slot
    grid->CheckForUniqueItems();
    EXPECT_EQ(ItemIn(2)->unit->id, 2);
    EXPECT_EQ(Rescues(), 0);
}

TEST_F(StuckBoardTest, NothingIsReplacedBeforeBothTutorialsAreComplete) {
    prefs().SetInt("TUT_1_COMPLETE", 1);
    Build();
    Fill({4, 7, 2, 9, 5, 11});
    grid->CheckForUniqueItems();
    EXPECT_EQ(ItemIn(2)->unit->id, 2);
    EXPECT_EQ(Rescues(), 0);
}

TEST_F(StuckBoardTest, FewerThanTwoItemsBelowTheBoundDoNothing) {
    catalogue.assign(46, {1, 2.5f});
    CompleteTutorials();
    Build();
    for (auto ids :
         {std::vector<int>{38, 39, 40, 41, 42, 43}, std::vector<int>{5, 39, 40, 41, 42, 43}}) {
        for (int i = 0; i < 6; ++i) {
            if (lm::GameObject* old = SlotAt(i)->item()) scene().Destroy(old);
            Spawn(i, ids[static_cast<size_t>(i)]);
        }
        grid->CheckForUniqueItems();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ItemIn(i)->unit->id, ids[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Rescues(), 0);
}

// A held item's slot record keeps the item until the drop (a kill mid-drag loses nothing), so
// it is not current: the rescue waits for the drop. Acting earlier it would spawn a second item
// into the held slot, and the drop would leave that slot with two items, one unrecorded.
TEST_F(StuckBoardTest, TheRescueWaitsForTheDropOfAHeldItem) {
    CompleteTutorials();
    Build();
    Fill({4, 7, 2, 9, 5, 11});
    Drag(SlotPosition(2), SlotPosition(0), false);  // the lowest item held over slot 1's
    grid->CheckForUniqueItemsAfterDelay(0.1f);
    Seconds(0.5);
    EXPECT_EQ(SlotAt(2)->item(), nullptr);
    EXPECT_EQ(StoredInt("slotUnitIDS3"), 2);  // still recorded where it was lifted
    EXPECT_EQ(Rescues(), 0);

    engine->events().PointerUp(SlotPosition(0));  // a swap: 2 to slot 1, 4 to slot 3
    Seconds(0.1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        lm::GameObject* slot = SlotAt(i)->gameObject();
        size_t items = 0;
        for (size_t c = 0; c < slot->childCount(); ++c)
            items += slot->child(c)->GetComponent<DragableUnit>() != nullptr;
        EXPECT_EQ(items, 1u);
        EXPECT_EQ(StoredInt("slotUnitIDS" + std::to_string(i + 1)), ItemIn(i)->unit->id);
    }
    // Still stuck after the drop: the rescue acts on the current records.
    EXPECT_EQ(Rescues(), 1);
    EXPECT_EQ(ItemIn(0)->unit->id, 4);
    EXPECT_EQ(ItemIn(2)->unit->id, 4);
}

TEST_F(StuckBoardTest, CheckRunsAfterItsDelay) {
    CompleteTutorials();
    Build();
    Fill({4, 7, 2, 9, 5, 11});
    grid->CheckForUniqueItemsAfterDelay(0.4f);
    Seconds(0.3);
    EXPECT_EQ(ItemIn(2)->unit->id, 2);
    Seconds(0.2);
    EXPECT_EQ(ItemIn(2)->unit->id, 4);
}

}  // namespace
}  // namespace landmark
