// The string table of the shipped theme: a text lookup is made when a text is shown (never per
// frame), and a language change re-applies every fixed text of the scene at once. Goals: a
// lookup well under 50 µs, a whole language change under 5 ms, reading the project description
// at start under 20 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "reskin/QorCommons.h"
#include "reskin/QorProject.h"
#include "reskin/QorStrings.h"
#include "sim/Simulator.h"

namespace {

std::string ShippedProject() {
    std::ifstream in(std::string(LM_ASSETS_DIR) + "/data/project.xml", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ReadProject(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    const std::string xml = ShippedProject();
    for (auto _ : state) benchmark::DoNotOptimize(landmark::QorProject::ReadProject(xml));
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

// A key found by its template text near the end of the table, one found through the English
// text only, and one without an entry (the whole table is searched twice).
void BM_GetText(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    landmark::QorStrings strings;
    strings.languageStrings = landmark::QorProject::ReadProject(ShippedProject()).strings;
    strings.currentLanguage = "german";
    const char* keys[] = {"ITEM39TITLE", "Great Wall of China", "NO SUCH TEXT"};
    const char* key = keys[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(strings.Lookup(key));
}
BENCHMARK(BM_GetText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// SetLanguage on the whole game's scene: every tagged text looked up again.
void BM_LanguageChange(benchmark::State& state) {
    lm::Log::SetEchoToStderr(false);
    landmark::SimulatorConfig config;
    config.memoryStore = true;
    config.captureLog = false;
    landmark::Simulator sim(config);
    sim.RunFrames(2);
    const char* languages[] = {"german", "arabic", "chinese", "english"};
    size_t i = 0;
    for (auto _ : state) landmark::QorStrings::Instance->SetLanguage(languages[i++ % 4]);
    state.counters["texts"] = static_cast<double>(
        landmark::QorCommons::Instance ? landmark::QorCommons::Instance->listOfText.size() : 0);
}
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
