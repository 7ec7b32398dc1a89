// The desktop's ad network settings file: written with the defaults at the first start, read
// back as written, and a malformed file is reported and replaced by the defaults in memory
// (the file itself is left for the player to mend).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/posix/DirectoryDataFiles.h"
#include "platform/simads/SimulatedAdSettings.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

// Returns the file's whole text, line ends included; a file that cannot be opened gives an empty
// string.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SimulatedAdSettings, TheFirstStartWritesTheDefaultsWhichFillEveryNetwork) {
    test::TempDirectory dir;
    DirectoryDataFiles files(dir.Path());
    // The folder is empty here, so this call has to take the defaults and write the file.
    const SimulatedAdSettings s = SimulatedAdSettings::LoadOrCreate(files);
    for (int n = 0; n < SimulatedAdSettings::kNetworks; ++n)
        for (int k = 0; k < SimulatedAdSettings::kKinds; ++k) {
            EXPECT_EQ(s.At(n, k).fill, 1);
            // Latency is a range: latency is its lower end and latencyMax its upper end, 1 to 3 by
            // default.
            EXPECT_EQ(s.At(n, k).latency, 1);
            EXPECT_EQ(s.At(n, k).latencyMax, 3);
        }
    const std::string written = Read(dir.Path() / SimulatedAdSettings::kFileName);
    EXPECT_EQ(written, SimulatedAdSettings::Defaults().ToJson());
    // The second call finds the file and parses it. Comparing the JSON of both covers every field
    // that is written, without naming each.
    EXPECT_EQ(SimulatedAdSettings::LoadOrCreate(files).ToJson(), written) << "read back";
}

TEST(SimulatedAdSettings, AMalformedFileIsReportedAndTheDefaultsApply) {
    struct Case {
        const char* text;
        const char* reason;  // a piece of the logged reason
    } cases[] = {
        {"{\"ironsource\": {\"video\": {\"fill\": 1.5}}}", "fill must be a number from 0 to 1"},
        {"{\"ironsorce\": {}}", "unknown network 'ironsorce'"},
        {"{\"vungle\": {\"banner\": {}}}", "no kind 'banner'"},
        {"{\"engineads\": {\"video\": {\"latency\": [3, 1]}}}", "latency must be [least, most]"},
        {"{\"engineads\": {\"video\": {\"outcome\": \"maybe\"}}}", "outcome must be"},
        {"{\"engineads\": {\"video\": {\"fil\": 1}}}", "no field 'fil'"},
        {"{\"vungle\": ", "line 1"},
        {"[]", "must hold an object"},
    };
    // Each case gets a folder of its own, so no file or log entry of one case can satisfy the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempDirectory dir;
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the store reads it.
        std::ofstream(dir.Path() / SimulatedAdSettings::kFileName) << c.text;
        DirectoryDataFiles files(dir.Path());
        test::LogCapture log;
        const SimulatedAdSettings s = SimulatedAdSettings::LoadOrCreate(files);
        EXPECT_EQ(s.ToJson(), SimulatedAdSettings::Defaults().ToJson());
        EXPECT_TRUE(log.HasError(c.reason));
        // Loading must not write the defaults over a file it rejected, or the player's own text
        // would be lost.
        EXPECT_EQ(Read(dir.Path() / SimulatedAdSettings::kFileName), c.text) << "left as it was";
    }
}

TEST(SimulatedAdSettings, WhatAFileLeavesOutKeepsItsDefault) {
    // Parse works on text alone and lays it over the settings passed as the second argument.
    const SimulatedAdParseResult r = SimulatedAdSettings::Parse(
        "{\"vungle\": {\"interstitial\": {\"fill\": 0.25, \"latency\": 2, \"outcome\": "
        "\"skipped\"}}}",
        SimulatedAdSettings::Defaults());
    ASSERT_EQ(r.error, "");
    // Network 2 is vungle; kind 0 is interstitial and kind 1, used below, is video.
    const SimulatedAdKindSettings& v = r.settings.At(2, 0);
    EXPECT_EQ(v.fill, 0.25);
    EXPECT_EQ(v.latency, 2);
    // A single number sets both ends of the range: "latency": 2 gives 2 to 2, so the default upper
    // end of 3 does not linger.
    EXPECT_EQ(v.latencyMax, 2);
    EXPECT_EQ(v.outcome, SimulatedAdKindSettings::Outcome::Skipped);
    EXPECT_EQ(r.settings.At(2, 1).fill, 1) << "Vungle's videos keep the default";
    EXPECT_EQ(r.settings.At(0, 0).latencyMax, 3);
}

}  // namespace
}  // namespace lm
