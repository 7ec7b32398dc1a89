// The preference store on the frame path: a read with a key built once must cost about what a
// plain hash-map lookup costs (goal: within 2x), and a frame's commit of ten changed keys must
// stay far below a frame's budget.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sqlite/SqlitePreferenceStore.h"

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

}  // namespace

BENCHMARK_MAIN();
