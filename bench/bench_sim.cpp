// The simulator's speed on a full 40-slot board: simulated seconds per wall second of plain
// frames and of the balance bot playing (goal: at least 10,000 at 60 frames per second on one
// core; the bot runs at 20 frames per second by default).
// Counter "simSecondsPerWallSecond" is the figure; the argument is the frame rate.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "scene/GameScene.h"
#include "sim/BalanceBot.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"

namespace {

using landmark::Simulator;

// A game on a full board of pairs at the last level, both tutorials done, store in memory (or
// the SQLite file in `dataDir`).
std::unique_ptr<Simulator> FullBoardGame(int fps, const std::string& dataDir = {}) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = dataDir.empty();
    config.fps = fps;
    config.captureLog = false;
    config.dataDir = dataDir.empty() ? std::filesystem::temp_directory_path().string() : dataDir;
    auto sim = std::make_unique<Simulator>(config);
    if (!sim->sceneOk() || !landmark::GameScene::Assets()) return nullptr;
    landmark::BoardPreset::Write(sim->store(), *landmark::GameScene::Assets(),
                                 landmark::BoardPreset::FullBoardOfPairs(), 34);
    sim->Restart();
    sim->RunFrames(static_cast<uint64_t>(fps));  // the board is rebuilt, the welcome screens settle
    return sim;
}

void BM_FramesOnFullBoard(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    std::unique_ptr<Simulator> sim = FullBoardGame(fps);
    if (!sim) {
        state.SkipWithError("the game could not be built");
        return;
    }
    const uint64_t batch = static_cast<uint64_t>(fps) * 60;  // one simulated minute per iteration
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sim->RunFrames(batch);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double simulated = static_cast<double>(state.iterations()) * 60.0;
    state.counters["simSecondsPerWallSecond"] = wall > 0 ? simulated / wall : 0;
    state.counters["usPerFrame"] =
        wall * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(batch));
}
BENCHMARK(BM_FramesOnFullBoard)->Arg(60)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

// One frame of game logic on a full 40-slot board at 60 frames per second on the real SQLite
// store (goal: at most 3 us). The end-of-frame commit is timed too: it runs whenever a payment
// changed the coins, about every fourth frame here.
void BM_FrameLogicOnFullBoardSqlite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        std::unique_ptr<Simulator> sim = FullBoardGame(60, dir);
        if (!sim) {
            state.SkipWithError("the game could not be built");
        } else {
            for (auto _ : state) sim->RunFrames(1);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameLogicOnFullBoardSqlite)->Unit(benchmark::kMicrosecond);

// Every iteration plays the same ten minutes from the same full board on a game built afresh
// (not built in the time): played on, the board empties and later iterations would measure a
// different, lighter game, so the figure would depend on how many iterations ran.
void BM_BotOnFullBoard(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    landmark::BalanceBot::Options options;
    options.hours = 10.0 / 60;  // ten simulated minutes per iteration
    double simulated = 0, wall = 0;
    uint64_t merges = 0, crates = 0;
    std::unique_ptr<Simulator> sim;
    for (auto _ : state) {
        state.PauseTiming();
        sim.reset();  // the last game is taken down outside the time too
        sim = FullBoardGame(fps);
        state.ResumeTiming();
        if (!sim) {
            state.SkipWithError("the game could not be built");
            return;
        }
        landmark::BalanceBot bot(*sim, options);
        const landmark::BalanceBot::Summary s = bot.Run();
        simulated += s.simSeconds;
        wall += s.wallSeconds;
        merges += s.merges;
        crates += s.cratesOpened;
    }
    state.counters["simSecondsPerWallSecond"] = wall > 0 ? simulated / wall : 0;
    state.counters["mergesPerSimMinute"] =
        simulated > 0 ? static_cast<double>(merges) * 60 / simulated : 0;
    state.counters["cratesPerSimMinute"] =
        simulated > 0 ? static_cast<double>(crates) * 60 / simulated : 0;
}
BENCHMARK(BM_BotOnFullBoard)->Arg(60)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
