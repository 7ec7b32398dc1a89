// The protocol of landmark-sim, driven through the real binary: bad lines get an error reply
// and change nothing, the engine-level commands do what they say, the process ends as asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/SimProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using testing::json;
using testing::SimProcess;

// Start arguments shared by most tests here. The fixed clock lets them compare whole time strings,
// and the fixed seed makes runs repeatable. As no frame rate is given, the default of 60 frames
// per second applies, which the frame counts below build on.
const std::vector<std::string> kFixedStart = {"--clock", "2026-03-01T10:00:00", "--seed", "5"};

// Sends a series of faulty lines to one process and then compares its state with the state before
// them, so a line that was refused but still had an effect shows up at the end.
TEST(SimProtocol, BadLinesGetAnErrorAndLoseNothing) {
    SimProcess sim(kFixedStart);
    const json before = sim.Ok({{"op", "prefs"}})["prefs"];

    // The lines are kept as raw text because many of them are not valid JSON and could not be
    // built as a json value.
    struct Case {
        std::string line;
        std::string part;  // of the error message
    } cases[] = {
        {"not json", "not JSON"},
        {"", "not JSON"},
        {"{\"op\":\"state\"", "not JSON"},
        {"[1,2]", "must be a JSON object"},
        {"42", "must be a JSON object"},
        {"{}", "no field 'op'"},
        {R"({"op":5})", "'op' must be a string"},
        {R"({"op":"fly"})", "unknown op 'fly'"},
        {R"({"op":"state","verbose":true})", "has no field 'verbose'"},
        {R"({"op":"advance"})", "needs 'seconds' or 'frames'"},
        {R"({"op":"advance","seconds":1,"frames":60})", "only one of"},
        {R"({"op":"advance","seconds":"1"})", "must be a number"},
        {R"({"op":"advance","seconds":-1})", "must not be negative"},
        {R"({"op":"advance","frames":1.5})", "whole number"},
        {R"({"op":"advance","frames":-3})", "must not be negative"},
        {R"({"op":"advance","frames":1e12})", "at most"},
        {R"({"op":"clock","set":"yesterday"})", "YYYY-MM-DDTHH:MM:SS"},
        {R"({"op":"clock","add":1e300})", "within"},
        {R"({"op":"clock"})", "needs 'set' or 'add'"},
        {R"({"op":"tap"})", "needs 'path' or 'slot'"},
        {R"({"op":"tap","slot":0})", "no slot 0"},
        {R"({"op":"tap","slot":41})", "no slot 41"},
        {R"({"op":"tap","slot":"3"})", "whole number"},
        {R"({"op":"tap","slot":12})", "not open"},
        {R"({"op":"tap","path":"Nowhere/Button_X"})", "no object named 'Nowhere'"},
        {R"({"op":"tap","path":"Button_Box/Text_Full"})", "not active in the hierarchy"},
        {R"({"op":"press","slot":1})", "needs the field 'seconds'"},
        {R"({"op":"press","slot":1,"seconds":99999})", "between 0 and"},
        {R"({"op":"drag","from":1,"to":2})", "slot 1 is empty"},
        {R"({"op":"drag","from":5})", "needs 'to' or 'to_path'"},
        {R"({"op":"drag","from":5,"to":2,"release":"no"})", "true or false"},
        {R"({"op":"pointer","down":[1]})", "[x, y]"},
        {R"({"op":"pointer","down":[1,2],"up":[1,2]})", "only one of"},
        {R"({"op":"setPref","key":"k","type":"double","value":1})",
         "\"int\", \"float\" or \"string\""},
        {R"({"op":"setPref","key":"k","type":"int","value":1.5})", "whole number"},
        {R"({"op":"setPref","key":"k","type":"int","value":3000000000})", "32-bit"},
        {R"({"op":"setPref","key":"k","type":"string","value":7})", "must be a string"},
        {R"({"op":"setPref","key":"","type":"int","value":1})", "must not be empty"},
        {R"({"op":"deletePref"})", "needs the field 'key'"},
        {R"({"op":"text","path":"Managers"})", "no text label"},
        {R"({"op":"tree","depth":-1})", "between 0 and 1000"},
        {"{\"op\":\"text\",\"path\":\"\xff\xfe\"}", "not JSON"},  // not UTF-8
    };
    for (const Case& c : cases) {
        const std::string reply = sim.SendLine(c.line);
        // Parses without exceptions, so that a broken reply fails with the offending line in the
        // message.
        json j = json::parse(reply, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << c.line << " -> " << reply;
        EXPECT_EQ(j["ok"], false) << c.line;
        ASSERT_TRUE(j["error"].is_string()) << c.line;
        EXPECT_NE(j["error"].get<std::string>().find(c.part), std::string::npos)
            << c.line << " -> " << j["error"].get<std::string>();
    }
    // Nothing ran and nothing was written; the process goes on.
    const json state = sim.Ok({{"op", "state"}});
    // The refused advance and clock lines must have left both the frame count and the time at
    // their starting values.
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(state["clock"], "2026-03-01T10:00:00");
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"], before);
    EXPECT_EQ(sim.Ok({{"op", "advance"}, {"frames", 3}})["frames"], 3);
    EXPECT_EQ(sim.CloseAndWait(), 0);
}

TEST(SimProtocol, RepliesEchoTheIdAndStartWithOk) {
    SimProcess sim(kFixedStart);
    // Compared as raw text, since the order of the fields is lost once the reply is parsed into a
    // json object. Finding the prefix at position 0 means that the reply starts with it.
    EXPECT_EQ(sim.SendLine(R"({"op":"advance","frames":1,"id":"a1"})")
                  .rfind(R"({"ok":true,"id":"a1",)", 0),
              0u);
    // An error reply carries the id too, and a numeric id comes back as a number, not as text.
    const json err = sim.Send({{"op", "nope"}, {"id", 17}});
    EXPECT_EQ(err["ok"], false);
    EXPECT_EQ(err["id"], 17);
}

// JSON nested deeper than the protocol allows is refused before it is parsed into a tree (a
// deep id once crashed the process while the reply copied it), in any field; up to the limit
// the id comes back as sent.
TEST(SimProtocol, DeeplyNestedLinesAreRefusedBeforeParsing) {
    // The request object itself counts as one level. An id of 64 nested arrays therefore makes 65
    // levels and is refused, while 63 arrays make exactly 64 and pass.
    SimProcess sim(kFixedStart);
    // Writes all the opening pieces and then all the closing ones. An empty closing piece gives an
    // unclosed line, and with "{\"a\":" the innermost object has no value; neither is valid JSON,
    // yet the depth error must come first.
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    const std::string tooDeep[] = {
        R"({"op":"state","id":)" + nested(64, "[", "]") + "}",
        R"({"op":"state","id":)" + nested(100000, "[", "]") + "}",
        R"({"op":"tap","path":)" + nested(5000, "{\"a\":", "}") + "}",
        R"({"op":"state","id":)" + nested(100000, "[", "") + "}",  // unclosed as well
        nested(70, "[", "]"),
    };
    for (const std::string& line : tooDeep) {
        const json j = json::parse(sim.SendLine(line), nullptr, false);
        ASSERT_TRUE(j.is_object()) << line.substr(0, 60);
        EXPECT_EQ(j["ok"], false);
        EXPECT_NE(j["error"].get<std::string>().find("nested deeper than 64"), std::string::npos)
            << j["error"];
        // The line is refused before there is a parsed request to take the id from, so the reply
        // cannot echo it.
        EXPECT_FALSE(j.contains("id"));
    }
    // Brackets inside strings are text, not nesting.
    const std::string text(5000, '[');
    // The 5000 brackets are the content of one string, so this request is only one level deep and
    // its id returns unchanged.
    EXPECT_EQ(sim.Send({{"op", "state"}, {"id", text}})["id"], text);
    const json deepest = json::parse(nested(63, "[", "]"));
    EXPECT_EQ(sim.Send({{"op", "state"}, {"id", deepest}})["id"], deepest);
    EXPECT_EQ(sim.CloseAndWait(), 0);
}

TEST(SimProtocol, AmbiguousPathsListTheCandidates) {
    SimProcess sim(kFixedStart);
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    // Every screen has a Button_Close and none is shown at the start.
    const json r = sim.Send({{"op", "tap"}, {"path", "Button_Close"}});
    EXPECT_EQ(r["ok"], false);
    const std::string error = r["error"];
    EXPECT_NE(error.find("none of them active"), std::string::npos) << error;
    // The searched text stops after "Store/", so the levels between the screen and its button may
    // change freely.
    EXPECT_NE(error.find("'Canvas_Screens/Store/"), std::string::npos) << error;
}

// Follows one clock through both ways of moving it: advance runs frames and takes the time along,
// while clock shifts the time alone.
TEST(SimProtocol, AdvanceMovesTheDeviceClockAndClockMovesItWithoutFrames) {
    SimProcess sim(kFixedStart);
    json r = sim.Ok({{"op", "advance"}, {"seconds", 2.5}});
    // 2.5 seconds at the default 60 frames per second are 150 frames.
    EXPECT_EQ(r["frames"], 150);
    json s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["frame"], 150);
    EXPECT_EQ(s["clock"], "2026-03-01T10:00:02");  // 2.5 s: the half second is kept inside
    EXPECT_DOUBLE_EQ(s["unscaledTime"].get<double>(), 2.5);
    // These 30 frames add half a second to the half that was held back, so the displayed clock
    // moves from :02 to :03.
    sim.Ok({{"op", "advance"}, {"frames", 30}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["clock"], "2026-03-01T10:00:03");

    EXPECT_EQ(sim.Ok({{"op", "clock"}, {"add", 3600}})["clock"], "2026-03-01T11:00:03");
    // A negative amount turns the clock back: 11:00:03 less two hours is 09:00:03.
    EXPECT_EQ(sim.Ok({{"op", "clock"}, {"add", -7200}})["clock"], "2026-03-01T09:00:03");
    EXPECT_EQ(sim.Ok({{"op", "clock"}, {"set", "2027-01-02T03:04:05"}})["clock"],
              "2027-01-02T03:04:05");
    s = sim.Ok({{"op", "state"}});
    // The count is still the 150 and 30 frames from the two advances.
    EXPECT_EQ(s["frame"], 180) << "clock runs no frames";
    EXPECT_EQ(s["clock"], "2027-01-02T03:04:05");
}

// At 20 frames per second, one second takes 20 frames of 0.05 seconds each and still adds up to
// 1.0 of game time.
TEST(SimProtocol, FpsSetsTheFrameLength) {
    SimProcess sim({"--fps", "20", "--clock", "2026-03-01T10:00:00"});
    EXPECT_EQ(sim.Ok({{"op", "advance"}, {"seconds", 1}})["frames"], 20);
    EXPECT_DOUBLE_EQ(sim.Ok({{"op", "state"}})["unscaledTime"].get<double>(), 1.0);
}

TEST(SimProtocol, PausedGameRunsNoFramesAndTakesNoInput) {
    SimProcess sim(kFixedStart);
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    EXPECT_EQ(sim.Ok({{"op", "pause"}})["paused"], true);
    // The reply succeeds although no frame runs. The clock still gains the full minute on top of
    // the first second, giving 10:01:01.
    json r = sim.Ok({{"op", "advance"}, {"seconds", 60}});
    EXPECT_EQ(r["frames"], 0);
    EXPECT_EQ(r["clock"], "2026-03-01T10:01:01");  // the device's time goes on
    const json tap = sim.Send({{"op", "tap"}, {"path", "Button_Box"}});
    EXPECT_EQ(tap["ok"], false);
    EXPECT_NE(tap["error"].get<std::string>().find("background"), std::string::npos);
    // Only the 60 frames of the first second have run; neither the paused minute nor the refused
    // tap added one.
    EXPECT_EQ(sim.Ok({{"op", "state"}})["frame"], 60);
    EXPECT_EQ(sim.Ok({{"op", "resume"}})["paused"], false);
    // After resuming, a request for one frame runs just that one; the minute spent paused is not
    // made up in frames.
    EXPECT_EQ(sim.Ok({{"op", "advance"}, {"frames", 1}})["frames"], 1);
}

// Stores one value of each type and expects type and value back together. 2.5 has an exact binary
// form, so the float can be compared directly, and the text holds a non-ASCII letter and quotes to
// exercise the escaping both ways.
TEST(SimProtocol, PrefsCanBeSetReadAndDeleted) {
    SimProcess sim(kFixedStart);
    sim.Ok({{"op", "setPref"}, {"key", "test.int"}, {"type", "int"}, {"value", -7}});
    sim.Ok({{"op", "setPref"}, {"key", "test.float"}, {"type", "float"}, {"value", 2.5}});
    sim.Ok(
        {{"op", "setPref"}, {"key", "test.text"}, {"type", "string"}, {"value", "hé \"quoted\""}});
    const json prefs = sim.Ok({{"op", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["test.int"], (json{{"type", "int"}, {"value", -7}}));
    EXPECT_EQ(prefs["test.float"], (json{{"type", "float"}, {"value", 2.5}}));
    EXPECT_EQ(prefs["test.text"], (json{{"type", "string"}, {"value", "hé \"quoted\""}}));
    EXPECT_EQ(sim.Ok({{"op", "deletePref"}, {"key", "test.int"}})["existed"], true);
    // Deleting a key that is gone is no error: Ok would throw on a failed request, and only
    // "existed" tells the two cases apart.
    EXPECT_EQ(sim.Ok({{"op", "deletePref"}, {"key", "test.int"}})["existed"], false);
    EXPECT_FALSE(sim.Ok({{"op", "prefs"}})["prefs"].contains("test.int"));
}

TEST(SimProtocol, TreeTextLogAndEventsReadTheRunningGame) {
    SimProcess sim(kFixedStart);
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    // With a path the reply's tree is a single node, and depth 0 keeps its children out.
    const json node =
        sim.Ok({{"op", "tree"}, {"path", "MainMenu/Button_Box"}, {"depth", 0}})["tree"];
    EXPECT_EQ(node["name"], "Button_Box");
    EXPECT_EQ(node["active"], true);
    EXPECT_NE(std::find(node["components"].begin(), node["components"].end(), "Button"),
              node["components"].end());
    ASSERT_EQ(node["rect"].size(), 4u);
    EXPECT_GT(node["rect"][2].get<double>(), 0);

    // Without a path the tree is an array of the scene's root objects, so it has to be searched by
    // name.
    const json whole = sim.Ok({{"op", "tree"}, {"depth", 1}})["tree"];
    ASSERT_TRUE(whole.is_array());
    bool sawScreens = false;
    for (const json& root : whole) sawScreens = sawScreens || root["name"] == "Canvas_Screens";
    EXPECT_TRUE(sawScreens);

    EXPECT_EQ(sim.Ok({{"op", "text"}, {"path", "Text_Coins"}})["text"], "0");

    // The log is emptied by reading it; the events likewise.
    sim.Ok({{"op", "log"}});
    // No frame runs between the two reads, so nothing new can have been logged.
    EXPECT_TRUE(sim.Ok({{"op", "log"}})["lines"].empty());
    // With the tutorials done the crate button is not covered by a tutorial panel.
    sim.Ok({{"op", "setPref"}, {"key", "TUT_1_COMPLETE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "setPref"}, {"key", "TUT_2_COMPLETE"}, {"type", "int"}, {"value", 1}});
    // Starts the game again with the two preferences in place; the advance after it gives the new
    // run a second before the tap.
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    // Discards the events of the start, so that the next read holds only what the tap caused.
    sim.Ok({{"op", "events"}});
    // The tap is sent with a short name, and the reply gives the full path of the object that was
    // hit.
    EXPECT_EQ(sim.Ok({{"op", "tap"}, {"path", "Button_Box"}})["hit"],
              "Canvas_Main/MainMenu/CrateArea/Button_Box");
    // Read without an advance in between, so the tap request itself must carry the press through
    // to the button's event.
    const json events = sim.Ok({{"op", "events"}})["events"];
    bool tapped = false;
    for (const json& e : events) tapped = tapped || e["name"] == "BoxButtonTapped";
    EXPECT_TRUE(tapped) << events.dump();
    EXPECT_TRUE(sim.Ok({{"op", "events"}})["events"].empty());
}

// Runs the simulator twice with its temporary directory moved to a private, empty one, once ended
// by quit and once by closing its input. Whatever remains there afterwards can only have come from
// the simulator.
TEST(SimProtocol, QuitAndEndOfInputEndTheProcessAndRemoveTheTemporaryDirectory) {
    lm::test::TempDirectory tmp;
    {
        SimProcess sim(kFixedStart, {"TMPDIR=" + tmp.Path().string()});
        sim.Ok({{"op", "advance"}, {"frames", 2}});
        EXPECT_FALSE(std::filesystem::is_empty(tmp.Path()))
            << "the data directory is made under TMPDIR";
        EXPECT_EQ(sim.SendLine(R"({"op":"quit"})"), R"({"ok":true})");
        EXPECT_EQ(sim.CloseAndWait(), 0);
    }
    // Checked only after CloseAndWait has collected the exit status, when the process can no
    // longer be cleaning up.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
    {
        SimProcess sim(kFixedStart, {"TMPDIR=" + tmp.Path().string()});
        sim.Ok({{"op", "state"}});
        // No quit was sent; closing the input alone must end the process with status 0.
        EXPECT_EQ(sim.CloseAndWait(), 0);  // end of input
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
}

TEST(SimProtocol, ScriptFileGivesOneReplyPerLine) {
    lm::test::TempDirectory dir;
    const std::string script = dir.File("script.jsonl");
    // The temporary stream closes the file at the end of this statement, so the script is complete
    // on disk before the simulator starts.
    std::ofstream(script) << R"({"op":"advance","seconds":1})"
                          << "\n"
                          << "oops\n"
                          << R"({"op":"state"})"
                          << "\n";
    SimProcess sim({"--script", script, "--clock", "2026-03-01T10:00:00"});
    // Besides waiting, this call gathers the output that unreadOutput returns, so it has to come
    // first. The status is 0 even though one script line is faulty.
    EXPECT_EQ(sim.CloseAndWait(), 0);
    std::vector<json> replies;
    std::istringstream lines(sim.unreadOutput());
    for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
    // Guards the indexing below. The faulty line gets its own reply, and the state after it still
    // shows the 60 frames of the first line.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]["frames"], 60);
    EXPECT_EQ(replies[1]["ok"], false);
    EXPECT_EQ(replies[2]["frame"], 60);
}

// Points the simulator at an empty assets directory. The process must neither exit nor go silent:
// state reports the failure, frames still run, and the reason appears both on screen and in the
// log.
TEST(SimProtocol, WithoutItsDataTheGameShowsWhyAndTheProtocolStillAnswers) {
    lm::test::TempDirectory empty;
    SimProcess sim(kFixedStart, {"LANDMARK_ASSETS=" + empty.Path().string()});
    const json s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["sceneOk"], false);
    // Null instead of 0, so that a game without a scene cannot be mistaken for a player without
    // coins.
    EXPECT_TRUE(s["coins"].is_null());
    EXPECT_TRUE(s["slots"].empty());
    EXPECT_EQ(sim.Ok({{"op", "advance"}, {"frames", 2}})["frames"], 2);
    EXPECT_EQ(sim.Send({{"op", "tap"}, {"path", "Button_Box"}})["ok"], false);
    EXPECT_NE(sim.Ok({{"op", "text"}, {"path", "Text_Error"}})["text"].get<std::string>().find(
                  "cannot start"),
              std::string::npos);
    bool logged = false;
    const json lines = sim.Ok({{"op", "log"}})["lines"];
    for (const json& line : lines) logged = logged || line["level"] == "error";
    EXPECT_TRUE(logged) << lines.dump();
}

// Status 2 sets a refused command line apart from a normal end, which gives 0, and from the -1
// that CloseAndWait returns when it gets no exit status. No request is sent, because writing to a
// process that has already ended would throw.
TEST(SimProtocol, BadCommandLineIsRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fps", "0"}, {"--clock", "noon"}, {"--bogus"}}) {
        SimProcess sim(args);
        EXPECT_EQ(sim.CloseAndWait(), 2);
    }
}

}  // namespace
}  // namespace landmark
