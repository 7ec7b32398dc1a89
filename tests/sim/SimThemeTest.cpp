// landmark-sim on a language and on another theme: --language, --project and the state's
// "language".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sim/SimProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using testing::SimProcess;

std::string Header(SimProcess& sim) {
    return sim.Ok({{"op", "text"}, {"path", "Tut1_Panel_0/Card/Text_Header"}})["text"];
}

TEST(SimTheme, StartsInTheLanguageGivenAndKeepsItAcrossARestart) {
    lm::test::TempDirectory dir;
    SimProcess sim({"--data-dir", dir.Path().string(), "--language", "spanish"});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["language"], "spanish");
    EXPECT_EQ(Header(sim), "¡BIENVENIDO!");
    // The request names no language, so the check below fails if a restart falls back to english,
    // the language of a run without the option.
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["language"], "spanish");
}

TEST(SimTheme, AnotherProjectDescriptionThemesTheGame) {
    lm::test::TempDirectory dir;
    // Binary mode here and in the write below keeps the line endings as they are, so the copy
    // differs only in the replaced text.
    std::ifstream in(std::string(LM_ASSETS_DIR) + "/data/project.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const std::string from = "<new>WELCOME!</new>";
    // Without a match, replace() would get npos as its position and throw std::out_of_range.
    ASSERT_NE(xml.find(from), std::string::npos);
    xml.replace(xml.find(from), from.size(), "<new>HELLO, BUILDER!</new>");
    const std::string file = dir.File("theme.xml");
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the simulator starts.
    std::ofstream(file, std::ios::binary) << xml;

    SimProcess sim({"--project", file});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["language"], "english");
    EXPECT_EQ(Header(sim), "HELLO, BUILDER!");
}

TEST(SimTheme, AnUnknownLanguageIsAUsageError) {
    SimProcess sim({"--language", "klingon"});
    // No request is sent first; an accepted start closed this way exits with 0.
    EXPECT_EQ(sim.CloseAndWait(), 2);
}

}  // namespace
}  // namespace landmark
