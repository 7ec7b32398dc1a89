#pragma once
// Runs every combination of a sweep (setting x pattern x seed) as its own landmark-sim --bot
// process, as many at once as asked. Each run writes its timeline (CSV), its summary line
// (stdout, .json) and its messages (stderr, .log) beside the setting's assets. A run that fails
// to start, ends with an error or is killed is recorded with the reason; the others go on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/SweepFile.h"

namespace landmark {

struct SweepRun {
    size_t setting = 0;
    size_t pattern = 0;
    uint64_t seed = 0;
    std::string csvPath, summaryPath, logPath;
    bool done = false;
    int exitCode = -1;
    std::string failure;     // empty for a run that played to its end
    nlohmann::json summary;  // the bot's summary line (null when it wrote none)
    double lastMinute = 0;   // the timeline's last minute seen while it ran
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

    // Runs them all with `program` (a landmark-sim), at most `jobs` at once; the runs of
    // setting n load the assets in assetsDirs[n]. `progress` is called a few times a second.
    static void Run(const SweepFile& sweep, const std::string& program,
                    const std::vector<std::string>& assetsDirs, size_t jobs,
                    std::vector<SweepRun>& runs, const ProgressFn& progress);

    // The minute of the last whole row of a timeline being written; 0 when there is none yet.
    static double LastTimelineMinute(const std::string& csvPath);
};

}  // namespace landmark
