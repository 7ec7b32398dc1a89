#include "scene/GameScene.h"

#include <memory>

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "reskin/QorStrings.h"
#include "scene/AchievementsSceneBuilder.h"
#include "scene/AnnouncerSceneBuilder.h"
#include "scene/BoardSceneBuilder.h"
#include "scene/BoostsSceneBuilder.h"
#include "scene/BottomBarBuilder.h"
#include "scene/CratesSceneBuilder.h"
#include "scene/DataAssets.h"
#include "scene/EffectsSceneBuilder.h"
#include "scene/FocusSceneBuilder.h"
#include "scene/GameWiring.h"
#include "scene/KeyBindingsSceneBuilder.h"
#include "scene/LandFillSceneBuilder.h"
#include "scene/MainScreenDecorBuilder.h"
#include "scene/SceneContext.h"
#include "scene/ScreensSceneBuilder.h"
#include "scene/ServicesSceneBuilder.h"
#include "scene/SettingsSceneBuilder.h"
#include "scene/StoreSceneBuilder.h"
#include "scene/ThemeSceneBuilder.h"
#include "scene/TutorialSceneBuilder.h"
#include "screens/ScreenTypeScale.h"
#include "screens/TouchTargets.h"

namespace landmark {
namespace {

// The definitions stay loaded for the life of the game (its engine's world), like an engine's
// data assets, with the folder they came from.
struct LoadedData {
    std::shared_ptr<const DataAssets> assets;
    std::string from;
};

LoadedData& Loaded() {
    return lm::TheWorld().Local<LoadedData>();
}

std::shared_ptr<const DataAssets>& LoadedAssets() {
    return Loaded().assets;
}

lm::GameObject* MakeCanvas(lm::Scene& scene, const char* name, int sortOrder) {
    lm::GameObject* c = scene.CreateObject(name);
    c->rect().Stretch();
    c->AddComponent<lm::Canvas>()->sortOrder = sortOrder;
    return c;
}

// A region of the main screen: `anchorMin`..`anchorMax` of the screen (its safe area), inset by
// the margins (left, bottom, right, top; negative for a height held above or below an anchor line).
lm::GameObject* MakeRegion(lm::Scene& scene, const char* name, lm::GameObject* parent,
                           lm::Vec2 anchorMin, lm::Vec2 anchorMax, lm::Vec2 pivot,
                           lm::Vec2 position, lm::Vec2 sizeDelta) {
    lm::GameObject* o = scene.CreateObject(name, parent);
    o->rect().SetAnchors(anchorMin, anchorMax);
    o->rect().pivot = pivot;
    o->rect().anchoredPosition = position;
    o->rect().sizeDelta = sizeDelta;
    return o;
}

// Shown instead of the game when its data cannot be loaded: the player sees what is wrong.
void BuildErrorScreen(lm::Scene& scene, const std::string& error) {
    lm::GameObject* canvas = MakeCanvas(scene, "Canvas_Error", 0);
    auto* back = scene.CreateObject("Background", canvas);
    back->rect().Stretch();
    back->AddComponent<lm::Image>()->color = lm::Color::Hex(0x23304a);
    auto* label = scene.CreateObject("Text_Error", canvas);
    label->rect().Stretch(80, 400, 80, 400);
    auto* text = label->AddComponent<lm::Text>();
    text->text = "Landmark Merge cannot start: its data files are damaged.\n\n" + error;
    text->fontSize = 44;
    text->color = lm::Color::White();
}

}  // namespace

// Null until a build has loaded its data. The pointer is good until a build from another source
// replaces the set.
const DataAssets* GameScene::Assets() {
    return LoadedAssets().get();
}

namespace {
std::string AssetsDirOf(const GameSceneOptions& options) {
    return options.assetsDir.empty() ? DataAssets::LocateAssetsDir() : options.assetsDir;
}
}  // namespace

bool GameScene::LoadAssets(const GameSceneOptions& options, std::string* error) {
    const std::string dir = AssetsDirOf(options);
    const std::string source = dir + "\n" + options.projectFile;
    if (LoadedAssets() && !LoadedAssets()->units.empty() && loadedFrom() == source) return true;
    DataAssets::LoadResult result = DataAssets::Load(dir, options.projectFile);
    if (!result) {
        if (error) *error = result.error;
        return false;
    }
    LoadedAssets() = std::make_shared<const DataAssets>(std::move(*result.assets));
    loadedFrom() = source;
    if (lm::SpriteCatalog::ScanFolder(dir + "/art") == 0)
        lm::Log::Warning("No art found under " + dir + "/art");
    return true;
}

bool GameScene::Build(lm::Scene& scene, const GameSceneOptions& options, std::string* error) {
    const std::string dir = AssetsDirOf(options);
    if (std::string failure; !LoadAssets(options, &failure)) {
        lm::Log::Error("The game's data could not be loaded: " + failure);
        BuildErrorScreen(scene, failure);
        if (error) *error = failure;
        return false;
    }
    const DataAssets& data = *LoadedAssets();
    SceneContext ctx{scene, data, dir};
    ctx.remoteUrl = options.remoteUrl;

    ctx.managers = scene.CreateObject("Managers");

    ServicesSceneBuilder::Build(ctx);

    // The string table is kept alive across scene reloads; a reload's new copy removes itself.
    lm::GameObject* strings = scene.CreateObject("QorStrings");
    auto* table = strings->AddComponent<QorStrings>();
    table->languageStrings = data.strings;
    // The texts looked up while the scene is built are in the stored language already.
    table->currentLanguage = QorStrings::StoredLanguage();

    ctx.mainCanvas = MakeCanvas(scene, "Canvas_Main", 0);
    ctx.effectsCanvas = MakeCanvas(scene, "Canvas_Effects", 5);
    ctx.screensCanvas = MakeCanvas(scene, "Canvas_Screens", 10);
    ctx.tutorialCanvas = MakeCanvas(scene, "Canvas_Tutorial", 20);
    ctx.servicesCanvas = MakeCanvas(scene, "Canvas_Services", 40);

    ScreensSceneBuilder::Build(ctx);

    lm::GameObject* mainMenu = ctx.Screen("MainMenu");
    if (!mainMenu) {
        lm::Log::Error("The scene has no MainMenu screen; the board is placed on the main canvas");
        mainMenu = ctx.mainCanvas;
    }
    // Pinned to the safe area's edges at any shape of screen: the bars' bands span its width
    // (the top bar's content keeps the reference width, centred), the crate button stands on the
    // bottom bar, and the board takes what is left between.
    constexpr float kTop = SceneContext::kTopBarHeight, kBottom = SceneContext::kBottomBarHeight;
    ctx.topBand =
        MakeRegion(scene, "TopBand", mainMenu, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTop});
    ctx.topBar = MakeRegion(scene, "TopBar", ctx.topBand, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
                            {lm::kReferenceWidth, kTop});
    ctx.boardArea = MakeRegion(scene, "BoardArea", mainMenu, {0, 0}, {1, 1}, {0.5f, 0.5f},
                               {0, (560 - (kTop + 20)) * 0.5f}, {-60, -(560 + kTop + 20)});
    ctx.crateArea =
        MakeRegion(scene, "CrateArea", mainMenu, {0, 0}, {1, 0}, {0.5f, 0}, {0, 250}, {0, 300});
    ctx.bottomBar =
        MakeRegion(scene, "BottomBar", mainMenu, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBottom});

    MainScreenDecorBuilder::Build(ctx);
    BottomBarBuilder::Build(ctx);
    BoardSceneBuilder::Build(ctx);
    StoreSceneBuilder::Build(ctx);
    CratesSceneBuilder::Build(ctx);
    EffectsSceneBuilder::Build(ctx);
    SettingsSceneBuilder::Build(ctx);
    TutorialSceneBuilder::Build(ctx);
    BoostsSceneBuilder::Build(ctx);
    AchievementsSceneBuilder::Build(ctx);
    LandFillSceneBuilder::Build(ctx);
    FocusSceneBuilder::Build(ctx);
    AnnouncerSceneBuilder::Build(ctx);
    KeyBindingsSceneBuilder::Build(ctx);
    ThemeSceneBuilder::Build(ctx);
    // Every styled text at its style's size for the screen's class, now and as it changes.
    scene.CreateObject("TypeScale", ctx.managers)->AddComponent<Pexlund::UI::ScreenTypeScale>();
    // Every control finger-sized, however small its picture (rows copied later inherit it).
    Pexlund::UI::TouchTargets::Enlarge(*scene.root());
    GameWiring::Connect(scene);
    ServicesSceneBuilder::WireScreens(ctx);
    return true;
}

std::string& GameScene::loadedFrom() {
    return Loaded().from;
}

}  // namespace landmark
