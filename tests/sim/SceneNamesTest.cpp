// The names the simulator's users rely on: on every screen and tutorial panel, each control (an
// object with a Button or Toggle) is called "Button_..." (a toggle "Toggle_...", a language
// button of the settings by its language: "English" ...) and no two controls of one screen
// share a name, so "<Screen>/<Button>" always names one control (a list row is a scope of its
// own: "<Screen>/Row_<id>/<Button>"). The board's pieces (crates and items, addressed by slot)
// and the tutorial's hint slot are not controls of a screen.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sim/SimProcess.h"

namespace landmark {
namespace {

using testing::json;
using testing::SimProcess;

bool Has(const json& node, const char* kind) {
    for (const json& c : node["components"])
        if (c == kind) return true;
    return false;
}

struct Walk {
    std::vector<std::string> badNames;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> byScreen;
    std::set<std::string> screens;

    void Visit(const json& node, const std::string& parentPath, std::string screen) {
        const std::string name = node["name"];
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (name == "BoardArea" || name == "CrateTemplates") return;  // the board's pieces
        // A list row ("Row_<id>") is a scope of its own: "Store/Row_5/Button_Buy".
        if (Has(node, "Screen") || name.rfind("Tut1_Panel_", 0) == 0 ||
            name.rfind("Tut2_Panel_", 0) == 0 || name.rfind("Row_", 0) == 0) {
            screen = path;
            screens.insert(path);
        }
        if ((Has(node, "Button") || Has(node, "Toggle")) && name != "Tutorial_HintSlot") {
            static const std::set<std::string> kLanguages = {"English", "Portuguese", "German",
                                                             "Chinese", "Spanish",    "Arabic"};
            const bool named = name.rfind("Button_", 0) == 0 ||
                               (Has(node, "Toggle") && name.rfind("Toggle_", 0) == 0) ||
                               (kLanguages.count(name) && screen.ends_with("/Settings"));
            if (!named) badNames.push_back(path);
            if (!screen.empty()) byScreen[{screen, name}].push_back(path);
        }
        if (node.contains("children"))
            for (const json& child : node["children"]) Visit(child, path, screen);
    }
};

TEST(SceneNames, EveryControlOfAScreenIsAUniqueButtonName) {
    SimProcess sim({"--clock", "2026-03-01T10:00:00"});
    sim.Ok({{"op", "advance"}, {"frames", 1}});
    const json roots = sim.Ok({{"op", "tree"}})["tree"];
    Walk walk;
    for (const json& root : roots) walk.Visit(root, "", "");

    EXPECT_TRUE(walk.badNames.empty())
        << "controls not named Button_...: " << json(walk.badNames).dump();
    for (const auto& [key, paths] : walk.byScreen)
        EXPECT_EQ(paths.size(), 1u) << "on " << key.first << ": " << json(paths).dump();
    // The screens the protocol names; each but the main menu has its close control.
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    for (const char* screen :
         {"MainMenu", "Store", "NewUnit", "LevelUp", "MessagePanel", "MystryGiftBox"}) {
        bool found = false;
        for (const std::string& path : walk.screens)
            found = found || endsWith(path, std::string("/") + screen);
        EXPECT_TRUE(found) << "no screen named " << screen;
    }
    for (const std::string& screen : walk.screens) {
        if (endsWith(screen, "/MainMenu") || screen.find("_Panel_") != std::string::npos ||
            screen.find("/Row_") != std::string::npos)
            continue;
        const json r = sim.Send({{"op", "tree"}, {"path", screen + "/Button_Close"}, {"depth", 0}});
        EXPECT_EQ(r["ok"], true) << screen << " has no Button_Close: " << r.dump();
    }
    for (const char* path :
         {"NewUnit/Button_Okay", "LevelUp/Button_Okay", "Store/Button_Close",
          "MessagePanel/Button_Confirm", "MessagePanel/Button_Cancel",
          "MessagePanel/Button_Default", "MystryGiftBox/Button_Confirm",
          "MystryGiftBox/Button_Cancel", "MainMenu/Button_Box", "LevelBar/Text_Level",
          "LevelBar/Text_LevelValue", "Text_Coins", "Text_CoinsPerSec"}) {
        const json r = sim.Send({{"op", "tree"}, {"path", path}, {"depth", 0}});
        EXPECT_EQ(r["ok"], true) << path << ": " << r.dump();
    }
}

}  // namespace
}  // namespace landmark
