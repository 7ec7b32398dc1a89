/*
 * Plans the runs of a sweep, starts them as child processes and follows them from a single thread
 * until the last has ended. Plan fixes the order and the output paths; Run takes that list, fills
 * in each result and reports progress. Results come back through files: the summary and log are
 * read once a process has ended, the timeline while it still runs. Runs are addressed by index, so
 * the list must keep its size and order during Run.
 */
#include "sim/SweepRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/posix/ChildProcess.h"
#include "sim/SweepAssets.h"

namespace landmark {
namespace {

using Clock = std::chrono::steady_clock;

// Seventeen significant digits let the child read back exactly the same double, at the price of
// texts such as 0.10000000000000001 for 0.1.
std::string NumberArg(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The bot's summary: the last line of its output that is a JSON object.
nlohmann::json ReadSummary(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') last = line;
    // Parsing is told not to throw: broken JSON, or no candidate line at all, gives a value that
    // is not an object and so ends up as null.
    nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
    return j.is_object() ? j : nlohmann::json();
}

// The last non-empty line of a run's messages, to say why it failed.
std::string LastLogLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    if (last.size() > 300) last = last.substr(0, 300) + "...";
    return last;
}

// Settles a run whose process has ended. It succeeded only if the exit code is 0 and there is a
// summary without an "error" key; otherwise failure gets a text that is never empty, which is what
// the report and the counters test.
void Finish(SweepRun& run, int exitCode) {
    run.done = true;
    run.exitCode = exitCode;
    run.summary = ReadSummary(run.summaryPath);
    if (exitCode == 0 && run.summary.is_object() && !run.summary.contains("error")) return;
    std::string why;
    if (run.summary.is_object() && run.summary.contains("error") &&
        run.summary["error"].is_string())
        why = run.summary["error"].get<std::string>();
    // The summary's own error is preferred, then the last log line. An exit code of 0 without a
    // summary overrides both, as a log line would not explain it.
    if (why.empty()) why = LastLogLine(run.logPath);
    if (exitCode == 0 && !run.summary.is_object()) why = "it wrote no summary";
    // Codes above 128 are read by the shell's convention of 128 plus the signal number: 137
    // becomes "killed by signal 9".
    run.failure = (exitCode > 128 ? "killed by signal " + std::to_string(exitCode - 128)
                                  : "exit code " + std::to_string(exitCode)) +
                  (why.empty() ? "" : ": " + why);
}

}  // namespace

std::vector<SweepRun> SweepRunner::Plan(const SweepFile& sweep,
                                        const std::vector<std::string>& settingDirs) {
    std::vector<SweepRun> runs;
    for (size_t s = 0; s < sweep.settings.size(); ++s)
        for (size_t p = 0; p < sweep.patterns.size(); ++p)
            for (const uint64_t seed : sweep.seeds) {
                SweepRun run;
                run.setting = s;
                run.pattern = p;
                run.seed = seed;
                // The three files of a run share one stem, so seed 7 ends in "-seed7.csv",
                // "-seed7.json" and "-seed7.log". settingDirs needs an entry for each setting.
                const std::string stem = settingDirs[s] + "/" +
                                         SweepAssets::Slug(sweep.patternTexts[p]) + "-seed" +
                                         std::to_string(seed);
                run.csvPath = stem + ".csv";
                run.summaryPath = stem + ".json";
                run.logPath = stem + ".log";
                runs.push_back(std::move(run));
            }
    return runs;
}

double SweepRunner::LastTimelineMinute(const std::string& csvPath) {
    std::ifstream in(csvPath, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return 0;
    // Reads at most the last 512 bytes, so asking again and again costs the same however long the
    // timeline grows.
    const std::streamoff from = size > 512 ? size - 512 : 0;
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // The last row that ends with a newline; the one after it may be half written.
    const size_t end = tail.rfind('\n');
    // The test for 0 also keeps end - 1 from wrapping round in the next search.
    if (end == std::string::npos || end == 0) return 0;
    const size_t start = tail.rfind('\n', end - 1);
    const std::string row = tail.substr(start == std::string::npos ? 0 : start + 1,
                                        end - (start == std::string::npos ? 0 : start + 1));
    char* stop = nullptr;
    const double minute = std::strtod(row.c_str(), &stop);
    // The comma must follow the number directly. A tail of "5,3\n6," gives 5, as row 6 has no
    // newline yet; a file with only its header gives 0, because a column name is no number.
    return stop != row.c_str() && *stop == ',' ? minute : 0;
}

// Each pass fills the free slots, polls the active processes and perhaps reports, then sleeps
// briefly. It returns when every run is done; failures are left in the runs, not thrown or
// returned.
void SweepRunner::Run(const SweepFile& sweep, const std::string& program,
                      const std::vector<std::string>& assetsDirs, size_t jobs,
                      std::vector<SweepRun>& runs, const ProgressFn& progress) {
    struct Active {
        size_t run;
        lm::ChildProcess process;
    };
    std::vector<std::unique_ptr<Active>> active;
    const auto start = Clock::now();
    // Set one second back so that the first pass already reports.
    auto lastReport = start - std::chrono::seconds(1);
    size_t next = 0;
    SweepRunnerProgress state;
    state.total = runs.size();
    state.totalHours = static_cast<double>(runs.size()) * sweep.hours;
    while (next < runs.size() || !active.empty()) {
        // Zero jobs counts as one; otherwise nothing would ever start and the loop would not end.
        while (next < runs.size() && active.size() < std::max<size_t>(jobs, 1)) {
            SweepRun& run = runs[next];
            lm::ChildProcess::Launch launch;
            launch.program = program;
            launch.args = {"--bot",
                           "--hours",
                           NumberArg(sweep.hours),
                           "--seed",
                           std::to_string(run.seed),
                           "--clock",
                           sweep.clock.ToIsoString(),
                           "--pattern",
                           sweep.patternTexts[run.pattern],
                           "--csv",
                           run.csvPath};
            if (sweep.fps)
                launch.args.insert(launch.args.end(), {"--fps", std::to_string(*sweep.fps)});
            if (sweep.buttonTaps > 0)
                launch.args.insert(launch.args.end(),
                                   {"--button-taps", NumberArg(sweep.buttonTaps)});
            // The setting's data reaches the child through its environment, so the same program
            // serves all settings.
            launch.setEnv = {"LANDMARK_ASSETS=" + assetsDirs[run.setting]};
            launch.stdoutPath = run.summaryPath;
            launch.stderrPath = run.logPath;
            auto child = std::make_unique<Active>(Active{next, {}});
            std::string error;
            if (child->process.Start(launch, error)) {
                active.push_back(std::move(child));
            } else {
                // No process exists, so Finish is skipped and exitCode stays -1. Counting the run
                // as done lets the total still be reached.
                run.done = true;
                run.failure = error;
                ++state.failed;
                ++state.done;
            }
            ++next;
        }
        for (size_t i = 0; i < active.size();) {
            if (std::optional<int> code = active[i]->process.Poll()) {
                SweepRun& run = runs[active[i]->run];
                Finish(run, *code);
                ++state.done;
                if (!run.failure.empty()) ++state.failed;
                // The last entry takes the freed slot and i stays put, so the moved one is polled
                // in this pass too: when A ends in A, B, C, the list becomes C, B.
                active[i] = std::move(active.back());
                active.pop_back();
            } else {
                ++i;
            }
        }
        const auto now = Clock::now();
        // At most about four reports a second, plus one after the last run has ended, so the final
        // counts are always delivered.
        if (progress && (now - lastReport > std::chrono::milliseconds(250) ||
                         (next == runs.size() && active.empty()))) {
            lastReport = now;
            double hours = 0;
            for (const SweepRun& run : runs)
                if (run.done) hours += sweep.hours;
            for (const auto& a : active) {
                SweepRun& run = runs[a->run];
                // The maximum keeps progress from stepping back when a read finds no whole row and
                // gives 0.
                run.lastMinute = std::max(run.lastMinute, LastTimelineMinute(run.csvPath));
                // Capped at the planned hours, so one run can't count for more than its share.
                hours += std::min(sweep.hours, run.lastMinute / 60.0);
            }
            state.simulatedHours = hours;
            state.elapsedSeconds = std::chrono::duration<double>(now - start).count();
            progress(state);
        }
        // Keeps the polling from taking a whole processor core; skipped when no process is left to
        // wait for.
        if (!active.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace landmark
