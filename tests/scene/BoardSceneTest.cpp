// The real board from the real assets, headless: items placed, dragged and merged through the
// pointer as a player would, and the preference store checked after each step.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

class BoardSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lm::HeadlessOptions options;
        options.storePath = dir.File("prefs.db");
        game = std::make_unique<testing::GameHarness>(options);
        game->Frames(2);
    }
    // A returning player: both tutorials done, so nothing is reset at start. What the test
    // wrote is committed and the game is ended before another frame can touch it.
    void RestartAsReturningPlayer() {
        prefs().SetInt("TUT_1_COMPLETE", 1);
        prefs().SetInt("TUT_2_COMPLETE", 1);
        prefs().Commit();
        game->Restart();
        game->Frames(2);
    }
    lm::PreferenceStore& prefs() { return game->engine().prefs(); }
    int Stored(const std::string& key) { return prefs().GetInt(key, -999); }
    std::string SlotKey(const char* literal, int number) {
        return std::string(literal) +
               DataProvider::instance->slots[static_cast<size_t>(number - 1)]->name;
    }
    Slot* SlotNumber(int n) {
        return GridManager::instance->gridSlots[static_cast<size_t>(n - 1)].get();
    }
    DragableUnit* ItemOn(int n) {
        lm::GameObject* o = SlotNumber(n)->item();
        return o ? o->GetComponent<DragableUnit>() : nullptr;
    }
    lm::Vec2 CenterOf(int n) { return SlotNumber(n)->rect().worldRect().center(); }
    std::string PlayerKey(const char* literal) {
        return std::string(literal) + DataProvider::instance->gameData->name;
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
};

TEST_F(BoardSceneTest, BoardHasFortyNamedSlotsWithMarkersAndSixOpen) {
    ASSERT_TRUE(game->app().sceneOk());
    ASSERT_NE(GridManager::instance, nullptr);
    ASSERT_EQ(GridManager::instance->gridSlots.size(), 40u);
    for (int n = 1; n <= 40; ++n) {
        lm::GameObject& slot = game->Find("GridSlot - (" + std::to_string(n) + ")");
        EXPECT_EQ(slot.GetComponent<Slot>(), SlotNumber(n));
        ASSERT_GE(slot.childCount(), 2u);
        EXPECT_FALSE(slot.child(0)->activeSelf()) << n;
        EXPECT_FALSE(slot.child(1)->activeSelf()) << n;
        EXPECT_EQ(slot.activeSelf(), n <= 6) << n;
        EXPECT_EQ(slot.parent(), &game->Find("BoardGrid"));
    }
    EXPECT_EQ(GridManager::instance->slots.size(), 6u);
    // Open slots lie inside the board area and do not overlap.
    const lm::Rect area = game->Find("BoardArea").rect().worldRect();
    for (int n = 1; n <= 6; ++n) {
        const lm::Rect r = SlotNumber(n)->rect().worldRect();
        EXPECT_TRUE(area.Contains(r.min()) && area.Contains(r.max())) << n;
        if (n == 1) continue;
        EXPECT_EQ(lm::Rect::Intersect(r, SlotNumber(n - 1)->rect().worldRect()).width, 0) << n;
    }
}

TEST_F(BoardSceneTest, FirstTutorialHintDropsAHiddenCrateOnSlotFiveAndOpensItWhenTapped) {
    game->Frames(3);
    lm::GameObject& hint = game->Find("Tutorial_HintSlot");
    ASSERT_TRUE(hint.activeInHierarchy());
    Slot* target = SlotNumber(5);
    ASSERT_NE(target->item(), nullptr);
    EXPECT_EQ(Stored(SlotKey("slotType", 5)), 2);
    EXPECT_EQ(hint.rect().position(), target->rect().position());  // after the layout moved it
    auto* group = target->item()->GetComponent<lm::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);

    game->Tap(hint);
    game->Frames(2);
    ASSERT_NE(ItemOn(5), nullptr);
    EXPECT_EQ(Stored(SlotKey("slotType", 5)), 1);
    EXPECT_FALSE(hint.activeInHierarchy());  // the tutorial went on to its next step
}

TEST_F(BoardSceneTest, ItemsPlacedDraggedAndMergedAreRecordedAtEveryStep) {
    RestartAsReturningPlayer();
    ASSERT_NE(UnitManager::instance, nullptr);
    ASSERT_TRUE(GridManager::instance->hasFreeSlot());

    UnitManager::instance->SpawnUnit(SlotNumber(1), 2);
    UnitManager::instance->SpawnUnit(SlotNumber(2), 2);
    game->Frames(2);
    EXPECT_EQ(ItemOn(1)->rect().worldRect(), SlotNumber(1)->rect().worldRect());
    EXPECT_EQ(Stored(SlotKey("slotType", 1)), 1);
    EXPECT_EQ(Stored(SlotKey("slotUnitID", 1)), 2);
    EXPECT_EQ(Stored(SlotKey("slotUnitID", 2)), 2);

    // Move: slot 1 to the empty slot 4.
    game->pointer().Drag(CenterOf(1), CenterOf(4));
    game->Frames(1);
    ASSERT_NE(ItemOn(4), nullptr);
    EXPECT_EQ(SlotNumber(1)->item(), nullptr);
    EXPECT_EQ(Stored(SlotKey("slotType", 1)), 0);
    EXPECT_EQ(Stored(SlotKey("slotType", 4)), 1);
    EXPECT_EQ(Stored(SlotKey("slotUnitID", 4)), 2);

    // Merge: slot 4 onto slot 2.
    const int levelValue = Stored(PlayerKey("playerLevelValue"));
    game->pointer().Drag(CenterOf(4), CenterOf(2));
    game->Frames(1);
    ASSERT_NE(ItemOn(2), nullptr);
    EXPECT_EQ(ItemOn(2)->unit->id, 3);
    EXPECT_EQ(SlotNumber(4)->item(), nullptr);
    EXPECT_EQ(Stored(SlotKey("slotType", 4)), 0);
    EXPECT_EQ(Stored(SlotKey("slotType", 2)), 1);
    EXPECT_EQ(Stored(SlotKey("slotUnitID", 2)), 3);
    EXPECT_EQ(Stored(PlayerKey("highestUnitUnlocked")), 3);
    EXPECT_EQ(Stored("unitStatus3"), 0);
    EXPECT_EQ(Stored("ACH_DATA_MERGES"), 1);
    ASSERT_NE(GUIManager::Instance, nullptr);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::NewUnit);

    // The experience particle arrives at the level bar with the new level's id in points.
    game->Seconds(3);
    EXPECT_EQ(prefs().GetInt(PlayerKey("playerLevelValue"), 1),
              (levelValue == -999 ? 1 : levelValue) + 3);

    // Everything survives a restart: the board is rebuilt from the records.
    game->Frames(1);
    game->Restart();
    game->Frames(3);
    ASSERT_NE(ItemOn(2), nullptr);
    EXPECT_EQ(ItemOn(2)->unit->id, 3);
    EXPECT_EQ(SlotNumber(1)->item(), nullptr);
    EXPECT_EQ(SlotNumber(4)->item(), nullptr);
}

// The trash can while items are dragged from level 2 on: another look while an item is over it,
// and the same size on the first drag as on every later one.
TEST_F(BoardSceneTest, TheTrashCanShowsItsHoverLookAndKeepsOneSizeOnEveryDrag) {
    prefs().SetInt(PlayerKey("currentPlayerLevelIndex"), 1);
    RestartAsReturningPlayer();
    UnitManager::instance->SpawnUnit(SlotNumber(1), 2);
    game->Frames(2);
    lm::GameObject& can = game->Find("Image_TrashCan");
    lm::GameObject& holder = game->Find("TrashCan");
    auto* picture = can.GetComponent<lm::Image>();
    ASSERT_NE(picture, nullptr);

    std::string plainLook;
    lm::Vec2 size;
    for (int drag = 1; drag <= 3; ++drag) {
        SCOPED_TRACE(drag);
        game->pointer().Drag(CenterOf(1), CenterOf(2), 6, false);  // held over slot 2
        ASSERT_TRUE(can.activeInHierarchy());
        if (drag == 1) {
            plainLook = picture->sprite;
            size = can.rect().worldRect().size();
        }
        EXPECT_EQ(picture->sprite, plainLook);
        EXPECT_EQ(can.rect().worldRect().size(), size);
        game->pointer().Move(holder.rect().worldRect().center());
        game->Frames(1);
        EXPECT_NE(picture->sprite, plainLook) << "the hover look must differ";
        EXPECT_EQ(can.rect().worldRect().size(), size);
        game->pointer().Move(CenterOf(2));
        game->Frames(1);
        EXPECT_EQ(picture->sprite, plainLook);
        EXPECT_EQ(can.rect().worldRect().size(), size);
        game->pointer().Up(CenterOf(2));  // on an empty slot: the item moves there
        game->Seconds(0.5);
        ASSERT_NE(ItemOn(2), nullptr);
        EXPECT_FALSE(can.activeInHierarchy());
        game->pointer().Drag(CenterOf(2), CenterOf(1));  // and back, with the can shown again
        game->Seconds(0.5);
        ASSERT_NE(ItemOn(1), nullptr);
    }
    // The picture stays inside its holder, which takes the pointer over it.
    const lm::Rect area = holder.rect().worldRect();
    const lm::Rect r = can.rect().worldRect();
    EXPECT_TRUE(area.Contains(r.min()) && area.Contains(r.max()));
}

// A level-up that opens a slot gives the board a new layout (6 to 7 slots: smaller cells). An
// item held across it is on no slot then; dropped, it takes its slot's current size instead of
// overlapping its neighbours with the old one.
TEST_F(BoardSceneTest, AnItemHeldAcrossALevelUpTakesTheNewCellSizeWhenDropped) {
    RestartAsReturningPlayer();
    UnitManager::instance->SpawnUnit(SlotNumber(1), 2);
    game->Frames(2);
    const lm::Rect lifted = ItemOn(1)->rect().worldRect();
    game->pointer().Drag(CenterOf(1), CenterOf(3), 6, false);
    LevelManager* levels = LevelManager::instance;
    ASSERT_NE(levels, nullptr);
    levels->IncLevelValue(levels->currentLevel().MaxRange - levels->currentLevelValue() + 1);
    game->Frames(2);
    ASSERT_EQ(GridManager::instance->slots.size(), 7u);
    ASSERT_NE(SlotNumber(3)->rect().worldRect().width, lifted.width);

    game->pointer().Up(CenterOf(3));
    game->Frames(2);
    ASSERT_NE(ItemOn(3), nullptr);
    EXPECT_EQ(ItemOn(3)->rect().worldRect(), SlotNumber(3)->rect().worldRect());
}

TEST_F(BoardSceneTest, RecordNamingAnItemOutsideTheCatalogueLeavesItsSlotEmpty) {
    prefs().SetInt(SlotKey("slotType", 1), 1);
    prefs().SetInt(SlotKey("slotUnitID", 1), 77);
    prefs().SetInt(SlotKey("slotType", 2), 1);  // an item slot naming no item at all
    prefs().SetInt(SlotKey("slotType", 3), 1);
    prefs().SetInt(SlotKey("slotUnitID", 3), 4);
    lm::test::LogCapture log;
    RestartAsReturningPlayer();
    game->Seconds(1);
    EXPECT_EQ(SlotNumber(1)->item(), nullptr);
    EXPECT_EQ(SlotNumber(2)->item(), nullptr);
    ASSERT_NE(ItemOn(3), nullptr);
    EXPECT_EQ(ItemOn(3)->unit->id, 4);
    EXPECT_TRUE(log.HasError("77"));
    // The live board is the truth: the empty slots are recorded as empty from then on.
    EXPECT_EQ(Stored(SlotKey("slotType", 1)), 0);
    EXPECT_EQ(Stored(SlotKey("slotType", 2)), 0);
    EXPECT_FLOAT_EQ(GridManager::instance->CoinsPerSec(), ItemOn(3)->unit->perSecondReward());
}

TEST_F(BoardSceneTest, CoinsAccrueFromTheBoardAndAreStored) {
    RestartAsReturningPlayer();
    UnitManager::instance->SpawnUnit(SlotNumber(3), 5);
    const Unit* unit = ItemOn(3)->unit;
    const float before = prefs().GetFloat(PlayerKey("playerCoins"), 0);
    game->Seconds(unit->rewardTime + 2.5);
    EXPECT_GE(prefs().GetFloat(PlayerKey("playerCoins"), 0), before + unit->rewardCoins());
    EXPECT_GE(GridManager::instance->CoinsPerSec(), unit->perSecondReward());
}

// A store with numbers that cannot be right: the game shows and plays on their defaults (no
// "NaN" or "Infinity" on the label, no coins drained, a board to play on), each logged once.
TEST_F(BoardSceneTest, AbsurdStoredNumbersLeaveAPlayableGame) {
    prefs().SetFloat(PlayerKey("playerCoins"), std::numeric_limits<float>::infinity());
    prefs().SetInt(PlayerKey("playerCoinsMultiplier"), -5);
    prefs().SetInt(PlayerKey("maxGridSlots"), 0);
    prefs().SetInt(SlotKey("slotType", 1), 1);
    prefs().SetInt(SlotKey("slotUnitID", 1), 5);
    lm::test::LogCapture log;
    RestartAsReturningPlayer();
    ASSERT_EQ(GridManager::instance->slots.size(), 6u);
    ASSERT_NE(ItemOn(1), nullptr);
    const Unit* unit = ItemOn(1)->unit;
    game->Seconds(unit->rewardTime + 2.5);

    EXPECT_FLOAT_EQ(GridManager::instance->CoinsPerSec(), unit->perSecondReward());
    const float coins = DataProvider::instance->gameData->playerCoins();
    EXPECT_TRUE(std::isfinite(coins));
    EXPECT_GE(coins, unit->rewardCoins());  // paid from 0 at the default multiplier
    const std::string label = game->Find("Text_Coins").GetComponent<lm::Text>()->text;
    EXPECT_EQ(label.find_first_not_of("0123456789.KMBTQGX"), std::string::npos) << label;
    for (const char* refused : {"playerCoins ", "playerCoinsMultiplier", "maxGridSlots"}) {
        size_t n = 0;
        for (const auto& line : log.lines)
            n += line.level == lm::LogLevel::Error && line.text.find(refused) != std::string::npos;
        EXPECT_EQ(n, 1u) << refused;
    }
}

// Coins stored as NULL (how SQLite keeps a NaN) or as 9e999 (read back as infinity) in the store
// file itself: the game starts with 0 coins, earns from there, and logs the stored value once.
TEST_F(BoardSceneTest, CoinsThatAreNoNumberInTheStoreFileReadAsZero) {
    for (const char* stored : {"NULL", "9e999"}) {
        SCOPED_TRACE(stored);
        prefs().SetFloat(PlayerKey("playerCoins"), 5);
        prefs().SetInt(SlotKey("slotType", 1), 1);
        prefs().SetInt(SlotKey("slotUnitID", 1), 5);
        prefs().SetInt("TUT_1_COMPLETE", 1);
        prefs().SetInt("TUT_2_COMPLETE", 1);
        prefs().Commit();
        const std::string key = PlayerKey("playerCoins");
        game.reset();  // a kill: the file is closed
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(dir.File("prefs.db").c_str(), &db), SQLITE_OK);
            const std::string sql =
                "UPDATE prefs SET value = " + std::string(stored) + " WHERE key = '" + key + "'";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        lm::test::LogCapture log;
        lm::HeadlessOptions options;
        options.storePath = dir.File("prefs.db");
        game = std::make_unique<testing::GameHarness>(options);
        game->Frames(2);
        EXPECT_EQ(DataProvider::instance->gameData->playerCoins(), 0.0f);
        EXPECT_EQ(game->Find("Text_Coins").GetComponent<lm::Text>()->text, "0");
        ASSERT_NE(ItemOn(1), nullptr);
        game->Seconds(ItemOn(1)->unit->rewardTime + 2.5);
        EXPECT_GT(DataProvider::instance->gameData->playerCoins(), 0.0f);
        size_t refused = 0;
        for (const auto& line : log.lines)
            refused += line.level == lm::LogLevel::Error &&
                       line.text.find("playerCoins (") != std::string::npos;
        EXPECT_EQ(refused, 1u);
        EXPECT_TRUE(log.HasError(std::string_view(stored) == "NULL" ? "nan" : "inf"));
    }
}

}  // namespace
}  // namespace landmark
