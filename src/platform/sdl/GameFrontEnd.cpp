/*
 * Starts the game in one of three ways: in a window, as a single picture rendered offscreen, or as
 * a scripted demo without a window. Run prepares the data directory and the log, handles a reset,
 * and then picks the mode, falling back to the demo when no display or window is available. The
 * window and the offscreen picture use the desktop services on the data directory; the demo uses
 * headless services. In the demo, time advances by fixed frames of kFrame, and each action is
 * chosen from what the scene shows at that moment.
 */
#include "platform/sdl/GameFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/Box.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/PointerDriver.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "scene/GameApp.h"
#include "ui/screens/GUIManager.h"

namespace lm {
namespace {

constexpr double kFrame = 1.0 / 60;

std::string SoundsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LM_SOUNDS_DIR"); env && *env) return env;
    return std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
}

// Escape is the phone's back button: it closes the top screen, never the main screen beneath.
void BackOfTopScreen() {
    // The bottom entry of navPanel is the main screen, so Back needs at least two entries.
    auto* gui = Pexlund::UI::GUIManager::Instance;
    if (gui && gui->navPanel.size() > 1) gui->Back();
}

// Returns true only after a confirmed erase. It must run before the game's services open the same
// store.
bool AskAndReset(const std::filesystem::path& dir) {
    const std::string path = StorePathIn(dir).string();
    std::printf("Erase the saved game in %s? This cannot be undone. [y/N] ", path.c_str());
    // The prompt has no line break, so it could stay in the buffer while getline waits.
    std::fflush(stdout);
    std::string answer;
    // End of input counts as an empty answer, which means no: a run without a keyboard erases
    // nothing.
    if (!std::getline(std::cin, answer)) answer.clear();
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    if (answer != "y" && answer != "Y" && answer != "yes" && answer != "Yes") {
        std::printf("Nothing was erased.\n");
        return false;
    }
    auto store = SqlitePreferenceStore::Open(path);
    store->DeleteAll();
    store->Commit();
    if (!store->IsPersistent()) {
        std::printf("The saved game could not be erased (see %s).\n",
                    LogPathIn(dir).string().c_str());
        return false;
    }
    std::printf("The saved game was erased.\n");
    return true;
}

int RunOffscreen(const GameFrontEnd::Options& o, const std::filesystem::path& dir) {
    const int w = o.width > 0 ? o.width : 1080, h = o.height > 0 ? o.height : 1920;
    OffscreenRenderer renderer(w, h);
    if (!renderer.ok()) {
        std::fprintf(stderr, "landmark-merge: cannot render offscreen: %s\n",
                     renderer.error().c_str());
        return 1;
    }
    for (const std::string& p : renderer.fontProblems())
        std::fprintf(stderr, "landmark-merge: %s\n", p.c_str());
    // The services open the store in the data directory, so the picture starts from the saved
    // game; the last value turns the sound device off.
    landmark::GameApp app(MakeDesktopServices({dir, SoundsDir(), o.seed, false}));
    // The size is set before the first frame so that the game runs at the picture's size from the
    // start, not just when it is drawn.
    app.engine().viewport().SetWindowSize(w, h);
    // Rounds to the nearest whole frame: 2.01 s is 120.6 frames and becomes 121. Zero seconds
    // still runs one frame before the picture is taken.
    const int frames = std::max(1, static_cast<int>(o.seconds / kFrame + 0.5));
    for (int i = 0; i < frames; ++i) app.Frame(kFrame);
    renderer.Render(app.engine());
    if (!renderer.SavePng(o.offscreenFile)) {
        std::fprintf(stderr, "landmark-merge: cannot write %s\n", o.offscreenFile.c_str());
        return 1;
    }
    std::printf("Saved the frame after %.1f s of game time (%dx%d) to %s\n", frames * kFrame, w, h,
                o.offscreenFile.c_str());
    return 0;
}

// The headless demo: plays like a person tapping through the first minutes, through the real
// hit test, and says what happened. It runs on an in-memory store: the saved game is untouched.
class Demo {
  public:
    explicit Demo(landmark::GameApp& app) : app_(app), pointer_(app.engine(), kFrame) {}

    // Lets the scene settle for a second, then alternates one action with 0.4 s of game time. The
    // limit is tested between rounds, so the demo may end slightly after the requested time.
    void Play(double seconds) {
        Engine& engine = app_.engine();
        engine.viewport().SetWindowSize(540, 960);
        Run(1.0);
        while (engine.time().unscaledTime < seconds) {
            Step();
            Run(0.4);
        }
    }
    void Report() const {
        std::printf(
            "After %.0f s: %d crate button taps, %d crates opened, %d merges, %d dialogs closed.\n",
            app_.engine().time().unscaledTime, buttonTaps_, crates_, merges_, dialogs_);
        // The counters above belong to the demo, while these figures come from the game's own data
        // and are left out if it does not exist.
        auto* data = landmark::DataProvider::instance;
        if (data && data->gameData)
            std::printf("Coins: %.0f   Level: %d   Open slots: %d\n", data->gameData->playerCoins(),
                        data->gameData->playerLevelValue(), data->gameData->maxGridSlots());
        std::vector<int> ids;
        ForEachItem([&](lm::GameObject&, landmark::DragableUnit& u) { ids.push_back(u.unit->id); });
        std::printf("Items on the board: %zu", ids.size());
        // Unit ids count from 0 and levels from 1: ids 0, 0, 2 print as "(levels 1, 1, 3)". An
        // empty board prints no bracket at all.
        for (size_t i = 0; i < ids.size(); ++i)
            std::printf("%s%d", i ? ", " : " (levels ", ids[i] + 1);
        std::printf("%s\n", ids.empty() ? "" : ")");
    }

  private:
    void Run(double s) {
        // Only whole frames are run, so 0.4 s takes about 24 of them.
        for (double t = 0; t < s; t += kFrame) app_.Frame(kFrame);
    }
    // Whether a tap at the object's centre lands on it or on what the tutorial put over it.
    bool Reachable(lm::GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        lm::GameObject* hit = app_.engine().events().Raycast(PointerDriver::CenterOf(o));
        if (!hit) return false;
        // The topmost hit is often a part of the object, such as a label on a button, so
        // descendants count as the object itself.
        if (hit == &o || hit->IsChildOf(&o)) return true;
        // A tutorial's hint over the object passes the tap on; a dialog's backdrop does not.
        for (lm::GameObject* p = hit; p; p = p->parent())
            if (p->name == "Tutorial_HintSlot") return true;
        return false;
    }
    bool TapIfShown(const char* name) {
        lm::GameObject* o = app_.scene().Find(name);
        if (!o || !Reachable(*o)) return false;
        pointer_.Tap(PointerDriver::CenterOf(*o));
        return true;
    }
    template <class F>
    void ForEachItem(F&& f) const {
        // Visits the units in slot order and skips empty slots as well as items without a unit, so
        // callers may use u.unit unchecked.
        auto* grid = landmark::GridManager::instance;
        if (!grid) return;
        for (const auto& ref : grid->slots) {
            landmark::Slot* s = ref.get();
            lm::GameObject* item = s ? s->item() : nullptr;
            if (!item) continue;
            if (auto* u = item->GetComponent<landmark::DragableUnit>(); u && u->unit) f(*item, *u);
        }
    }
    lm::GameObject* FindCrate() {
        auto* grid = landmark::GridManager::instance;
        if (!grid) return nullptr;
        for (const auto& ref : grid->slots) {
            landmark::Slot* s = ref.get();
            lm::GameObject* item = s ? s->item() : nullptr;
            // A crate covered by a dialog is passed over, and the first one in slot order that a
            // tap can reach is taken.
            if (item && item->GetComponent<landmark::Box>() && Reachable(*item)) return item;
        }
        return nullptr;
    }
    // Finds the pair with the lowest shared id and drags one onto the other. False means that
    // there is no pair or that its first item cannot be reached, so Step goes on to the crate
    // button.
    bool MergeOnePair() {
        lm::GameObject* first = nullptr;
        lm::GameObject* second = nullptr;
        int best = 1 << 30;
        std::vector<std::pair<int, lm::GameObject*>> seen;
        ForEachItem([&](lm::GameObject& o, landmark::DragableUnit& u) {
            // With ids 3, 0, 3, 0, 0 in slot order, the third item sets best to 3 and the fourth
            // lowers it to 0. The fifth changes nothing, as 0 is not below 0, so the second and
            // fourth items are merged.
            for (auto& [id, other] : seen)
                if (id == u.unit->id && id < best) {
                    best = id;
                    first = other;
                    second = &o;
                }
            seen.emplace_back(u.unit->id, &o);
        });
        if (!first || !Reachable(*first)) return false;
        std::printf("  %5.1f s  merging two level %d items\n", app_.engine().time().unscaledTime,
                    best + 1);
        // Both pointers are set together, so a non-null first implies a second.
        pointer_.Drag(PointerDriver::CenterOf(*first), PointerDriver::CenterOf(*second), 10);
        ++merges_;
        return true;
    }
    // Does at most one thing per call, because a tap or drag can change the scene and the next
    // choice has to look at it afresh. Dialogs come first, since their backdrop blocks taps on the
    // board; the crate button is the last resort, when nothing can be opened or merged.
    void Step() {
        const double t = app_.engine().time().unscaledTime;
        for (const char* name : {"Button_Next", "Button_Okay", "Button_Default"})
            if (TapIfShown(name)) {
                std::printf("  %5.1f s  closed a dialog (%s)\n", t, name);
                ++dialogs_;
                return;
            }
        if (lm::GameObject* crate = FindCrate()) {
            std::printf("  %5.1f s  opening a crate\n", t);
            pointer_.Tap(PointerDriver::CenterOf(*crate));
            ++crates_;
            return;
        }
        if (MergeOnePair()) return;
        if (TapIfShown("Button_Box")) {
            ++buttonTaps_;
            // Reports taps 1, 6, 11 and so on to keep the output short; buttonTaps_ still counts
            // each one.
            if (buttonTaps_ % 5 == 1) std::printf("  %5.1f s  tapping the crate button\n", t);
        }
    }

    landmark::GameApp& app_;
    PointerDriver pointer_;
    int buttonTaps_ = 0, crates_ = 0, merges_ = 0, dialogs_ = 0;
};

int RunDemo(const GameFrontEnd::Options& o) {
    std::printf("Playing a %.0f s demo without a window (the saved game is not touched).\n",
                o.demoSeconds);
    HeadlessOptions h;
    // The seed is settled here, so zero never reaches the headless services as "not chosen".
    h.seed =
        o.seed ? o.seed
               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    h.soundsDir = SoundsDir();
    landmark::GameApp app(MakeHeadlessServices(h));
    if (!app.sceneOk()) {
        std::fprintf(stderr, "landmark-merge: the game's data could not be loaded (see the log)\n");
        return 1;
    }
    Demo demo(app);
    demo.Play(o.demoSeconds);
    demo.Report();
    return 0;
}

}  // namespace

int GameFrontEnd::Run(const Options& o) {
    // Comes first because the log, the store and the reset all work inside this directory.
    auto dir = DataDirectory::Prepare(o.dataDir);
    if (!dir) {
        std::fprintf(stderr, "landmark-merge: cannot use the data directory %s\n",
                     DataDirectory::Resolve(o.dataDir).string().c_str());
        return 1;
    }
    Log::SetFile(LogPathIn(*dir).string());
    // The result is not used: the game starts whether or not the player agreed to erase.
    if (o.reset) AskAndReset(*dir);
    // An offscreen file takes precedence over headless when both are given.
    if (!o.offscreenFile.empty()) return RunOffscreen(o, *dir);
    if (o.headless) return RunDemo(o);
    if (!SdlWindowLoop::DisplayConfigured()) {
        std::printf("No display (DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return RunDemo(o);
    }
    SdlWindowLoop window;
    SdlWindowLoop::Options wo;
    // Sizes of zero or less leave the window's own defaults in place.
    if (o.width > 0) wo.width = o.width;
    if (o.height > 0) wo.height = o.height;
    wo.onBack = BackOfTopScreen;
    if (!window.Open(wo)) {
        std::printf("Cannot open a window (%s).\n", window.error().c_str());
        return RunDemo(o);
    }
    // Created only once the window is open, so a fallback to the demo never opens the saved game.
    // Being declared after the window, the app is also destroyed before it.
    landmark::GameApp app(MakeDesktopServices({*dir, SoundsDir(), o.seed, true}));
    window.Run(app.engine());
    return 0;
}

}  // namespace lm
