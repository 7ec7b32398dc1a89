/*
 * Assembles the whole reply in one pass. A GameSnapshot is taken first and small helpers turn it
 * into the game fields; the engine and the Simulator supply time, window and layout, and sibling
 * reports contribute their own sections. A value that is missing from the snapshot is written as
 * null instead of being left out, so a reader finds the key either way. Nothing is kept between
 * calls.
 */
#include "sim/GameStateReport.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/headless/SettableClock.h"
#include "platform/json/Json.h"
#include "scene/GameSnapshot.h"
#include "sim/AchievementsStateReport.h"
#include "sim/AdsStateReport.h"
#include "sim/BoostStateReport.h"
#include "sim/FocusStateReport.h"
#include "sim/RemoteStateReport.h"
#include "sim/SettingsStateReport.h"
#include "sim/SimJson.h"
#include "sim/Simulator.h"
#include "sim/StoreStateReport.h"

namespace landmark {
namespace {

using json = lm::Json;

// Keeps a key present in the reply when its value is missing, so that absent and zero stay
// distinct: an optional holding 0 gives 0, an empty one gives null.
template <class T>
json OrNull(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

// The keys depend on the content: every entry has n, record and type, while box and boxLevel come
// only with a crate, and content only with an unknown object. A reader should look at type first.
json SlotEntry(const GameSnapshot::SlotView& slot) {
    using Content = GameSnapshot::SlotView::Content;
    json e;
    e["n"] = slot.number;
    e["record"] = OrNull(slot.record);
    switch (slot.content) {
        case Content::Box:
            e["type"] = "Box";
            e["box"] = slot.boxType;
            e["boxLevel"] = slot.boxLevel;
            // A crate may have no unit to report, in which case this is null.
            e["unit"] = OrNull(slot.unit);
            break;
        case Content::Unit:
            e["type"] = "Unit";
            e["unit"] = OrNull(slot.unit);
            break;
        case Content::Unknown:
            e["type"] = "Unknown";  // neither a crate nor an item: a fault worth seeing
            e["content"] = slot.objectName;
            break;
        case Content::Empty:
            e["type"] = "Empty";
            break;
    }
    return e;
}

json Slots(const GameSnapshot& game) {
    // Starts as an explicit array so that a game without slots reads as an empty list and not as
    // null.
    json list = json::array();
    for (const GameSnapshot::SlotView& slot : game.slots) list.push_back(SlotEntry(slot));
    return list;
}

json Screens(const GameSnapshot& game) {
    // A missing list gives null, while a list with no screens in it gives an empty array.
    if (!game.screens) return nullptr;
    json list = json::array();
    // A screen without a name keeps its place as null, so positions in the list still match.
    for (const std::optional<std::string>& name : *game.screens) list.push_back(OrNull(name));
    return list;
}

json Level(const GameSnapshot& game) {
    json level;
    level["index"] = OrNull(game.levelIndex);
    level["value"] = OrNull(game.levelValue);
    // Both no and max come from the same optional and are null together, whereas index and value
    // can each be missing alone.
    level["no"] = game.level ? json(game.level->no) : json(nullptr);
    level["max"] = game.level ? json(game.level->max) : json(nullptr);
    return level;
}

}  // namespace

json GameStateReport::Build(Simulator& sim) {
    json s;
    lm::Engine& engine = sim.engine();
    // Taken once, so that all fields built from it describe the same moment.
    const GameSnapshot game = GameSnapshot::Take();
    s["coins"] = game.coins ? SimJson::Float(*game.coins) : json(nullptr);
    s["coinsPerSec"] = game.coinsPerSec ? SimJson::Float(*game.coinsPerSec) : json(nullptr);
    s["multiplier"] = OrNull(game.multiplier);
    s["boxLevel"] = OrNull(game.boxLevel);
    s["highestUnitUnlocked"] = OrNull(game.highestUnitUnlocked);
    s["maxGridSlots"] = OrNull(game.maxGridSlots);
    s["level"] = Level(game);
    s["slots"] = Slots(game);
    s["records"] = {{"player", OrNull(game.playerRecord)}};
    // Slot numbers count from 1 here; 0 or less means nothing is being dragged.
    s["dragging"] = game.draggedFromSlot > 0 ? json(game.draggedFromSlot) : json(nullptr);
    s["screens"] = Screens(game);
    // The two plain flags always have a value; the in-progress ones can be null.
    s["tutorial"] = {{"tut1", game.tutorial.tut1},
                     {"tut2", game.tutorial.tut2},
                     {"tut1InProgress", OrNull(game.tutorial.tut1InProgress)},
                     {"tut2InProgress", OrNull(game.tutorial.tut2InProgress)}};
    s["timeScale"] = SimJson::Float(engine.time().timeScale);
    if (game.crateTimer)
        s["crateTimer"] = {{"remaining", SimJson::Float(game.crateTimer->remaining)},
                           {"running", game.crateTimer->running}};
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
    // Same rounding as above: a sum of 1.9999999999 becomes 1999999999.9, rounds to 2000000000 and
    // reads 2.
    s["unscaledTime"] = std::round(engine.time().unscaledTime * 1e9) / 1e9;
    s["launch"] = sim.launches();
    s["sceneOk"] = sim.sceneOk();
    const lm::Viewport& view = engine.viewport();
    s["window"] = {view.width(), view.height()};
    // The layout's screen: the canvas in world units, the safe-area insets in window pixels and
    // the safe area in world units (what `tree` rects are measured in).
    const lm::Rect canvas = view.CanvasRect(), safe = view.SafeRect();
    s["canvas"] = {canvas.width, canvas.height};
    // Insets are named by side because they are distances from the window's edges, unlike the
    // rectangle below, which is written as x, y, width, height.
    const lm::Insets& insets = view.safeAreaInsetsPixels();
    s["safeArea"] = {{"top", insets.top},
                     {"right", insets.right},
                     {"bottom", insets.bottom},
                     {"left", insets.left}};
    s["safeRect"] = {safe.x, safe.y, safe.width, safe.height};
    s["language"] = OrNull(game.language);
    // These two reports are handed the whole object to add to, where the Build calls fill just the
    // key named here.
    StoreStateReport::AddTo(s);
    AchievementsStateReport::AddTo(s);
    s["ads"] = AdsStateReport::Build(sim);
    s["remote"] = RemoteStateReport::Build();
    return s;
}

}  // namespace landmark
