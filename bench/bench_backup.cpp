// The longest frame while the store is backed up, on a full 40-slot board with 10,000 keys in
// the store (goal: a backup never adds more than 2 ms to a frame). Each iteration starts the
// game anew, lets it settle, starts a backup and plays frames until the backup is complete.
// Counters: "longestFrameUs" with the backup running, "longestPlainFrameUs" of as many frames
// after it, "longestBackupStepUs" the most one frame spent copying, "framesPerBackup".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "RunningGame.h"
#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "scene/GameScene.h"
#include "sim/BoardPreset.h"
#include "sim/Simulator.h"

namespace {

using landmark::Simulator;
using Clock = std::chrono::steady_clock;

double FrameMicroseconds(Simulator& sim) {
    const auto t0 = Clock::now();
    sim.RunFrames(1);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void BM_LongestFrameWhileBackingUp(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        landmark::SimulatorConfig config;
        config.dataDir = dir;
        config.captureLog = false;
        config.consent = true;  // while the first-run question is asked, game time stands still
        Simulator sim(config);
        if (!sim.sceneOk() || !landmark::GameScene::Assets()) {
            state.SkipWithError("the game could not be built");
            return;
        }
        landmark::BoardPreset::Write(sim.store(), *landmark::GameScene::Assets(),
                                     landmark::BoardPreset::FullBoardOfPairs(), 34);
        for (int i = 0; i < 10000; ++i)
            sim.store().SetString("benchKey" + std::to_string(i), "a value of some length");
        sim.store().Commit();

        double longest = 0, longestPlain = 0, frames = 0, longestStep = 0;
        for (auto _ : state) {
            sim.Restart();
            auto& store = dynamic_cast<lm::SqlitePreferenceStore&>(sim.store());
            sim.RunFrames(120);  // the board is rebuilt, the welcome screens settle
            const landmark::bench::RunningGame running(sim.engine());
            store.StartBackup();
            int n = 0;
            while (store.BackupRunning()) {
                longest = std::max(longest, FrameMicroseconds(sim));
                ++n;
            }
            for (int i = 0; i < std::max(n, 60); ++i)
                longestPlain = std::max(longestPlain, FrameMicroseconds(sim));
            if (!running.Check(state, sim.engine())) return;
            frames += n;
            longestStep =
                std::max(longestStep, static_cast<double>(store.LongestBackupStep().count()));
        }
        state.counters["longestFrameUs"] = longest;
        state.counters["longestPlainFrameUs"] = longestPlain;
        state.counters["longestBackupStepUs"] = longestStep;
        state.counters["framesPerBackup"] = frames / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LongestFrameWhileBackingUp)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
