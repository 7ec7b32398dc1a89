// The promotion's cost on a full 40-slot board that pays: a frame with a consistent video
// promotion up against one without, and one refit of its place (the look at every control a tap
// reaches and the search for a free spot), which runs twice a second while it shows and ten
// times a second for a moment after a screen change. Counter "usPerFrame" is the per-frame
// figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "RunningGame.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"
#include "screens/KeepClearOfControls.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"

namespace {

using landmark::Simulator;

// A played full board; with `promotion`, the video promotion is up.
std::unique_ptr<Simulator> FullBoard(bool promotion, lm::GameObject** video) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = true;
    config.captureLog = false;
    config.consent = true;  // while the first-run question is asked, game time stands still
    config.dataDir = std::filesystem::temp_directory_path().string();
    auto sim = std::make_unique<Simulator>(config);
    if (!sim->sceneOk() || !landmark::GameScene::Assets()) return nullptr;
    landmark::BoardPreset::Write(sim->store(), *landmark::GameScene::Assets(),
                                 landmark::BoardPreset::FullBoardOfPairs(), 34);
    sim->store().SetInt("AutoFillTutorialShown", 1);
    sim->Restart();
    sim->RunFrames(60);
    lm::Scene& scene = sim->engine().scene();
    lm::GameObject* holder = scene.Find("CrossPromoVideoHolder");
    if (!holder) {
        // Inactive objects are found from their canvas.
        if (lm::GameObject* canvas = scene.Find("PXCrossPromoVideoCanvas"))
            holder = canvas->FindDescendant("CrossPromoVideoHolder");
    }
    if (!holder) return nullptr;
    if (promotion) holder->SetActive(true);
    sim->RunFrames(60);
    *video = holder;
    return sim;
}

void BM_PromotionRefit(benchmark::State& state) {
    lm::GameObject* video = nullptr;
    std::unique_ptr<Simulator> sim = FullBoard(true, &video);
    auto* fit = video ? video->GetComponent<Pexlund::UI::KeepClearOfControls>() : nullptr;
    if (!sim || !fit) {
        state.SkipWithError("the game could not be built");
        return;
    }
    for (auto _ : state) fit->Refit();
}
BENCHMARK(BM_PromotionRefit)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    lm::GameObject* video = nullptr;
    std::unique_ptr<Simulator> sim = FullBoard(state.range(0) != 0, &video);
    if (!sim) {
        state.SkipWithError("the game could not be built");
        return;
    }
    const uint64_t batch = 600;
    const landmark::bench::RunningGame running(sim->engine());
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sim->RunFrames(batch);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!running.Check(state, sim->engine())) return;
    state.counters["usPerFrame"] =
        wall * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(batch));
}
BENCHMARK(BM_Frame)->ArgName("promotion")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
