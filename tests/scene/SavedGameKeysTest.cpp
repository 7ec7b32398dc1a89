// The check of an imported save against the types the game reads its keys as: a wrongly typed
// known key is refused by name, unknown keys pass, and every key a played game stores is known
// with the type it was stored as (so the list cannot fall behind the game).
#include <gtest/gtest.h>

#include "scene/SavedGameKeys.h"
#include "sim/BalanceBot.h"
#include "sim/Simulator.h"

namespace landmark {
namespace {

using lm::PrefType;
using Entry = lm::PreferenceStore::Entry;

TEST(SavedGameKeys, AKnownKeyOfAnotherTypeIsRefusedByName) {
    const struct {
        const char* name;
        Entry entry;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {"coins as text",
         {"playerCoinsGameData", PrefType::String, 0, 0, "lots"},
         "the key \"playerCoinsGameData\" holds a string where the game reads a float"},
        {"coins as a whole number", {"playerCoinsGameData", PrefType::Int, 5, 0, {}}, "a float"},
        {"coins", {"playerCoinsGameData", PrefType::Float, 0, 5.5f, {}}, ""},
        {"multiplier as a float, not mistaken for coins",
         {"playerCoinsMultiplierGameData", PrefType::Float, 0, 2, {}},
         "reads an int"},
        {"multiplier", {"playerCoinsMultiplierGameData", PrefType::Int, 2, 0, {}}, ""},
        {"a slot's crate kind as a number", {"slotBoxSlot3", PrefType::Int, 1, 0, {}}, "a string"},
        {"an item's status as text", {"unitStatus12", PrefType::String, 0, 0, "0"}, "an int"},
        {"an item's price as a whole number", {"unitPrice12", PrefType::Int, 9, 0, {}}, "a float"},
        {"an achievement flag as text",
         {"isAchievementMerge10Achieved", PrefType::String, 0, 0, "1"},
         "an int"},
        {"the gift time as a number", {"giftboxTime", PrefType::Float, 0, 1, {}}, "a string"},
        {"consent as text", {"USERCONSENT", PrefType::String, 0, 0, "yes"}, "an int"},
        {"a presence flag of any type", {"TUT_1_COMPLETE", PrefType::String, 0, 0, "x"}, ""},
        {"an unknown key", {"someFutureKey", PrefType::String, 0, 0, "x"}, ""},
        {"a literal with a tail it never has",
         {"TotalFillsExtra", PrefType::String, 0, 0, "x"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = SavedGameKeys::Check({c.entry});
        if (std::string(c.refusal).empty())
            EXPECT_EQ(refusal, "");
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

TEST(SavedGameKeys, EveryKeyOfAPlayedGameIsKnownWithTheTypeItIsStoredAs) {
    SimulatorConfig config;
    config.memoryStore = true;
    config.consent = true;
    config.captureLog = false;
    config.seed = 11;
    Simulator sim(config);
    ASSERT_TRUE(sim.sceneOk());
    BalanceBot::Options options;
    options.hours = 0.25;
    options.buttonTapsPerSecond = 1;
    ASSERT_EQ(BalanceBot(sim, options).Run().error, "");
    sim.SetPaused(true);  // leaving the game stores the time it left
    sim.RunFrames(5);
    sim.SetPaused(false);
    sim.Restart();
    sim.RunFrames(60);

    size_t keys = 0;
    sim.store().ForEach([&](const Entry& e) {
        ++keys;
        EXPECT_TRUE(SavedGameKeys::ReadingOf(e.key).has_value()) << "unknown key " << e.key;
        EXPECT_EQ(SavedGameKeys::Check({e}), "");
    });
    EXPECT_GT(keys, 50u) << "a played game";
}

}  // namespace
}  // namespace landmark
