// landmark-sim --sweep end to end: short runs in parallel, the report and the summary, the
// same summary for the same sweep, a failing run reported without stopping the others, and a
// bad sweep file refused before anything runs.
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

// A file that cannot be opened reads as an empty string, so its absence shows up as a failed
// comparison in the test and not as an exception.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// exitCode stays -1 when the program did not start or did not end in time, which keeps it apart
// from the codes 0, 1 and 2 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs the real binary and waits for it. Its output goes to files in scratch and is copied into
// the Outcome before returning, so a second call may use the same scratch directory.
Outcome Sweep(const fs::path& file, const fs::path& outDir, const fs::path& scratch) {
    lm::ChildProcess child;
    lm::ChildProcess::Launch launch;
    launch.program = testing::SimProcess::BinaryPath();
    launch.args = {"--sweep", file.string(), "--out", outDir.string(), "--jobs", "4"};
    launch.stdoutPath = (scratch / "stdout").string();
    launch.stderrPath = (scratch / "stderr").string();
    std::string error;
    Outcome o;
    // ADD_FAILURE records the error and lets the function return; the ASSERT macros cannot be used
    // in a function that returns a value.
    if (!child.Start(launch, error)) {
        ADD_FAILURE() << error;
        return o;
    }
    // A steady clock keeps the limit at four minutes even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    std::optional<int> code;
    // The loop tests whether there is an exit code, not its value, so a code of 0 ends the wait as
    // well.
    while (!(code = child.Poll()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    o.exitCode = code.value_or(-1);
    o.out = ReadAll(launch.stdoutPath);
    o.err = ReadAll(launch.stderrPath);
    return o;
}

// The temporary stream is closed at the end of the statement, so the text is on file before the
// child process opens it.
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

// Both sweeps read the same file and differ only in their output directory, so their summaries can
// be compared byte for byte, whatever order the parallel runs finish in.
TEST(Sweep, RunsEveryCombinationAndTheSameSweepGivesTheSameSummary) {
    lm::test::TempDirectory dir;
    const fs::path file = dir.Path() / "sweep.json";
    Write(file, kSweep);
    const Outcome a = Sweep(file, dir.Path() / "a", dir.Path());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err, "") << "stderr is no terminal: no progress bar";
    // Two settings times two seeds, with the one default pattern, make 4 runs.
    EXPECT_NE(a.out.find("4 runs (0 failed)"), std::string::npos) << a.out;
    const Outcome b = Sweep(file, dir.Path() / "b", dir.Path());
    ASSERT_EQ(b.exitCode, 0) << b.err;

    const std::string summary = ReadAll(dir.Path() / "a" / "summary.csv");
    // Two missing files would compare equal too; the header check below rules that out.
    EXPECT_EQ(summary, ReadAll(dir.Path() / "b" / "summary.csv"));
    std::istringstream rows(summary);
    std::string header, row;
    std::getline(rows, header);
    EXPECT_EQ(header, "setting,pattern,level,seeds,reached,medianMinute,minMinute,maxMinute");
    // Level 5 is reached sooner when every level asks half the experience.
    double shipped5 = 0, halved5 = 0;
    while (std::getline(rows, row)) {
        // rfind with position 0 asks whether the row starts with the text. The prefix means level
        // 5, two seeds, both reached it; it is 25 characters long, so the number read at 25 is
        // medianMinute.
        if (row.rfind("shipped,continuous,5,2,2,", 0) == 0) shipped5 = std::stod(row.substr(25));
        if (row.rfind("<script>alert(1)</script>,continuous,5,2,2,", 0) == 0)
            halved5 = std::stod(row.substr(44));
    }
    // A value still at 0 means no row matched, for example because only one of the two seeds
    // reached level 5.
    ASSERT_GT(shipped5, 0) << summary;
    ASSERT_GT(halved5, 0) << summary;
    EXPECT_LT(halved5, shipped5);

    const std::string html = ReadAll(dir.Path() / "a" / "report.html");
    size_t charts = 0;
    // Each search starts one character past the last hit, so every opening tag is counted once.
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 4u) << "level, coins, coins per second, idle share";
    // This holds for the whole page: neither a setting's name nor the report itself may bring in a
    // script element.
    EXPECT_EQ(html.find("<script"), std::string::npos) << "names are text, not markup";
    // The escaped form must be present, which shows that the name was written out and not dropped.
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("Short &lt;sweep&gt; &amp; co"), std::string::npos);
    // The SVG namespace is an identifier that browsers do not load, so it may be the first such
    // address in the page.
    EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg"))
        << "nothing is fetched";
    // Each run wrote its own timeline with the idle time.
    const std::string timeline = ReadAll(dir.Path() / "a" / "1-shipped" / "continuous-seed2.csv");
    EXPECT_EQ(timeline.rfind("minute,level,coins,coinsPerSec,highestUnitUnlocked,experience,"
                             "playedSeconds,idleSeconds\n",
                             0),
              0u);
}

TEST(Sweep, AFailingRunIsReportedAndTheOthersGoOn) {
    lm::test::TempDirectory dir;
    const fs::path file = dir.Path() / "sweep.json";
    // With no settings or patterns given, the defaults apply: three runs, all in the folder
    // 1-shipped.
    Write(file, R"({"hours": 0.1, "seeds": [1, 2, 3]})");
    // Seed 2 cannot write its timeline: a folder is in the way.
    fs::create_directories(dir.Path() / "out" / "1-shipped" / "continuous-seed2.csv" / "x");
    const Outcome o = Sweep(file, dir.Path() / "out", dir.Path());
    // 1 says that the sweep ran but a run failed; a refused sweep file gives 2, as the next test
    // checks.
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("run failed: shipped, continuous, seed 2: exit code 1: cannot write the "
                         "timeline"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.out.find("3 runs (1 failed)"), std::string::npos) << o.out;
    // The runs before and after the failed one must both have left their result.
    for (const char* seed : {"1", "3"})
        EXPECT_NE(ReadAll(dir.Path() / "out" / "1-shipped" /
                          (std::string("continuous-seed") + seed + ".json"))
                      .find("\"levelReachedMinute\""),
                  std::string::npos)
            << seed;
    const std::string html = ReadAll(dir.Path() / "out" / "report.html");
    EXPECT_NE(html.find("Failed runs"), std::string::npos);
    // The columns are level 2, 3 seeds, 2 reached: the failed run still counts among the seeds.
    EXPECT_NE(ReadAll(dir.Path() / "out" / "summary.csv").find("shipped,continuous,2,3,2,"),
              std::string::npos)
        << "two seeds of three reached level 2";
}

TEST(Sweep, ABadSweepFileIsRefusedBeforeAnyRun) {
    // The first two are mistakes in the sweep file itself. The third is well formed and fails only
    // against the data: level 20 would ask 100 after a level that asks 7700.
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
        // The output directory may not exist after a refusal. The error code then makes the
        // iterator an end iterator instead of throwing, and the count stays 0.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir.Path() / "out", ec);
             !ec && it != fs::recursive_directory_iterator(); ++it)
            runFiles += it->path().extension() == ".csv" ? 1 : 0;
        // Timelines and the summary are .csv files, so a single one would mean that the sweep went
        // on.
        EXPECT_EQ(runFiles, 0u) << "nothing ran";
    }
}

}  // namespace
}  // namespace landmark
