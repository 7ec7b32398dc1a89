// The board's records after every frame of play: the coins-per-second read, run by the coin
// display each frame, has always rewritten every open slot's stored type (and item) from what
// the slot holds, so after any frame the store says exactly what the board shows, even when
// something else wrote a slot's keys in between. This plays a real game on the SQLite store
// (crates opened, items merged, store keys overwritten behind the game's back) and checks the
// records and the coins per second after each single frame.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardCrates.h"
#include "game/board/BoardDrag.h"
#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/BoxManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/SlotType.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/headless/PointerDriver.h"
#include "scene/GameScene.h"
#include "scene/GameSnapshot.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using lm::PointerDriver;

constexpr int kNotAnInt = INT_MIN;  // GetInt's answer for an absent key or one of another type

class BoardRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lm::Log::SetEchoToStderr(false);
        SimulatorConfig config;
        config.dataDir = dir.Path().string();
        config.seed = 5;
        config.captureLog = false;
        config.consent = true;  // past the first-run question
        sim = std::make_unique<Simulator>(config);
        ASSERT_TRUE(sim->sceneOk() && GameScene::Assets());
        // Pairs to merge, and free slots for crates to drop into.
        std::vector<int> items = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5};
        items.resize(16, -1);
        BoardPreset::Write(sim->store(), *GameScene::Assets(), items, 12);
        // Past the land-fill tutorial that level 13 opens at the start: the board takes the drags.
        sim->store().SetInt("AutoFillTutorialShown", 1);
        sim->Restart();
        sim->RunFrames(60);
    }

    GridManager& grid() { return *GridManager::instance; }

    // What the store must hold for every open slot after a frame.
    void ExpectRecordsFollowTheBoard(const std::string& when) {
        lm::PreferenceStore& store = sim->store();
        for (const auto& handle : grid().slots) {
            Slot* slot = handle.get();
            if (!slot || !slot->slotData) continue;
            const SlotData& record = *slot->slotData;
            const std::string where = when + ", " + slot->gameObject()->name;
            const int storedType = store.GetInt(record.typeKey(), kNotAnInt);
            lm::GameObject* content = slot->item();
            if (!content) {
                // The slot a finger holds an item away from keeps its record until the drop.
                if (!BoardDrag::IsHeldAway(slot)) {
                    EXPECT_EQ(storedType, 0) << where;
                }
                continue;
            }
            if (content->GetComponentInParent<Box>()) {
                EXPECT_EQ(storedType, 2) << where;
                continue;
            }
            EXPECT_EQ(storedType, 1) << where;
            const DragableUnit* item = content->GetComponent<DragableUnit>();
            const int id = item && item->unit ? item->unit->id : kNotAnInt;
            EXPECT_EQ(store.GetInt(record.unitKey(), kNotAnInt), id) << where;
        }
        // Same coins: the board's sum equals the one counted from the live items.
        EXPECT_EQ(grid().CoinsPerSec(), GameSnapshot::CoinsPerSecond()) << when;
    }

    // One frame of input (or none), then the check.
    void Step(const std::string& what, void (PointerDriver::*input)(lm::Vec2), lm::Vec2 at) {
        (sim->pointer().*input)(at);
        ExpectRecordsFollowTheBoard(what + " at frame " + std::to_string(sim->frameCount()));
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            sim->RunFrames(1);
            ExpectRecordsFollowTheBoard("frame " + std::to_string(sim->frameCount()));
        }
    }

    // The first two open slots holding the same item, as board indices; false when none.
    bool FindPair(size_t* from, size_t* to) {
        const auto& slots = grid().slots;
        for (size_t i = 0; i < slots.size(); ++i)
            for (size_t j = i + 1; j < slots.size(); ++j) {
                const DragableUnit* a = ItemIn(slots[i].get());
                const DragableUnit* b = ItemIn(slots[j].get());
                if (a && b && a->unit && a->unit == b->unit) {
                    *from = i;
                    *to = j;
                    return true;
                }
            }
        return false;
    }
    static DragableUnit* ItemIn(Slot* slot) {
        lm::GameObject* content = slot ? slot->item() : nullptr;
        return content ? content->GetComponent<DragableUnit>() : nullptr;
    }
    Slot* CrateSlot() {
        for (const auto& handle : grid().slots)
            if (Slot* slot = handle.get();
                slot && slot->item() && slot->item()->GetComponent<Box>())
                return slot;
        return nullptr;
    }

    // Drags the content of one slot onto another by the pointer.
    void DragOnto(Slot& from, Slot& to) {
        const lm::Vec2 a = PointerDriver::CenterOf(*from.item());
        const lm::Vec2 b = PointerDriver::CenterOf(*to.gameObject());
        sim->pointer().Down(a);
        sim->pointer().Move(a + lm::Vec2{40, 40});
        for (int k = 1; k <= 6; ++k) sim->pointer().Move(a + (b - a) * (static_cast<float>(k) / 6));
        sim->pointer().Up(b);
        sim->RunFrames(2);
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<Simulator> sim;
};

TEST_F(BoardRecordsTest, AfterEveryFrameOfPlayTheStoreSaysWhatTheBoardHolds) {
    int merges = 0, crates = 0;
    for (int round = 0; round < 60; ++round) {
        size_t from = 0, to = 0;
        if (Slot* crate = CrateSlot()) {
            const lm::Vec2 at = PointerDriver::CenterOf(*crate->item());
            Step("tap", &PointerDriver::Down, at);
            Step("release", &PointerDriver::Up, at);
            ++crates;
        } else if (FindPair(&from, &to)) {
            const lm::Vec2 a = PointerDriver::CenterOf(*grid().slots[from]->item());
            const lm::Vec2 b = PointerDriver::CenterOf(*grid().slots[to]->gameObject());
            Step("press", &PointerDriver::Down, a);
            Step("drag start", &PointerDriver::Move, a + lm::Vec2{40, 40});
            for (int k = 1; k <= 6; ++k)
                Step("drag", &PointerDriver::Move, a + (b - a) * (static_cast<float>(k) / 6));
            Step("drop", &PointerDriver::Up, b);
            ++merges;
        }
        Idle(30);
    }
    EXPECT_GE(merges, 5);
    EXPECT_GE(crates, 1) << "crates must have dropped and been opened";
}

TEST_F(BoardRecordsTest, KeysWrittenBehindTheGamesBackAreSetRightByTheNextFrame) {
    Slot* itemSlot = grid().slots[0].get();
    Slot* emptySlot = grid().slots[15].get();
    ASSERT_TRUE(ItemIn(itemSlot));
    ASSERT_FALSE(emptySlot->item());
    const SlotData& item = *itemSlot->slotData;
    const SlotData& empty = *emptySlot->slotData;
    lm::PreferenceStore& store = sim->store();
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {"an item slot recorded as empty", [&] { store.SetInt(item.typeKey(), 0); }},
        {"an item slot's item deleted", [&] { store.DeleteKey(item.unitKey()); }},
        {"an item slot naming another item", [&] { store.SetInt(item.unitKey(), 7); }},
        {"an item slot's type as a float", [&] { store.SetFloat(item.typeKey(), 1.0f); }},
        {"an item slot's type as text", [&] { store.SetString(item.typeKey(), "1"); }},
        {"an empty slot recorded as a crate", [&] { store.SetInt(empty.typeKey(), 2); }},
        {"an empty slot's type deleted", [&] { store.DeleteKey(empty.typeKey()); }},
        {"the whole store erased", [&] { store.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        Idle(3);  // the board's records are known and unchanged
        c.write();
        Idle(1);
    }
}

// A crate moved by a swap is recorded in its new slot as what it is: after a restart the same
// kind of crate, of the same level, stands there (the crate level of the game is 0, so nothing
// raises a crate recorded too low).
TEST_F(BoardRecordsTest, ACrateMovedByASwapComesBackAsItWasAfterARestart) {
    const struct {
        BoxType type;
        int level;
    } crates[] = {{BoxType::Normal, 3}, {BoxType::Mystry, 0}, {BoxType::Gift, 0}};
    for (const auto& c : crates) {
        SCOPED_TRACE("crate type " + std::to_string(static_cast<int>(c.type)) + ", level " +
                     std::to_string(c.level));
        ASSERT_EQ(DataProvider::instance->gameData->currentBoxLevel(), 0);
        // A crate in the last slot, and the item of the first slot swapped onto it.
        Slot* crateSlot = grid().slots[15].get();
        Slot* itemSlot = grid().slots[9].get();
        if (lm::GameObject* content = crateSlot->item()) content->scene()->Destroy(content);
        SlotData& record = *crateSlot->slotData;
        record.SetType(SlotType::Box);
        record.SetBoxType(c.type);
        record.SetBoxLevel(c.level);
        BoardCrates::instance->SpawnBox(crateSlot, c.type);
        sim->RunFrames(60);
        ASSERT_TRUE(crateSlot->item() && crateSlot->item()->GetComponent<Box>());
        ASSERT_TRUE(ItemIn(itemSlot));
        DragOnto(*itemSlot, *crateSlot);
        ASSERT_TRUE(ItemIn(crateSlot)) << "the item took the crate's slot";

        sim->store().Commit();
        sim->Restart();
        sim->RunFrames(60);
        lm::GameObject* moved = grid().slots[9]->item();
        const Box* crate = moved ? moved->GetComponent<Box>() : nullptr;
        ASSERT_NE(crate, nullptr) << "the crate is back in the item's old slot";
        EXPECT_EQ(crate->boxType, c.type);
        EXPECT_EQ(crate->boxlevel, c.level);
        ASSERT_TRUE(ItemIn(grid().slots[15].get()));
        DragOnto(*grid().slots[15], *grid().slots[9]);  // the item back for the next case
    }
}

TEST_F(BoardRecordsTest, ACoinMultiplierWrittenInTheStoreCountsAtTheNextRead) {
    const float before = grid().CoinsPerSec();
    ASSERT_GT(before, 0);
    DataProvider::instance->gameData->SetPlayerCoinsMultiplier(4);
    EXPECT_EQ(grid().CoinsPerSec(), GameSnapshot::CoinsPerSecond());
    EXPECT_FLOAT_EQ(grid().CoinsPerSec(), before * 4);
    Idle(2);
}

}  // namespace
}  // namespace landmark
