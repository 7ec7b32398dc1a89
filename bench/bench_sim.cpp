// The simulator's speed on a full 40-slot board: simulated seconds per second of plain frames
// and of the balance bot playing (goals at 60 frames per second on one core: 20,000 in memory,
// 12,000 on the SQLite store; the bot runs at 20 frames per second by default). Counters
// "simSecondsPerCpuSecond" (the thread's CPU time, the steadier figure on a shared machine) and
// "simSecondsPerWallSecond"; the arguments are the frame rate and the store.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "RunningGame.h"
#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "scene/GameScene.h"
#include "sim/BalanceBot.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"

namespace {

using landmark::Simulator;

// On a shared machine the thread's CPU time is the steadier figure than the wall clock.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A game on a full board of pairs at the last level, both tutorials done and the first-run
// consent question answered (while it is asked, game time stands still), store in memory (or
// the SQLite file in `dataDir`).
std::unique_ptr<Simulator> FullBoardGame(int fps, const std::string& dataDir = {}) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = dataDir.empty();
    config.fps = fps;
    config.captureLog = false;
    config.consent = true;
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
    const landmark::bench::RunningGame running(sim->engine());
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sim->RunFrames(batch);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!running.Check(state, sim->engine())) return;
    const double simulated = static_cast<double>(state.iterations()) * 60.0;
    state.counters["simSecondsPerWallSecond"] = wall > 0 ? simulated / wall : 0;
    state.counters["usPerFrame"] =
        wall * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(batch));
}
BENCHMARK(BM_FramesOnFullBoard)->Arg(60)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

// One frame of game logic on a full 40-slot board at 60 frames per second on the real SQLite
// store (goal: at most 1 us). The end-of-frame commit is timed too: it writes whenever a payment
// changed the coins, about every fourth frame here. Counter "commitsPerFrame" is the share of
// frames whose commit wrote rows.
void BM_FrameLogicOnFullBoardSqlite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        std::unique_ptr<Simulator> sim = FullBoardGame(60, dir);
        if (!sim) {
            state.SkipWithError("the game could not be built");
        } else {
            auto& store = dynamic_cast<lm::SqlitePreferenceStore&>(sim->store());
            const landmark::bench::RunningGame running(sim->engine());
            uint64_t writingCommits = 0;
            for (auto _ : state) {
                sim->RunFrames(1);
                writingCommits += store.RowsWrittenByLastCommit() > 0;
            }
            state.counters["commitsPerFrame"] =
                static_cast<double>(writingCommits) / static_cast<double>(state.iterations());
            // A short first run of a few frames may fall between two payments: the check
            // needs a payment period (2.5 s) of play, played on after the timing if need be.
            if (state.iterations() < 300) sim->RunFrames(300 - state.iterations());
            running.Check(state, sim->engine());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameLogicOnFullBoardSqlite)->Unit(benchmark::kMicrosecond);

// Every iteration plays the same ten minutes from the same full board on a game built afresh
// (not built in the time): played on, the board empties and later iterations would measure a
// different, lighter game, so the figure would depend on how many iterations ran. Arguments:
// the frame rate, and 1 for the SQLite store in a fresh folder (0: the store in memory).
void BM_BotOnFullBoard(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    const bool onDisk = state.range(1) != 0;
    landmark::BalanceBot::Options options;
    options.hours = 10.0 / 60;  // ten simulated minutes per iteration
    double simulated = 0, wall = 0, cpu = 0;
    uint64_t merges = 0, crates = 0;
    std::unique_ptr<Simulator> sim;
    std::string dir;
    auto takeDown = [&] {
        sim.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        dir.clear();
    };
    for (auto _ : state) {
        state.PauseTiming();
        takeDown();  // the last game is taken down outside the time too
        if (onDisk) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
            dir = mkdtemp(pattern.data());
        }
        sim = FullBoardGame(fps, dir);
        state.ResumeTiming();
        if (!sim) {
            state.SkipWithError("the game could not be built");
            break;
        }
        const landmark::bench::RunningGame running(sim->engine());
        landmark::BalanceBot bot(*sim, options);
        const double cpu0 = ThreadCpuSeconds();
        const landmark::BalanceBot::Summary s = bot.Run();
        cpu += ThreadCpuSeconds() - cpu0;
        if (!running.Check(state, sim->engine())) break;
        simulated += s.simSeconds;
        wall += s.wallSeconds;
        merges += s.merges;
        crates += s.cratesOpened;
    }
    takeDown();
    state.counters["simSecondsPerWallSecond"] = wall > 0 ? simulated / wall : 0;
    state.counters["simSecondsPerCpuSecond"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["mergesPerSimMinute"] =
        simulated > 0 ? static_cast<double>(merges) * 60 / simulated : 0;
    state.counters["cratesPerSimMinute"] =
        simulated > 0 ? static_cast<double>(crates) * 60 / simulated : 0;
}
BENCHMARK(BM_BotOnFullBoard)
    ->ArgNames({"fps", "sqlite"})
    ->Args({60, 0})
    ->Args({20, 0})
    ->Args({10, 0})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
