// The item store's cost: its refresh (every row set again, run at each opening and after each
// unlock) and a frame while it is open (the rows' affordability, worked out again whenever the
// player's record moved), against a frame with the store closed, on a full board that pays.
// Every item is for sale (the highest item unlocked). Counter "usPerFrame" is the per-frame
// figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "RunningGame.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "scene/GameScene.h"
#include "screens/GUIManager.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"
#include "ui/UnitStore.h"

namespace {

using landmark::Simulator;

std::unique_ptr<Simulator> GameWithEveryItem(bool storeOpen) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = true;
    config.captureLog = false;
    config.consent = true;  // while the first-run question is asked, game time stands still
    config.dataDir = std::filesystem::temp_directory_path().string();
    auto sim = std::make_unique<Simulator>(config);
    if (!sim->sceneOk() || !landmark::GameScene::Assets()) return nullptr;
    // A paying board (both tutorials done), so that the coins move as in a played game.
    landmark::BoardPreset::Write(sim->store(), *landmark::GameScene::Assets(),
                                 landmark::BoardPreset::FullBoardOfPairs(), 34);
    sim->Restart();
    sim->RunFrames(60);
    if (!landmark::DataProvider::instance) return nullptr;
    landmark::DataProvider::instance->gameData->SetHighestUnitUnlocked(39);
    landmark::DataProvider::instance->gameData->SetPlayerCoins(1e9f);
    if (storeOpen)
        Pexlund::UI::GUIManager::Instance->OpenScreenExplicitly(Pexlund::UI::ScreenName::Store);
    sim->RunFrames(60);
    return sim;
}

void BM_StoreRefresh(benchmark::State& state) {
    std::unique_ptr<Simulator> sim = GameWithEveryItem(true);
    if (!sim || !landmark::UnitStore::instance) {
        state.SkipWithError("the game could not be built");
        return;
    }
    for (auto _ : state) landmark::UnitStore::instance->CallOnEnable();
}
BENCHMARK(BM_StoreRefresh)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    std::unique_ptr<Simulator> sim = GameWithEveryItem(state.range(0) != 0);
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
BENCHMARK(BM_Frame)->ArgName("storeOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
