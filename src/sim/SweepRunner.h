#pragma once
// Runs every combination of a sweep (setting x pattern x seed), as many at once as asked: each
// on a thread of this process, or as its own landmark-sim --bot process. Either way a run is
// given the same command line and writes its timeline (CSV), its summary line (stdout, .json)
// and its messages (stderr, .log) beside the setting's assets. A run that fails to start, ends
// with an error or is killed is recorded with the reason; the others go on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

#include "sim/SweepFile.h"

namespace landmark {

struct SweepRun {
    size_t setting = 0;
    size_t pattern = 0;
    uint64_t seed = 0;
    std::string csvPath, summaryPath, logPath;
    bool done = false;
    int exitCode = -1;
    std::string failure;    // empty for a run that played to its end
    lm::Json summary;       // the bot's summary line (null when it wrote none)
    double lastMinute = 0;  // the timeline's last minute seen while it ran
};

struct SweepRunnerProgress {
    size_t done = 0, failed = 0, total = 0;
    double simulatedHours = 0;  // device hours played so far, all runs
    double totalHours = 0;
    double elapsedSeconds = 0;
};

class SweepRunner {
  public:
    using ProgressFn = std::function<void(const SweepRunnerProgress&)>;

    // The runs in a fixed order: setting, then pattern, then seed.
    static std::vector<SweepRun> Plan(const SweepFile& sweep,
                                      const std::vector<std::string>& settingDirs);

    // A run's landmark-sim arguments (without the program, its assets and its two outputs).
    static std::vector<std::string> Arguments(const SweepFile& sweep, const SweepRun& run);

    // Runs them all on threads of this process, at most `jobs` at once; the runs of setting n
    // load the assets in assetsDirs[n]. `progress` is called a few times a second.
    static void RunOnThreads(const SweepFile& sweep, const std::vector<std::string>& assetsDirs,
                             size_t jobs, std::vector<SweepRun>& runs, const ProgressFn& progress);

    // The same with each run a process of `program` (a landmark-sim).
    static void RunAsProcesses(const SweepFile& sweep, const std::string& program,
                               const std::vector<std::string>& assetsDirs, size_t jobs,
                               std::vector<SweepRun>& runs, const ProgressFn& progress);

    // Runs made elsewhere (planned with setting folders relative to a sweep's folder): takes
    // each run's files from the first of `dirs` that holds its summary, as a finished run.
    // A run found in none is recorded as failed.
    static void Gather(const std::vector<std::string>& dirs, std::vector<SweepRun>& runs);

    // The minute of the last whole row of a timeline being written; 0 when there is none yet.
    static double LastTimelineMinute(const std::string& csvPath);
};

}  // namespace landmark
