// What the player is told about the saved game, through the game's own message panel: a damaged
// store restored from its backup, and a store that cannot be saved. Played on the simulator's
// store in a data directory, as the game runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/headless/PointerDriver.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/sqlite/StoreBackups.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "sim/Simulator.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;
using Pexlund::UI::GUIManager;
using Pexlund::UI::MessagePanel;
using Pexlund::UI::ScreenName;

// The message on top of the screen stack, or "" when the top is no message panel.
std::string ShownMessage() {
    GUIManager* gui = GUIManager::Instance;
    if (!gui || gui->CURRENTSCREENNAME() != ScreenName::MessagePanel) return "";
    auto* panel = gui->CURRENTPANEL()->GetComponentInChildren<MessagePanel>(true);
    lm::Text* text = panel ? panel->message_Text.get() : nullptr;
    return text ? text->text : "";
}

// Closes the message with its button, through the real hit test; false when it cannot be hit.
bool TapGotIt(Simulator& sim) {
    auto* panel =
        GUIManager::Instance.get()->CURRENTPANEL()->GetComponentInChildren<MessagePanel>(true);
    lm::GameObject* button = panel ? panel->defaultButton.get() : nullptr;
    if (!button || !button->activeInHierarchy()) return false;
    lm::GameObject* hit = sim.pointer().Tap(lm::PointerDriver::CenterOf(*button));
    sim.RunFrames(5);
    if (hit && hit != button && !hit->IsChildOf(button))
        ADD_FAILURE() << "the tap landed on " << hit->name;
    return hit == button || (hit && hit->IsChildOf(button));
}

SimulatorConfig ConfigFor(const lm::test::TempDirectory& dir) {
    SimulatorConfig config;
    config.dataDir = dir.Path().string();
    config.captureLog = false;
    config.consent = true;  // past the first-run question, which would cover the message
    return config;
}

TEST(SaveNotice, DamagedStoreIsRestoredAndThePlayerToldOnce) {
    lm::test::TempDirectory dir;
    lm::DateTime made;
    {
        Simulator sim(ConfigFor(dir));
        sim.store().SetInt("TUT_1_COMPLETE", 1);
        sim.store().SetInt("TUT_2_COMPLETE", 1);
        sim.RunFrames(30);
        sim.store().SetFloat("playerCoinsGameData", 1234);
        auto& store = dynamic_cast<lm::SqlitePreferenceStore&>(sim.store());
        const std::string backup = store.BackupNow();
        ASSERT_FALSE(backup.empty());
        made = lm::StoreBackups(fs::path(backup).parent_path(), store.Path()).Parse(backup)->made;
    }
    std::ofstream(dir.Path() / Simulator::kStoreFileName, std::ios::binary | std::ios::trunc)
        << std::string(8192, 'X');

    Simulator sim(ConfigFor(dir));
    EXPECT_EQ(ShownMessage(), "") << "not before the main menu is up";
    sim.RunFrames(30);
    EXPECT_EQ(ShownMessage(), "YOUR GAME WAS RESTORED FROM " + made.ToString());
    EXPECT_FLOAT_EQ(sim.store().GetFloat("playerCoinsGameData"), 1234);
    EXPECT_TRUE(TapGotIt(sim));
    EXPECT_EQ(ShownMessage(), "");
    sim.Restart();
    sim.RunFrames(30);
    EXPECT_EQ(ShownMessage(), "") << "told once";
}

TEST(SaveNotice, StoreThatCannotBeOpenedIsPlayedInMemoryAndThePlayerToldOnce) {
    lm::test::TempDirectory dir;
    { Simulator sim(ConfigFor(dir)); }
    const fs::path store = dir.Path() / Simulator::kStoreFileName;
    fs::create_directory(store.string() + "-wal");

    Simulator sim(ConfigFor(dir));
    sim.RunFrames(30);
    EXPECT_EQ(ShownMessage(), "") << "the first tutorial's panels would cover it";
    // The tutorials done (in memory), the scene starts again: now the message is shown.
    sim.store().SetInt("TUT_1_COMPLETE", 1);
    sim.store().SetInt("TUT_2_COMPLETE", 1);
    sim.engine().RequestSceneReload();
    sim.RunFrames(30);
    EXPECT_EQ(ShownMessage(), "YOUR PROGRESS CANNOT BE SAVED");
    EXPECT_TRUE(TapGotIt(sim));
    sim.RunFrames(120);
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_TRUE(fs::is_directory(store.string() + "-wal")) << "every file is left as it is";
}

}  // namespace
}  // namespace landmark
