// Engine frame costs: an idle scene of many objects, and the hit test over it.
#include <benchmark/benchmark.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FrameFingerprint.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "sim/HeadlessPlatform.h"

namespace {

// 1,000 objects under one canvas: 40 panels of 24 children each, as a board with its items.
void BuildScene(lm::Scene& scene, bool withImages) {
    lm::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->rect().Stretch();
    canvas->AddComponent<lm::Canvas>();
    for (int p = 0; p < 40; ++p) {
        lm::GameObject* panel = scene.CreateObject("Panel", canvas);
        panel->rect().sizeDelta = {100, 100};
        panel->rect().anchoredPosition = {static_cast<float>(p % 8) * 120 - 420,
                                          static_cast<float>(p / 8) * 120 - 300};
        for (int c = 0; c < 24; ++c) {
            lm::GameObject* child = scene.CreateObject("Child", panel);
            child->rect().sizeDelta = {10, 10};
            if (withImages) child->AddComponent<lm::Image>();
        }
    }
}

void BM_FrameOfIdleScene(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    lm::Engine engine(lm::MakeHeadlessServices());
    BuildScene(engine.scene(), state.range(0) != 0);
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetLabel(state.range(0) ? "1000 objects with images" : "1000 plain objects");
}
BENCHMARK(BM_FrameOfIdleScene)->Arg(0)->Arg(1);

void BM_HitTestOverScene(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    lm::Engine engine(lm::MakeHeadlessServices());
    BuildScene(engine.scene(), true);
    for (auto _ : state) benchmark::DoNotOptimize(engine.events().Raycast({540, 960}));
}
BENCHMARK(BM_HitTestOverScene);

// What the window pays each frame to learn whether the frame looks like the one on screen.
void BM_FrameFingerprintOfScene(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    lm::Engine engine(lm::MakeHeadlessServices());
    BuildScene(engine.scene(), true);
    lm::FrameFingerprint look;
    for (auto _ : state) benchmark::DoNotOptimize(look.Of(engine.scene(), 540, 960));
}
BENCHMARK(BM_FrameFingerprintOfScene);

}  // namespace

BENCHMARK_MAIN();
