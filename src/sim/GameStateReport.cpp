#include "sim/GameStateReport.h"

#include <cmath>
#include <string>
#include "platform/json/Json.h"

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
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/SettableClock.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "screens/ScreenName.h"
#include "sim/AchievementsStateReport.h"
#include "sim/AdsStateReport.h"
#include "sim/BoostStateReport.h"
#include "sim/FocusStateReport.h"
#include "sim/RemoteStateReport.h"
#include "sim/SettingsStateReport.h"
#include "sim/SimJson.h"
#include "sim/Simulator.h"
#include "sim/StoreStateReport.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

using json = lm::Json;

bool IsOpen(const GridManager& grid, const Slot* slot) {
    for (const auto& s : grid.slots)
        if (s.get() == slot) return true;
    return false;
}

json SlotEntry(int number, Slot& slot) {
    json e;
    e["n"] = number;
    e["record"] = slot.slotData ? json(slot.slotData->name) : json(nullptr);
    lm::GameObject* content = slot.item();
    const Box* box = content ? content->GetComponent<Box>() : nullptr;
    const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
    if (box) {
        e["type"] = "Box";
        e["box"] = SlotData::BoxTypeName(box->boxType);
        e["boxLevel"] = box->boxlevel;
        e["unit"] = box->unit() ? json(box->unit()->id) : json(nullptr);
    } else if (item) {
        e["type"] = "Unit";
        e["unit"] = item->unit ? json(item->unit->id) : json(nullptr);
    } else if (content) {
        e["type"] = "Unknown";  // content that is neither a crate nor an item: a fault worth seeing
        e["content"] = content->name;
    } else {
        e["type"] = "Empty";
    }
    return e;
}

json Slots() {
    json list = json::array();
    GridManager* grid = GridManager::instance;
    if (!grid) return list;
    for (size_t i = 0; i < grid->gridSlots.size(); ++i) {
        Slot* slot = grid->gridSlots[i].get();
        if (slot && IsOpen(*grid, slot)) list.push_back(SlotEntry(static_cast<int>(i) + 1, *slot));
    }
    return list;
}

json Screens() {
    Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    if (!gui) return nullptr;
    json list = json::array();
    for (const auto& handle : gui->navPanel) {
        const lm::GameObject* o = handle.get();
        if (!o) {
            list.push_back(nullptr);
            continue;
        }
        const auto* screen = o->GetComponent<Pexlund::UI::Screen>();
        list.push_back(screen ? std::string(Pexlund::UI::ToString(screen->screenName)) : o->name);
    }
    return list;
}

json Level(const GameData* data) {
    json level;
    LevelManager* levels = LevelManager::instance;
    level["index"] = data ? json(data->currentPlayerLevelIndex()) : json(nullptr);
    level["value"] = data ? json(data->playerLevelValue()) : json(nullptr);
    if (levels) {
        const PlayerLevel& row = levels->currentLevel();
        level["no"] = row.levelNo;
        level["max"] = row.MaxRange;
    } else {
        level["no"] = nullptr;
        level["max"] = nullptr;
    }
    return level;
}

}  // namespace

int GameStateReport::DraggedFromSlot() {
    GridManager* grid = GridManager::instance;
    lm::GameObject* dragged = BoardDrag::itemBeingDraged();
    if (!grid || !dragged) return 0;
    const Slot* held = BoardDrag::slotNotFree();
    if (!held) {
        if (const DragableUnit* item = dragged->GetComponent<DragableUnit>())
            held = item->startSlot.get();
    }
    for (size_t i = 0; i < grid->gridSlots.size(); ++i)
        if (held && grid->gridSlots[i].get() == held) return static_cast<int>(i) + 1;
    return 0;
}

float GameStateReport::CoinsPerSecond() {
    GridManager* grid = GridManager::instance;
    if (!grid) return 0;
    float sum = 0;
    for (const auto& handle : grid->slots) {
        const Slot* slot = handle.get();
        lm::GameObject* content = slot ? slot->item() : nullptr;
        const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
        if (item && item->unit) sum += item->unit->rewardCoins() / item->unit->rewardTime;
    }
    return sum + BoardDrag::itemDragedPerSecondReward();
}

json GameStateReport::Build(Simulator& sim) {
    json s;
    lm::Engine& engine = sim.engine();
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    s["coins"] = data ? SimJson::Float(data->playerCoins()) : json(nullptr);
    s["coinsPerSec"] = GridManager::instance ? SimJson::Float(CoinsPerSecond()) : json(nullptr);
    s["multiplier"] = data ? json(data->playerCoinsMultiplier()) : json(nullptr);
    s["boxLevel"] = data ? json(data->currentBoxLevel()) : json(nullptr);
    s["highestUnitUnlocked"] = data ? json(data->highestUnitUnlocked()) : json(nullptr);
    s["maxGridSlots"] = data ? json(data->maxGridSlots()) : json(nullptr);
    s["level"] = Level(data);
    s["slots"] = Slots();
    s["records"] = {{"player", data ? json(data->name) : json(nullptr)}};
    const int dragged = DraggedFromSlot();
    s["dragging"] = dragged > 0 ? json(dragged) : json(nullptr);
    s["screens"] = Screens();
    TutorialManager* tut = TutorialManager::instance;
    s["tutorial"] = {{"tut1", TutorialManager::TUT_1_COMPLETE()},
                     {"tut2", TutorialManager::TUT_2_COMPLETE()},
                     {"tut1InProgress", tut ? json(tut->TUT_1_Inprogress) : json(nullptr)},
                     {"tut2InProgress", tut ? json(tut->TUT_2_Inprogress) : json(nullptr)}};
    s["timeScale"] = SimJson::Float(engine.time().timeScale);
    if (BoxManager* boxes = BoxManager::instance)
        s["crateTimer"] = {{"remaining", SimJson::Float(boxes->remainingTime)},
                           {"running", boxes->startTimer}};
    else
        s["crateTimer"] = nullptr;
    s["focus"] = FocusStateReport::Build(sim.engine().scene());
    s["boost"] = BoostStateReport::Boost();
    s["welcomeBack"] = BoostStateReport::WelcomeBack();
    s["settings"] = SettingsStateReport::Settings(sim);
    s["notifications"] = SettingsStateReport::Notifications(sim);
    s["clock"] = sim.clock().Now().ToIsoString();
    s["paused"] = sim.paused();
    s["frame"] = engine.time().frameCount;
    // Sums of many frames: rounded to the nanosecond so that 120 frames of 1/60 s read 2.
    s["time"] = std::round(engine.time().time * 1e9) / 1e9;
    s["unscaledTime"] = std::round(engine.time().unscaledTime * 1e9) / 1e9;
    s["launch"] = sim.launches();
    s["sceneOk"] = sim.sceneOk();
    const lm::Viewport& view = engine.viewport();
    s["window"] = {view.width(), view.height()};
    // The layout's screen: the canvas in world units, the safe-area insets in window pixels and
    // the safe area in world units (what `tree` rects are measured in).
    const lm::Rect canvas = view.CanvasRect(), safe = view.SafeRect();
    s["canvas"] = {canvas.width, canvas.height};
    const lm::Insets& insets = view.safeAreaInsetsPixels();
    s["safeArea"] = {{"top", insets.top},
                     {"right", insets.right},
                     {"bottom", insets.bottom},
                     {"left", insets.left}};
    s["safeRect"] = {safe.x, safe.y, safe.width, safe.height};
    s["language"] =
        QorStrings::Instance ? json(QorStrings::Instance->currentLanguage) : json(nullptr);
    StoreStateReport::AddTo(s);
    AchievementsStateReport::AddTo(s);
    s["ads"] = AdsStateReport::Build(sim);
    s["remote"] = RemoteStateReport::Build();
    return s;
}

}  // namespace landmark
