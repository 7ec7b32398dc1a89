#pragma once
// A small board for the grid, drag and merge tests: a handful of catalogue entries with round
// rewards, a player record and slot records on the in-memory store, slots at known world
// positions with their two markers, an item template like the game's (picture on child 1, the
// "MergeShine" child with its two tweens, the bump, a canvas group) and the managers the board
// talks to. Pointer input goes through the real event system, in world space.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardDrag.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/progression/AchievementsManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Tween.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "scene/GameWiring.h"
#include "services/PXUtilities.h"
#include "tests/platform/EngineFixture.h"

namespace landmark::testing {

// One item type for Build to turn into a Unit; its index in the catalogue becomes the unit's id.
struct CatalogueEntry {
    float rewardMoney;
    float rewardTime;
};

class BoardTest : public lm::testing::EngineTest {
  protected:
    static constexpr float kCell = 200;
    static constexpr int kColumns = 3;

    // Slot i sits at column i % 3, row i / 3 of a grid of 200-unit cells starting at (200, 1600).
    static lm::Vec2 SlotPosition(int index) {
        // Rows run downwards, so y falls as the index grows: slot 5 is column 2, row 1, which
        // gives (600, 1400).
        return {200.0f + (index % kColumns) * kCell, 1600.0f - (index / kColumns) * kCell};
    }

    void SetUp() override {
        EngineTest::SetUp();
        // The board alone: what it tells the crates, levels, screens and effects goes nowhere.
        for (const char* absent :
             {"BoardCrates", "BoxManager", "CustomGridLayout", "DeleteItemManager", "GUIManager",
              "LevelManager", "ParticleManager", "SFXManager", "TutorialManager", "UnitStore"})
            engine->world().LeaveOut(absent);
        BoardDrag::End();
    }

    // Call after adjusting `catalogue`, `slotCount` or the store; builds and starts the board.
    void Build() {
        scene().BeginBuild();
        player.name = "P";
        for (size_t i = 0; i < catalogue.size(); ++i) {
            auto unit = std::make_unique<Unit>();
            unit->id = static_cast<int>(i);
            unit->name = "item" + std::to_string(i);
            unit->rewardMoney = catalogue[i].rewardMoney;
            unit->rewardTime = catalogue[i].rewardTime;
            // Just id 0 starts unlocked; a test that needs a later item unlocked has to arrange
            // it.
            unit->_status = i == 0 ? UnitStatus::unlocked : UnitStatus::locked;
            unit->sprite = "monument_0" + std::to_string(i % 10);
            units.push_back(std::move(unit));
        }
        for (int i = 0; i < slotCount; ++i) {
            auto record = std::make_unique<SlotData>();
            // Record names count from one while indexes count from zero: slot 0 uses "S1".
            record->name = "S" + std::to_string(i + 1);
            records.push_back(std::move(record));
        }

        lm::GameObject* holder = scene().CreateObject("DataProvider");
        provider = holder->AddComponent<DataProvider>();
        provider->gameData = &player;
        for (auto& r : records) provider->slots.push_back(r.get());
        for (auto& u : units) provider->units.push_back(u.get());

        // The player has consented: analytics events flow.
        engine->prefs().SetInt("USERCONSENT", 1);
        scene().CreateObject("PXServices")->AddComponent<PXUtilities>();
        achievements = scene().CreateObject("Achievements")->AddComponent<AchievementsManager>();

        lm::GameObject* templates = scene().CreateObject("Templates", canvas);
        // The template's parent is inactive, so the template is never shown as an item on the
        // board.
        templates->SetActive(false);
        lm::GameObject* item = MakeItemTemplate(templates);

        unitManager = scene().CreateObject("UnitManager")->AddComponent<UnitManager>();
        for (auto& u : units) unitManager->units.push_back(u.get());
        unitManager->unitPrefab = item;

        grid = scene().CreateObject("GridManager")->AddComponent<GridManager>();
        board = scene().CreateObject("Board", canvas);
        board->rect().Stretch();
        // Read through the player record, so the record must have its name by now and a test must
        // store "maxGridSlotsP" before Build to change it. Slots from this index on are still
        // created, but inactive.
        const int open = player.maxGridSlots();
        for (int i = 0; i < slotCount; ++i) grid->gridSlots.emplace_back(MakeSlot(i, i < open));
        // One counter for each catalogue entry, sized here because the catalogue can differ from
        // test to test.
        grid->arrayCounter.assign(units.size(), 0);
        // Runs once the holder, the managers and the slots are all in the scene, and before the
        // frame that starts them, so that there is something to connect and the connections are
        // ready at the start.
        GameWiring::Connect(scene());
        scene().EndBuild();
        Frames(1);  // starts: the board builds its open slots
    }

    // Makes the object that the unit manager uses as its prefab. The tweens are added disabled, so
    // neither the bump nor the shine plays until something enables it.
    lm::GameObject* MakeItemTemplate(lm::GameObject* parent) {
        lm::GameObject* item = scene().CreateObject("Unit", parent);
        item->rect().sizeDelta = {kCell, kCell};
        auto* group = item->AddComponent<lm::CanvasGroup>();
        auto* bump = item->AddComponent<lm::Tween>();
        // The bump starts a tenth too large and settles to normal size.
        bump->from = {1.1f, 1.1f};
        bump->to = {1, 1};
        bump->duration = 0.2f;
        bump->SetEnabled(false);
        lm::GameObject* shine = scene().CreateObject("MergeShine", item);
        for (lm::Tween::Kind kind : {lm::Tween::Kind::Rotation, lm::Tween::Kind::Scale}) {
            auto* t = shine->AddComponent<lm::Tween>();
            t->kind = kind;
            t->from = {0, 0};
            t->to = {1, 1};
            t->duration = 0.3f;
            t->SetEnabled(false);
        }
        shine->SetActive(false);
        // Created after MergeShine, which makes it child 1; swapping the two would put the shine
        // where the picture is expected.
        lm::GameObject* picture = scene().CreateObject("Image_Unit", item);
        // 180 units in a 200-unit cell, leaving a margin of 10 on each side.
        picture->rect().sizeDelta = {kCell * 0.9f, kCell * 0.9f};
        picture->AddComponent<lm::Image>();
        auto* unit = item->AddComponent<DragableUnit>();
        unit->canvasGroup = group;
        unit->bumpTween = bump;
        unit->mergeShine = shine;
        item->SetActive(false);
        return item;
    }

    // Needs the board object and the slot records to exist already, since it parents to the one
    // and points into the other.
    Slot* MakeSlot(int index, bool shown) {
        lm::GameObject* o =
            scene().CreateObject("GridSlot - (" + std::to_string(index + 1) + ")", board);
        o->rect().SetAnchor({0, 0});
        o->rect().sizeDelta = {kCell, kCell};
        o->rect().SetPosition(SlotPosition(index));
        for (const char* marker : {"Destination", "Highlight"}) {
            lm::GameObject* m = scene().CreateObject(marker, o);
            m->rect().Stretch();
            // Each marker stretches over the whole slot, so as a raycast target it could take
            // pointer hits meant for the slot or its item.
            m->AddComponent<lm::Image>()->raycastTarget = false;
        }
        auto* slot = o->AddComponent<Slot>();
        slot->slotData = records[static_cast<size_t>(index)].get();
        o->SetActive(shown);
        return slot;
    }

    Slot* SlotAt(int index) { return grid->gridSlots[static_cast<size_t>(index)].get(); }
    // Null when the slot is empty, and also when its content has no DragableUnit.
    DragableUnit* ItemIn(int index) {
        lm::GameObject* content = SlotAt(index)->item();
        return content ? content->GetComponent<DragableUnit>() : nullptr;
    }
    // Returns what the slot holds after the call rather than a result of the spawn itself, so null
    // means that the slot has no item.
    DragableUnit* Spawn(int index, int id) {
        unitManager->SpawnUnit(SlotAt(index), id);
        return ItemIn(index);
    }
    static lm::Vec2 Center(const lm::GameObject& o) { return o.rect().worldRect().center(); }

    // A finger drag from one world position to another through the event system.
    void Drag(lm::Vec2 from, lm::Vec2 to, bool release = true) {
        lm::EventSystem& events = engine->events();
        events.PointerDown(from);
        // A small first move, so that the drag begins over its source before the jump to the
        // target: 40 units from a cell's middle is well inside the 100 to its edge.
        events.PointerMove(from + lm::Vec2{40, 0});
        events.PointerMove(to);
        // With release false the finger stays down, so a test can check the board in mid-drag and
        // then move or lift it through the event system.
        if (release) events.PointerUp(to);
    }
    void DragSlotToSlot(int from, int to) { Drag(SlotPosition(from), SlotPosition(to)); }

    lm::PreferenceStore& prefs() { return engine->prefs(); }
    lm::AnalyticsRecorder& analytics() {
        return static_cast<lm::AnalyticsRecorder&>(engine->analytics());
    }
    // The unusual default tells a key that was never written from one that holds 0.
    int StoredInt(const std::string& key) { return prefs().GetInt(key, -999); }
    void CompleteTutorials() {
        prefs().SetInt("TUT_1_COMPLETE", 1);
        prefs().SetInt("TUT_2_COMPLETE", 1);
    }

    // Ids 0..5; rewards 1, 10, 100 ... every 2.5 s by default.
    std::vector<CatalogueEntry> catalogue{{1, 2.5f},    {10, 2.5f},    {100, 2.5f},
                                          {1000, 2.5f}, {10000, 2.5f}, {100000, 2.5f}};
    int slotCount = 9;

    GameData player;
    // Held by pointer so that each record keeps its address while the vector grows; the provider,
    // the unit manager and the slots keep raw pointers to them.
    std::vector<std::unique_ptr<Unit>> units;
    std::vector<std::unique_ptr<SlotData>> records;
    DataProvider* provider = nullptr;
    AchievementsManager* achievements = nullptr;
    UnitManager* unitManager = nullptr;
    GridManager* grid = nullptr;
    lm::GameObject* board = nullptr;
};

}  // namespace landmark::testing
