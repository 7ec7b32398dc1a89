/*
 * Carries out one sweep from start to exit code. Run reads the sweep file and makes the output
 * folder, then takes one of three paths: gather results that other folders already hold, print the
 * runs as shell lines, or play them here on threads or in child processes. Gathering branches off
 * before any assets are prepared; the other two need the prepared assets first. Gathered and
 * played runs both end in Report, which lists the failures on stderr, writes the report and picks
 * between exit codes 0 and 1.
 */
#include "sim/SweepMain.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/Log.h"
#include "platform/posix/ChildProcess.h"
#include "platform/posix/Terminal.h"
#include "scene/DataAssets.h"
#include "sim/SweepAssets.h"
#include "sim/SweepFile.h"
#include "sim/SweepPlan.h"
#include "sim/SweepProgress.h"
#include "sim/SweepReport.h"
#include "sim/SweepRunner.h"

namespace landmark {
namespace {

// Reports the failed runs and writes the report; the exit code of the sweep.
int Report(const SweepFile& sweep, const std::vector<SweepRun>& runs, const std::string& outDir,
           const std::string& timing) {
    size_t failed = 0;
    for (const SweepRun& run : runs) {
        if (run.failure.empty()) continue;
        ++failed;
        std::cerr << "landmark-sim: run failed: " << sweep.settings[run.setting].name << ", "
                  << sweep.patternTexts[run.pattern] << ", seed " << run.seed << ": " << run.failure
                  << " (" << run.logPath << ")\n";
    }
    // The report is written even when runs failed, so the finished ones are not lost; the failures
    // only turn the exit code to 1.
    std::string error;
    if (!SweepReport::Write(sweep, runs, outDir, error)) {
        std::cerr << "landmark-sim: " << error << "\n";
        return 1;
    }
    std::cout << runs.size() << " runs (" << failed << " failed)" << timing << ": " << outDir
              << "/report.html, " << outDir << "/summary.csv\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int SweepMain::Run(const SimOptions& options) {
    const SweepFile::ParseResult read = SweepFile::Read(options.sweepFile);
    if (!read) {
        std::cerr << "landmark-sim: the sweep file " << options.sweepFile
                  << " is refused: " << read.error << "\n";
        return 2;
    }
    const SweepFile& sweep = *read.sweep;
    std::error_code ec;
    // The folder has to exist before Prepare and the report use it. One that is already there is
    // no error, and the error_code form avoids an exception.
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::cerr << "landmark-sim: cannot make the folder " << options.outDir << ": "
                  << ec.message() << "\n";
        return 1;
    }
    if (!options.reportDirs.empty()) {
        // Nothing is played here, so the program path and job count are not needed and the timing
        // text stays empty.
        std::vector<SweepRun> runs = SweepRunner::Plan(sweep, SweepAssets::SettingFolders(sweep));
        SweepRunner::Gather(options.reportDirs, runs);
        return Report(sweep, runs, options.outDir, "");
    }
    const SweepAssets::Prepared assets =
        SweepAssets::Prepare(sweep, DataAssets::LocateAssetsDir(), options.outDir);
    if (!assets) {
        std::cerr << "landmark-sim: the sweep file " << options.sweepFile
                  << " is refused: " << assets.error << "\n";
        return 2;
    }
    const std::string program = lm::ChildProcess::CurrentExecutable();
    // Only printed lines and child processes start the program by its path; a sweep on threads
    // goes on without one.
    if (program.empty() && (options.plan || options.processes)) {
        std::cerr << "landmark-sim: cannot find its own program file to run the sweep\n";
        return 1;
    }
    if (options.plan) {
        const std::vector<std::string> folders = SweepAssets::SettingFolders(sweep);
        std::vector<std::string> assetsDirs;
        for (const std::string& folder : folders) assetsDirs.push_back(folder + "/assets");
        const SweepPlan::Result plan =
            SweepPlan::Lines(sweep, SweepRunner::Plan(sweep, folders), assetsDirs, program);
        if (!plan) {
            std::cerr << "landmark-sim: " << plan.error << "\n";
            return 1;
        }
        std::cout << plan.text << std::flush;
        // The flush comes before this test, so a closed pipe or a full disk gives 1 instead of a
        // cut-off plan that looks complete.
        return std::cout ? 0 : 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one job.
    const size_t jobs = options.jobs > 0 ? static_cast<size_t>(options.jobs)
                                         : std::max<size_t>(1, std::thread::hardware_concurrency());

    std::vector<SweepRun> runs = SweepRunner::Plan(sweep, assets.settingDirs);
    SweepProgress bar(std::cerr, lm::Terminal::StderrIsTerminal(), lm::Terminal::StderrColumns());
    const auto start = std::chrono::steady_clock::now();
    const auto update = [&](const SweepRunnerProgress& p) { bar.Update(p); };
    if (options.processes) {
        SweepRunner::RunAsProcesses(sweep, program, assets.assetsDirs, jobs, runs, update);
    } else {
        // A run's log lines stay with its game, as in a process of its own.
        lm::Log::SetEchoToStderr(false);
        SweepRunner::RunOnThreads(sweep, assets.assetsDirs, jobs, runs, update);
    }
    // Ends the bar's line before Report prints, or the first failure message would run on from the
    // bar.
    bar.Finish();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char timing[32];
    std::snprintf(timing, sizeof timing, " in %.1f s", wall);
    return Report(sweep, runs, options.outDir, timing);
}

}  // namespace landmark
