/*
 * Runs the simulator program from its command line to its exit code. The first Run() parses the
 * arguments, answers help and errors, hands a sweep to SweepMain and picks the script file or
 * stdin as input. The stream overloads then prepare the data directory, build one Simulator from
 * the options and either play the bot to its end or answer commands line by line. Replies go to
 * `out` and messages to `err`, so the output holds nothing but JSON.
 */
#include "sim/SimMain.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/Log.h"
#include "platform/SystemClock.h"
#include "scene/GameApp.h"
#include "sim/BalanceBot.h"
#include "sim/SimDataDirectory.h"
#include "sim/SimProtocol.h"
#include "sim/Simulator.h"
#include "sim/SweepMain.h"

namespace landmark {

int SimMain::Run(int argc, char** argv) {
    SimCommandLine::Result args = SimCommandLine::Parse(argc, argv);
    // Exit code 2 marks a bad command line; 1 is used below for an unreadable script, a data
    // directory that cannot be prepared or a bot run with an error.
    if (!args) {
        std::cerr << "landmark-sim: " << args.error << "\n" << SimCommandLine::Usage();
        return 2;
    }
    if (args.options.help) {
        std::cout << SimCommandLine::Usage();
        return 0;
    }
    if (!args.options.sweepFile.empty()) return SweepMain::Run(args.options);
    // This must come before the first input or output on the standard streams; the branches above
    // that print have already returned.
    std::ios::sync_with_stdio(false);
    // A reader that goes away must end the process through a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    if (!args.options.scriptPath.empty()) {
        std::ifstream script(args.options.scriptPath);
        if (!script) {
            std::cerr << "landmark-sim: cannot read the script '" << args.options.scriptPath
                      << "'\n";
            return 1;
        }
        // `script` is local to this block, so the whole run has to finish inside this call.
        return Run(args.options, script, std::cout);
    }
    return Run(args.options, std::cin, std::cout);
}

int SimMain::Run(const SimOptions& options, std::istream& in, std::ostream& out) {
    lm::Log::SetEchoToStderr(options.verbose);
    return Run(options, in, out, std::cerr);
}

int SimMain::Run(const SimOptions& options, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    // Declared before the Simulator so that it is destroyed after it: a temporary directory must
    // not be removed while the simulator still exists.
    SimDataDirectory dataDir;
    std::string error;
    if (!dataDir.Prepare(options.dataDir, error)) {
        err << "landmark-sim: " << error << "\n";
        return 1;
    }

    SimulatorConfig config;
    config.dataDir = dataDir.path();
    // The bot measures the pace of play, not the disk: without a data directory of its own its
    // store stays in memory.
    config.memoryStore = options.bot && options.dataDir.empty();
    config.seed = options.seed;
    config.start = options.clock ? *options.clock : lm::SystemClock().Now();
    // An explicit --fps wins even when it equals the ordinary default of 60; this is why fpsGiven
    // exists beside the value.
    config.fps = options.bot && !options.fpsGiven ? BalanceBot::kDefaultFps : options.fps;
    config.captureLog = !options.bot;
    config.projectFile = options.projectFile;
    config.remoteUrl = options.remoteUrl;
    config.language = options.language;
    config.consent = options.consent;
    // A width of 0 means that no size was given, and the configuration then keeps its own.
    if (options.width > 0) {
        config.width = options.width;
        config.height = options.height;
    }
    config.safeArea = options.safeArea;
    config.assetsDir = options.assetsDir;

    Simulator sim(config);
    if (!sim.sceneOk())
        err << "landmark-sim: the game's data could not be loaded: " << sim.app().sceneError()
            << "\n";

    if (options.bot) {
        BalanceBot::Options botOptions;
        botOptions.hours = options.hours;
        botOptions.csvPath = options.csvPath;
        botOptions.buttonTapsPerSecond = options.buttonTapsPerSecond;
        botOptions.pattern = options.pattern;
        botOptions.trace = options.verbose;
        BalanceBot bot(sim, botOptions);
        const BalanceBot::Summary summary = bot.Run();
        out << BalanceBot::SummaryJson(summary) << "\n" << std::flush;
        // The summary is written even when the run failed; the exit code reports the failure.
        return summary.error.empty() ? 0 : 1;
    }

    SimProtocol protocol(sim);
    std::string line;
    // The quit test comes first so that no further line is read, or waited for, after a quit
    // command.
    while (!protocol.quitRequested() && std::getline(in, line)) {
        // Each reply is flushed at once, because a driving program may wait for it before it sends
        // the next command.
        out << protocol.Handle(line) << '\n' << std::flush;
        if (!out) break;  // nobody reads the replies any more
    }
    return 0;
}

}  // namespace landmark
