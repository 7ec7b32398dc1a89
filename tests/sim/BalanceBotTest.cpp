// The balance bot through the landmark-sim binary: it gets through the first tutorial and
// plays on; the summary line and the timeline carry what it promises; a seed gives one game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/SimProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using testing::json;
using testing::SimProcess;

json RunBot(const std::vector<std::string>& args) {
    SimProcess sim(args);
    EXPECT_EQ(sim.CloseAndWait(300), 0);
    std::istringstream out(sim.unreadOutput());
    std::string line, last;
    while (std::getline(out, line))
        if (!line.empty()) last = line;
    json summary = json::parse(last, nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << sim.unreadOutput();
    return summary;
}

TEST(BalanceBot, PlaysThroughTheFirstTutorialAndWritesItsTimeline) {
    lm::test::TempDirectory dir;
    const std::string csv = dir.File("timeline.csv");
    const json s = RunBot({"--bot", "--hours", "0.25", "--seed", "9", "--clock",
                           "2026-03-01T10:00:00", "--csv", csv});
    ASSERT_TRUE(s.is_object());
    EXPECT_FALSE(s.contains("error")) << s.dump();
    for (const char* field : {"level", "coins", "highestUnitUnlocked", "cratesOpened", "merges",
                              "wallSeconds", "simSecondsPerWallSecond"})
        EXPECT_TRUE(s.contains(field)) << field;
    EXPECT_EQ(s["tut1"], true);
    EXPECT_EQ(s["fps"], 20) << "the bot's own frame rate";
    EXPECT_NEAR(s["simSeconds"].get<double>(), 900, 1);
    EXPECT_GE(s["level"].get<int>(), 2);
    EXPECT_GE(s["highestUnitUnlocked"].get<int>(), 3);
    // Crates and merges go together: every merge used up an opened crate's worth of items.
    EXPECT_GT(s["cratesOpened"].get<int>(), 50);
    EXPECT_GT(s["merges"].get<int>(), 40);
    EXPECT_LE(s["merges"].get<int>(), s["cratesOpened"].get<int>());
    // A thrifty player: it buys and claims the free gift, and spends no coins it does not have.
    EXPECT_GT(s["purchases"].get<int>(), 10);
    EXPECT_EQ(s["giftsClaimed"], 1) << "one gift before level 5, the next an hour later";
    EXPECT_GT(s["coinsSpent"].get<double>(), 0);
    EXPECT_GE(s["coins"].get<double>(), 0);
    EXPECT_EQ(s["screens"], json::array({"MainMenu"})) << "the store is closed after each visit";
    EXPECT_GT(s["simSecondsPerWallSecond"].get<double>(), 1);
    EXPECT_EQ(s["logErrors"], 0) << s["firstErrors"].dump();

    std::ifstream timeline(csv);
    std::string header;
    std::getline(timeline, header);
    EXPECT_EQ(header,
              "minute,level,coins,coinsPerSec,highestUnitUnlocked,experience,playedSeconds,"
              "idleSeconds");
    int rows = 0, lastMinute = -1;
    double lastIdle = 0, lastPlayed = 0;
    for (std::string row; std::getline(timeline, row); ++rows) {
        const int minute = std::stoi(row.substr(0, row.find(',')));
        EXPECT_EQ(minute, lastMinute + 1) << row;
        lastMinute = minute;
        // The idle time is part of the played time, and both only grow.
        const size_t idleAt = row.rfind(',');
        const size_t playedAt = row.rfind(',', idleAt - 1);
        const double idle = std::stod(row.substr(idleAt + 1));
        const double played = std::stod(row.substr(playedAt + 1, idleAt - playedAt - 1));
        EXPECT_GE(idle, lastIdle) << row;
        EXPECT_GE(played, lastPlayed) << row;
        EXPECT_LE(idle, played + 1e-6) << row;
        lastIdle = idle;
        lastPlayed = played;
    }
    EXPECT_GE(rows, 15);
    EXPECT_GT(lastIdle, 0) << "the bot waits for crates now and then";
    EXPECT_LT(lastIdle, lastPlayed);
    EXPECT_NEAR(s["idleSeconds"].get<double>(), lastIdle, 60);
}

TEST(BalanceBot, TheSameSeedPlaysTheSameGame) {
    const std::vector<std::string> args = {
        "--bot", "--hours", "0.2", "--seed", "4", "--clock", "2026-03-01T10:00:00"};
    json a = RunBot(args);
    json b = RunBot(args);
    for (json* s : {&a, &b}) {
        s->erase("wallSeconds");
        s->erase("simSecondsPerWallSecond");
    }
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace landmark
