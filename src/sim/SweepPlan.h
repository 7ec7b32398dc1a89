#pragma once
// A sweep's runs as shell command lines, one per run, for a scheduler of one's own choice (GNU
// parallel on this machine or over ssh, a Slurm job array): each line sets the run's assets,
// starts the program with the run's arguments and sends its summary and messages to the run's
// files. Every word is quoted for a POSIX shell, so no name or path can change what the line
// does; paths are relative to the sweep's folder, where the lines are meant to run.
#include <string>
#include <vector>

#include "sim/SweepFile.h"
#include "sim/SweepRunner.h"

namespace landmark {

class SweepPlan {
  public:
    struct Result {
        std::string text;   // the lines, each ended by a newline
        std::string error;  // empty on success
        explicit operator bool() const { return error.empty(); }
    };

    // `runs` as SweepRunner::Plan gives them for the setting folders; assetsDirs per setting.
    static Result Lines(const SweepFile& sweep, const std::vector<SweepRun>& runs,
                        const std::vector<std::string>& assetsDirs, const std::string& program);

    // A word as a POSIX shell reads it back unchanged: as it is when it holds only characters
    // no shell treats specially, otherwise in single quotes.
    static std::string Quote(const std::string& word);
};

}  // namespace landmark
