/*
 * Takes a sweep from its file to its report in one pass, where each stage needs what the one
 * before made. The parsed sweep gives the asset folders, these give the planned runs, and the
 * runner's outcome in those runs feeds the failure list and the report. Progress and problems go
 * to stderr; stdout gets only the closing summary.
 */
#include "sim/SweepMain.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/posix/ChildProcess.h"
#include "platform/posix/Terminal.h"
#include "scene/DataAssets.h"
#include "sim/SweepAssets.h"
#include "sim/SweepFile.h"
#include "sim/SweepProgress.h"
#include "sim/SweepReport.h"
#include "sim/SweepRunner.h"

namespace landmark {

int SweepMain::Run(const SimOptions& options) {
    const SweepFile::ParseResult read = SweepFile::Read(options.sweepFile);
    if (!read) {
        std::cerr << "landmark-sim: the sweep file " << options.sweepFile
                  << " is refused: " << read.error << "\n";
        return 2;
    }
    const SweepFile& sweep = *read.sweep;
    std::error_code ec;
    // Must come before Prepare, which writes below this folder. A folder that already exists is no
    // error.
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::cerr << "landmark-sim: cannot make the folder " << options.outDir << ": "
                  << ec.message() << "\n";
        return 1;
    }
    const SweepAssets::Prepared assets =
        SweepAssets::Prepare(sweep, DataAssets::LocateAssetsDir(), options.outDir);
    if (!assets) {
        std::cerr << "landmark-sim: the sweep file " << options.sweepFile
                  << " is refused: " << assets.error << "\n";
        return 2;
    }
    // The runner is given this program's own path to start the runs with.
    const std::string program = lm::ChildProcess::CurrentExecutable();
    if (program.empty()) {
        std::cerr << "landmark-sim: cannot find its own program file to run the sweep\n";
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, and the max keeps at least one
    // job.
    const size_t jobs = options.jobs > 0 ? static_cast<size_t>(options.jobs)
                                         : std::max<size_t>(1, std::thread::hardware_concurrency());

    std::vector<SweepRun> runs = SweepRunner::Plan(sweep, assets.settingDirs);
    SweepProgress bar(std::cerr, lm::Terminal::StderrIsTerminal(), lm::Terminal::StderrColumns());
    // A steady clock, so a change of the system time cannot distort the duration. Preparing the
    // assets is not counted.
    const auto start = std::chrono::steady_clock::now();
    SweepRunner::Run(sweep, program, assets.assetsDirs, jobs, runs,
                     [&](const SweepRunnerProgress& p) { bar.Update(p); });
    // Ends the bar's line before the failures below are printed to the same stream.
    bar.Finish();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    size_t failed = 0;
    // Failed runs are listed and counted, but the report is still written; they show in the exit
    // code at the end.
    for (const SweepRun& run : runs) {
        if (run.failure.empty()) continue;
        ++failed;
        std::cerr << "landmark-sim: run failed: " << sweep.settings[run.setting].name << ", "
                  << sweep.patternTexts[run.pattern] << ", seed " << run.seed << ": " << run.failure
                  << " (" << run.logPath << ")\n";
    }
    std::string error;
    if (!SweepReport::Write(sweep, runs, options.outDir, error)) {
        std::cerr << "landmark-sim: " << error << "\n";
        return 1;
    }
    char line[64];
    std::snprintf(line, sizeof line, " in %.1f s", wall);
    std::cout << runs.size() << " runs (" << failed << " failed)" << line << ": " << options.outDir
              << "/report.html, " << options.outDir << "/summary.csv\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace landmark
