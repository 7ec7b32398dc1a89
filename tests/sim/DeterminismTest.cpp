// A seeded game is one game: the balance bot's run, hashed (store and analytics events), comes
// out the same in two runs of this build and in the landmark-sim of every other build of this
// source tree (release with g++, clang, debug) that is up to date, so a difference between the
// compilers is caught where both builds exist (CI builds release and clang before it runs the
// debug tests). Games are independent of each other: two played on two threads of one process
// give the digests of the same runs in processes of their own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "sim/BalanceBot.h"
#include "sim/SimProcess.h"
#include "sim/Simulator.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;
using testing::json;
using testing::SimProcess;

constexpr uint64_t kSeed = 11;
constexpr double kHours = 0.1;
constexpr const char* kClock = "2026-03-01T10:00:00";

std::string DigestInProcess(uint64_t seed = kSeed) {
    lm::test::TempDirectory dir;
    SimulatorConfig config;
    config.dataDir = dir.Path().string();
    config.memoryStore = true;  // as landmark-sim --bot without --data-dir
    config.seed = seed;
    config.start = lm::DateTime{2026, 3, 1, 10, 0, 0};
    config.fps = BalanceBot::kDefaultFps;
    config.captureLog = false;
    Simulator sim(config);
    EXPECT_TRUE(sim.sceneOk());
    BalanceBot::Options options;
    options.hours = kHours;
    const BalanceBot::Summary s = BalanceBot(sim, options).Run();
    EXPECT_TRUE(s.error.empty()) << s.error;
    EXPECT_GT(s.merges, 10u) << "the run must play, or its digest proves little";
    return s.digest;
}

// SimProcess starts the binary named by $LM_SIM_BINARY: point it at another build for a while.
class SimBinaryOverride {
  public:
    explicit SimBinaryOverride(const std::string& binary) {
        if (const char* was = std::getenv("LM_SIM_BINARY")) saved_ = was, hadOne_ = true;
        setenv("LM_SIM_BINARY", binary.c_str(), 1);
    }
    ~SimBinaryOverride() {
        if (hadOne_)
            setenv("LM_SIM_BINARY", saved_.c_str(), 1);
        else
            unsetenv("LM_SIM_BINARY");
    }

  private:
    std::string saved_;
    bool hadOne_ = false;
};

std::string DigestOfBinary(const std::string& binary, uint64_t seed = kSeed) {
    SimBinaryOverride use(binary);
    SimProcess sim({"--bot", "--hours", std::to_string(kHours), "--seed", std::to_string(seed),
                    "--clock", kClock});
    EXPECT_EQ(sim.CloseAndWait(300), 0);
    std::istringstream out(sim.unreadOutput());
    std::string line, last;
    while (std::getline(out, line))
        if (!line.empty()) last = line;
    const json summary = json::parse(last, nullptr, false);
    if (summary.is_discarded() || !summary.contains("digest")) return "no digest in: " + last;
    return summary["digest"].get<std::string>();
}

// The newest change to anything the game is built from.
fs::file_time_type NewestSource(const fs::path& root) {
    fs::file_time_type newest = fs::file_time_type::min();
    std::error_code ec;
    for (const char* part : {"src", "apps", "assets/data", "CMakeLists.txt"}) {
        const fs::path p = root / part;
        if (fs::is_regular_file(p, ec)) newest = std::max(newest, fs::last_write_time(p, ec));
        if (!fs::is_directory(p, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file(ec)) newest = std::max(newest, it->last_write_time(ec));
    }
    return newest;
}

TEST(Determinism, ASeededBotRunIsTheSameTwiceInOneBuild) {
    lm::Log::SetEchoToStderr(false);
    const std::string first = DigestInProcess();
    EXPECT_EQ(first.size(), 16u) << first;
    EXPECT_EQ(DigestInProcess(), first);
}

TEST(Determinism, EveryUpToDateBuildOfThisTreeGivesTheSameDigest) {
    lm::Log::SetEchoToStderr(false);
    const std::string expected = DigestInProcess();
    const fs::path root = fs::path(LM_ASSETS_DIR).parent_path();
    const fs::file_time_type newest = NewestSource(root);
    std::vector<std::string> compared, stale;
    std::error_code ec;
    for (const char* preset : {"release", "clang", "debug"}) {
        const fs::path binary = root / "build" / preset / "landmark-sim";
        if (!fs::is_regular_file(binary, ec)) continue;
        if (fs::last_write_time(binary, ec) < newest) {
            stale.push_back(preset);
            continue;
        }
        EXPECT_EQ(DigestOfBinary(binary.string()), expected) << "the " << preset << " build";
        compared.push_back(preset);
    }
    std::string names;
    for (const auto& n : compared) names += " " + n;
    std::string old;
    for (const auto& n : stale) old += " " + n;
    if (compared.empty())
        GTEST_SKIP() << "no up-to-date build of this tree to compare with (stale:" << old << ")";
    RecordProperty("compared", names);
    std::cout << "digest " << expected << " reproduced by:" << names
              << (old.empty() ? "" : "; skipped as older than the sources:" + old) << "\n";
}

// The digests of games played at the same time on threads of this process, one per seed.
std::vector<std::string> DigestsOnThreads(const std::vector<uint64_t>& seeds) {
    std::vector<std::string> digests(seeds.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seeds.size(); ++i)
        threads.emplace_back([&, i] { digests[i] = DigestInProcess(seeds[i]); });
    for (std::thread& t : threads) t.join();
    return digests;
}

TEST(Determinism, GamesOnTwoThreadsOfOneProcessPlayAsInProcessesOfTheirOwn) {
    lm::Log::SetEchoToStderr(false);
    const char* binary = std::getenv("LM_SIM_BINARY");
    ASSERT_NE(binary, nullptr);
    constexpr uint64_t kOtherSeed = 7;
    const std::string alone = DigestOfBinary(binary, kSeed);
    const std::string otherAlone = DigestOfBinary(binary, kOtherSeed);
    ASSERT_NE(alone, otherAlone) << "two seeds must play two games, or the test proves little";

    const std::vector<std::string> same = DigestsOnThreads({kSeed, kSeed});
    EXPECT_EQ(same[0], alone);
    EXPECT_EQ(same[1], alone);

    const std::vector<std::string> different = DigestsOnThreads({kSeed, kOtherSeed});
    EXPECT_EQ(different[0], alone);
    EXPECT_EQ(different[1], otherAlone);
}

}  // namespace
}  // namespace landmark
