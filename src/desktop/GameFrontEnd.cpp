#include "desktop/GameFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "desktop/DesktopPlatform.h"
#include "desktop/SaveFileCommands.h"
#include "platform/InstallLayout.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"
#include "platform/posix/DataDirectory.h"
#include "platform/posix/SystemUrlOpener.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "sim/BalanceBot.h"
#include "sim/SimDataDirectory.h"
#include "sim/Simulator.h"

namespace landmark {
namespace {

using lm::DataDirectory;
using lm::Log;
using lm::OffscreenRenderer;
using lm::SdlWindowLoop;
using lm::SqlitePreferenceStore;

// The fixed step of the offscreen run, in seconds, so its game time does not depend on how fast
// the machine is.
constexpr double kFrame = 1.0 / 60;

// The phone's back button closes the top screen, never the main screen beneath (Escape and
// the other keys go to the focus navigation).
void BackOfTopScreen() {
    auto* gui = Pexlund::UI::GUIManager::Instance.get();
    if (gui && gui->navPanel.size() > 1) gui->Back();
}

// False when the save could not be looked at at all (a game has it open): nothing more runs.
bool AskAndReset(const std::filesystem::path& dir) {
    const std::string path = lm::StorePathIn(dir).string();
    // Alone with the save from the question to the erase, so that no game writes on meanwhile.
    auto options = SqlitePreferenceStore::WithBackupsBeside(path);
    options.exclusive = true;
    auto store = SqlitePreferenceStore::Open(path, options);
    if (store->HeldElsewhere()) {
        std::fprintf(stderr,
                     "landmark-merge: the saved game in %s is open in a running game. Close the "
                     "game, then reset again. Nothing was erased.\n",
                     dir.string().c_str());
        return false;
    }
    std::printf("Erase the saved game in %s? A copy is kept in the backups folder. [y/N] ",
                path.c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) answer.clear();
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    if (answer != "y" && answer != "Y" && answer != "yes" && answer != "Yes") {
        std::printf("Nothing was erased.\n");
        return true;
    }
    // The store keeps a copy in the backups folder before it erases a save.
    size_t keys = 0;
    store->ForEach([&](const lm::PreferenceStore::Entry&) { ++keys; });
    store->DeleteAll();
    store->Commit();
    if (!store->IsPersistent()) {
        std::printf("The saved game could not be erased (see %s).\n",
                    lm::LogPathIn(dir).string().c_str());
    } else if (keys == 0) {
        std::printf("There was no saved game to erase.\n");
    } else if (store->CopyBeforeErasePath().empty()) {
        std::printf("The saved game was erased.\n");
    } else {
        std::printf("The saved game was erased (a copy of it is kept as %s).\n",
                    store->CopyBeforeErasePath().c_str());
    }
    return true;
}

GameSceneOptions SceneOptions(const GameFrontEnd::Options& o) {
    GameSceneOptions options;
    options.projectFile = o.projectFile;
    options.deviceIdScene = o.deviceIdScene;
    options.remoteUrl = o.remoteUrl;
    // SDL 2 reports no notch or gesture-bar insets for a desktop window: only the ones asked for.
    if (o.safeArea) options.safeArea = *o.safeArea;
    return options;
}

// The desktop platform; with no remote-control service given there is nothing to ask over HTTP,
// so the game has no client at all (the defaults apply, and no failed request is logged).
lm::PlatformServices DesktopServices(const GameFrontEnd::Options& o,
                                     const std::filesystem::path& dir, bool audio) {
    lm::PlatformServices services =
        lm::MakeDesktopServices({dir, lm::InstallLayout::SoundsDir(), o.seed, audio});
    if (o.remoteUrl.empty()) services.http.reset();
    return services;
}

// Large pictures rasterised at an earlier start, in the data directory.
constexpr const char* kRasterCacheFolder = "raster-cache";

int RunOffscreen(const GameFrontEnd::Options& o, const std::filesystem::path& dir) {
    const int w = o.width > 0 ? o.width : 1080, h = o.height > 0 ? o.height : 1920;
    OffscreenRenderer renderer(w, h, (dir / kRasterCacheFolder).string());
    if (!renderer.ok()) {
        std::fprintf(stderr, "landmark-merge: cannot render offscreen: %s\n",
                     renderer.error().c_str());
        return 1;
    }
    for (const std::string& p : renderer.fontProblems())
        std::fprintf(stderr, "landmark-merge: %s\n", p.c_str());
    GameSceneOptions sceneOptions = SceneOptions(o);
    sceneOptions.windowWidth = w;
    sceneOptions.windowHeight = h;
    GameApp app(DesktopServices(o, dir, false), sceneOptions);
    if (!app.sceneOk()) {
        // A picture of the error screen is no frame of the game: say so and write nothing.
        std::fprintf(stderr, "landmark-merge: the game's data could not be loaded: %s\n",
                     app.sceneError().c_str());
        return 1;
    }
    app.engine().viewport().SetWindowSize(w, h);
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

// The headless demo: the balance bot plays the first minutes through the real hit test, on a
// store in memory (the saved game is untouched), and the front end says what it achieved.
int RunDemo(const GameFrontEnd::Options& o) {
    std::printf("Playing a %.0f s demo without a window (the saved game is not touched).\n",
                o.demoSeconds);
    SimDataDirectory scratch;  // the game's files of the demo, removed at the end
    std::string problem;
    if (!scratch.Prepare("", problem)) {
        std::fprintf(stderr, "landmark-merge: %s\n", problem.c_str());
        return 1;
    }
    SimulatorConfig config;
    config.dataDir = scratch.path();
    config.memoryStore = true;
    // A seed other than 0 is passed on unchanged, so a run can be given the same seed again; 0
    // takes one from the clock.
    config.seed =
        o.seed ? o.seed
               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    config.start = lm::SystemClock().Now();
    config.fps = BalanceBot::kDefaultFps;
    config.captureLog = false;
    config.projectFile = o.projectFile;
    config.remoteUrl = o.remoteUrl;
    Simulator sim(config);
    if (!sim.sceneOk()) {
        std::fprintf(stderr, "landmark-merge: the game's data could not be loaded: %s\n",
                     sim.app().sceneError().c_str());
        return 1;
    }
    BalanceBot::Options botOptions;
    // The bot's length is in hours: 30 s becomes about 0.0083.
    botOptions.hours = o.demoSeconds / 3600;
    botOptions.buttonTapsPerSecond = 1;  // livelier than the reference player
    const BalanceBot::Summary s = BalanceBot(sim, botOptions).Run();
    if (!s.error.empty()) {
        std::fprintf(stderr, "landmark-merge: the demo could not be played: %s\n", s.error.c_str());
        return 1;
    }
    std::printf(
        "After %.0f s: %llu crate button taps, %llu crates opened, %llu merges, %llu screens "
        "closed, %llu tutorial steps.\n",
        s.simSeconds, static_cast<unsigned long long>(s.buttonTaps),
        static_cast<unsigned long long>(s.cratesOpened), static_cast<unsigned long long>(s.merges),
        static_cast<unsigned long long>(s.screensClosed),
        static_cast<unsigned long long>(s.tutorialSteps));
    // The highest item level is printed one above the stored value, so a stored 4 shows as 5.
    std::printf(
        "Coins: %.0f   Coins per second: %.1f   Level: %d   Open slots: %d   Highest item "
        "level: %d\n",
        s.coins, s.coinsPerSec, s.level, s.maxGridSlots, s.highestUnitUnlocked + 1);
    return 0;
}

}  // namespace

int GameFrontEnd::Run(const Options& o) {
    // The terminal gets warnings and errors; the debug lines go to the log file only.
    Log::SetStderrLevel(o.verbose ? lm::LogLevel::Debug : lm::LogLevel::Warning);
    auto dir = DataDirectory::Prepare(o.dataDir);
    if (!dir) {
        std::fprintf(stderr, "landmark-merge: cannot use the data directory %s\n",
                     DataDirectory::Resolve(o.dataDir).string().c_str());
        return 1;
    }
    Log::SetFile(lm::LogPathIn(*dir).string());
    if (!o.exportSave.empty()) return SaveFileCommands::Export(*dir, o.exportSave);
    if (!o.importSave.empty()) return SaveFileCommands::Import(*dir, o.importSave);
    if (o.reset && !AskAndReset(*dir)) return 1;
    if (!o.offscreenFile.empty()) return RunOffscreen(o, *dir);
    if (o.deviceIdScene && (o.headless || !SdlWindowLoop::DisplayConfigured())) {
        // No window to show it in: the identifier goes to the terminal.
        std::printf("%s\n", lm::SystemUrlOpener(*dir).DeviceIdentifier().c_str());
        return 0;
    }
    if (o.headless) return RunDemo(o);
    if (!SdlWindowLoop::DisplayConfigured()) {
        std::printf("No display (DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return RunDemo(o);
    }
    SdlWindowLoop window;
    SdlWindowLoop::Options wo;
    if (o.width > 0) wo.width = o.width;
    if (o.height > 0) wo.height = o.height;
    wo.onBack = BackOfTopScreen;
    wo.rasterCacheDir = (*dir / kRasterCacheFolder).string();
    if (!window.Open(wo)) {
        std::printf("Cannot open a window (%s).\n", window.error().c_str());
        return RunDemo(o);
    }
    GameSceneOptions sceneOptions = SceneOptions(o);
    sceneOptions.windowWidth = wo.width;
    sceneOptions.windowHeight = wo.height;
    GameApp app(DesktopServices(o, *dir, true), sceneOptions);
    window.Run(app.engine());
    return 0;
}

}  // namespace landmark
