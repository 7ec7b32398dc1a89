// The sweep report drawn from runs' files: the coins chart of seeds whose coins drop at every
// purchase still shows a steady median, over a band of the seeds' middle half.
#include "sim/SweepReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

// The `index`-th chart of the page.
std::string Chart(const std::string& html, size_t index) {
    size_t at = html.find("<svg");
    for (size_t i = 0; i < index && at != std::string::npos; ++i) at = html.find("<svg", at + 1);
    return at == std::string::npos ? std::string() : html.substr(at, html.find("</svg>", at) - at);
}

// A path's points, in order.
std::vector<std::pair<double, double>> PathPoints(const std::string& d) {
    std::vector<std::pair<double, double>> points;
    const std::regex point("[ML]([-0-9.]+) ([-0-9.]+)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), point); it != std::sregex_iterator();
         ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return points;
}

TEST(SweepReport, TheCoinsChartShowsASteadyMedianOverTheSeedsMiddleHalf) {
    lm::test::TempDirectory dir;
    const SweepFile::ParseResult sweep =
        SweepFile::Parse(R"({"hours": 24, "seeds": [1, 2, 3], "settings": [{"name": "one"}]})");
    ASSERT_TRUE(sweep) << sweep.error;
    // Coins grow a hundredfold a decade of minutes, and each seed spends 90 % of them in two
    // minutes of five (minutes of its own, so some minutes find most seeds just after a buy).
    std::vector<SweepRun> runs;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SweepRun run;
        run.seed = seed;
        run.done = true;
        run.summary = {{"levelReachedMinute", {{"1", 0}}}};
        run.csvPath = (dir.Path() / ("seed" + std::to_string(seed) + ".csv")).string();
        std::ofstream csv(run.csvPath);
        csv << "minute,level,coins,coinsPerSec,playedSeconds,idleSeconds\n";
        for (int minute = 1; minute <= 24 * 60; ++minute) {
            const bool spent = (minute * 7 + static_cast<int>(seed) * 13) % 5 < 2;
            const double coins = 100.0 * minute * minute * (spent ? 0.1 : 1.0);
            csv << minute << ",1," << coins << ",1," << minute * 60 << ",0\n";
        }
        runs.push_back(std::move(run));
    }
    std::string error;
    ASSERT_TRUE(SweepReport::Write(*sweep.sweep, runs, dir.Path().string(), error)) << error;
    const std::string coins = Chart(lm::test::ReadFileBytes(dir.Path() / "report.html"), 1);
    ASSERT_NE(coins.find("Coins held"), std::string::npos);

    std::vector<std::string> bands, lines;
    const std::regex path("<path d=\"([^\"]*)\"([^>]*)/>");
    for (auto it = std::sregex_iterator(coins.begin(), coins.end(), path);
         it != std::sregex_iterator(); ++it)
        ((*it)[2].str().find("stroke=\"none\"") != std::string::npos ? bands : lines)
            .push_back((*it)[1]);
    EXPECT_EQ(bands.size(), 1u) << "the seeds' middle half";
    ASSERT_EQ(lines.size(), 1u) << "the median alone, no line per seed";
    // A tenfold drop spans some 40 pixels on this axis; over the later half of the time axis,
    // where a pixel column holds many minutes, the median never falls by more than a few
    // pixels from one point to the next.
    const std::vector<std::pair<double, double>> points = PathPoints(lines[0]);
    ASSERT_GT(points.size(), 50u);
    const double middle = (points.front().first + points.back().first) / 2;
    double worstDrop = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i - 1].first >= middle)
            worstDrop = std::max(worstDrop, points[i].second - points[i - 1].second);
    EXPECT_LT(worstDrop, 4.0);
}

}  // namespace
}  // namespace landmark
