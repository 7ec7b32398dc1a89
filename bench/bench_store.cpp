// The preference store on the frame path: a read with a key built once must cost about what a
// plain hash-map lookup costs (goal: within 1.5x on average over the keys of a played game, no
// key above 2x), and a frame's commit of ten changed keys must stay far below a frame's budget.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "sim/BalanceBot.h"
#include "sim/Simulator.h"

namespace {

constexpr int kKeys = 500;  // about the size of a played game's store

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("SlotData_slot" + std::to_string(i) + "_unitId");
    return keys;
}

struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lm-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_StoreGetInt(benchmark::State& state) {
    TempDir dir;
    auto store = lm::SqlitePreferenceStore::Open(dir.path + "/prefs.db");
    const std::vector<std::string> keys = MakeKeys();
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
    store->Commit();
    lm::PreferenceStore& prefs = *store;
    const std::string& key = keys[kKeys / 2];
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key, -1));
}
BENCHMARK(BM_StoreGetInt);

void BM_RawUnorderedMapFind(benchmark::State& state) {
    const std::vector<std::string> keys = MakeKeys();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeys; ++i) map.emplace(keys[i], i);
    const std::string& key = keys[kKeys / 2];
    for (auto _ : state) {
        const auto it = map.find(key);
        benchmark::DoNotOptimize(it == map.end() ? -1 : it->second);
    }
}
BENCHMARK(BM_RawUnorderedMapFind);

void BM_StoreSetIntUnchanged(benchmark::State& state) {
    TempDir dir;
    auto store = lm::SqlitePreferenceStore::Open(dir.path + "/prefs.db");
    const std::vector<std::string> keys = MakeKeys();
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
    store->Commit();
    const std::string& key = keys[kKeys / 2];
    for (auto _ : state) {
        store->SetInt(key, kKeys / 2);
        store->Commit();
    }
}
BENCHMARK(BM_StoreSetIntUnchanged);

void BM_SqliteFrameCommitTenKeys(benchmark::State& state) {
    TempDir dir;
    auto store = lm::SqlitePreferenceStore::Open(dir.path + "/prefs.db");
    const std::vector<std::string> keys = MakeKeys();
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
    store->Commit();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int k = 0; k < 10; ++k) store->SetInt(keys[k * 7], frame);
        store->Commit();
    }
    state.counters["rows"] = static_cast<double>(store->RowsWrittenByLastCommit());
}
BENCHMARK(BM_SqliteFrameCommitTenKeys)->Unit(benchmark::kMicrosecond);

// Every key of a real game: the store of a game the balance bot has played for an hour.
std::vector<lm::PreferenceStore::Entry> KeysOfAPlayedGame(lm::PreferenceStore& into) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = true;
    config.fps = landmark::BalanceBot::kDefaultFps;
    config.captureLog = false;
    config.dataDir = std::filesystem::temp_directory_path().string();
    landmark::Simulator sim(config);
    landmark::BalanceBot::Options options;
    options.hours = 1;
    landmark::BalanceBot(sim, options).Run();
    sim.store().ForEach([&](const lm::PreferenceStore::Entry& e) {
        switch (e.type) {
            case lm::PrefType::Int:
                into.SetInt(e.key, e.intValue);
                break;
            case lm::PrefType::Float:
                into.SetFloat(e.key, e.floatValue);
                break;
            case lm::PrefType::String:
                into.SetString(e.key, e.stringValue);
                break;
        }
    });
    into.Commit();
    std::vector<lm::PreferenceStore::Entry> entries;
    into.ForEach([&](const lm::PreferenceStore::Entry& e) { entries.push_back(e); });
    return entries;
}

// The fastest of several timed runs of `reads` calls, in nanoseconds per call.
template <class Read>
double NanosPerRead(Read&& read, int reads) {
    double best = 1e30;
    for (int run = 0; run < 9; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i) read();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / reads);
    }
    return best;
}

// Each key of a played game read from the SQLite store and from a plain
// std::unordered_map<std::string, int> holding the same keys; counters: the mean and the
// largest ratio over the keys (goals 1.5 and 2), the number of keys, and the key of the
// largest ratio is the label.
void BM_StoreReadOverEveryKeyOfAGame(benchmark::State& state) {
    TempDir dir;
    auto store = lm::SqlitePreferenceStore::Open(dir.path + "/prefs.db");
    const std::vector<lm::PreferenceStore::Entry> entries = KeysOfAPlayedGame(*store);
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.emplace_back(e.key);
    std::unordered_map<std::string, int> raw;
    for (size_t i = 0; i < keys.size(); ++i) raw.emplace(keys[i], static_cast<int>(i));
    const lm::PreferenceStore& prefs = *store;
    double sum = 0, worst = 0;
    std::string worstKey;
    constexpr int kReads = 4000;
    for (auto _ : state) {
        sum = 0;
        worst = 0;
        for (const std::string& key : keys) {
            const double viaStore =
                NanosPerRead([&] { benchmark::DoNotOptimize(prefs.GetInt(key, -1)); }, kReads);
            const double viaMap = NanosPerRead(
                [&] {
                    const auto it = raw.find(key);
                    benchmark::DoNotOptimize(it == raw.end() ? -1 : it->second);
                },
                kReads);
            const double ratio = viaStore / viaMap;
            sum += ratio;
            if (ratio > worst) {
                worst = ratio;
                worstKey = key;
            }
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["meanRatio"] = keys.empty() ? 0 : sum / static_cast<double>(keys.size());
    state.counters["maxRatio"] = worst;
    state.SetLabel("worst: " + worstKey);
}
BENCHMARK(BM_StoreReadOverEveryKeyOfAGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
