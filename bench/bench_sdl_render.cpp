// Drawing one frame of the game with a full board (40 slots, 40 items) through the software
// renderer offscreen, at the window's default size and at the full reference size; and a whole
// frame of game plus drawing. The window's GPU renderer is faster than these figures.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RunningGame.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/SlotType.h"
#include "platform/FrameFingerprint.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/GameApp.h"
#include "sim/HeadlessPlatform.h"
#include "ui/TutorialManager.h"

namespace {

// The game after both tutorials and the first-run question (while it is asked, game time stands
// still) with every one of the 40 slots open and holding an item.
std::unique_ptr<landmark::GameApp> FullBoard() {
    lm::Log::SetEchoToStderr(false);
    lm::HeadlessOptions o;
    o.soundsDir = std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
    lm::PlatformServices services = lm::MakeHeadlessServices(o);
    services.prefs->SetInt("USERCONSENT", 1);
    auto app = std::make_unique<landmark::GameApp>(std::move(services));
    landmark::TutorialManager::SetTUT_1_COMPLETE(true);
    landmark::TutorialManager::SetTUT_2_COMPLETE(true);
    if (auto* data = landmark::DataProvider::instance.get()) {
        data->gameData->SetMaxGridSlots(40);
        data->gameData->SetPlayerCoins(1.5e6f);
        for (size_t i = 0; i < data->slots.size() && i < 40; ++i) {
            data->slots[i]->SetType(landmark::SlotType::Unit);
            data->slots[i]->SetUnit(data->units[i % data->units.size()]);
        }
    }
    app->engine().RequestSceneReload();
    for (int i = 0; i < 150; ++i) app->Frame(1.0 / 60);
    return app;
}

void BM_RenderFullBoard(benchmark::State& state) {
    auto app = FullBoard();
    lm::OffscreenRenderer renderer(static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(1)));
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.Render(app->engine());  // the art is rasterised once, outside the timing
    for (auto _ : state) renderer.Render(app->engine());
    state.counters["quads"] = renderer.quadsDrawn();
    state.counters["art_MB"] = static_cast<double>(renderer.spriteTextureBytes()) / (1 << 20);
}
BENCHMARK(BM_RenderFullBoard)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_GameFrameAndRender(benchmark::State& state) {
    auto app = FullBoard();
    lm::OffscreenRenderer renderer(540, 960);
    renderer.Render(app->engine());
    const landmark::bench::RunningGame running(app->engine());
    for (auto _ : state) {
        app->Frame(1.0 / 60);
        renderer.Render(app->engine());
    }
    // A short first run may fall between two payments: played on after the timing if need be.
    for (int64_t i = state.iterations(); i < 300; ++i) app->Frame(1.0 / 60);
    running.Check(state, app->engine());
}
BENCHMARK(BM_GameFrameAndRender)->Unit(benchmark::kMillisecond);

// The window's per-frame check whether the full board's frame looks like the one shown; a
// frame of the game and that check together are what a still window pays per frame.
void BM_FrameFingerprintOfFullBoard(benchmark::State& state) {
    auto app = FullBoard();
    lm::FrameFingerprint look;
    const landmark::bench::RunningGame running(app->engine());
    for (auto _ : state) {
        if (state.range(0)) app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(look.Of(app->engine().scene(), 540, 960));
    }
    if (state.range(0)) {
        for (int64_t i = state.iterations(); i < 300; ++i) app->Frame(1.0 / 60);
        running.Check(state, app->engine());
    }
    state.SetLabel(state.range(0) ? "with a game frame" : "check only");
}
BENCHMARK(BM_FrameFingerprintOfFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A window's cold start at the full reference size: the scene built from the data assets and
// the first frame drawn by a renderer that has rasterised nothing yet (the window's own start-up
// work besides, opening the window, is not in it). Argument 1 gives the renderer a raster cache
// directory that an earlier start has filled, as the game's data directory has after its first
// start; 0 rasterises every picture.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    const std::string cache = state.range(0) ? dir + "/raster-cache" : std::string();
    lm::HeadlessOptions o;
    o.soundsDir = std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
    auto start = [&] {
        auto app = std::make_unique<landmark::GameApp>(lm::MakeHeadlessServices(o));
        app->Frame(1.0 / 60);
        lm::OffscreenRenderer renderer(1080, 1920, cache);
        renderer.Render(app->engine());
        return renderer.spriteTextureBytes();
    };
    start();  // the data assets and the art folder are read once per process; the cache filled
    for (auto _ : state) benchmark::DoNotOptimize(start());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the art folder: the native size of every picture.
void BM_SpriteCatalogScan(benchmark::State& state) {
    const std::string art = std::string(LM_ASSETS_DIR) + "/art";
    for (auto _ : state) benchmark::DoNotOptimize(lm::SpriteCatalog::ScanFolder(art));
}
BENCHMARK(BM_SpriteCatalogScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
