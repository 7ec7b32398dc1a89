// The key bindings: the defaults, the player's own keys stored and read back, conflicts
// refused, a store edited by hand that gives one key twice, and the fixed game-pad controls.
#include "screens/KeyBindings.h"

#include <gtest/gtest.h>

#include "game/state/PlayerSettingsKeys.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace Pexlund::UI {
namespace {

using Rebind = KeyBindings::Rebind;

// No Load is called, so the object answers from its built-in defaults alone.
TEST(KeyBindings, DefaultKeysSpaceShiftTabAndTheGamePad) {
    KeyBindings keys;
    struct Case {
        const char* key;
        bool shift;
        // Empty means the key triggers nothing.
        std::optional<FocusAction> action;
    };
    // Shift matters for Tab, which gives Next without it and Previous with it. Q and PadZ show
    // that an unbound key has no action, even when its name looks like a pad button.
    const Case cases[] = {
        {"ArrowUp", false, FocusAction::Up},     {"ArrowLeft", false, FocusAction::Left},
        {"Tab", false, FocusAction::Next},       {"Tab", true, FocusAction::Previous},
        {"Enter", false, FocusAction::Activate}, {"Space", false, FocusAction::Activate},
        {"Escape", false, FocusAction::Back},    {"Delete", false, FocusAction::Delete},
        {"I", false, FocusAction::Info},         {"Q", false, std::nullopt},
        {"PadA", false, FocusAction::Activate},  {"PadB", false, FocusAction::Back},
        {"PadDown", false, FocusAction::Down},   {"PadX", false, FocusAction::Info},
        {"PadY", false, FocusAction::Delete},    {"PadZ", false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keys.ActionOf(c.key, c.shift), c.action) << c.key;
}

// The steps share one store and build on each other, so their order matters: H must belong to Info
// before Delete can be refused it.
TEST(KeyBindings, APlayersKeyIsStoredReadBackAndRefusedWhenTaken) {
    lm::MemoryPreferenceStore prefs;
    KeyBindings keys;
    EXPECT_EQ(keys.Bind(FocusAction::Info, "H", prefs), Rebind::Done);
    EXPECT_EQ(prefs.GetString("KEY_Info"), "H");
    EXPECT_EQ(keys.ActionOf("H", false), FocusAction::Info);
    EXPECT_EQ(keys.ActionOf("I", false), std::nullopt) << "the old key is free again";

    // Starts as an action that does not own H, so that reading Info afterwards proves Bind filled
    // it in.
    FocusAction holder = FocusAction::Up;
    EXPECT_EQ(keys.Bind(FocusAction::Delete, "H", prefs, &holder), Rebind::Taken);
    EXPECT_EQ(holder, FocusAction::Info);
    EXPECT_EQ(keys.KeyOf(FocusAction::Delete), "Delete") << "a refused key changes nothing";
    EXPECT_EQ(keys.Bind(FocusAction::Back, "PadB", prefs), Rebind::Reserved);
    EXPECT_EQ(keys.Bind(FocusAction::Back, "", prefs), Rebind::Reserved);
    // Previous is reached through Shift+Tab and has no key of its own to change.
    EXPECT_EQ(keys.Bind(FocusAction::Previous, "P", prefs), Rebind::NotBindable);

    // Space taps only while no action has it.
    EXPECT_EQ(keys.Bind(FocusAction::Delete, "Space", prefs), Rebind::Done);
    EXPECT_EQ(keys.ActionOf("Space", false), FocusAction::Delete);

    // A second object, so the keys can only have come from the store and not from what the first
    // one remembers.
    KeyBindings reread;
    reread.Load(prefs);
    EXPECT_EQ(reread.KeyOf(FocusAction::Info), "H");
    EXPECT_EQ(reread.KeyOf(FocusAction::Delete), "Space");

    // Back to the default key: nothing of it is left in the store.
    EXPECT_EQ(reread.Bind(FocusAction::Info, "I", prefs), Rebind::Done);
    EXPECT_FALSE(prefs.HasKey("KEY_Info"));
    reread.ResetToDefaults(prefs);
    // Resetting removes the stored entry as well as the binding in memory.
    EXPECT_FALSE(prefs.HasKey("KEY_Delete"));
    EXPECT_EQ(reread.KeyOf(FocusAction::Delete), "Delete");
}

// Each entry is judged by itself. The shared W costs both Up and Down their stored keys, a pad
// button and a 200-character name are rejected, and the valid H for Info survives beside them.
TEST(KeyBindings, AStoreThatGivesOneKeyTwiceOrABadKeyFallsBackToTheDefaults) {
    lm::MemoryPreferenceStore prefs;
    prefs.SetString("KEY_Up", "W");
    prefs.SetString("KEY_Down", "W");
    prefs.SetString("KEY_Left", "PadA");
    prefs.SetString("KEY_Right", std::string(200, 'x'));
    prefs.SetString("KEY_Info", "H");
    KeyBindings keys;
    keys.Load(prefs);
    EXPECT_EQ(keys.KeyOf(FocusAction::Up), "ArrowUp");
    EXPECT_EQ(keys.KeyOf(FocusAction::Down), "ArrowDown");
    EXPECT_EQ(keys.KeyOf(FocusAction::Left), "ArrowLeft");
    EXPECT_EQ(keys.KeyOf(FocusAction::Right), "ArrowRight");
    EXPECT_EQ(keys.KeyOf(FocusAction::Info), "H");
    // Neither claimant keeps the contested key; it is not given to the first one read.
    EXPECT_EQ(keys.ActionOf("W", false), std::nullopt);
}

TEST(KeyBindings, ThePlayersKeysOutliveTheFirstTutorialsReset) {
    // Goes through the list of bindable actions, so an action added there is checked against the
    // kept settings too.
    for (FocusAction action : kBindableActions)
        EXPECT_TRUE(landmark::PlayerSettingsKeys::Holds(KeyBindings::PrefKey(action)))
            << KeyBindings::PrefKey(action);
}

}  // namespace
}  // namespace Pexlund::UI
