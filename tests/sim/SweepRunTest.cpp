// landmark-sim --sweep end to end: short runs in parallel, the report and the summary, the
// same report for the same sweep whether its runs are threads or processes, a failing run
// reported without stopping the others, a bad sweep file refused before anything runs, and a
// plan run by GNU parallel in two places whose gathered report is the sweep's own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posix/ChildProcess.h"
#include "sim/SimProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the comparisons of whole reports rely on. A file
// that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Outcome {
    // -1 stays when the program did not start or was still running at the time limit, so it never
    // equals the 0, 1 or 2 the tests expect.
    int exitCode = -1;
    std::string out, err;
};

// Runs `program` with `args` to its end (at most four minutes), stdout and stderr kept.
Outcome RunToEnd(const std::string& program, const std::vector<std::string>& args,
                 const fs::path& scratch, const std::string& workDir = "") {
    lm::ChildProcess child;
    lm::ChildProcess::Launch launch;
    launch.program = program;
    launch.args = args;
    // A shell changes folder for the child alone, leaving the test's own working folder as it is.
    // The word after the script becomes $0, the folder, and the rest become "$@", the program and
    // its arguments, so no word is parsed again as shell text. If cd fails the program is not run,
    // and exec puts the program in the shell's place, so the exit code is its own.
    if (!workDir.empty()) {
        launch.program = "/bin/sh";
        launch.args = {"-c", "cd \"$0\" && exec \"$@\"", workDir, program};
        launch.args.insert(launch.args.end(), args.begin(), args.end());
    }
    // Output goes to files, so a child that prints a lot cannot stall on a full pipe. The names
    // are fixed: a later run with the same scratch folder writes to the same two files, which is
    // why both are read into the Outcome before returning.
    launch.stdoutPath = (scratch / "stdout").string();
    launch.stderrPath = (scratch / "stderr").string();
    std::string error;
    Outcome o;
    // ADD_FAILURE is used because an ASSERT returns nothing and cannot stand in a function that
    // returns an Outcome. The caller gets exit code -1.
    if (!child.Start(launch, error)) {
        ADD_FAILURE() << error;
        return o;
    }
    // The steady clock is not moved by changes to the system time, so the limit stays four
    // minutes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    std::optional<int> code;
    // Poll gives no value while the child runs. The code is tested before the clock, so a child
    // that has ended is noticed even when the limit has just passed.
    while (!(code = child.Poll()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    o.exitCode = code.value_or(-1);
    o.out = ReadAll(launch.stdoutPath);
    o.err = ReadAll(launch.stderrPath);
    return o;
}

// Runs the simulator on one sweep file. `more` replaces the default of four jobs instead of adding
// to it, so a caller that passes "--plan" or "--report" sends no "--jobs".
Outcome Sweep(const fs::path& file, const fs::path& outDir, const fs::path& scratch,
              std::vector<std::string> more = {"--jobs", "4"}) {
    std::vector<std::string> args = {"--sweep", file.string(), "--out", outDir.string()};
    // The extra arguments go last, so the folders that follow "--report" end the command line.
    args.insert(args.end(), more.begin(), more.end());
    return RunToEnd(testing::SimProcess::BinaryPath(), args, scratch);
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// a child process opens it.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Two settings, one with a name that must not become markup, and two seeds, a quarter hour.
constexpr const char* kSweep = R"({
  "name": "Short <sweep> & co",
  "hours": 0.25, "seeds": [1, 2],
  "settings": [
    {"name": "shipped"},
    {"name": "<script>alert(1)</script>", "overrides": [
      {"file": "levels.json", "field": "playerLevels[*].MaxRange", "scale": 0.5}]}
  ]
})";

// Runs the same sweep twice, with other job counts and once with processes, and expects the same
// bytes. The content is then checked on the first result alone, since the second equals it.
TEST(Sweep, RunsEveryCombinationAndThreadsAndProcessesGiveTheSameReport) {
    lm::test::TempDirectory dir;
    const fs::path file = dir.Path() / "sweep.json";
    Write(file, kSweep);
    const Outcome a = Sweep(file, dir.Path() / "a", dir.Path());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err, "") << "stderr is no terminal: no progress bar";
    EXPECT_NE(a.out.find("4 runs (0 failed)"), std::string::npos) << a.out;
    const Outcome b = Sweep(file, dir.Path() / "b", dir.Path(), {"--jobs", "3", "--processes"});
    ASSERT_EQ(b.exitCode, 0) << b.err;

    const std::string summary = ReadAll(dir.Path() / "a" / "summary.csv");
    EXPECT_EQ(summary, ReadAll(dir.Path() / "b" / "summary.csv"));
    EXPECT_EQ(ReadAll(dir.Path() / "a" / "report.html"), ReadAll(dir.Path() / "b" / "report.html"));
    // A run's folder is the setting's number and its name with markup characters turned into
    // dashes, so the second setting becomes 2-script-alert-1-script. One run of each setting is
    // compared.
    for (const char* run :
         {"1-shipped/continuous-seed1.csv", "2-script-alert-1-script/continuous-seed2.csv"})
        EXPECT_EQ(ReadAll(dir.Path() / "a" / run), ReadAll(dir.Path() / "b" / run)) << run;
    std::istringstream rows(summary);
    std::string header, row;
    std::getline(rows, header);
    EXPECT_EQ(header, "setting,pattern,level,seeds,reached,medianMinute,minMinute,maxMinute");
    // Level 5 is reached sooner when every level asks half the experience.
    double shipped5 = 0, halved5 = 0;
    // rfind with position 0 asks whether the row starts with the text. The prefix fixes level 5,
    // two seeds and two that reached it, so a row where a seed fell short does not match.
    while (std::getline(rows, row)) {
        if (row.rfind("shipped,continuous,5,2,2,", 0) == 0) shipped5 = std::stod(row.substr(25));
        if (row.rfind("<script>alert(1)</script>,continuous,5,2,2,", 0) == 0)
            halved5 = std::stod(row.substr(44));
    }
    // With no matching row the value is still 0, and the test stops here with the whole table
    // printed.
    ASSERT_GT(shipped5, 0) << summary;
    ASSERT_GT(halved5, 0) << summary;
    EXPECT_LT(halved5, shipped5);

    const std::string html = ReadAll(dir.Path() / "a" / "report.html");
    size_t charts = 0;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 4u) << "level, coins, coins per second, idle share";
    // The search covers the whole page, so the report may hold no script element of its own
    // either. The two checks after it show that the names are still there, in escaped form.
    EXPECT_EQ(html.find("<script"), std::string::npos) << "names are text, not markup";
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("Short &lt;sweep&gt; &amp; co"), std::string::npos);
    EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg"))
        << "nothing is fetched";
    // Each run wrote its own timeline with the idle time.
    const std::string timeline = ReadAll(dir.Path() / "a" / "1-shipped" / "continuous-seed2.csv");
    // rfind limited to position 0 makes this a check of the file's first line, column names and
    // order included.
    EXPECT_EQ(timeline.rfind("minute,level,coins,coinsPerSec,highestUnitUnlocked,experience,"
                             "playedSeconds,idleSeconds\n",
                             0),
              0u);
}

// Both ways of running must treat a failed run alike, so one scenario is played in each mode with
// the same expectations, down to the words "exit code 1".
TEST(Sweep, AFailingRunIsReportedAndTheOthersGoOn) {
    for (const char* mode : {"--jobs", "--processes"}) {
        SCOPED_TRACE(mode);
        lm::test::TempDirectory dir;
        const fs::path file = dir.Path() / "sweep.json";
        Write(file, R"({"hours": 0.1, "seeds": [1, 2, 3]})");
        // Seed 2 cannot write its timeline: a folder is in the way.
        fs::create_directories(dir.Path() / "out" / "1-shipped" / "continuous-seed2.csv" / "x");
        // "--jobs" needs a number after it while "--processes" stands alone, hence the two
        // argument lists.
        const Outcome o =
            Sweep(file, dir.Path() / "out", dir.Path(),
                  mode == std::string("--jobs") ? std::vector<std::string>{"--jobs", "2"}
                                                : std::vector<std::string>{mode});
        // 1 means that the sweep ran and some run failed; a refused sweep file gives 2.
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(
            o.err.find("run failed: shipped, continuous, seed 2: exit code 1: cannot write the "
                       "timeline"),
            std::string::npos)
            << o.err;
        EXPECT_NE(o.out.find("3 runs (1 failed)"), std::string::npos) << o.out;
        // Seed 3 comes after the failing one, so its summary shows that the sweep was not cut
        // short.
        for (const char* seed : {"1", "3"})
            EXPECT_NE(ReadAll(dir.Path() / "out" / "1-shipped" /
                              (std::string("continuous-seed") + seed + ".json"))
                          .find("\"levelReachedMinute\""),
                      std::string::npos)
                << seed;
        const std::string html = ReadAll(dir.Path() / "out" / "report.html");
        EXPECT_NE(html.find("Failed runs"), std::string::npos);
        // The row reads level 2, three seeds, two reached: a failed run still counts among the
        // seeds but not among those that reached the level.
        EXPECT_NE(ReadAll(dir.Path() / "out" / "summary.csv").find("shipped,continuous,2,3,2,"),
                  std::string::npos)
            << "two seeds of three reached level 2";
    }
}

// The first two texts are wrong in themselves. The third is a valid sweep whose data breaks the
// order of the levels, 100 after 7700, so it is found only once the setting's data is made.
TEST(Sweep, ABadSweepFileIsRefusedBeforeAnyRun) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"hours": 1, "seeds": [1], "colour": "red"})", "colour: unknown field"},
        {R"({"hours": 1, "seeds": "1"})", "seeds: expected an array, found a string"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "flat", "overrides": [
            {"file": "levels.json", "field": "playerLevels[20].MaxRange", "value": 100}]}]})",
         "settings[0] \"flat\": levels.json: playerLevels[20].MaxRange: 100 is below the previous "
         "level's 7700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lm::test::TempDirectory dir;
        const fs::path file = dir.Path() / "sweep.json";
        Write(file, c.text);
        const Outcome o = Sweep(file, dir.Path() / "out", dir.Path());
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("is refused"), std::string::npos) << o.err;
        size_t runFiles = 0;
        // With an error code the iterator does not throw if the out folder was never made: ec is
        // set, the loop is skipped and the count stays 0, which is a correct result here.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir.Path() / "out", ec);
             !ec && it != fs::recursive_directory_iterator(); ++it)
            runFiles += it->path().extension() == ".csv" ? 1 : 0;
        EXPECT_EQ(runFiles, 0u) << "nothing ran";
    }
}

// Looks in two fixed places and not along PATH. An empty result makes the test that needs it fail
// with the package's name, not pass unnoticed.
std::string ParallelBinary() {
    for (const char* candidate : {"/usr/bin/parallel", "/usr/local/bin/parallel"})
        if (fs::exists(candidate)) return candidate;
    return {};
}

// The plan's lines, half run in the folder it prepared and half in a copy of it (another
// machine's disk), each half by GNU parallel; the report gathered from both is the one --sweep
// writes, byte for byte. With a run's files in neither folder the report names it as failed.
TEST(Sweep, APlanRunByGnuParallelInTwoPlacesGivesTheSweepsReport) {
    const std::string parallel = ParallelBinary();
    ASSERT_FALSE(parallel.empty()) << "GNU parallel (Debian package parallel) is not installed";
    lm::test::TempDirectory dir;
    const fs::path file = dir.Path() / "sweep.json";
    Write(file, kSweep);
    // The plain sweep is the yardstick for the gathered files further down.
    const Outcome swept = Sweep(file, dir.Path() / "swept", dir.Path());
    ASSERT_EQ(swept.exitCode, 0) << swept.err;

    // With "--plan" the command lines are printed to stdout and the folder is prepared; running
    // them is left to the caller.
    const Outcome planned = Sweep(file, dir.Path() / "here", dir.Path(), {"--plan"});
    ASSERT_EQ(planned.exitCode, 0) << planned.err;
    std::vector<std::string> lines;
    std::istringstream plan(planned.out);
    for (std::string line; std::getline(plan, line);) lines.push_back(line);
    // Two settings times two seeds. All four lines are indexed below, so another count must stop
    // the test.
    ASSERT_EQ(lines.size(), 4u) << planned.out;
    // The assets path is relative, so a line works in whichever copy of the folder it is started
    // from.
    EXPECT_EQ(lines[0].rfind("LANDMARK_ASSETS=1-shipped/assets ", 0), 0u) << lines[0];
    // Copied before any line is run, so the copy holds the prepared data without results, and each
    // folder ends up with its own half alone.
    fs::copy(dir.Path() / "here", dir.Path() / "there", fs::copy_options::recursive);
    Write(dir.Path() / "first-half", lines[0] + "\n" + lines[1] + "\n");
    Write(dir.Path() / "second-half", lines[2] + "\n" + lines[3] + "\n");
    for (const auto& [folder, half] : {std::pair{"here", "first-half"}, {"there", "second-half"}}) {
        // The list of lines is given by its full path because the program starts inside `folder`,
        // not where the lists were written. The first failing line ends the batch and shows in the
        // exit code.
        const Outcome ran = RunToEnd(
            parallel,
            {"--will-cite", "-j2", "--halt", "now,fail=1", "-a", (dir.Path() / half).string()},
            dir.Path(), (dir.Path() / folder).string());
        ASSERT_EQ(ran.exitCode, 0) << folder << ": " << ran.err;
    }

    // Each folder holds two of the four runs, so both have to be searched to reach four without a
    // failure.
    const Outcome gathered =
        Sweep(file, dir.Path() / "gathered", dir.Path(),
              {"--report", (dir.Path() / "here").string(), (dir.Path() / "there").string()});
    ASSERT_EQ(gathered.exitCode, 0) << gathered.err;
    EXPECT_NE(gathered.out.find("4 runs (0 failed)"), std::string::npos) << gathered.out;
    for (const char* name : {"report.html", "summary.csv"})
        EXPECT_EQ(ReadAll(dir.Path() / "gathered" / name), ReadAll(dir.Path() / "swept" / name))
            << name;

    // Only the first folder is given, which lacks the runs of lines[2] and lines[3], both of the
    // second setting: two of four count as failed and the exit code is 1, as for runs that failed
    // by themselves.
    const Outcome half =
        Sweep(file, dir.Path() / "half", dir.Path(), {"--report", (dir.Path() / "here").string()});
    EXPECT_EQ(half.exitCode, 1);
    EXPECT_NE(half.out.find("4 runs (2 failed)"), std::string::npos) << half.out;
    EXPECT_NE(half.err.find("run failed: <script>alert(1)</script>, continuous, seed 1: its "
                            "summary 2-script-alert-1-script/continuous-seed1.json is in none of"),
              std::string::npos)
        << half.err;
}

}  // namespace
}  // namespace landmark
