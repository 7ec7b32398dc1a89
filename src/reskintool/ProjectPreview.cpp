/*
 * Plays a project's game without a window up to a chosen screen and saves the picture as a PNG.
 * Render sets up the offscreen renderer and asks Play for a running game. Play checks the options,
 * fills a preference store in memory, builds the GameApp on it, lets it start, opens the screen
 * and runs on until the opening animations are over. The preferences have to be written before the
 * app is built, because the services are moved into it. Failures come back through `error` with a
 * null app or false.
 */
#include "reskintool/ProjectPreview.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "reskin/QorStrings.h"
#include "scene/DataAssets.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "screens/ScreenLookup.h"
#include "screens/ScreenName.h"
#include "sim/BoardPreset.h"
#include "sim/HeadlessPlatform.h"
#include "ui/NewUnitMessage.h"
#include "ui/Script_ItemInfo.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

constexpr double kFrame = 1.0 / 60;

void Run(GameApp& app, double seconds) {
    // Rounded to the nearest frame and never below one: 1.5 seconds make 90 frames.
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
    for (int i = 0; i < frames; ++i) app.Frame(kFrame);
}

// A game played to `level`: its slots (one more per level from 6) hold the items 0, 1, 2, ...
// but for two left free (a full board with nothing to merge would bring up the land fill), so
// every item up to the last of them is discovered and the store sells up to three below it,
// with coins enough for the dearest of those rows.
void WritePlayedGame(lm::PreferenceStore& store, const DataAssets& data, int level) {
    // Level 1 gives 6 slots and level 5 gives 10, capped by the slots the project data has.
    const int slots = std::min(static_cast<int>(data.slots.size()), 5 + level);
    std::vector<int> items;
    // With 6 slots the board becomes 0, 1, 2, 3, -1, -1, where -1 marks a free slot.
    for (int id = 0; id < slots - 2 && id < DataAssets::kUnitCount; ++id) items.push_back(id);
    while (static_cast<int>(items.size()) < slots) items.push_back(-1);
    // The level is handed over counted from zero, so level 1 is written as 0.
    BoardPreset::Write(store, data, items, level - 1);
    store.SetInt(LevelManager::kAutoFillTutorialShown, 1);  // seen on the way to the level
    // With 10 slots the last item is 7 and the dearest row is unit 4, three below it. With 6 slots
    // the sum gives 0, which is raised to 1.
    const size_t dearest = static_cast<size_t>(std::max(1, slots - 2 - 4));
    if (dearest < data.units.size())
        store.SetFloat("playerCoins" + data.gameData.name, data.units[dearest].price);
    store.Commit();
}

bool IsTutorialPanel(const std::string& name) {
    return name.rfind("Tut1_Panel_", 0) == 0 || name.rfind("Tut2_Panel_", 0) == 0;
}

}  // namespace

void ProjectPreview::OpenScreen(GameApp& app, Pexlund::UI::ScreenName screen, int item) {
    using Pexlund::UI::ScreenName;
    Unit* unit = nullptr;
    // A negative item turns into a huge number in the cast and fails the test, which leaves `unit`
    // null.
    if (DataProvider::instance && static_cast<size_t>(item) < DataProvider::instance->units.size())
        unit = DataProvider::instance->units[static_cast<size_t>(item)];
    switch (screen) {
        // Nothing is opened for the main menu; the scene is shown as it is after starting.
        case ScreenName::MainMenu:
            return;
        case ScreenName::MessagePanel:
            UnitStore::ShowLandMessage();
            return;
        case ScreenName::NewUnit:
            // The screen opens even without a unit; only its message is then left out.
            if (auto* message = Pexlund::UI::OpenScreenFor<NewUnitMessage>(screen); message && unit)
                message->ShowMessage(unit);
            return;
        case ScreenName::ItemInformation:
            Pexlund::UI::GUIManager::Instance->OpenScreenExplicitly(screen);
            // The unit is set after the screen is opened, on each info component the search
            // returns.
            if (unit)
                for (Script_ItemInfo* info : app.scene().FindObjectsOfType<Script_ItemInfo>(false))
                    info->SetInformation(unit);
            return;
        default:
            Pexlund::UI::GUIManager::Instance->OpenScreenExplicitly(screen);
    }
}

std::unique_ptr<GameApp> ProjectPreview::Play(const Options& o, std::string& error) {
    Pexlund::UI::ScreenName screen{};
    // The screen option may be the first-run name, a tutorial panel or a screen name. `screen` is
    // parsed only in the last case and must not be relied on in the others.
    const bool firstRun = o.screen == kFirstRun, panel = IsTutorialPanel(o.screen);
    if (!firstRun && !panel && !Pexlund::UI::TryParseScreenName(o.screen, screen)) {
        std::string names;
        for (Pexlund::UI::ScreenName n : Pexlund::UI::kAllScreenNames)
            names += (names.empty() ? "" : ", ") + std::string(Pexlund::UI::ToString(n));
        error = "unknown screen \"" + o.screen + "\" (" + names + ", " + kFirstRun +
                ", Tut1_Panel_0 ...)";
        return nullptr;
    }
    std::error_code ec;
    // With the error code passed in, a failing file query does not throw and is reported like a
    // missing file.
    if (!std::filesystem::is_regular_file(o.projectFile, ec)) {
        error = o.projectFile + ": no such file";
        return nullptr;
    }
    // A run past the tutorials and the consent question, in the chosen language, on a store in
    // memory.
    lm::PlatformServices services = lm::MakeHeadlessServices();
    services.prefs->SetString(QorStrings::kLanguageKey, o.language);
    // A first run keeps these flags unset, so the game starts as it would for a new player.
    if (!firstRun) {
        services.prefs->SetInt("TUT_1_COMPLETE", 1);
        services.prefs->SetInt("TUT_2_COMPLETE", 1);
        services.prefs->SetInt("USERCONSENT", 1);  // past the first run's question
    }
    // A level of 0 or below means a fresh game, and a first run ignores the level altogether.
    if (o.level > 0 && !firstRun) {
        const DataAssets::LoadResult data =
            DataAssets::Load(DataAssets::LocateAssetsDir(), o.projectFile);
        if (!data) {
            error = o.projectFile + " cannot be used by the game: " + data.error;
            return nullptr;
        }
        WritePlayedGame(*services.prefs, *data.assets, o.level);
    }
    GameSceneOptions sceneOptions;
    sceneOptions.projectFile = o.projectFile;
    sceneOptions.windowWidth = o.width;
    sceneOptions.windowHeight = o.height;
    sceneOptions.safeArea = o.safeArea;
    auto app = std::make_unique<GameApp>(std::move(services), sceneOptions);
    if (!app->sceneOk()) {
        error = o.projectFile + " cannot be used by the game (landmark-reskin check tells why)";
        return nullptr;
    }
    Run(*app, 2);
    if (panel) {
        // The earlier check covers only the prefix of a panel name; whether the panel exists can
        // be told only once the scene is built.
        lm::GameObject* shown = app->scene().root()->FindDescendant(o.screen);
        if (!shown) {
            error = "the scene has no tutorial panel \"" + o.screen + "\"";
            return nullptr;
        }
        shown->SetActive(true);
    } else if (!firstRun && Pexlund::UI::GUIManager::Instance) {
        OpenScreen(*app, screen, o.item);
    }
    Run(*app, 1.5);  // the opening animations
    return app;
}

bool ProjectPreview::Render(const Options& o, std::string& error) {
    // Tried before the game is started, so a machine that cannot render offscreen fails early.
    lm::OffscreenRenderer renderer(o.width, o.height);
    if (!renderer.ok()) {
        error = "cannot render offscreen: " + renderer.error();
        return false;
    }
    const std::unique_ptr<GameApp> app = Play(o, error);
    if (!app) return false;
    renderer.Render(app->engine());
    if (!renderer.SavePng(o.outFile)) {
        error = "cannot write " + o.outFile;
        return false;
    }
    return true;
}

}  // namespace landmark
