#include "reskintool/ProjectPreview.h"

#include <algorithm>
#include <filesystem>

#include "game/state/DataProvider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "reskin/QorStrings.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"
#include "ui/Script_ItemInfo.h"

namespace landmark {
namespace {

constexpr double kFrame = 1.0 / 60;

void Run(GameApp& app, double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
    for (int i = 0; i < frames; ++i) app.Frame(kFrame);
}

}  // namespace

bool ProjectPreview::Render(const Options& o, std::string& error) {
    Pexlund::UI::ScreenName screen{};
    if (!Pexlund::UI::TryParseScreenName(o.screen, screen)) {
        std::string names;
        for (Pexlund::UI::ScreenName n : Pexlund::UI::kAllScreenNames)
            names += (names.empty() ? "" : ", ") + std::string(Pexlund::UI::ToString(n));
        error = "unknown screen \"" + o.screen + "\" (" + names + ")";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.projectFile, ec)) {
        error = o.projectFile + ": no such file";
        return false;
    }
    lm::OffscreenRenderer renderer(o.width, o.height);
    if (!renderer.ok()) {
        error = "cannot render offscreen: " + renderer.error();
        return false;
    }
    // A run past the tutorials and the consent question, in the chosen language, on a store in
    // memory.
    lm::PlatformServices services = lm::MakeHeadlessServices();
    services.prefs->SetInt("TUT_1_COMPLETE", 1);
    services.prefs->SetInt("TUT_2_COMPLETE", 1);
    services.prefs->SetString(QorStrings::kLanguageKey, o.language);
    services.prefs->SetInt("USERCONSENT", 1);  // past the first run's question
    GameSceneOptions sceneOptions;
    sceneOptions.projectFile = o.projectFile;
    GameApp app(std::move(services), sceneOptions);
    if (!app.sceneOk()) {
        error = o.projectFile + " cannot be used by the game (landmark-reskin check tells why)";
        return false;
    }
    app.engine().viewport().SetWindowSize(o.width, o.height);
    Run(app, 2);
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance) {
        if (screen != Pexlund::UI::ScreenName::MainMenu) gui->OpenScreenExplicitly(screen);
        if (screen == Pexlund::UI::ScreenName::ItemInformation && DataProvider::instance) {
            const std::vector<Unit*>& units = DataProvider::instance->units;
            if (static_cast<size_t>(o.item) < units.size())
                for (Script_ItemInfo* info : app.scene().FindObjectsOfType<Script_ItemInfo>(false))
                    info->SetInformation(units[static_cast<size_t>(o.item)]);
        }
    }
    Run(app, 1.5);  // the opening animations
    renderer.Render(app.engine());
    if (!renderer.SavePng(o.outFile)) {
        error = "cannot write " + o.outFile;
        return false;
    }
    return true;
}

}  // namespace landmark
