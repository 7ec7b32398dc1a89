// The stored forms of the player record, the slot records and the catalogue entries: keys,
// types, defaults and the reads that write.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "tests/platform/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace landmark {
namespace {

// Five items with ids 0 to 4, one player record and one slot record, wired into a provider and a
// manager as in the game. Each item's id equals its position in the lists, so a stored id of 3
// means units[3].
class GameStateTest : public lm::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The name becomes the suffix of the record's keys, as in "playerCoinsPlayer"; the slot's
        // "Slot7" below works the same way.
        player.name = "Player";
        for (int i = 0; i < 5; ++i) {
            auto u = std::make_unique<Unit>();
            u->id = i;
            u->_status = i == 0 ? UnitStatus::unlocked : UnitStatus::locked;
            units.push_back(std::move(u));
        }
        slot.name = "Slot7";
        provider = scene().CreateObject("DataProvider")->AddComponent<DataProvider>();
        // Slot and item records are handed no player record by the tests, yet their crate level
        // and reward follow it, so this wiring has to stand before they are read.
        provider->gameData = &player;
        provider->slots = {&slot};
        manager = scene().CreateObject("UnitManager")->AddComponent<UnitManager>();
        // Provider and manager list the same items by raw pointer; the fixture's vector keeps the
        // ownership.
        for (auto& u : units) {
            provider->units.push_back(u.get());
            manager->units.push_back(u.get());
        }
    }
    lm::PreferenceStore& prefs() { return engine->prefs(); }

    GameData player;
    SlotData slot;
    std::vector<std::unique_ptr<Unit>> units;
    // Both components belong to their scene objects; these are plain pointers to them.
    DataProvider* provider = nullptr;
    UnitManager* manager = nullptr;
};

// Reading a default must leave the store untouched, unlike the slot's type and crate kind, whose
// first read stores a value.
TEST_F(GameStateTest, FreshPlayerRecordReadsItsDefaultsAndWritesNothing) {
    EXPECT_EQ(player.playerCoins(), 0.0f);
    EXPECT_EQ(player.playerCoinsMultiplier(), 1);
    EXPECT_EQ(player.currentBoxLevel(), 0);
    EXPECT_EQ(player.highestUnitUnlocked(), 0);
    EXPECT_EQ(player.currentPlayerLevelIndex(), 0);
    EXPECT_EQ(player.playerLevelValue(), 1);
    EXPECT_EQ(player.maxGridSlots(), 6);
    EXPECT_FALSE(prefs().HasKey("maxGridSlotsPlayer"));
}

TEST_F(GameStateTest, StoredNumbersThatCannotBeRightReadAsTheirDefaultAndAreLoggedOncePerValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Coins are refused only when they are not finite, so -12.5 stands. A multiplier other than 1,
    // 2 or 4 reads as 1. Grid slots are held to 6 through 40 and read as the nearer end: 5 gives
    // 6, 41 gives 40.
    struct Case {
        const char* key;
        float storedFloat;  // used for coins
        int storedInt;      // used for the others
        float expected;
        bool refused;
    } cases[] = {
        {"playerCoinsPlayer", inf, 0, 0, true},
        {"playerCoinsPlayer", -inf, 0, 0, true},
        {"playerCoinsPlayer", nan, 0, 0, true},
        {"playerCoinsPlayer", 3.0e38f, 0, 3.0e38f, false},
        {"playerCoinsPlayer", -12.5f, 0, -12.5f, false},
        {"playerCoinsMultiplierPlayer", 0, -5, 1, true},
        {"playerCoinsMultiplierPlayer", 0, 0, 1, true},
        {"playerCoinsMultiplierPlayer", 0, 3, 1, true},
        {"playerCoinsMultiplierPlayer", 0, 8, 1, true},
        {"playerCoinsMultiplierPlayer", 0, 2, 2, false},
        {"playerCoinsMultiplierPlayer", 0, 4, 4, false},
        {"maxGridSlotsPlayer", 0, 0, 6, true},
        {"maxGridSlotsPlayer", 0, -7, 6, true},
        {"maxGridSlotsPlayer", 0, 5, 6, true},
        {"maxGridSlotsPlayer", 0, 41, 40, true},
        {"maxGridSlotsPlayer", 0, std::numeric_limits<int>::max(), 40, true},
        {"maxGridSlotsPlayer", 0, 6, 6, false},
        {"maxGridSlotsPlayer", 0, 40, 40, false},
    };
    // All rows run against the same player record, and rows that follow each other under one key
    // hold different values, so a refusal remembered from one row must not silence the next.
    for (const Case& c : cases) {
        const std::string key = c.key;
        const bool coins = key == "playerCoinsPlayer";
        SCOPED_TRACE(key + " " +
                     (coins ? std::to_string(c.storedFloat) : std::to_string(c.storedInt)));
        // A new capture per row makes the count below cover this row's reads alone.
        lm::test::LogCapture log;
        // Coins are stored as a float and the other two as integers, so each row has to go in
        // through the matching setter.
        if (coins)
            prefs().SetFloat(key, c.storedFloat);
        else
            prefs().SetInt(key, c.storedInt);
        for (int read = 0; read < 3; ++read) {
            // The integer getters are widened to float so that one expected column serves every
            // key; 6 and 40 are exact in a float.
            const float value = key == "playerCoinsPlayer" ? player.playerCoins()
                                : key == "maxGridSlotsPlayer"
                                    ? static_cast<float>(player.maxGridSlots())
                                    : static_cast<float>(player.playerCoinsMultiplier());
            EXPECT_EQ(value, c.expected);
        }
        EXPECT_EQ(log.ErrorCount(), c.refused ? 1u : 0u);  // once, not once per read
        if (c.refused) {
            // The last six characters are the record's name, "Player". Cutting them off
            // "playerCoinsPlayer" leaves "playerCoins", which the error line has to contain.
            EXPECT_TRUE(log.HasError(key.substr(0, key.size() - 6)));
        }
        // The stored value itself is kept: nothing of the saved game is rewritten.
        if (coins && std::isnan(c.storedFloat)) {
            // NaN compares unequal to itself, so this row needs its own check instead of
            // EXPECT_EQ.
            EXPECT_TRUE(std::isnan(prefs().GetFloat(key, 0)));
        } else if (coins) {
            EXPECT_EQ(prefs().GetFloat(key, 0), c.storedFloat);
        } else {
            EXPECT_EQ(prefs().GetInt(key, 0), c.storedInt);
        }
    }
}

TEST_F(GameStateTest, PlayerRecordKeysAreTheLiteralFollowedByTheAssetName) {
    player.SetPlayerCoins(12.5f);
    player.SetPlayerCoinsMultiplier(2);
    player.SetCurrentBoxLevel(3);
    player.SetHighestUnitUnlocked(9);
    player.SetCurrentPlayerLevelIndex(4);
    player.SetPlayerLevelValue(17);
    player.SetMaxGridSlots(11);
    // The fallback -1 differs from every number written above, so a key spelled otherwise would
    // show up as -1 here.
    EXPECT_EQ(prefs().GetFloat("playerCoinsPlayer", -1), 12.5f);
    EXPECT_EQ(prefs().GetInt("playerCoinsMultiplierPlayer", -1), 2);
    EXPECT_EQ(prefs().GetInt("currentBoxLevelPlayer", -1), 3);
    EXPECT_EQ(prefs().GetInt("highestUnitUnlockedPlayer", -1), 9);
    EXPECT_EQ(prefs().GetInt("currentPlayerLevelIndexPlayer", -1), 4);
    EXPECT_EQ(prefs().GetInt("playerLevelValuePlayer", -1), 17);
    EXPECT_EQ(prefs().GetInt("maxGridSlotsPlayer", -1), 11);
    // A write leaves the configured default alone; a renamed record reads its own keys.
    EXPECT_EQ(player._maxGridSlots, 6);
    // Keys are built from the name at the time of the call: "maxGridSlotsOther" was never stored,
    // so the default 6 answers although 11 still stands under the old name.
    player.name = "Other";
    EXPECT_EQ(player.maxGridSlots(), 6);
}

TEST_F(GameStateTest, SlotTypeIsStoredAsOneForAnItemAndTwoForACrate) {
    struct Case {
        SlotType written;
        int stored;
    };
    // These numbers are the saved-game format. Changing what a slot type is stored as would make
    // existing saves read as something else.
    for (Case c : {Case{SlotType::Empty, 0}, Case{SlotType::Unit, 1}, Case{SlotType::Box, 2}}) {
        slot.SetType(c.written);
        EXPECT_EQ(prefs().GetInt("slotTypeSlot7", -1), c.stored);
        EXPECT_EQ(slot.type(), c.written);
    }
    // Any other stored number reads as a crate.
    prefs().SetInt("slotTypeSlot7", 7);
    EXPECT_EQ(slot.type(), SlotType::Box);
    EXPECT_EQ(slot._type, SlotType::Box);
}

// With no type stored, asking for the item first reads the type, which stores the preset 1 for an
// item. The id then comes from TUT_UID and is only read, so its key stays absent.
TEST_F(GameStateTest, NeverStoredSlotReadsAndStoresItsPreset) {
    slot.TUT_Type = SlotType::Unit;
    slot.TUT_UID = 3;
    EXPECT_EQ(slot.unit(), units[3].get());
    EXPECT_EQ(prefs().GetInt("slotTypeSlot7", -1), 1);  // the type read wrote the preset
    EXPECT_FALSE(prefs().HasKey("slotUnitIDSlot7"));

    // A preset type without a preset id is allowed: the slot says it holds an item, while the item
    // itself reads as none.
    SlotData none;
    none.name = "Slot8";
    none.TUT_Type = SlotType::Unit;
    EXPECT_EQ(none.unit(), nullptr);  // TUT_UID -1
    EXPECT_EQ(none.type(), SlotType::Unit);
}

// The stored text is the kind's name, so renaming a kind in BoxTypeName would orphan saved slots.
TEST_F(GameStateTest, CrateKindsAreStoredByName) {
    for (BoxType t : {BoxType::Normal, BoxType::Mystry, BoxType::Gift, BoxType::UnitSpawner,
                      BoxType::FreeVideo}) {
        slot.SetBoxType(t);
        EXPECT_EQ(prefs().GetString("slotBoxSlot7"), SlotData::BoxTypeName(t));
        EXPECT_EQ(slot.boxType(), t);
    }
    EXPECT_EQ(prefs().GetString("slotBoxSlot7"), "FreeVideo");
    // A name that matches no kind, such as "XYZ", reads as Gift. That differs from a key that was
    // never stored, which reads as Normal.
    for (const char* stored : {"Gift", "XYZ", ""}) {
        prefs().SetString("slotBoxSlot7", stored);
        EXPECT_EQ(slot.boxType(), BoxType::Gift) << stored;
    }
}

TEST_F(GameStateTest, NeverStoredCrateKindIsStoredAsNormalWhenRead) {
    EXPECT_EQ(slot.boxType(), BoxType::Normal);
    // The fallback "absent" would come back if the read had only answered Normal without writing
    // it.
    EXPECT_EQ(prefs().GetString("slotBoxSlot7", "absent"), "Normal");
}

// Until a level is stored, the slot answers with the player's current crate level, here 2. Storing
// 1 pins it, and the player's later rise to 4 no longer reaches this slot.
TEST_F(GameStateTest, NeverStoredCrateLevelFollowsTheCrateLevelWithoutBeingStored) {
    player.SetCurrentBoxLevel(2);
    EXPECT_EQ(slot.boxLevel(), 2);
    EXPECT_FALSE(prefs().HasKey("boxLevelSlot7"));
    slot.SetBoxLevel(1);
    player.SetCurrentBoxLevel(4);
    EXPECT_EQ(slot.boxLevel(), 1);
}

// None is kept as a missing key, not as a special id, so code that looks for an empty slot's item
// must expect the key to be gone.
TEST_F(GameStateTest, SlotUnitStoresTheIdAndNoneDeletesTheKey) {
    slot.SetUnit(units[4].get());
    EXPECT_EQ(prefs().GetInt("slotUnitIDSlot7", -1), 4);
    EXPECT_EQ(slot.unit(), units[4].get());
    slot.SetUnit(nullptr);
    EXPECT_FALSE(prefs().HasKey("slotUnitIDSlot7"));
    EXPECT_EQ(slot.unit(), nullptr);
}

// The catalogue has five items, so 5 is the first id past its end and -3 lies before its start.
// Six reads of three bad ids give three error lines.
TEST_F(GameStateTest, StoredItemIdOutsideTheCatalogueReadsAsNoneAndIsLoggedOnce) {
    lm::test::LogCapture log;
    for (int bad : {5, 99, -3}) {
        prefs().SetInt("slotUnitIDSlot7", bad);
        EXPECT_EQ(slot.unit(), nullptr) << bad;
        EXPECT_EQ(slot.unit(), nullptr) << bad;
    }
    EXPECT_EQ(log.ErrorCount(), 3u);  // once per id, not once per read
    EXPECT_TRUE(log.HasError("Slot7"));
    // The stored value itself is kept: nothing of the saved game is rewritten.
    EXPECT_EQ(prefs().GetInt("slotUnitIDSlot7", 0), -3);

    // A preset id is checked against the catalogue as a stored one is: 40 lies past the end and
    // reads as none.
    SlotData preset;
    preset.name = "Slot9";
    preset.TUT_Type = SlotType::Unit;
    preset.TUT_UID = 40;
    EXPECT_EQ(preset.unit(), nullptr);
}

// Reset writes the type as 0 and the crate kind as "Normal" but deletes the item id, so afterwards
// two of the three keys exist.
TEST_F(GameStateTest, ResetEmptiesTheSlotRecord) {
    slot.SetType(SlotType::Unit);
    slot.SetUnit(units[2].get());
    slot.SetBoxType(BoxType::Mystry);
    slot.Reset();
    EXPECT_EQ(prefs().GetInt("slotTypeSlot7", -1), 0);
    EXPECT_FALSE(prefs().HasKey("slotUnitIDSlot7"));
    EXPECT_EQ(prefs().GetString("slotBoxSlot7"), "Normal");
}

// Status and price are keyed by the item's id, here 3. Unlocked is stored as 0, so a stored 0 must
// not be taken for a missing value.
TEST_F(GameStateTest, UnitStatusAndPriceLiveUnderTheirIdKeys) {
    Unit& u = *units[3];
    EXPECT_EQ(u.status(), UnitStatus::locked);
    u.SetStatus(UnitStatus::unlocked);
    EXPECT_EQ(prefs().GetInt("unitStatus3", -1), 0);
    // While no price is stored, the configured field answers. After SetPrice the stored 9.5 wins
    // and the field keeps its 7.
    u._price = 7;
    EXPECT_EQ(u.price(), 7.0f);
    u.SetPrice(9.5f);
    EXPECT_EQ(prefs().GetFloat("unitPrice3", -1), 9.5f);
    EXPECT_EQ(u._price, 7.0f);
}

// The coins and the prices are answered from memory between changes of the store: every way
// they can change shows at the next read.
TEST_F(GameStateTest, RememberedCoinsAndPricesFollowEveryWayTheyChange) {
    Unit& u = *units[2];
    struct Case {
        const char* what;
        std::function<void()> change;
        float coins, price;
    };
    // The rows build on each other and cannot be reordered. The last one erases the store, so the
    // defaults 3 and 4 set two rows earlier answer again, now for the renamed record and the item
    // with id 3.
    const std::vector<Case> cases = {
        {"the defaults", [] {}, 0, 1},
        {"written through the record",
         [&] {
             player.SetPlayerCoins(5);
             u.SetPrice(6);
         },
         5, 6},
        {"written to the store directly",
         [&] {
             prefs().SetFloat("playerCoinsPlayer", 7);
             prefs().SetFloat("unitPrice2", 8);
         },
         7, 8},
        {"deleted: the defaults again",
         [&] {
             prefs().DeleteKey("playerCoinsPlayer");
             prefs().DeleteKey("unitPrice2");
         },
         0, 1},
        {"other defaults",
         [&] {
             player._playerCoins = 3;
             u._price = 4;
         },
         3, 4},
        {"another record and another item",
         [&] {
             prefs().SetFloat("playerCoinsOther", 11);
             prefs().SetFloat("unitPrice3", 12);
             player.name = "Other";
             u.id = 3;
         },
         11, 12},
        {"everything erased", [&] { prefs().DeleteAll(); }, 3, 4},
    };
    // Each pass reads right after its change, and that read fills the memory which the next change
    // has to get past.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(player.playerCoins(), c.coins) << c.what;
        EXPECT_EQ(u.price(), c.price) << c.what;
    }
}

// Each purchase multiplies the price by 5180/4500, about 1.151, starting from the price currently
// in force and storing the result.
TEST_F(GameStateTest, BuyUnitGrowsThePriceInSinglePrecisionMultiplyingFirst) {
    Unit& u = *units[1];
    u._price = 100;
    float expected = 100;
    // The rounded figures are worked out apart from the formula, so a wrong factor copied into
    // both places would still be caught: 100 becomes 115.11, then 132.51, then 152.53.
    for (float approx : {115.11f, 132.51f, 152.53f}) {
        u.BuyUnit();
        // Evaluated left to right, this is price times 5180, then divided by 4500. Computing the
        // quotient first can round differently in the last bits and fail the exact comparison
        // below.
        expected = expected * 5180.0f / 4500.0f;  // float, multiplication first
        EXPECT_EQ(u.price(), expected);
        EXPECT_NEAR(u.price(), approx, 0.01f);
    }
    // 4500 times 5180 is 23310000, which a float holds exactly, so the division gives 5180 with no
    // rounding.
    u.SetPrice(4500);
    u.BuyUnit();
    EXPECT_EQ(u.price(), 5180.0f);
}

// The reward is the item's money times the player's multiplier, and the rate is that reward
// divided by the time: 10 / 2.5 is 4, and with the multiplier at 2 it is 20 / 2.5, or 8.
TEST_F(GameStateTest, RewardFollowsTheMultiplier) {
    Unit& u = *units[2];
    u.rewardMoney = 10;
    u.rewardTime = 2.5f;
    EXPECT_EQ(u.rewardCoins(), 10.0f);
    EXPECT_EQ(u.perSecondReward(), 4.0f);
    player.SetPlayerCoinsMultiplier(2);
    EXPECT_EQ(u.rewardCoins(), 20.0f);
    EXPECT_EQ(u.perSecondReward(), 8.0f);
}

TEST_F(GameStateTest, ResetDataLocksEveryItemButTheFirstAndErasesTheStore) {
    // Every item is unlocked first, so the locked ones found at the end can only come from
    // ResetData.
    for (auto& u : units) u->SetStatus(UnitStatus::unlocked);
    slot.SetType(SlotType::Unit);
    prefs().SetInt("TotalFills", 3);
    provider->ResetData();
    EXPECT_FALSE(prefs().HasKey("TotalFills"));
    EXPECT_FALSE(prefs().HasKey("slotTypeSlot7"));
    // The status key is gone although the item reads as locked below, so the lock lives in the
    // item's memory and not in the store.
    EXPECT_FALSE(prefs().HasKey("unitStatus2"));
    // The in-memory copies keep answering until the application starts anew.
    EXPECT_EQ(units[0]->status(), UnitStatus::unlocked);
    // The loop starts at 1 because the first item stays unlocked, which leaves a new game one item
    // to begin with.
    for (size_t i = 1; i < units.size(); ++i)
        EXPECT_EQ(units[i]->status(), UnitStatus::locked) << i;
}

// 1.5, 2.25 and their sum 3.75 are exact in binary, which allows the exact comparison.
TEST_F(GameStateTest, TestCurrencyAddsToTheCoins) {
    player.SetPlayerCoins(1.5f);
    provider->TestCurrency(2.25f);
    EXPECT_EQ(player.playerCoins(), 3.75f);
}

// The record owns the coins: payments add, purchases spend only what the coins cover.
TEST_F(GameStateTest, CoinsAreAddedAndSpentThroughTheRecordAlone) {
    // A purchase succeeds when the coins are at least the price: 10 pays for 10 and leaves 0. At
    // 10.5 it is refused and the coins stay whole, with no partial payment. A price of 0 succeeds
    // even with no coins.
    struct Case {
        float coins, price;
        bool spent;
        float after;
    } cases[] = {{10, 4, true, 6}, {10, 10, true, 0}, {10, 10.5f, false, 10}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        player.SetPlayerCoins(c.coins);
        EXPECT_EQ(player.SpendPlayerCoins(c.price), c.spent);
        EXPECT_EQ(player.playerCoins(), c.after);
    }
    player.SetPlayerCoins(1.5f);
    player.AddPlayerCoins(2.25f);
    EXPECT_EQ(player.playerCoins(), 3.75f);
}

// A record handed its catalogue reads its items there, whatever the player record lists.
TEST_F(GameStateTest, ASlotRecordReadsItsItemsInTheCatalogueItIsHanded) {
    std::vector<Unit*> own{units[5].get(), units[4].get()};
    slot.catalogue = &own;
    slot.SetUnit(units[4].get());  // stores id 4
    EXPECT_EQ(slot.unit(), nullptr) << "id 4 is past the handed catalogue of two";
    // The stored number is a position in whichever catalogue is in use. The same 1 picks the
    // second item of the handed list here and units[1] once the handed list is taken away.
    prefs().SetInt(slot.unitKey(), 1);
    EXPECT_EQ(slot.unit(), units[4].get());
    slot.catalogue = nullptr;
    EXPECT_EQ(slot.unit(), units[1].get()) << "none handed: the player record's catalogue";
}

// The twin never had a type set, yet it reads Box: reads go to the store under the name's key, not
// to a copy in the record. Slot names must therefore be unique, or two slots overwrite each other.
TEST_F(GameStateTest, TwoSlotRecordsWithOneNameShareTheirKeys) {
    SlotData twin;
    twin.name = "Slot7";
    slot.SetType(SlotType::Box);
    EXPECT_EQ(twin.type(), SlotType::Box);
}

}  // namespace
}  // namespace landmark
