// Moving a game to another machine through landmark-sim: a played game exported and imported on
// a fresh data directory gives the same prefs and the same state; a bad file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim/SimProcess.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;
using testing::json;
using testing::SimProcess;

std::vector<std::string> ArgsFor(const lm::test::TempDirectory& dir) {
    return {"--clock", "2026-03-01T10:00:00", "--seed", "5", "--data-dir", dir.Path().string()};
}

// The state without what tells one launch of the process from another.
json Comparable(json state) {
    for (const char* volatileField : {"launch", "frame", "time", "unscaledTime"})
        state.erase(volatileField);
    return state;
}

// A game past its tutorials with a few minutes of crates, merges and coins.
void Play(SimProcess& sim) {
    sim.Ok({{"op", "setPref"}, {"key", "TUT_1_COMPLETE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "setPref"}, {"key", "TUT_2_COMPLETE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 90}});
}

TEST(SaveTransferScenario, ExportedGameImportedOnAFreshDirectoryIsTheSameGame) {
    lm::test::TempDirectory from, to, files;
    const std::string file = files.File("save.json");
    SimProcess a(ArgsFor(from));
    Play(a);
    const json exported = a.Ok({{"op", "exportSave"}, {"path", file}});
    EXPECT_GE(exported["keys"].get<int>(), 10);
    const std::string clock = a.Ok({{"op", "state"}})["clock"];

    SimProcess b(ArgsFor(to));
    b.Ok({{"op", "clock"}, {"set", clock}});
    const json imported = b.Ok({{"op", "importSave"}, {"path", file}});
    EXPECT_EQ(imported["keys"], exported["keys"]);
    a.Ok({{"op", "restart"}});  // both now at the start of a launch on the same save

    EXPECT_EQ(b.Ok({{"op", "prefs"}})["prefs"], a.Ok({{"op", "prefs"}})["prefs"]);
    EXPECT_EQ(Comparable(b.Ok({{"op", "state"}})), Comparable(a.Ok({{"op", "state"}})));
    EXPECT_FALSE(fs::is_empty(to.Path() / "backups")) << "the backup made at the launch";
}

TEST(SaveTransferScenario, BadFileIsRefusedAndChangesNothing) {
    lm::test::TempDirectory dir, files;
    SimProcess sim(ArgsFor(dir));
    Play(sim);
    const std::string good = files.File("good.json");
    sim.Ok({{"op", "exportSave"}, {"path", good}});
    const std::string text = lm::test::ReadFileBytes(good);
    json wrongTyped = json::parse(text);
    wrongTyped["keys"][0]["value"] = "not a number";
    json wrongVersion = json::parse(text);
    wrongVersion["formatVersion"] = 9;
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"malformed", "{{{"},
        {"truncated", text.substr(0, text.size() - 40)},
        {"wrong version", wrongVersion.dump()},
        {"wrong-typed", wrongTyped.dump()},
    };
    const json prefsBefore = sim.Ok({{"op", "prefs"}})["prefs"];
    const json stateBefore = sim.Ok({{"op", "state"}});
    const auto backupsBefore =
        std::distance(fs::directory_iterator(dir.Path() / "backups"), fs::directory_iterator());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.File(std::string(c.name) + ".json");
        std::ofstream(path, std::ios::binary) << c.contents;
        const json reply = sim.Send({{"op", "importSave"}, {"path", path}});
        EXPECT_EQ(reply["ok"], false);
        EXPECT_NE(reply.value("error", "").find("nothing was changed"), std::string::npos)
            << reply.dump();
    }
    const json reply = sim.Send({{"op", "importSave"}, {"path", files.File("missing.json")}});
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"], prefsBefore);
    EXPECT_EQ(sim.Ok({{"op", "state"}}), stateBefore) << "not even restarted";
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.Path() / "backups"), fs::directory_iterator()),
        backupsBefore);
}

}  // namespace
}  // namespace landmark
