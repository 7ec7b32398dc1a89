/*
 * Copies the state of the live managers, the board and the screen stack into a plain GameSnapshot.
 * Take() asks the shared instances one after another and fills the fields that belong to an
 * instance when it exists, so no group depends on another. The board is read through two lists of
 * GridManager: gridSlots gives a slot its number, slots tells whether it is open. CoinsPerSecond()
 * and DraggedFromSlot() look the board up themselves and can be called without a snapshot.
 */
#include "scene/GameSnapshot.h"

#include "game/board/BoardDrag.h"
#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/BoxManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "screens/ScreenName.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

// Compares addresses, so the caller passes a non-null slot: a null one would match a handle in the
// list that has lost its slot.
bool IsOpen(const GridManager& grid, const Slot* slot) {
    for (const auto& s : grid.slots)
        if (s.get() == slot) return true;
    return false;
}

GameSnapshot::SlotView ViewOf(int number, Slot& slot) {
    using Content = GameSnapshot::SlotView::Content;
    GameSnapshot::SlotView view;
    view.number = number;
    if (slot.slotData) view.record = slot.slotData->name;
    lm::GameObject* content = slot.item();
    // The crate is tested for first below, so an object carrying both components is reported as a
    // crate. With no content both pointers stay null and the view keeps its default, Empty.
    const Box* box = content ? content->GetComponent<Box>() : nullptr;
    const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
    if (box) {
        view.content = Content::Box;
        view.boxType = SlotData::BoxTypeName(box->boxType);
        view.boxLevel = box->boxlevel;
        // A crate with no unit leaves the id empty, which a report can tell from id 0.
        if (box->unit()) view.unit = box->unit()->id;
    } else if (item) {
        view.content = Content::Unit;
        if (item->unit) view.unit = item->unit->id;
    } else if (content) {
        view.content = Content::Unknown;
        view.objectName = content->name;
    }
    return view;
}

}  // namespace

float GameSnapshot::CoinsPerSecond() {
    GridManager* grid = GridManager::instance;
    if (!grid) return 0;
    float sum = 0;
    for (const auto& handle : grid->slots) {
        const Slot* slot = handle.get();
        lm::GameObject* content = slot ? slot->item() : nullptr;
        const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
        // An item paying 10 coins every 5 seconds adds 2. A slot without a DragableUnit, or with
        // one that has no unit, adds nothing.
        if (item && item->unit) sum += item->unit->rewardCoins() / item->unit->rewardTime;
    }
    return sum + BoardDrag::itemDragedPerSecondReward();
}

int GameSnapshot::DraggedFromSlot() {
    GridManager* grid = GridManager::instance;
    lm::GameObject* dragged = BoardDrag::itemBeingDraged();
    if (!grid || !dragged) return 0;
    const Slot* held = BoardDrag::slotNotFree();
    // When BoardDrag names no slot, the item's own startSlot tells where the drag began.
    if (!held) {
        if (const DragableUnit* item = dragged->GetComponent<DragableUnit>())
            held = item->startSlot.get();
    }
    // The number is the index plus one, so the first slot gives 1 and 0 stays free for no drag; a
    // slot outside gridSlots gives 0 too.
    for (size_t i = 0; i < grid->gridSlots.size(); ++i)
        if (held && grid->gridSlots[i].get() == held) return static_cast<int>(i) + 1;
    return 0;
}

GameSnapshot GameSnapshot::Take() {
    GameSnapshot s;
    if (const GameData* data =
            DataProvider::instance ? DataProvider::instance->gameData : nullptr) {
        s.coins = data->playerCoins();
        s.multiplier = data->playerCoinsMultiplier();
        s.boxLevel = data->currentBoxLevel();
        s.highestUnitUnlocked = data->highestUnitUnlocked();
        s.maxGridSlots = data->maxGridSlots();
        s.levelIndex = data->currentPlayerLevelIndex();
        s.levelValue = data->playerLevelValue();
        s.playerRecord = data->name;
    }
    if (LevelManager* levels = LevelManager::instance) {
        const PlayerLevel& row = levels->currentLevel();
        s.level = Level{row.levelNo, row.MaxRange};
    }
    if (GridManager* grid = GridManager::instance) {
        s.coinsPerSec = CoinsPerSecond();
        for (size_t i = 0; i < grid->gridSlots.size(); ++i) {
            Slot* slot = grid->gridSlots[i].get();
            // Closed places are skipped but keep their number: with the third one closed, the
            // views are numbered 1, 2, 4.
            if (slot && IsOpen(*grid, slot))
                s.slots.push_back(ViewOf(static_cast<int>(i) + 1, *slot));
        }
    }
    s.draggedFromSlot = DraggedFromSlot();
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance) {
        // Present from here on, so an empty stack differs from a missing screen manager.
        s.screens.emplace();
        for (const auto& handle : gui->navPanel) {
            const lm::GameObject* o = handle.get();
            if (!o) {
                // An empty entry holds the destroyed screen's place, so the ones above it keep
                // their position in the stack.
                s.screens->emplace_back();
                continue;
            }
            const auto* screen = o->GetComponent<Pexlund::UI::Screen>();
            s.screens->push_back(screen ? std::string(Pexlund::UI::ToString(screen->screenName))
                                        : o->name);
        }
    }
    // The completion flags are static and need no manager; the progress flags live on the instance
    // and stay empty without it.
    s.tutorial.tut1 = TutorialManager::TUT_1_COMPLETE();
    s.tutorial.tut2 = TutorialManager::TUT_2_COMPLETE();
    if (TutorialManager* tut = TutorialManager::instance) {
        s.tutorial.tut1InProgress = tut->TUT_1_Inprogress;
        s.tutorial.tut2InProgress = tut->TUT_2_Inprogress;
    }
    if (BoxManager* boxes = BoxManager::instance)
        s.crateTimer = CrateTimer{boxes->remainingTime, boxes->startTimer};
    if (QorStrings::Instance) s.language = QorStrings::Instance->currentLanguage;
    return s;
}

}  // namespace landmark
