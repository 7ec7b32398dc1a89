/*
 * Plays the game by sending pointer gestures and running frames until the requested device hours
 * have passed, then gathers the result into a Summary. Run loops over Step and Record: Step tries
 * the actions in priority order and stops at the first that reports it acted, and Record notes new
 * levels and items and writes the timeline. Gestures are timed by noting the frame count first and
 * passing it to FinishGesture, which runs the frames left of the hand time. Scene objects are held
 * in weak references and searched for again when gone. Device time is played time plus the breaks
 * summed in awaySeconds_.
 */
#include "sim/BalanceBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/headless/PointerDriver.h"
#include "platform/headless/SettableClock.h"
#include "platform/json/Json.h"
#include "scene/GameSnapshot.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "services/PXAdCanvas.h"
#include "services/PXUtilities.h"
#include "sim/RunDigest.h"
#include "sim/ScrollIntoView.h"
#include "sim/Simulator.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

using Pexlund::UI::ScreenName;

// The first active object of that name in the subtree (the root included).
lm::GameObject* FindActive(lm::GameObject* root, std::string_view name) {
    // An inactive object has no active descendants, so its whole subtree can be skipped.
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (lm::GameObject* found = FindActive(root->child(i), name)) return found;
    return nullptr;
}

// The object found may be inactive, so callers test activeInHierarchy before they tap it. Both
// roots are searched because some objects live outside the loaded scene's own tree.
lm::GameObject* FindAnywhere(const lm::Scene& scene, std::string_view name) {
    for (lm::GameObject* r : {scene.root(), scene.persistentRoot()})
        if (lm::GameObject* o = r->FindDescendant(name)) return o;
    return nullptr;
}

Slot* SlotAt(size_t index) {
    // Also gives null for an index past the end or while there is no grid, which ItemId and
    // CrateIn accept.
    GridManager* grid = GridManager::instance;
    return grid && index < grid->gridSlots.size() ? grid->gridSlots[index].get() : nullptr;
}

// The item id in the slot, -1 for none (empty, a crate, or an item without catalogue entry).
int ItemId(const Slot* slot) {
    lm::GameObject* content = slot ? slot->item() : nullptr;
    const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
    return item && item->unit ? item->unit->id : -1;
}

Box* CrateIn(const Slot* slot) {
    lm::GameObject* content = slot ? slot->item() : nullptr;
    return content && content->activeInHierarchy() ? content->GetComponent<Box>() : nullptr;
}

// MainMenu is also the answer when there is no GUI manager, no panel or no Screen component, so it
// can mean that nothing is known to lie over the menu. The object is set to null first, which lets
// a caller tell a real panel from none.
ScreenName TopScreen(lm::GameObject** object) {
    *object = nullptr;
    Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    if (!gui) return ScreenName::MainMenu;
    lm::GameObject* top = gui->CURRENTPANEL();
    *object = top;
    const auto* screen = top ? top->GetComponent<Pexlund::UI::Screen>() : nullptr;
    return screen ? screen->screenName : ScreenName::MainMenu;
}

}  // namespace

// The shopper and the achiever make their taps through StoreTap, so their gestures scroll, trace
// and take hand time like the bot's own. The callbacks keep this pointer and sim_ is a reference,
// so the simulator must outlive the bot.
BalanceBot::BalanceBot(Simulator& sim, Options options)
    : sim_(sim),
      options_(std::move(options)),
      shopper_([this](lm::GameObject& o) { StoreTap(o); }),
      achiever_([this](lm::GameObject& o) { StoreTap(o); }) {
    // The bot plays with every network filling, as the desktop game does.
    const lm::SimulatedAdSettings fill = lm::SimulatedAdSettings::Defaults();
    for (int n = 0; n < lm::SimulatedAdSettings::kNetworks; ++n)
        for (int k = 0; k < lm::SimulatedAdSettings::kKinds; ++k)
            sim_.ConfigureAds(n, k, fill.At(n, k));
}

BalanceBot::~BalanceBot() = default;

double BalanceBot::PlayedSeconds() const {
    // Time spent in breaks is not part of this value; DeviceSeconds adds it from awaySeconds_.
    return sim_.engine().time().unscaledTime;
}

void BalanceBot::Trace(const std::string& what) const {
    if (!options_.trace) return;
    char at[32];
    std::snprintf(at, sizeof at, "bot %.2f s: ", PlayedSeconds());
    lm::Log::Debug(at + what);
}

void BalanceBot::Tap(const lm::GameObject& o) {
    sim_.pointer().Tap(lm::PointerDriver::CenterOf(o));
}

void BalanceBot::Idle(double seconds) {
    // At 20 frames per second 0.25 s gives 5 frames. At least one frame runs even for a wait of 0,
    // so a step that only waits still moves time on and the loop in Run comes to its end.
    const double frames = std::max(1.0, std::round(seconds * sim_.config().fps));
    sim_.RunFrames(static_cast<uint64_t>(frames));
}

void BalanceBot::FinishGesture(uint64_t startFrame, double handSeconds) {
    // The gesture's own frames count toward the hand time. For a 1 s merge at 20 frames per second
    // whose drag took 8 frames, 0.4 s are used and 12 more frames run. A gesture that already took
    // longer gets none.
    const double used = static_cast<double>(sim_.frameCount() - startFrame) * sim_.frameSeconds();
    // The rest is rounded up so the hand is never faster than asked. The small tolerance keeps a
    // floating-point remainder, such as 12.0000000001 frames, from costing an extra frame.
    if (handSeconds - used > 1e-9)
        sim_.RunFrames(
            static_cast<uint64_t>(std::ceil((handSeconds - used) * sim_.config().fps - 1e-9)));
}

// The names are in order of preference: the first one with an active button under root is tapped,
// and the others are not tried. True means a tap was made, not that the screen reacted to it.
bool BalanceBot::TapButtonIn(const lm::GameObject* root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (lm::GameObject* button = FindActive(const_cast<lm::GameObject*>(root), name)) {
            const uint64_t start = sim_.frameCount();
            // The test is repeated here, although Trace makes it too, so that the path string is
            // not built when tracing is off.
            if (options_.trace) Trace("tap " + button->Path());
            Tap(*button);
            FinishGesture(start, options_.closeSeconds);
            return true;
        }
    }
    return false;
}

PXAdCanvas* BalanceBot::AdCanvas() {
    // Asked on every step: the game's one ad canvas (it survives scene loads) is searched for,
    // active or not, only while none is known and the tree has changed since the last search (a
    // search of the whole scene costs more than most steps); it counts while it is active, as
    // a search of the active objects would find it.
    PXAdCanvas* ad = adCanvas_.get();
    if (!ad && adCanvasAt_ != lm::GameObject::HierarchyRevision()) {
        ad = sim_.engine().scene().FindObjectOfType<PXAdCanvas>(true);
        adCanvas_ = ad;
        // Stored after a search that found nothing as well, so the next search waits until the
        // hierarchy changes again.
        adCanvasAt_ = lm::GameObject::HierarchyRevision();
    }
    return ad && ad->gameObject()->activeInHierarchy() ? ad : nullptr;
}

// Comes first in Step, since a consent question or an ad lies over whatever the other actions
// would tap. It returns false when there is nothing to tap, and Step then tries the next action.
bool BalanceBot::AdAction() {
    if (!consentPopUp_) consentPopUp_ = FindAnywhere(sim_.engine().scene(), "PXConsentPopUp");
    if (lm::GameObject* popUp = consentPopUp_.get(); popUp && popUp->activeInHierarchy())
        return TapButtonIn(popUp, {"Button_Accept"});
    PXAdCanvas* ad = AdCanvas();
    if (!ad || !ad->shown()) return false;
    // Watched to the end, a look at a time (so a run still ends when it should): the
    // countdown's last frame, then the close control.
    if (ad->remaining() > 0) {
        // With 30 s left this waits one idle step. With 0.1 s left at 20 frames per second it
        // waits 0.15 s, the extra frame carrying the countdown past its end.
        Idle(std::min(ad->remaining() + sim_.frameSeconds(), options_.idleStepSeconds));
        return true;
    }
    lm::GameObject* close = ad->closeButton.get();
    if (!close || !close->activeInHierarchy()) return false;
    const uint64_t start = sim_.frameCount();
    Trace("watch the " + std::string(ad->video() ? "video" : "interstitial") + " and close it");
    Tap(*close);
    FinishGesture(start, options_.closeSeconds);
    ++summary_.adsWatched;
    return true;
}

bool BalanceBot::TutorialAction() {
    TutorialManager* tut = TutorialManager::instance;
    if (!tut) return false;
    for (const auto* panels : {&tut->Tut1_Panel, &tut->Tut2_Panel}) {
        for (const auto& handle : *panels) {
            lm::GameObject* panel = handle.get();
            if (!panel || !panel->activeInHierarchy()) continue;
            // An active panel without an active Button_Next is passed over, and the search goes on
            // to the next panel and then to the hint slot.
            if (TapButtonIn(panel, {"Button_Next"})) {
                ++summary_.tutorialSteps;
                return true;
            }
        }
    }
    if (!hintSlot_) hintSlot_ = FindAnywhere(sim_.engine().scene(), "Tutorial_HintSlot");
    if (lm::GameObject* hint = hintSlot_.get(); hint && hint->activeInHierarchy()) {
        const uint64_t start = sim_.frameCount();
        Trace("tap the hint slot");
        Tap(*hint);
        FinishGesture(start, options_.openSeconds);
        ++summary_.tutorialSteps;
        return true;
    }
    return false;
}

bool BalanceBot::CloseScreenAction() {
    lm::GameObject* top = nullptr;
    const ScreenName name = TopScreen(&top);
    // Both tests are needed: the name alone is also MainMenu when no screen could be read, and top
    // may be null.
    if (!top || name == ScreenName::MainMenu) return false;
    bool closed = false;
    switch (name) {
        case ScreenName::MystryGiftBox: {
            // An offered upgrade is watched when a video is ready; otherwise the item is taken.
            const PXUtilities* px = PXUtilities::Instance;
            const bool videoReady = px && !px->videoAdQueue().empty();
            // Returns before the count below, because asking for the video does not close the
            // dialog. The ad that follows is handled by AdAction in later steps.
            if (videoReady && TapButtonIn(top, {"Button_Confirm"})) return true;
            closed = TapButtonIn(top, {"Button_Cancel", "Button_Close"});
            break;
        }
        case ScreenName::MessagePanel:  // a question is declined, a notice acknowledged
            closed = TapButtonIn(
                top, {"Button_Default", "Button_Cancel", "Button_Close", "Button_Okay"});
            break;
        case ScreenName::WelcomeBack:
            closed = WelcomeBackAction(top);
            break;
        case ScreenName::DoubleCoin:  // opened to ask for the boost: ask, else close it
            // Button_Watch is tried only while the request is pending, and the flag is cleared
            // right after. If the screen is still on top at the next step, it is closed instead of
            // being asked again.
            closed = (askDoubleCoins_ && TapButtonIn(top, {"Button_Watch"})) ||
                     TapButtonIn(top, {"Button_Close"});
            askDoubleCoins_ = false;
            break;
        case ScreenName::RateUs:
            closed = TapButtonIn(top, {"Button_Close", "Button_Okay"});
            break;
        default:
            closed = TapButtonIn(
                top, {"Button_Okay", "Button_Close", "Button_Cancel", "Button_Default"});
            break;
    }
    if (closed) ++summary_.screensClosed;
    return closed;
}

// Merges at most one pair per call. True means the drag was made, even when no merge came of it,
// because the hand time has been spent either way.
bool BalanceBot::MergeAction() {
    GridManager* grid = GridManager::instance;
    if (!grid || !UnitManager::instance) return false;
    // The index of the last catalogue item, which cannot be merged further. With 50 units top is
    // 49, and ids 0 to 48 can form pairs.
    const int top = static_cast<int>(UnitManager::instance->units.size()) - 1;
    if (top <= 0) return false;
    // The lowest id held twice, from the first two slots (board order) that hold it.
    firstSlotOf_.assign(static_cast<size_t>(top), kNone);
    secondSlotOf_.assign(static_cast<size_t>(top), kNone);
    // Refreshes open_ for the current board; it must run before the loop, which takes its length
    // and its open slots from it.
    MarkOpenSlots();
    for (size_t i = 0; i < open_.size(); ++i) {
        Slot* slot = SlotAt(i);
        // The open test has to come first: open_ is set only for slots that exist, so a marked
        // index makes the slot pointer valid to follow.
        if (!open_[i] || !slot->item() || !slot->item()->activeInHierarchy()) continue;
        const int id = ItemId(slot);
        if (id < 0 || id >= top) continue;  // the last item has no next level
        const size_t at = static_cast<size_t>(id);
        // Third and later holders of an id are ignored; they are seen again at the next step, once
        // the first pair is gone.
        if (firstSlotOf_[at] == kNone)
            firstSlotOf_[at] = i;
        else if (secondSlotOf_[at] == kNone)
            secondSlotOf_[at] = i;
    }
    int best = -1;
    // With items 3, 1, 3, 1, 1 on board indexes 0 to 4, ids 1 and 3 both have a pair. Id 1 wins,
    // and index 1 is dragged onto index 3.
    for (size_t id = 0; id < secondSlotOf_.size() && best < 0; ++id)
        if (secondSlotOf_[id] != kNone) best = static_cast<int>(id);
    if (best < 0) return false;
    const size_t first = firstSlotOf_[static_cast<size_t>(best)];
    const size_t second = secondSlotOf_[static_cast<size_t>(best)];
    Slot* from = SlotAt(first);
    Slot* to = SlotAt(second);
    const uint64_t start = sim_.frameCount();
    if (options_.trace)
        Trace("merge item " + std::to_string(best) + ": slot " + std::to_string(first + 1) +
              " onto slot " + std::to_string(second + 1));
    sim_.pointer().Drag(lm::PointerDriver::CenterOf(*from->item()),
                        lm::PointerDriver::CenterOf(*to->gameObject()), 6, true);
    FinishGesture(start, options_.mergeSeconds);
    // The slots are read again after the gesture, and the merge counts only if one of the two now
    // holds the next id, for example 4 after two items 3. Both are checked, so the count does not
    // depend on which slot receives the result.
    if (ItemId(SlotAt(second)) == best + 1 || ItemId(SlotAt(first)) == best + 1) ++summary_.merges;
    return true;
}

// Opens the first crate in board order that lies in an open slot, and at most one per call, so
// more urgent actions get their turn between two crates.
bool BalanceBot::OpenCrateAction() {
    GridManager* grid = GridManager::instance;
    if (!grid) return false;
    MarkOpenSlots();
    for (size_t i = 0; i < open_.size(); ++i) {
        if (!open_[i]) continue;
        Slot* slot = SlotAt(i);
        Box* crate = CrateIn(slot);
        if (!crate) continue;
        const uint64_t start = sim_.frameCount();
        if (options_.trace) Trace("open the crate in slot " + std::to_string(i + 1));
        Tap(*crate->gameObject());
        FinishGesture(start, options_.openSeconds);
        // A mystery or gift crate opens its dialog first; the item comes when it is taken.
        lm::GameObject* top = nullptr;
        // The dialog is answered within the same step, so that the slot can already hold the item
        // when it is checked below.
        if (TopScreen(&top) == ScreenName::MystryGiftBox) CloseScreenAction();
        // Counts the crate only if its slot now holds a known item; a tap without that result
        // still ends the step.
        if (ItemId(SlotAt(i)) >= 0) ++summary_.cratesOpened;
        return true;
    }
    return false;
}

void BalanceBot::MarkOpenSlots() {
    GridManager* grid = GridManager::instance;
    const size_t count = grid ? grid->gridSlots.size() : 0;
    // Entries start at 0 and have one place per board index, so callers may use open_.size() as
    // the board's length.
    open_.assign(count, 0);
    if (!grid) return;
    // Slot -> board index through a sorted copy: one pass instead of a search per slot.
    byAddress_.clear();
    for (size_t i = 0; i < count; ++i)
        if (Slot* slot = grid->gridSlots[i].get()) byAddress_.emplace_back(slot, i);
    const auto before = [](const std::pair<const Slot*, size_t>& a, const Slot* b) {
        // std::less gives a total order for pointers to unrelated objects, which the plain
        // operator does not promise. The sort and the binary search must use this same order.
        return std::less<const Slot*>{}(a.first, b);
    };
    std::sort(byAddress_.begin(), byAddress_.end(), [&](const auto& a, const auto& b) {
        // Ties are broken by board index, so entries for the same slot stand next to each other in
        // a fixed order.
        return before(a, b.first) || (a.first == b.first && a.second < b.second);
    });
    for (const auto& handle : grid->slots) {
        const Slot* slot = handle.get();
        if (!slot) continue;
        auto it = std::lower_bound(byAddress_.begin(), byAddress_.end(), slot, before);
        // Starts at the first entry for this slot and marks each board index that refers to it. A
        // slot that is not on the board matches nothing.
        for (; it != byAddress_.end() && it->first == slot; ++it) open_[it->second] = 1;
    }
}

lm::GameObject* BalanceBot::CrateButton() {
    // A weak reference reads as empty once its object is destroyed, so a button from an earlier
    // scene is looked up again here.
    if (!crateButton_) crateButton_ = FindAnywhere(sim_.engine().scene(), "Button_Box");
    return crateButton_.get();
}

bool BalanceBot::ButtonAction(bool tutorial) {
    lm::GameObject* button = CrateButton();
    if (!button || !button->activeInHierarchy()) return false;
    const uint64_t start = sim_.frameCount();
    Trace("tap the crate button");
    Tap(*button);
    ++summary_.buttonTaps;
    // In the tutorial a tap takes the full hand time. Outside it the pace comes from
    // nextButtonTapAt_ in Step, so no waiting is added here.
    if (tutorial) FinishGesture(start, options_.openSeconds);
    return true;
}

void BalanceBot::StoreTap(lm::GameObject& o) {
    // Taken before the scrolling, so that dragging the list into place counts toward the hand time
    // of the tap.
    const uint64_t start = sim_.frameCount();
    ScrollIntoView::Run(sim_.pointer(), o);
    if (options_.trace) Trace("tap " + o.Path());
    Tap(o);
    FinishGesture(start, options_.openSeconds);
}

bool BalanceBot::Step() {
    // The order of this chain is the bot's priority. Evaluation stops at the first action that
    // returns true, so at most one of them succeeds per step and the next step looks at the game
    // afresh.
    if (AdAction() || TutorialAction() || CloseScreenAction() || DoubleCoinsAction() ||
        MergeAction() || OpenCrateAction() || shopper_.Act() || achiever_.ClaimRewards() ||
        achiever_.UseLandFill())
        return true;
    TutorialManager* tut = TutorialManager::instance;
    if (tut && tut->TUT_1_Inprogress && ButtonAction(true)) return true;
    if (options_.buttonTapsPerSecond > 0 && PlayedSeconds() >= nextButtonTapAt_) {
        // Set before the tap and counted from now: a hidden button is not tried again until the
        // next due time, and taps missed during other actions are not made up for.
        nextButtonTapAt_ = PlayedSeconds() + 1.0 / options_.buttonTapsPerSecond;
        if (ButtonAction(false)) return true;
    }
    double wait = options_.idleStepSeconds;
    if (options_.buttonTapsPerSecond > 0)
        wait = std::min(wait, std::max(0.0, nextButtonTapAt_ - PlayedSeconds()));
    const uint64_t idleFrom = sim_.frameCount();
    Idle(wait);
    // Uses the frames that really ran, since Idle rounds the wait to whole frames.
    summary_.idleSeconds += static_cast<double>(sim_.frameCount() - idleFrom) * sim_.frameSeconds();
    return true;
}

bool BalanceBot::WelcomeBackAction(lm::GameObject* screen) {
    // First the doubling (a video); when none came the screen is still there: collect.
    const bool doubled = !triedDoubleReward_ && TapButtonIn(screen, {"Button_Confirm"});
    if (doubled) {
        triedDoubleReward_ = true;
        return true;
    }
    triedDoubleReward_ = false;
    return TapButtonIn(screen, {"Button_Cancel", "Button_Close"});
}

bool BalanceBot::DoubleCoinsAction() {
    const Coin2XManager* boost = Coin2XManager::instance;
    // Asks only with a minute or less of boost left. The retry time is in played seconds, so a
    // break does not bring the next request closer.
    if (!boost || boost->remainingSeconds > 60 || PlayedSeconds() < nextDoubleCoinsAt_)
        return false;
    if (!doubleCoinsButton_)
        doubleCoinsButton_ = FindAnywhere(sim_.engine().scene(), "Button_DoubleCoins");
    lm::GameObject* button = doubleCoinsButton_.get();
    if (!button || !button->activeInHierarchy()) return false;
    lm::GameObject* top = nullptr;
    // The button can be active while a screen that could not be closed lies over it, so the tap is
    // made only from the main menu.
    if (TopScreen(&top) != ScreenName::MainMenu) return false;
    // Set before the outcome is known: opened at 1000 s with the default of 300, the next request
    // comes at 1300 s at the earliest, whether or not a video was shown.
    nextDoubleCoinsAt_ = PlayedSeconds() + options_.doubleCoinsRetrySeconds;
    Trace("open the double-coins screen");
    const uint64_t start = sim_.frameCount();
    Tap(*button);
    FinishGesture(start, options_.closeSeconds);
    askDoubleCoins_ = true;
    return true;  // the next step asks for the video there
}

void BalanceBot::TakeABreak() {
    // The session is part of the period: a period of 14400 s with sessions of 600 s leaves a break
    // of 13800 s.
    const double away = options_.pattern.periodSeconds - options_.pattern.sessionSeconds;
    Trace("a break of " + std::to_string(away) + " s");
    sim_.SetPaused(true);
    // The clock moves while the game is paused, so on resuming it meets this time as spent in the
    // background. No frames are run for it, which is why it has to be added to awaySeconds_ by
    // hand.
    sim_.clock().AddSeconds(away);
    awaySeconds_ += away;
    sim_.SetPaused(false);
    // Has to follow the change of awaySeconds_, which DeviceSeconds includes; computed earlier,
    // the new session would already be over after a long break.
    sessionEndsAt_ = DeviceSeconds() + options_.pattern.sessionSeconds;
}

void BalanceBot::Record() {
    const double minute = DeviceSeconds() / 60.0;
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    const LevelManager* levels = LevelManager::instance;
    const int levelNo = levels ? levels->currentLevel().levelNo : 0;
    const int highest = data ? data->highestUnitUnlocked() : 0;
    // Only the first sight of a level is kept, so its minute and store prices are those of the
    // moment it was reached.
    if (!summary_.levelReachedMinute.count(levelNo)) {
        summary_.levelReachedMinute[levelNo] = minute;
        float cheapest = 0, dearest = 0;
        BotShopper::PriceRange(cheapest, dearest);
        summary_.levelReachedStore[levelNo] = {data ? data->playerCoins() : 0.0, cheapest, dearest};
    }
    if (!summary_.itemUnlockedMinute.count(highest)) summary_.itemUnlockedMinute[highest] = minute;
    if (!csv_.is_open()) return;
    // Writes a row for each whole minute passed since the last one. After a break from minute 10
    // to minute 240 the rows between are written in one go, all with the state found now.
    while (minute >= nextCsvMinute_) {
        const float coins = data ? data->playerCoins() : 0.0f;
        const float perSec = GameSnapshot::CoinsPerSecond();
        // The experience earned so far: the thresholds of the levels left behind and the bar.
        long experience = levels ? levels->currentLevelValue() : 0;
        if (levels)
            for (int i = 0; i < levels->currentLevelIndex() &&
                            i < static_cast<int>(levels->playerLevels.size());
                 ++i)
                experience += levels->playerLevels[static_cast<size_t>(i)].MaxRange;
        char line[224];
        std::snprintf(line, sizeof line, "%.0f,%d,%.6g,%.6g,%d,%ld,%.2f,%.2f\n", nextCsvMinute_,
                      levelNo, static_cast<double>(coins), static_cast<double>(perSec), highest,
                      experience, PlayedSeconds() - startSeconds_, summary_.idleSeconds);
        csv_ << line;
        nextCsvMinute_ += 1;
    }
}

BalanceBot::Summary BalanceBot::Run() {
    summary_ = Summary{};
    // Checked before anything is played; a failed start is reported through the summary's error
    // field, with the other fields left at their defaults.
    if (!sim_.sceneOk()) {
        summary_.error = "the game's data could not be loaded";
        return summary_;
    }
    if (!options_.csvPath.empty()) {
        csv_.open(options_.csvPath, std::ios::out | std::ios::trunc);
        if (!csv_) {
            summary_.error = "cannot write the timeline '" + options_.csvPath + "'";
            return summary_;
        }
        csv_ << "minute,level,coins,coinsPerSec,highestUnitUnlocked,experience,playedSeconds,"
                "idleSeconds\n";
    }
    const uint64_t startFrame = sim_.frameCount();
    const double startSeconds = PlayedSeconds();
    startSeconds_ = startSeconds;
    const auto wallStart = std::chrono::steady_clock::now();
    const double end = DeviceSeconds() + options_.hours * 3600.0;
    sessionEndsAt_ = DeviceSeconds() + options_.pattern.sessionSeconds;
    // Notes the starting level and item before the first action, so they are in the summary even
    // if the run makes no step.
    Record();
    while (DeviceSeconds() < end) {
        // Breaks and the end of the run are checked only between steps, so a gesture is never cut
        // short and a session can overrun by the length of one step.
        if (!options_.pattern.continuous() && DeviceSeconds() >= sessionEndsAt_) TakeABreak();
        Step();
        Record();
    }
    // Taken before the summary is gathered, so reading the state and computing the digest do not
    // lower the measured speed.
    const auto wallEnd = std::chrono::steady_clock::now();

    Summary& s = summary_;
    s.wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
    s.simSeconds = PlayedSeconds() - startSeconds;
    s.deviceSeconds = s.simSeconds + awaySeconds_;
    s.pattern = options_.pattern.ToString();
    s.simSecondsPerWallSecond = s.wallSeconds > 0 ? s.simSeconds / s.wallSeconds : 0;
    s.frames = sim_.frameCount() - startFrame;
    s.fps = sim_.config().fps;
    if (const GameData* data =
            DataProvider::instance ? DataProvider::instance->gameData : nullptr) {
        s.coins = data->playerCoins();
        s.highestUnitUnlocked = data->highestUnitUnlocked();
        s.maxGridSlots = data->maxGridSlots();
        s.levelIndex = data->currentPlayerLevelIndex();
    }
    if (LevelManager::instance) s.level = LevelManager::instance->currentLevel().levelNo;
    s.coinsPerSec = GameSnapshot::CoinsPerSecond();
    s.purchases = shopper_.purchases();
    s.giftsClaimed = shopper_.giftsClaimed();
    s.coinsSpent = shopper_.coinsSpent();
    s.rewardsClaimed = achiever_.rewardsClaimed();
    s.landFillsUsed = achiever_.landFillsUsed();
    s.tut1 = TutorialManager::TUT_1_COMPLETE();
    s.tut2 = TutorialManager::TUT_2_COMPLETE();
    // Handles whose object is gone are skipped, so the list can be shorter than the panel stack.
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance)
        for (const auto& h : gui->navPanel)
            if (const lm::GameObject* o = h.get()) s.screens.push_back(o->name);
    if (TutorialManager* tut = TutorialManager::instance)
        for (const auto* panels : {&tut->Tut1_Panel, &tut->Tut2_Panel})
            for (const auto& h : *panels)
                if (const lm::GameObject* o = h.get(); o && o->activeInHierarchy())
                    s.activePanels.push_back(o->name);
    s.logErrors = sim_.errorCount();
    s.firstErrors = sim_.firstErrors();
    s.digest = RunDigest::Of(sim_);
    return s;
}

std::string BalanceBot::SummaryJson(const Summary& s) {
    lm::Json j;
    // The error and the digest are written only when they are not empty, so a reader must not
    // expect either key.
    if (!s.error.empty()) j["error"] = s.error;
    j["level"] = s.level;
    j["levelIndex"] = s.levelIndex;
    j["coins"] = s.coins;
    j["coinsPerSec"] = s.coinsPerSec;
    j["highestUnitUnlocked"] = s.highestUnitUnlocked;
    j["maxGridSlots"] = s.maxGridSlots;
    j["cratesOpened"] = s.cratesOpened;
    j["merges"] = s.merges;
    j["buttonTaps"] = s.buttonTaps;
    j["screensClosed"] = s.screensClosed;
    j["tutorialSteps"] = s.tutorialSteps;
    j["purchases"] = s.purchases;
    j["giftsClaimed"] = s.giftsClaimed;
    j["rewardsClaimed"] = s.rewardsClaimed;
    j["landFillsUsed"] = s.landFillsUsed;
    j["coinsSpent"] = s.coinsSpent;
    j["adsWatched"] = s.adsWatched;
    j["tut1"] = s.tut1;
    j["tut2"] = s.tut2;
    j["frames"] = s.frames;
    j["fps"] = s.fps;
    j["simSeconds"] = s.simSeconds;
    j["wallSeconds"] = s.wallSeconds;
    j["simSecondsPerWallSecond"] = s.simSecondsPerWallSecond;
    j["pattern"] = s.pattern;
    j["deviceSeconds"] = s.deviceSeconds;
    j["idleSeconds"] = std::round(s.idleSeconds * 100) / 100;
    // Created as an object so that an empty map is written as {} and not as null; the two maps
    // below do the same. Minutes are rounded to tenths, so 12.34 becomes 12.3.
    lm::Json levels = lm::Json::object();
    for (const auto& [no, minute] : s.levelReachedMinute)
        levels[std::to_string(no)] = std::round(minute * 10) / 10;
    j["levelReachedMinute"] = std::move(levels);
    lm::Json store = lm::Json::object();
    for (const auto& [no, at] : s.levelReachedStore)
        store[std::to_string(no)] = {
            {"coins", at.coins}, {"cheapest", at.cheapest}, {"dearest", at.dearest}};
    j["levelReachedStore"] = std::move(store);
    lm::Json items = lm::Json::object();
    for (const auto& [id, minute] : s.itemUnlockedMinute)
        items[std::to_string(id)] = std::round(minute * 10) / 10;
    j["itemUnlockedMinute"] = std::move(items);
    j["screens"] = s.screens;
    j["activePanels"] = s.activePanels;
    j["logErrors"] = s.logErrors;
    j["firstErrors"] = s.firstErrors;
    if (!s.digest.empty()) j["digest"] = s.digest;
    // An indent of -1 puts the whole summary on one line. The replace handler swaps invalid UTF-8,
    // which a log message or an object name could contain, for a replacement character; the
    // default handler would throw and the summary would be lost.
    return j.dump(-1, ' ', false, lm::Json::error_handler_t::replace);
}

}  // namespace landmark
