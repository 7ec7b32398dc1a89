// The preview of a played game shows what a theme names: the store's rows for sale with their
// items' names, and the message panel with a message of the game, in the chosen language.
#include "reskintool/ProjectPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Text.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "ui/Item_UnitStore.h"

namespace landmark {
namespace {

const std::string kShipped = std::string(LM_ASSETS_DIR) + "/data/project.xml";

std::unique_ptr<GameApp> Play(const std::string& screen, int level) {
    ProjectPreview::Options o;
    o.projectFile = kShipped;
    o.language = "german";
    o.screen = screen;
    o.level = level;
    o.width = 540;
    o.height = 960;
    std::string error;
    std::unique_ptr<GameApp> app = ProjectPreview::Play(o, error);
    EXPECT_TRUE(app) << error;
    return app;
}

// The names shown on the store's rows that offer their item for coins.
std::vector<std::string> NamesForSale(GameApp& app) {
    std::vector<std::string> names;
    for (Item_UnitStore* row : app.scene().FindObjectsOfType<Item_UnitStore>(false)) {
        const lm::GameObject* buy = row->buy_Button.get();
        const lm::Text* name = row->itemName_Text.get();
        if (buy && buy->activeInHierarchy() && name) names.push_back(name->text);
    }
    return names;
}

std::string PanelMessage() {
    auto* gui = Pexlund::UI::GUIManager::Instance.get();
    auto* panel = gui && gui->CURRENTPANEL()
                      ? gui->CURRENTPANEL()->GetComponent<Pexlund::UI::MessagePanel>()
                      : nullptr;
    const lm::Text* text = panel ? panel->message_Text.get() : nullptr;
    return text ? text->text : "";
}

TEST(ProjectPreview, APlayedGameShowsTheThemesNamesInTheStoreAndAMessageInThePanel) {
    {
        const std::unique_ptr<GameApp> fresh = Play("Store", 0);
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(NamesForSale(*fresh).empty()) << "a fresh game sells nothing yet";
    }
    {
        const std::unique_ptr<GameApp> played = Play("Store", 12);
        ASSERT_TRUE(played);
        const std::vector<std::string> names = NamesForSale(*played);
        ASSERT_GE(names.size(), 10u);
        EXPECT_NE(std::find(names.begin(), names.end(), "DIE KLEINE MEERJUNGFRAU"), names.end());
    }
    const std::unique_ptr<GameApp> message = Play("MessagePanel", 12);
    ASSERT_TRUE(message);
    EXPECT_EQ(PanelMessage(), "NICHT GENUG LAND!");
}

}  // namespace
}  // namespace landmark
