/*
 * Plan lays out the runs and their output paths; RunOnThreads, RunAsProcesses or Gather then fills
 * in the results in that same vector. Wherever a run was played, its outcome is read back from its
 * summary and log files, by Finish whenever there is an exit code to judge. A done run with an
 * empty failure is a success. Progress is measured from outside, by reading the last row of each
 * running timeline. The runs are referred to by index while they play, so the vector must keep its
 * size and order until the call returns.
 */
#include "sim/SweepRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/posix/ChildProcess.h"
#include "sim/SimCommandLine.h"
#include "sim/SimMain.h"
#include "sim/SweepAssets.h"

namespace landmark {
namespace {

using Clock = std::chrono::steady_clock;

// 17 significant digits let a double be read back exactly: 0.1 is passed as 0.10000000000000001.
// The longest such text, with sign and exponent, is 24 characters and fits the buffer.
std::string NumberArg(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The bot's summary: the last line of its output that is a JSON object.
lm::Json ReadSummary(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') last = line;
    // A missing file or one without such a line leaves `last` empty. Whatever does not parse to an
    // object is returned as a null Json, so callers need only test is_object().
    lm::Json j = lm::JsonText::Parse(last).value;
    return j.is_object() ? j : lm::Json();
}

// The last non-empty line of a run's messages, to say why it failed.
std::string LastLogLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    // Keeps the failure text short: at most 303 bytes, the dots included.
    if (last.size() > 300) last = last.substr(0, 300) + "...";
    return last;
}

// Settles an ended run from its files, which must be fully written by now. Success takes three
// things: exit code 0, a summary object, and no "error" in it. Otherwise the reason is the
// summary's error text or, failing that, the log's last line. RunOnThreads calls this with its
// mutex held, because the progress loop reads the same fields.
void Finish(SweepRun& run, int exitCode) {
    run.done = true;
    run.exitCode = exitCode;
    run.summary = ReadSummary(run.summaryPath);
    if (exitCode == 0 && run.summary.is_object() && !run.summary.contains("error")) return;
    std::string why;
    if (run.summary.is_object() && run.summary.contains("error") &&
        run.summary["error"].is_string())
        why = run.summary["error"].get<std::string>();
    if (why.empty()) why = LastLogLine(run.logPath);
    // Replaces the log's last line, which after exit code 0 need not be about a failure.
    if (exitCode == 0 && !run.summary.is_object()) why = "it wrote no summary";
    // Codes above 128 are read as 128 plus a signal number: 137 gives "killed by signal 9", while
    // 2 gives "exit code 2".
    run.failure = (exitCode > 128 ? "killed by signal " + std::to_string(exitCode - 128)
                                  : "exit code " + std::to_string(exitCode)) +
                  (why.empty() ? "" : ": " + why);
}

// Device hours played so far: whole runs for those done, the timelines' last rows for those
// still running.
double SimulatedHours(const SweepFile& sweep, std::vector<SweepRun>& runs,
                      const std::vector<size_t>& running) {
    // A failed run counts with its full hours too, so the sum reaches the sweep's total once all
    // are done. A run must not be both done and in `running`, or its hours would count twice.
    double hours = 0;
    for (const SweepRun& run : runs)
        if (run.done) hours += sweep.hours;
    for (const size_t i : running) {
        SweepRun& run = runs[i];
        // The maximum keeps progress from going backwards when a read finds no whole row and gives
        // 0. A last minute of 90 counts as 1.5 hours, capped at the length of a run.
        run.lastMinute = std::max(run.lastMinute, SweepRunner::LastTimelineMinute(run.csvPath));
        hours += std::min(sweep.hours, run.lastMinute / 60.0);
    }
    return hours;
}

// One run on the calling thread, given the command line a process of it would be given; its
// exit code as that process would end with it.
// `unwritable` names an output that could not be opened (the run is then not played).
int PlayOnThisThread(const SweepFile& sweep, const std::string& assetsDir, const SweepRun& run,
                     std::string& unwritable) {
    // Both files are opened, and emptied of any earlier run, before the arguments are parsed, so
    // that a parse error has a log to go to. They close when this function returns, which is why
    // Finish can read them right after.
    std::ofstream out(run.summaryPath, std::ios::binary | std::ios::trunc);
    std::ofstream err(run.logPath, std::ios::binary | std::ios::trunc);
    if (!out || !err) {
        unwritable = !out ? run.summaryPath : run.logPath;
        return 1;
    }
    SimCommandLine::Result args = SimCommandLine::Parse(SweepRunner::Arguments(sweep, run));
    if (!args) {
        err << "landmark-sim: " << args.error << "\n";
        return 2;
    }
    // A child process gets this folder through LANDMARK_ASSETS; here it is set directly, as
    // threads share one environment.
    args.options.assetsDir = assetsDir;
    std::istringstream noInput;
    try {
        return SimMain::Run(args.options, noInput, out, err);
    } catch (const std::exception& e) {
        // An exception leaving a worker thread would end the whole program through std::terminate,
        // so it becomes exit code 1 of this run alone.
        err << "landmark-sim: the run stopped: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

// `settingDirs` needs a folder for each setting, at the same index. The seed changes fastest: with
// 3 patterns and 5 seeds, run 7 (from 0) is setting 0, pattern 1 and the third seed.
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
                // Two runs with an equal stem would overwrite each other's files, so it holds all
                // three things that a run differs by.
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

// Reads at most the last 512 bytes, so asking again and again costs the same however long the
// timeline grows. From a tail of "1,5\n2,7\n3," the last newline ends the row "2,7", and the
// result is 2.
double SweepRunner::LastTimelineMinute(const std::string& csvPath) {
    std::ifstream in(csvPath, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return 0;
    const std::streamoff from = size > 512 ? size - 512 : 0;
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // The last row that ends with a newline; the one after it may be half written.
    const size_t end = tail.rfind('\n');
    // With `end` at 0 there is no row before the newline, and `end - 1` below would wrap around to
    // the largest size_t.
    if (end == std::string::npos || end == 0) return 0;
    const size_t start = tail.rfind('\n', end - 1);
    const std::string row = tail.substr(start == std::string::npos ? 0 : start + 1,
                                        end - (start == std::string::npos ? 0 : start + 1));
    char* stop = nullptr;
    const double minute = std::strtod(row.c_str(), &stop);
    // The number must be followed by a comma, so a heading row that starts with a word gives 0.
    return stop != row.c_str() && *stop == ',' ? minute : 0;
}

std::vector<std::string> SweepRunner::Arguments(const SweepFile& sweep, const SweepRun& run) {
    std::vector<std::string> args = {"--bot",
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
    // Passed only when the sweep sets them; otherwise the choice is left to landmark-sim.
    if (sweep.fps) args.insert(args.end(), {"--fps", std::to_string(*sweep.fps)});
    if (sweep.buttonTaps > 0)
        args.insert(args.end(), {"--button-taps", NumberArg(sweep.buttonTaps)});
    return args;
}

// Blocks until all runs have ended. The workers play; the calling thread only counts and reports,
// so `progress` is called on the caller's thread. With no runs it starts no thread, reports once
// and returns.
void SweepRunner::RunOnThreads(const SweepFile& sweep, const std::vector<std::string>& assetsDirs,
                               size_t jobs, std::vector<SweepRun>& runs,
                               const ProgressFn& progress) {
    std::mutex mutex;  // guards the runs' results and `running`
    std::vector<size_t> running;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker only. A worker stops at its first
        // index past the end: 2 workers and 3 runs leave the counter at 5.
        for (size_t i = next++; i < runs.size(); i = next++) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                running.push_back(i);
            }
            std::string unwritable;
            // Played without the lock, or the runs would go one at a time.
            const int code =
                PlayOnThisThread(sweep, assetsDirs[runs[i].setting], runs[i], unwritable);
            std::lock_guard<std::mutex> lock(mutex);
            // Leaving `running` and becoming done happen under one lock, so the progress loop sees
            // the run in exactly one of the two.
            running.erase(std::find(running.begin(), running.end(), i));
            Finish(runs[i], code);
            // Has to follow Finish, which sets a reason of its own from files that this run could
            // not write.
            if (!unwritable.empty()) runs[i].failure = "cannot write " + unwritable;
        }
    };
    const size_t threads = std::min(std::max<size_t>(jobs, 1), runs.size());
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);

    const auto start = Clock::now();
    SweepRunnerProgress state;
    state.total = runs.size();
    state.totalHours = static_cast<double>(runs.size()) * sweep.hours;
    for (;;) {
        bool finished = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            state.done = state.failed = 0;
            for (const SweepRun& run : runs) {
                state.done += run.done ? 1 : 0;
                state.failed += run.done && !run.failure.empty() ? 1 : 0;
            }
            finished = state.done == runs.size();
            if (progress) state.simulatedHours = SimulatedHours(sweep, runs, running);
        }
        // Reported outside the lock, so a slow `progress` does not hold up the workers, and before
        // the break, so the last report shows every run done.
        state.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (progress) progress(state);
        if (finished) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // The workers use this function's locals by reference, and destroying a std::thread that was
    // not joined ends the program.
    for (std::thread& t : pool) t.join();
}

// One loop on the calling thread starts, polls and reports, so the results need no lock. With no
// runs it returns without calling `progress`.
void SweepRunner::RunAsProcesses(const SweepFile& sweep, const std::string& program,
                                 const std::vector<std::string>& assetsDirs, size_t jobs,
                                 std::vector<SweepRun>& runs, const ProgressFn& progress) {
    struct Active {
        size_t run;
        lm::ChildProcess process;
    };
    std::vector<std::unique_ptr<Active>> active;
    const auto start = Clock::now();
    // One second back, so that the first pass already reports.
    auto lastReport = start - std::chrono::seconds(1);
    size_t next = 0;
    SweepRunnerProgress state;
    state.total = runs.size();
    state.totalHours = static_cast<double>(runs.size()) * sweep.hours;
    while (next < runs.size() || !active.empty()) {
        while (next < runs.size() && active.size() < std::max<size_t>(jobs, 1)) {
            SweepRun& run = runs[next];
            lm::ChildProcess::Launch launch;
            launch.program = program;
            launch.args = Arguments(sweep, run);
            launch.setEnv = {"LANDMARK_ASSETS=" + assetsDirs[run.setting]};
            launch.stdoutPath = run.summaryPath;
            launch.stderrPath = run.logPath;
            auto child = std::make_unique<Active>(Active{next, {}});
            std::string error;
            if (child->process.Start(launch, error)) {
                active.push_back(std::move(child));
            } else {
                // Finish is not used, as there is no exit code: it stays -1. The failed start
                // takes no slot, so the loop goes straight on to the next run.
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
                // The last entry fills the gap, since order does not matter here. `i` stays put so
                // that the moved entry is polled too: with A, B, C and B ended, C lands at index 1
                // and comes next.
                active[i] = std::move(active.back());
                active.pop_back();
            } else {
                ++i;
            }
        }
        const auto now = Clock::now();
        // The second condition forces a final report once nothing is left to start or wait for,
        // however recent the previous one.
        if (progress && (now - lastReport > std::chrono::milliseconds(250) ||
                         (next == runs.size() && active.empty()))) {
            lastReport = now;
            std::vector<size_t> running;
            for (const auto& a : active) running.push_back(a->run);
            state.simulatedHours = SimulatedHours(sweep, runs, running);
            state.elapsedSeconds = std::chrono::duration<double>(now - start).count();
            progress(state);
        }
        if (!active.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The runs' paths must still be relative on entry, as they are joined to the folder found. When
// several folders hold the same summary, the earliest in `dirs` wins.
void SweepRunner::Gather(const std::vector<std::string>& dirs, std::vector<SweepRun>& runs) {
    namespace fs = std::filesystem;
    std::string searched;
    for (const std::string& dir : dirs) searched += (searched.empty() ? "" : ", ") + dir;
    for (SweepRun& run : runs) {
        std::error_code ec;
        const auto found = std::find_if(dirs.begin(), dirs.end(), [&](const std::string& dir) {
            // With an error code given, a folder that is missing or cannot be read counts as not
            // found instead of throwing.
            return fs::is_regular_file(fs::path(dir) / run.summaryPath, ec);
        });
        if (found == dirs.end()) {
            run.done = true;
            run.failure = "its summary " + run.summaryPath + " is in none of " + searched;
            continue;
        }
        const fs::path dir(*found);
        // All three paths move to the same folder, so a summary is not paired with the log or
        // timeline of another copy.
        run.csvPath = (dir / run.csvPath).string();
        run.summaryPath = (dir / run.summaryPath).string();
        run.logPath = (dir / run.logPath).string();
        // The bot ends with exit code 1 exactly when its summary says what went wrong; a run
        // with no summary line ended early in a way its files cannot tell.
        const lm::Json summary = ReadSummary(run.summaryPath);
        if (summary.is_object()) {
            Finish(run, summary.contains("error") ? 1 : 0);
        } else {
            // The exit code stays -1, for unknown, and the log's last line is the only hint at a
            // reason.
            run.done = true;
            const std::string why = LastLogLine(run.logPath);
            run.failure = "it wrote no summary" + (why.empty() ? "" : ": " + why);
        }
    }
}

}  // namespace landmark
