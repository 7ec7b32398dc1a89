// Dragging items through the event system: moves, swaps, merges and unlocks, payments, the long
// press and deleting through the trash can.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/board/Box.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/DeleteItemManager.h"
#include "game/progression/LevelManager.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/Screen.h"
#include "tests/game/board/BoardFixture.h"
#include "ui/NewUnitMessage.h"
#include "ui/Script_ItemInfo.h"
#include "ui/StoreChangeIcon.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Builds on the board fixture, where a test spawns items by zero-based slot index and then drags
// them with pointer events. The stored keys count from one, so SlotAt(0) is checked through
// "slotTypeS1". In the records checked here, slot type 0 is an empty slot, 1 an item and 2 a
// crate, and StoredInt gives -999 for a key that was never written.
class DragMergeTest : public testing::BoardTest {
  protected:
    // Number of recorded analytics events with this name. Merge tests use it to tell an event sent
    // once from one repeated at a later merge.
    int Count(const char* event) {
        int n = 0;
        for (const auto& e : analytics().Events()) n += e.name == event;
        return n;
    }
    // A crate of the given kind as the content of slot `index`.
    Box* PutCrate(int index, BoxType type = BoxType::Normal, int level = 0) {
        lm::GameObject* o = scene().CreateObject("Crate", SlotAt(index)->gameObject());
        o->rect().sizeDelta = {kCell, kCell};
        o->AddComponent<lm::Image>();
        auto* box = o->AddComponent<Box>();
        box->boxType = type;
        box->boxlevel = level;
        // Saving comes last because the record is taken from the slot's content: the kind and
        // level must already be set on the box for the slot to store them.
        SlotAt(index)->SaveData();
        return box;
    }
    // Gets past the opening five seconds, during which a new item's first payment comes after a
    // random short delay. Items spawned after this pay after their full period, so payment times
    // can be predicted.
    void PassFiveSeconds() { Seconds(5.2); }
};

// Two items of id 3 become one of id 4. The dragged object survives with its unit replaced, the
// source slot's record goes to empty, and the target's record, the highest unlocked id and the
// counters are all written by the drop itself. The second merge reaches id 4 again, so the merge
// counter goes from 1 to 2 while the unlock counter and the event count stay put.
TEST_F(DragMergeTest, TwoEqualItemsMergeIntoTheNextLevelAndUnlockItOnce) {
    Build();
    PassFiveSeconds();
    Spawn(0, 3);
    Spawn(1, 3);
    Spawn(3, 3);
    DragableUnit* dragged = ItemIn(0);
    DragSlotToSlot(0, 1);
    EXPECT_EQ(SlotAt(0)->item(), nullptr);
    ASSERT_EQ(ItemIn(1), dragged);  // the dragged item lives on, with the next level
    EXPECT_EQ(dragged->unit->id, 4);
    EXPECT_EQ(StoredInt("slotTypeS1"), 0);
    EXPECT_EQ(StoredInt("slotTypeS2"), 1);
    EXPECT_EQ(StoredInt("slotUnitIDS2"), 4);
    EXPECT_EQ(StoredInt("highestUnitUnlockedP"), 4);
    EXPECT_EQ(StoredInt("unitStatus4"), 0);
    EXPECT_EQ(StoredInt("ACH_DATA_MERGES"), 1);
    EXPECT_EQ(StoredInt("ACH_DATA_ITEMSUNLOCKED"), 2);  // starts at 1
    ASSERT_EQ(Count("ItemUnlocked"), 1);
    EXPECT_EQ(analytics().Events().back().parameters.at("ItemID"), "4");
    EXPECT_TRUE(dragged->mergeShine->activeSelf());
    EXPECT_EQ(SlotAt(1)->gameObject()->childCount(), 3u);  // the item dropped on is gone at once

    // The same level again: counted as a merge, not announced or unlocked again.
    Spawn(4, 3);
    // Both items still have id 3, so this merge makes a second id 4 in another slot, leaving the
    // first merge's result untouched.
    DragSlotToSlot(3, 4);
    EXPECT_EQ(ItemIn(4)->unit->id, 4);
    EXPECT_EQ(StoredInt("ACH_DATA_MERGES"), 2);
    EXPECT_EQ(StoredInt("ACH_DATA_ITEMSUNLOCKED"), 2);
    EXPECT_EQ(Count("ItemUnlocked"), 1);
    EXPECT_EQ(StoredInt("highestUnitUnlockedP"), 4);
}

// The marker depends on how far the unlocked id lies above the crate level. With crate level 0 the
// limit is 4: unlocking 4 writes nothing, unlocking 5 stores the status and shows the marker.
TEST_F(DragMergeTest, UnlockFarAboveTheCrateLevelShowsTheStoreMarker) {
    Build();
    lm::GameObject* marker = scene().CreateObject("Marker", canvas);
    auto* icon = scene().CreateObject("StoreChangeIcon")->AddComponent<StoreChangeIcon>();
    icon->storeChangeIcon = marker;
    // Lets the icon component run once, so that the marker is known to be hidden before any
    // unlock. Otherwise the final check could pass without the unlock having shown it.
    Frames(1);
    ASSERT_FALSE(marker->activeSelf());
    Spawn(0, 3);
    Spawn(1, 3);
    DragSlotToSlot(0, 1);  // unlocks 4: not above crate level 0 + 4
    EXPECT_FALSE(prefs().HasKey("storeItemStatus"));
    Spawn(3, 4);
    // Slot index 1 still holds the id 4 made by the first merge, so dropping another 4 on it gives
    // 5.
    DragSlotToSlot(3, 1);  // unlocks 5
    EXPECT_EQ(StoredInt("storeItemStatus"), 1);
    EXPECT_TRUE(marker->activeSelf());
}

// Id 5 has no next level to merge into, so equal items are treated like different ones and change
// places. The merge counter is still -999, meaning the drop never wrote it, not even as zero.
TEST_F(DragMergeTest, HighestLevelItemsSwapInsteadOfMerging) {
    Build();
    DragableUnit* a = Spawn(0, 5);
    DragableUnit* b = Spawn(1, 5);
    DragSlotToSlot(0, 1);
    EXPECT_EQ(ItemIn(1), a);
    EXPECT_EQ(ItemIn(0), b);
    EXPECT_EQ(a->unit->id, 5);
    EXPECT_EQ(StoredInt("ACH_DATA_MERGES"), -999);
}

// A swap must rewrite both records, or a reload would bring the items back in their old places.
// The displaced item is centred in its new slot, and the dragged one must accept raycasts again or
// it could not be picked up a second time.
TEST_F(DragMergeTest, DifferentItemsSwapAndBothRecordsFollow) {
    Build();
    DragableUnit* a = Spawn(0, 1);
    DragableUnit* b = Spawn(4, 2);
    DragSlotToSlot(0, 4);
    EXPECT_EQ(ItemIn(4), a);
    EXPECT_EQ(ItemIn(0), b);
    EXPECT_EQ(StoredInt("slotUnitIDS1"), 2);
    EXPECT_EQ(StoredInt("slotUnitIDS5"), 1);
    EXPECT_EQ(StoredInt("slotTypeS1"), 1);
    EXPECT_EQ(StoredInt("slotTypeS5"), 1);
    EXPECT_EQ(b->rect().anchoredPosition, (lm::Vec2{0, 0}));
    EXPECT_TRUE(a->canvasGroup->blocksRaycasts);
    EXPECT_EQ(BoardDrag::slotNotFree(), nullptr);
}

// A crate pushed out by an item moves to the item's old slot, but rests at the crate offset
// instead of the slot's centre. The record there changes from item to crate, with the box kind
// stored by name exactly as the enumerator is spelled.
TEST_F(DragMergeTest, ItemSwapsWithACrateWhichSitsAtCrateHeightInTheOldSlot) {
    Build();
    DragableUnit* a = Spawn(0, 2);
    Box* crate = PutCrate(2, BoxType::Mystry, 0);
    DragSlotToSlot(0, 2);
    EXPECT_EQ(ItemIn(2), a);
    EXPECT_EQ(SlotAt(0)->item(), crate->gameObject());
    EXPECT_EQ(crate->rect().anchoredPosition, CustomGridLayout::CrateAnchoredPosition());
    EXPECT_EQ(StoredInt("slotTypeS1"), 2);
    EXPECT_EQ(prefs().GetString("slotBoxS1"), "Mystry");
    EXPECT_EQ(StoredInt("slotTypeS3"), 1);
    EXPECT_EQ(StoredInt("slotUnitIDS3"), 2);
}

TEST_F(DragMergeTest, ReleaseOverItsOwnSlotPutsItBackAndChangesNoRecord) {
    Build();
    DragableUnit* a = Spawn(4, 2);
    const int type = StoredInt("slotTypeS5"), id = StoredInt("slotUnitIDS5");
    // The release point is 60 right and 70 down from the slot's centre, which is still nearer to
    // this slot than to its neighbours.
    Drag(SlotPosition(4), SlotPosition(4) + lm::Vec2{60, -70});
    EXPECT_EQ(ItemIn(4), a);
    EXPECT_EQ(a->rect().anchoredPosition, (lm::Vec2{0, 0}));
    EXPECT_EQ(StoredInt("slotTypeS5"), type);
    EXPECT_EQ(StoredInt("slotUnitIDS5"), id);
    for (int i = 0; i < slotCount; ++i) {
        if (i == 4) continue;
        // The board has six open slots, which have stored records even when empty. The slots
        // beyond them must still have none, so a drop that wrote to a wrong slot would show up
        // here.
        EXPECT_EQ(StoredInt("slotTypeS" + std::to_string(i + 1)), i < 6 ? 0 : -999) << i;
    }
    EXPECT_FALSE(BoardDrag::itemBeingDrag());
}

TEST_F(DragMergeTest, DropGoesToTheSlotNearestThePointerNotTheItem) {
    Build();
    DragableUnit* a = Spawn(0, 1);
    // The item is held below the finger: released at the lower edge of slot 2, it is drawn in
    // slot 5, but lands in slot 2.
    Drag(SlotPosition(0), SlotPosition(1) + lm::Vec2{0, -95}, false);
    // Checked while the pointer is still down, since the drop would move the item. The y axis
    // points up, so a smaller y means the item is drawn below the pointer.
    EXPECT_LT(a->rect().position().y, SlotPosition(1).y - 95);
    engine->events().PointerUp(SlotPosition(1) + lm::Vec2{0, -95});
    EXPECT_EQ(ItemIn(1), a);
}

// The second drag is played by calling the handlers of the other item directly while the first
// pointer is still held. Each of the three calls must leave the shared drag state alone; if the
// end call cleared it, the first item could no longer be dropped properly.
TEST_F(DragMergeTest, SecondDragWhileOneIsInProgressIsIgnored) {
    Build();
    DragableUnit* a = Spawn(0, 1);
    DragableUnit* b = Spawn(1, 2);
    Drag(SlotPosition(0), SlotPosition(4), false);
    ASSERT_EQ(BoardDrag::itemBeingDraged(), a->gameObject());
    lm::PointerEventData e;
    e.position = SlotPosition(5);
    b->OnBeginDrag(e);
    b->OnDrag(e);
    b->OnEndDrag(e);
    EXPECT_EQ(ItemIn(1), b);
    EXPECT_FALSE(b->draging);
    EXPECT_EQ(BoardDrag::itemBeingDraged(), a->gameObject());
    engine->events().PointerUp(SlotPosition(4));
    EXPECT_EQ(ItemIn(4), a);
}

// The press alone sets the markers, before any drag. Slot 0 gets the destination marker and not
// the highlight, slot 1 with the same id 2 gets the highlight, and slot 2 with id 3 gets neither.
// Releasing must clear both kinds again.
TEST_F(DragMergeTest, PressHighlightsTheSameLevelAndMarksItsOwnSlot) {
    Build();
    Spawn(0, 2);
    Spawn(1, 2);
    Spawn(2, 3);
    engine->events().PointerDown(SlotPosition(0));
    EXPECT_TRUE(SlotAt(0)->destinationMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(0)->highlightMarker()->activeSelf());
    EXPECT_TRUE(SlotAt(1)->highlightMarker()->activeSelf());
    EXPECT_FALSE(SlotAt(2)->highlightMarker()->activeSelf());
    engine->events().PointerUp(SlotPosition(0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(SlotAt(i)->destinationMarker()->activeSelf()) << i;
        EXPECT_FALSE(SlotAt(i)->highlightMarker()->activeSelf()) << i;
    }
}

// Payments ------------------------------------------------------------------------------------

TEST_F(DragMergeTest, ItemCreatedInTheFirstFiveSecondsPaysFirstWithinTwoPointThreeSeconds) {
    // An entry is the amount paid and the period in seconds, and it is set before Build(). The
    // first payment falls between 0.5 and 2.3 s, so the second falls between 10.5 and 12.3 s. The
    // checks stand just outside those ranges: 0.45 s and 2.35 s around the first, 9.35 s and 12.35
    // s around the second.
    catalogue[2] = {100, 10};
    Build();
    Spawn(0, 2);
    Seconds(0.45);
    EXPECT_EQ(player.playerCoins(), 0.0f);
    Seconds(1.9);  // 2.35 s since it was made
    EXPECT_EQ(player.playerCoins(), 100.0f);
    Seconds(7);
    EXPECT_EQ(player.playerCoins(), 100.0f);  // the next payment comes a full period later
    Seconds(3.0);
    EXPECT_EQ(player.playerCoins(), 200.0f);
}

TEST_F(DragMergeTest, EarlyFirstPaymentDelaysAreDrawnAcrossTheRange) {
    Build();
    // The starting values lie outside the permitted 0.5 to 2.3, on the wrong sides, so the first
    // draw replaces both.
    float lo = 10, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const float d = DragableUnit::FirstPaymentDelay(9, 1);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        ASSERT_GE(d, 0.5f);
        ASSERT_LE(d, 2.3f);
    }
    // Holds with near certainty rather than absolutely: if the draws are even, each has about one
    // chance in eighteen of landing in the lowest tenth of a second, so 400 draws practically
    // cannot all miss it. The upper end is alike.
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 2.2f);
    // Just past five seconds nothing is drawn: the delay is the full period of 9.
    EXPECT_EQ(DragableUnit::FirstPaymentDelay(9, 5.01f), 9.0f);
}

// With a period of 3 s nothing is paid at 2.9 s, and at 3.1 s the 10 coins arrive doubled by the
// multiplier.
TEST_F(DragMergeTest, ItemCreatedLaterPaysFirstAfterItsFullPeriodWithTheMultiplier) {
    catalogue[1] = {10, 3};
    Build();
    PassFiveSeconds();
    player.SetPlayerCoinsMultiplier(2);
    Spawn(0, 1);
    Seconds(2.9);
    EXPECT_EQ(player.playerCoins(), 0.0f);
    Seconds(0.2);
    EXPECT_EQ(player.playerCoins(), 20.0f);
}

// The amount follows the new unit, while the payment timer keeps the period the dragged item was
// created with. Id 0 pays every 2 s and id 1 every 7 s, so 100 coins at 2.1 s and 200 at 4.1 s can
// come only from the new amount on the old period.
TEST_F(DragMergeTest, MergedItemKeepsItsPeriodAndPaysTheNewAmount) {
    catalogue[0] = {1, 2};
    catalogue[1] = {100, 7};
    Build();
    PassFiveSeconds();
    Spawn(0, 0);
    Spawn(1, 0);
    DragSlotToSlot(0, 1);
    ASSERT_EQ(ItemIn(1)->unit->id, 1);
    Seconds(2.1);
    EXPECT_EQ(player.playerCoins(), 100.0f);
    Seconds(2.0);
    EXPECT_EQ(player.playerCoins(), 200.0f);
}

// Payments go on during a drag, so holding an item costs the player nothing. The bump stays off
// for the payment at 1.05 s and comes back with the next one, after the item has been dropped.
TEST_F(DragMergeTest, DraggedItemKeepsPayingWithoutItsPopUpOrBump) {
    catalogue[1] = {10, 1};
    Build();
    PassFiveSeconds();
    DragableUnit* a = Spawn(0, 1);
    Drag(SlotPosition(0), SlotPosition(4), false);
    Seconds(1.05);
    EXPECT_EQ(player.playerCoins(), 10.0f);
    EXPECT_FALSE(a->bumpTween->enabled());
    engine->events().PointerUp(SlotPosition(4));
    Seconds(1.0);
    EXPECT_EQ(player.playerCoins(), 20.0f);
    EXPECT_TRUE(a->bumpTween->enabled());
}

// Long press, announcements and deleting: with the screen stack -----------------------------

class DragMergeScreensTest : public DragMergeTest {
  protected:
    // Makes a screen that stretches over the canvas and is named after its enum value. The one
    // marked first is where the tests find the manager before anything is opened, and where it
    // returns after a panel closes.
    lm::GameObject* MakeScreen(ScreenName name, bool first) {
        lm::GameObject* o = scene().CreateObject(std::string(Pexlund::UI::ToString(name)), canvas);
        o->rect().Stretch();
        auto* s = o->AddComponent<Pexlund::UI::Screen>();
        s->screenName = name;
        s->firstScreen = first;
        s->fullScreen = false;
        return o;
    }
    // Adds the screens, the manager, the player levels and the trash can to a board that the tests
    // have already set up with Build(). The pointers below are null until this has run.
    void BuildScreens() {
        scene().BeginBuild();
        MakeScreen(ScreenName::MainMenu, true);
        lm::GameObject* info = MakeScreen(ScreenName::ItemInformation, false);
        infoPanel = info->AddComponent<Script_ItemInfo>();
        lm::GameObject* name = scene().CreateObject("Text_Name", info);
        infoPanel->text_label_itemNameInfo = name->AddComponent<lm::Text>();
        lm::GameObject* details = scene().CreateObject("Info", info);
        infoPanel->info = details;
        MakeScreen(ScreenName::NewUnit, false)->AddComponent<landmark::NewUnitMessage>();
        message =
            MakeScreen(ScreenName::MessagePanel, false)->AddComponent<Pexlund::UI::MessagePanel>();
        scene().CreateObject("GUIManager")->AddComponent<GUIManager>();

        levels = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        levels->playerLevels = {{1, 10}, {2, 20}, {3, 30}};
        lm::GameObject* holder = scene().CreateObject("TrashCan", canvas);
        holder->rect().SetAnchor({0, 0});
        holder->rect().sizeDelta = {200, 200};
        holder->rect().SetPosition(kTrash);
        lm::GameObject* can = scene().CreateObject("Image_TrashCan", holder);
        can->rect().Stretch();
        can->AddComponent<lm::Image>()->sprite = "trash_can";
        trash = holder->AddComponent<DeleteItemManager>();
        trash->deleteItemObject = can;
        // Reads the level when called, not when assigned, so a test may change the player's level
        // after BuildScreens() and the trash can still sees it. Index 0 is level 1 and index 1 is
        // level 2.
        trash->playerLevelNo = [this] { return levels->currentLevel().levelNo; };
        scene().EndBuild();
        Frames(1);
    }
    GUIManager& gui() { return *GUIManager::Instance; }

    // Serves both as the can's position and as the point tests drag to, so the two cannot drift
    // apart.
    static constexpr lm::Vec2 kTrash{900, 300};
    Script_ItemInfo* infoPanel = nullptr;
    Pexlund::UI::MessagePanel* message = nullptr;
    LevelManager* levels = nullptr;
    DeleteItemManager* trash = nullptr;
};

// The panel opens after a hold of somewhere between 0.3 and 0.4 s. Going back while the pointer is
// still down must not open it again: one press gives at most one opening.
TEST_F(DragMergeScreensTest, LongPressOpensTheInformationOnceAfterTheFirstTutorial) {
    prefs().SetInt("TUT_1_COMPLETE", 1);
    Build();
    BuildScreens();
    Spawn(0, 3);
    engine->events().PointerDown(SlotPosition(0));
    Seconds(0.3);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    Seconds(0.1);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::ItemInformation);
    EXPECT_EQ(infoPanel->text_label_itemNameInfo->text, "ITEM3TITLE");
    gui().Back();
    Seconds(1);  // still held: it opened once
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    engine->events().PointerUp(SlotPosition(0));
}

TEST_F(DragMergeScreensTest, LongPressDoesNothingDuringTheFirstTutorialOrWhenThePressMoves) {
    Build();
    BuildScreens();
    Spawn(0, 3);
    engine->events().PointerDown(SlotPosition(0));
    Seconds(1);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    engine->events().PointerUp(SlotPosition(0));

    prefs().SetInt("TUT_1_COMPLETE", 1);
    // Starts a drag that ends where it began and keeps the pointer down. The tutorial is now
    // marked complete, so it is the drag that has to keep the panel closed.
    Drag(SlotPosition(0), SlotPosition(0), false);
    Seconds(1);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    engine->events().PointerUp(SlotPosition(0));
}

TEST_F(DragMergeScreensTest, FirstUnlockOpensTheAnnouncement) {
    prefs().SetInt("TUT_1_COMPLETE", 1);
    Build();
    BuildScreens();
    Spawn(0, 1);
    Spawn(1, 1);
    DragSlotToSlot(0, 1);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::NewUnit);
    auto* announcement = gui().CURRENTPANEL()->GetComponent<landmark::NewUnitMessage>();
    // Compares pointers: the announcement must refer to the catalogue's own unit 2, the result of
    // merging two items of id 1.
    EXPECT_EQ(announcement->my_unit, units[2].get());
}

// Hovering over the can fades the item, and releasing it there opens a question instead of
// deleting. Until the answer the drag counts as unfinished, with the source slot still reserved.
// Confirming empties the slot and its record, ends the drag and takes the item's income off the
// total, leaving that of the id 2 item.
TEST_F(DragMergeScreensTest, DeletingThroughTheTrashCanAsksAndThenEmptiesTheSlot) {
    Build();
    BuildScreens();
    player.SetCurrentPlayerLevelIndex(1);  // the trash can is there from level 2 on
    Spawn(0, 2);
    DragableUnit* b = Spawn(1, 1);
    Drag(SlotPosition(1), kTrash, false);
    EXPECT_TRUE(trash->isDraggedOnTrashCan);
    EXPECT_FLOAT_EQ(b->canvasGroup->alpha, 0.4f);
    engine->events().PointerUp(kTrash);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MessagePanel);
    EXPECT_FALSE(trash->deleteItemObject->activeSelf());  // hidden before the answer
    EXPECT_EQ(BoardDrag::slotNotFree(), SlotAt(1));
    EXPECT_TRUE(BoardDrag::itemBeingDrag());

    message->Button_Confirm();
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_EQ(SlotAt(1)->item(), nullptr);
    EXPECT_EQ(StoredInt("slotTypeS2"), 0);
    EXPECT_EQ(BoardDrag::slotNotFree(), nullptr);
    EXPECT_FALSE(BoardDrag::itemBeingDrag());
    EXPECT_FLOAT_EQ(grid->CoinsPerSec(), 100 / 2.5f);
}

// Cancelling must undo everything the drag changed: the item returns to its slot, opaque and open
// to raycasts, with its record as before and the shared drag state cleared.
TEST_F(DragMergeScreensTest, CancellingTheDeletionPutsTheItemBack) {
    Build();
    BuildScreens();
    player.SetCurrentPlayerLevelIndex(1);
    DragableUnit* b = Spawn(1, 1);
    Drag(SlotPosition(1), kTrash);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MessagePanel);
    message->Button_Cancel();
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_EQ(ItemIn(1), b);
    EXPECT_EQ(StoredInt("slotTypeS2"), 1);
    EXPECT_EQ(StoredInt("slotUnitIDS2"), 1);
    EXPECT_TRUE(b->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(b->canvasGroup->alpha, 1);
    EXPECT_FALSE(BoardDrag::itemBeingDrag());
}

// Closing the question with the back key gives no answer, so nothing would end the pending drag
// unless the closing itself counted as a cancel. The test allows one frame for that.
TEST_F(DragMergeScreensTest, QuestionClosedWithoutAnAnswerPutsTheItemBack) {
    Build();
    BuildScreens();
    player.SetCurrentPlayerLevelIndex(1);
    DragableUnit* b = Spawn(1, 1);
    Drag(SlotPosition(1), kTrash);
    ASSERT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MessagePanel);
    gui().Back();  // the back key
    Frames(1);
    EXPECT_EQ(ItemIn(1), b);
    EXPECT_FALSE(BoardDrag::itemBeingDrag());
    EXPECT_EQ(BoardDrag::slotNotFree(), nullptr);
    // A later answer on the panel changes nothing, and the next drag works.
    message->Button_Confirm();
    // The drag is already settled, so a late confirmation must not delete the item that went back.
    EXPECT_EQ(ItemIn(1), b);
    DragSlotToSlot(1, 2);
    EXPECT_EQ(ItemIn(2), b);
}

// The player stays at the first level here, so the same release point is treated as an ordinary
// drop. It lies outside the board, and the nearest slot is the one at index 5.
TEST_F(DragMergeScreensTest, AtLevelOneThereIsNoTrashCan) {
    Build();
    BuildScreens();
    DragableUnit* b = Spawn(1, 1);
    Drag(SlotPosition(1), kTrash);
    EXPECT_EQ(gui().CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_FALSE(trash->isDraggedOnTrashCan);
    // Released far away, the item lands on the nearest slot.
    EXPECT_EQ(b->currentSlot(), SlotAt(5));
}

}  // namespace
}  // namespace landmark
