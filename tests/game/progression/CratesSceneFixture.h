#pragma once
// The whole game, headless, past both tutorials, on an empty board: for the crate spawner, the
// crates and the item dialog. A scripted random source can replace the seeded one so a test
// decides the draws (mystery or normal, the free slot, the surprise item).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/BoardCrates.h"
#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/GiftboxPanel.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "screens/GUIManager.h"
#include "support/PastTutorialsTest.h"
#include "ui/TutorialManager.h"

namespace landmark::testing {

// Draws as the test queues them. Without a queued float, Range returns its upper end (so a
// crate draw is never a mystery); without a queued int, its lower end.
class ScriptedRandom : public lm::RandomSource {
  public:
    std::deque<float> floats;
    std::deque<int> ints;
    float Range(float min, float max) override {
        if (floats.empty()) return max;
        float v = floats.front();
        floats.pop_front();
        return v < min ? min : (v > max ? max : v);
    }
    int Range(int min, int max) override {
        if (max <= min) return min;
        if (ints.empty()) return min;
        int v = ints.front();
        ints.pop_front();
        return v < min ? min : (v >= max ? max - 1 : v);
    }
    void Seed(uint64_t) override {}
};

class CratesSceneTest : public PastTutorialsTest {
  protected:
    // The tests time the crates from the start: one frame after the launch.
    CratesSceneTest() { secondsAfterLaunch = GameHarness::kFrame; }

    void SetUp() override { PastTutorialsTest::SetUp(); }

    // Makes what the test wrote durable and restarts at once, before the live board (which is
    // the truth) writes its own state over the records.
    void CommitAndRestart() {
        game->engine().prefs().Commit();
        Restart();
    }
    // Ends the game as by a kill and starts it again on the same store.
    void Restart() {
        game->Restart();
        if (scripted) InstallScriptedRandom();
        game->Frames(1);
    }
    // From now on (and after every restart) the test decides the draws.
    ScriptedRandom& InstallScriptedRandom() {
        // The engine owns its source; it forwards to the fixture's script, which outlives it.
        struct Forward : lm::RandomSource {
            ScriptedRandom* to;
            explicit Forward(ScriptedRandom* t) : to(t) {}
            float Range(float min, float max) override { return to->Range(min, max); }
            int Range(int min, int max) override { return to->Range(min, max); }
            void Seed(uint64_t) override {}
        };
        game->engine().services().random = std::make_unique<Forward>(&script);
        scripted = true;
        return script;
    }

    GameData& player() { return *DataProvider::instance->gameData; }
    BoxManager& boxes() { return *BoxManager::instance; }
    BoardCrates& crates() { return *BoardCrates::instance; }
    GridManager& grid() { return *GridManager::instance; }
    Slot* slot(int index) { return grid().gridSlots[static_cast<size_t>(index)].get(); }
    SlotData& record(int index) { return *slot(index)->slotData; }
    Box* CrateIn(int index) {
        lm::GameObject* item = slot(index)->item();
        return item ? item->GetComponent<Box>() : nullptr;
    }
    // The item id on a slot, or -1.
    int ItemIn(int index) {
        lm::GameObject* item = slot(index)->item();
        const DragableUnit* unit = item ? item->GetComponent<DragableUnit>() : nullptr;
        return unit && unit->unit ? unit->unit->id : -1;
    }
    int OpenSlotsWithCrates() {
        int n = 0;
        for (int i = 0; i < player().maxGridSlots(); ++i) n += CrateIn(i) ? 1 : 0;
        return n;
    }
    Unit* UnitAt(int id) { return UnitManager::instance->units[static_cast<size_t>(id)]; }

    // The analytics events of this name, oldest first, as their "Type" value (or "").
    std::vector<std::string> EventTypes(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : game->analytics().Events()) {
            if (e.name != name) continue;
            auto it = e.parameters.find("Type");
            out.push_back(it == e.parameters.end() ? std::string() : it->second);
        }
        return out;
    }
    int EventCount(const std::string& name) { return static_cast<int>(EventTypes(name).size()); }

    Pexlund::UI::GUIManager& gui() { return *Pexlund::UI::GUIManager::Instance; }
    GiftboxPanel& dialog() { return *game->scene().FindObjectOfType<GiftboxPanel>(true); }
    // A control or text of the dialog's screen, by name; throws (failing the test) when absent.
    lm::GameObject& DialogControl(const std::string& name) {
        lm::GameObject* screen = gui().FindScreen(Pexlund::UI::ScreenName::MystryGiftBox);
        lm::GameObject* o = screen ? screen->FindDescendant(name) : nullptr;
        if (!o) throw std::runtime_error("the item dialog has no " + name);
        return *o;
    }

    // Lets a dropped crate settle and the one-second start silence pass.
    void Settle() { game->Seconds(1.2); }

    ScriptedRandom script;
    bool scripted = false;
};

}  // namespace landmark::testing
