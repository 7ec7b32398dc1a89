#pragma once
// The command line of landmark-sim:
//   landmark-sim [--data-dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--fps N] [--script
//   FILE] [--project FILE] [--language L] [--size WxH] [--safe-area T,R,B,L]
//   landmark-sim --bot --hours H [--seed N] [--csv FILE] [--data-dir DIR] [--clock ...]
//   [--fps N]
//                [--button-taps R]
//   landmark-sim --sweep FILE.json --out DIR [--jobs N] [--processes] [--plan]
//                [--report DIR...]
// plus --verbose (echo the debug log to stderr) and --help.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Viewport.h"
#include "sim/PlayPattern.h"

namespace landmark {

struct SimOptions {
    std::string dataDir;  // empty: a temporary directory, removed at exit
    uint64_t seed = 1;
    std::optional<lm::DateTime> clock;  // empty: the system's local time now
    int fps = 60;
    bool fpsGiven = false;        // the bot has its own default frame rate
    std::string scriptPath;       // empty: read stdin
    std::string projectFile;      // --project: another theme
    std::string remoteUrl;        // --remote: the remote-control service
    std::string language;         // --language: the language of the first launch
    std::optional<bool> consent;  // the answer to the first-run question; unset: it is asked
    int width = 0, height = 0;    // --size: the screen the layout sees; 0: 540 x 960
    lm::Insets safeArea;          // --safe-area: its insets, pixels
    bool verbose = false;
    bool help = false;
    // The balance bot.
    bool bot = false;
    double hours = 0;
    std::string csvPath;
    double buttonTapsPerSecond = 0;  // crate-button taps outside the tutorial
    PlayPattern pattern;             // the player's rhythm of sessions (default continuous)
    // A sweep of bot runs (docs/balance.md, "Sweeps").
    std::string sweepFile;
    std::string outDir;
    int jobs = 0;                         // 0: one per core
    bool processes = false;               // each run a process of its own, not a thread
    bool plan = false;                    // write the runs' command lines instead of running
    std::vector<std::string> reportDirs;  // build the report from runs made elsewhere
    // Not on the command line: the data assets of a run on a thread (empty: located as the game
    // does, $LANDMARK_ASSETS first).
    std::string assetsDir;
};

class SimCommandLine {
  public:
    static constexpr int kMaxFps = 1000;
    static constexpr double kMaxBotHours = 24 * 365;

    struct Result {
        SimOptions options;
        std::string error;  // empty on success
        explicit operator bool() const { return error.empty(); }
    };
    static Result Parse(const std::vector<std::string>& args);  // without the program name
    static Result Parse(int argc, char** argv);
    static const char* Usage();
};

}  // namespace landmark
