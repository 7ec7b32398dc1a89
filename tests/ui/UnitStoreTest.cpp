// The item store in the real scene: which rows are for sale, buying at the price, the price
// step kept across a restart, the full-board refusal, the store marker, the video row, and the
// item pictures before and after the first tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board/Box.h"
#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/AchievementsManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "services/PXUtilities.h"
#include "tests/support/PastTutorialsTest.h"
#include "ui/Item_UnitStore.h"
#include "ui/StoreChangeIcon.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

class UnitStoreTest : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        Bind();
    }
    void Bind() {
        ASSERT_NE(UnitStore::instance, nullptr);
        ASSERT_NE(DataProvider::instance, nullptr);
        data = DataProvider::instance->gameData;
        game->analytics().TakeNewEvents();
    }
    void Restart() {
        game->engine().prefs().Commit();
        game->Restart();
        game->Seconds(1.5);
        Bind();
    }
    Item_UnitStore& Row(int id) { return *UnitStore::instance->lockedItems.at(size_t(id)).get(); }
    void OpenStore() {
        game->Tap("MainMenu/Button_Store");
        game->Frames(2);
        ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::Store);
    }
    int CratesOf(int unitId) const {
        int n = 0;
        for (const auto& s : GridManager::instance->slots)
            if (lm::GameObject* content = s->item())
                if (const Box* box = content->GetComponent<Box>();
                    box && box->unit() && box->unit()->id == unitId)
                    ++n;
        return n;
    }
    void FillBoard() {
        for (const auto& s : GridManager::instance->slots)
            if (!s->item()) BoxManager::instance->SpawnBox(s.get());
        ASSERT_FALSE(GridManager::instance->hasFreeSlot());
    }
    std::string MessageTitle() {
        lm::GameObject* top = GUIManager::Instance->CURRENTPANEL();
        return top ? top->FindDescendant("Text_Title")->GetComponent<lm::Text>()->text : "";
    }
    bool Logged(const std::string& name) {
        for (const auto& e : game->analytics().TakeNewEvents())
            if (e.name == name) return true;
        return false;
    }

    // Every network fills each kind of ad at once; the networks start (6 s after launch).
    void FillEveryAd() {
        auto& ads = static_cast<lm::SimulatedAdNetworks&>(*game->engine().services().ads);
        lm::SimulatedAdKindSettings always;
        always.fill = 1;
        always.latency = always.latencyMax = 0;
        for (int network = 0; network < 3; ++network)
            for (auto kind : {lm::AdNetworks::Kind::Interstitial, lm::AdNetworks::Kind::Video})
                ads.Configure(network, kind, always);
        game->Seconds(7);
        ASSERT_TRUE(PXUtilities::Instance->adNetworkStarted());
        ASSERT_FALSE(PXUtilities::Instance->interstitialQueue().empty());
        ASSERT_FALSE(PXUtilities::Instance->videoAdQueue().empty());
    }
    // Ends the ad on screen as watched to the end; false when none shows.
    bool WatchShownAd() {
        auto& ads = static_cast<lm::SimulatedAdNetworks&>(*game->engine().services().ads);
        if (!ads.Showing()) return false;
        ads.EndShownAd(lm::AdNetworks::Outcome::Completed);
        game->Frames(2);
        return true;
    }
    int GiftCrates() const {
        int n = 0;
        for (const auto& s : GridManager::instance->slots)
            if (lm::GameObject* content = s->item())
                if (const Box* box = content->GetComponent<Box>();
                    box && box->boxType == BoxType::Gift)
                    ++n;
        return n;
    }

    GameData* data = nullptr;
};

// a: the highest unlocked item, b: the crate level. Rows not listed as buyable or seen are
// undiscovered; rows below max(1, b) are hidden.
TEST_F(UnitStoreTest, RowsForSaleFollowTheHighestUnlockedItemAndTheCrateLevel) {
    const struct {
        int a, b;
        bool marker;
        std::set<int> buyable, seen;
        int video, newItem;  // -1: none among the visible rows
    } cases[] = {
        {0, 0, false, {}, {}, -1, -1},
        {1, 0, false, {1}, {}, -1, -1},
        {4, 0, true, {1}, {2, 3, 4}, -1, 1},
        {4, 0, false, {1}, {2, 3, 4}, -1, -1},
        {6, 0, false, {1, 2, 3}, {4, 5, 6}, 1, -1},
        {9, 3, true, {3, 4, 5, 6}, {7, 8, 9}, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("a = " + std::to_string(c.a) + ", b = " + std::to_string(c.b));
        data->SetHighestUnitUnlocked(c.a);
        data->SetCurrentBoxLevel(c.b);
        StoreChangeIcon::SetStoreItemStatus(c.marker);
        UnitStore::instance->CallOnEnable();
        for (size_t i = 0; i < UnitStore::instance->lockedItems.size(); ++i) {
            const int id = static_cast<int>(i);
            const Item_UnitStore& row = Row(id);
            const bool visible = id >= 1 && id >= c.b;
            EXPECT_EQ(row.gameObject()->activeSelf(), visible) << "row " << id;
            if (!visible) continue;
            const char* want = c.buyable.count(id) ? "buyable"
                               : c.seen.count(id)  ? "seen"
                                                   : "undiscovered";
            EXPECT_STREQ(row.DisplayState(), want) << "row " << id;
            EXPECT_EQ(row.free_Button->activeSelf(), id == c.video) << "row " << id;
            EXPECT_EQ(row.new_Item->activeSelf(), id == c.newItem) << "row " << id;
            const std::string name = row.itemName_Text->text;
            EXPECT_EQ(name == Item_UnitStore::kUndiscoveredName,
                      std::string(want) == "undiscovered")
                << "row " << id << " reads " << name;
        }
    }
}

// What a row shows, in one line: its state, which of its parts are up, its texts and picture.
std::string Shown(const Item_UnitStore& row) {
    const auto up = [](const lm::WeakRef<lm::GameObject>& o) {
        return o->activeSelf() ? '+' : '-';
    };
    return std::string(row.DisplayState()) + " picture" + up(row.item_ImageBG) + " outline" +
           up(row.default_Image) + " locked" + up(row.locked_Button) + " buy" + up(row.buy_Button) +
           " free" + up(row.free_Button) + " new" + up(row.new_Item) +
           (row.canBuyFromVideo ? " video" : "") + " name=" + row.itemName_Text->text +
           " level=" + row.level_Text->text + " price=" + row.price_Text->text + "/" +
           row.buyText->text + " sprite=" + row.item_Image->sprite;
}

// Each refresh, whatever the rows showed before (the highest item going up and down, prices
// moving while their rows are locked, another language halfway): row i shows its item
// undiscovered above a, seen up to three below a, else (and row 1 from a = 1 on) for sale, with
// the video on row a - 5 and the new marker on row a - 3 while the store marker is up. From
// before, a row keeps only whether it is hidden and, while undiscovered, its picture and (while
// not for sale) its price labels; row 1 always has its picture and price written.
TEST_F(UnitStoreTest, EachRefreshShowsEveryRowByItsRuleWhateverItShowedBefore) {
    UnitStore& store = *UnitStore::instance;
    const int n = static_cast<int>(store.lockedItems.size());
    std::vector<bool> visible;
    for (int i = 0; i < n; ++i) visible.push_back(Row(i).gameObject()->activeSelf());
    for (int b : {0, 1, 2, 5, 9}) {
        if (b == 5) {
            ASSERT_TRUE(QorStrings::Instance->SetLanguage("german"));
        }
        for (int step = 0; step <= n + 1; ++step) {
            const int a = b % 2 == 0 ? step : n + 1 - step;
            const bool marker = (a + b) % 3 == 0;
            Unit* moved = DataProvider::instance->units[static_cast<size_t>((a * 7 + b) % n)];
            moved->SetPrice(moved->price() + 100);
            std::vector<std::string> priceBefore;
            for (int i = 0; i < n; ++i)
                priceBefore.push_back(Row(i).price_Text->text + "/" + Row(i).buyText->text);
            std::vector<std::string> spriteBefore;
            for (int i = 0; i < n; ++i) spriteBefore.push_back(Row(i).item_Image->sprite);

            data->SetHighestUnitUnlocked(a);
            data->SetCurrentBoxLevel(b);
            StoreChangeIcon::SetStoreItemStatus(marker);
            store.CallOnEnable();

            SCOPED_TRACE("a = " + std::to_string(a) + ", b = " + std::to_string(b));
            const std::string level = QorStrings::GetText("LEVEL");
            for (int i = 0; i < n; ++i) {
                const Item_UnitStore& row = Row(i);
                visible[size_t(i)] = visible[size_t(i)] && i != 0 && i >= b;
                EXPECT_EQ(row.gameObject()->activeSelf(), visible[size_t(i)]) << "row " << i;
                const bool undiscovered = i > a, buyable = !undiscovered && (i == 1 || i <= a - 3);
                const auto up = [](bool on) { return on ? '+' : '-'; };
                const std::string price = CurrencyShortHand::ToShortHandString(row.unit->price());
                const std::string want =
                    std::string(undiscovered ? "undiscovered"
                                : buyable    ? "buyable"
                                             : "seen") +
                    " picture" + up(!undiscovered) + " outline" + up(undiscovered) + " locked" +
                    up(!buyable) + " buy" + up(buyable) + " free" + up(i == a - 5) + " new" +
                    up(marker && i == a - 3) + (i == a - 5 ? " video" : "") + " name=" +
                    (undiscovered ? Item_UnitStore::kUndiscoveredName : UnitStore::ItemName(i)) +
                    " level=" + level + " " + std::to_string(i + 1) +
                    " price=" + (buyable || i == 1 ? price + "/" + price : priceBefore[size_t(i)]) +
                    " sprite=" +
                    (undiscovered && i != 1 ? spriteBefore[size_t(i)]
                                            : store.storeItemSprites.at(size_t(i)));
                EXPECT_EQ(Shown(row), want) << "row " << i;
            }
        }
    }
}

// While the store is open, each row for sale shows whether the coins cover its price: as the
// coins change, as its price changes with the coins as they are, and after both changed while
// the store was closed.
TEST_F(UnitStoreTest, AnOpenRowShowsWhetherTheCoinsCoverItsPrice) {
    data->SetHighestUnitUnlocked(9);
    Item_UnitStore& row = Row(3);
    const float price = row.unit->price();
    const auto affordable = [&row] {
        const lm::GameObject* buy = row.buy_Button.get();
        const bool look = buy->GetComponent<lm::Image>()->sprite == row.buySprites[0];
        const bool label = row.price_Text->gameObject()->activeSelf();
        EXPECT_NE(row.buyText->gameObject()->activeSelf(), label);
        EXPECT_EQ(look, label) << "the button's look and its label disagree";
        // Not by colour alone: a lock shows on the price exactly while it is out of reach.
        const lm::GameObject* lock = buy->FindDescendant("Image_CannotAfford");
        EXPECT_TRUE(lock && lock->activeInHierarchy() == !label) << "the lock disagrees";
        return label;
    };
    OpenStore();
    data->SetPlayerCoins(price);
    game->Frames(1);
    EXPECT_TRUE(affordable());
    data->SetPlayerCoins(price - 1);
    game->Frames(1);
    EXPECT_FALSE(affordable());
    EXPECT_EQ(row.buyText->text, CurrencyShortHand::ToShortHandString(price));
    data->SetPlayerCoins(price * 2);
    game->Frames(1);
    EXPECT_TRUE(affordable());
    game->Frames(3);
    EXPECT_TRUE(affordable()) << "nothing changed";
    row.unit->SetPrice(price * 3);
    game->Frames(1);
    EXPECT_FALSE(affordable());
    EXPECT_EQ(row.price_Text->text, CurrencyShortHand::ToShortHandString(price * 3));

    game->Tap("Store/Button_Close");
    game->Frames(1);
    ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MainMenu);
    data->SetPlayerCoins(price * 4);
    row.unit->SetPrice(price);
    OpenStore();
    EXPECT_TRUE(affordable());
    EXPECT_EQ(row.price_Text->text, CurrencyShortHand::ToShortHandString(price));

    // A row put up for sale while the record stands still (it never showed its price before).
    Item_UnitStore& seen = Row(8);
    ASSERT_STREQ(seen.DisplayState(), "seen");
    ASSERT_GT(seen.unit->price(), price * 4);
    seen.ShowOffer(Item_UnitStore::Offer::Buyable, false, false, Item_UnitStore::LevelWord());
    game->Frames(1);
    EXPECT_TRUE(seen.buyText->gameObject()->activeSelf()) << "shown as unaffordable";
    EXPECT_FALSE(seen.price_Text->gameObject()->activeSelf());
    EXPECT_EQ(seen.buy_Button->GetComponent<lm::Image>()->sprite, seen.buySprites[2]);
}

TEST_F(UnitStoreTest, BuyingAtExactlyThePriceDropsItsCrateAndRaisesThePriceForGood) {
    data->SetHighestUnitUnlocked(6);
    Unit* unit = DataProvider::instance->units[2];
    unit->SetPrice(4500);
    data->SetPlayerCoins(4500);
    OpenStore();
    game->Tap(*Row(2).buy_Button.get());
    EXPECT_EQ(data->playerCoins(), 0.0f);
    EXPECT_EQ(unit->price(), 5180.0f);
    EXPECT_EQ(CratesOf(2), 1);
    EXPECT_EQ(AchievementsManager::Counter(AchievementType::BUY), 1);
    EXPECT_EQ(Row(2).price_Text->text, "5.18K");
    bool purchased = false;
    for (const auto& e : game->analytics().TakeNewEvents())
        purchased = purchased || (e.name == "ItemPurchased" && e.parameters.at("ItemID") == "2");
    EXPECT_TRUE(purchased);

    // The grown price is the item's from now on, also after a restart, and grows again.
    Restart();
    EXPECT_EQ(DataProvider::instance->units[2]->price(), 5180.0f);
    data->SetPlayerCoins(1e6f);
    Row(2).BuyItem_Unit();
    EXPECT_EQ(DataProvider::instance->units[2]->price(), 5180.0f * 5180.0f / 4500.0f);
}

TEST_F(UnitStoreTest, TooFewCoinsOrAFullBoardSpendNothing) {
    data->SetHighestUnitUnlocked(6);
    Unit* unit = DataProvider::instance->units[1];
    const float price = unit->price();

    data->SetPlayerCoins(price - 1);
    game->audio().TakePlayed();
    Row(1).BuyItem_Unit();
    EXPECT_EQ(data->playerCoins(), price - 1);
    EXPECT_EQ(unit->price(), price);
    EXPECT_EQ(game->audio().CountOf("refusal"), 1);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MainMenu) << "no message";

    data->SetPlayerCoins(price * 10);
    FillBoard();
    Row(1).BuyItem_Unit();
    EXPECT_EQ(data->playerCoins(), price * 10);
    EXPECT_EQ(unit->price(), price);
    EXPECT_EQ(CratesOf(1), 0);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MessagePanel);
    EXPECT_EQ(MessageTitle(), "SORRY");
    lm::GameObject* message = GUIManager::Instance->CURRENTPANEL()->FindDescendant("Text_Message");
    EXPECT_EQ(message->GetComponent<lm::Text>()->text, "NOT ENOUGH LAND!");
    EXPECT_EQ(AchievementsManager::Counter(AchievementType::BUY), 0);
}

TEST_F(UnitStoreTest, TheFreeVideoRowNeverRaisesThePrice) {
    data->SetHighestUnitUnlocked(6);
    OpenStore();
    Item_UnitStore& row = Row(1);
    ASSERT_TRUE(row.free_Button->activeInHierarchy());
    const float price = row.unit->price();
    game->Tap(*row.free_Button.get());
    // No video can be had here: the player is told, and nothing changes.
    EXPECT_EQ(MessageTitle(), "VIDEO NOT AVAILABLE");
    EXPECT_EQ(row.unit->price(), price);
    EXPECT_EQ(CratesOf(1), 0);
    EXPECT_TRUE(row.free_Button->activeSelf());
}

TEST_F(UnitStoreTest, TheMarkerStaysAcrossARestartUntilTheStoreIsOpened) {
    data->SetHighestUnitUnlocked(4);
    StoreChangeIcon::Instance->ShowStoreChangeIcon(true);
    Restart();
    lm::GameObject& marker = game->Find("MainMenu/Button_Store/StoreMarker");
    EXPECT_TRUE(marker.activeInHierarchy());
    OpenStore();
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(StoreChangeIcon::storeItemStatus());
    // The store opened while the marker was up: the new item's row shows it.
    EXPECT_TRUE(Row(1).new_Item->activeSelf());
    Restart();
    EXPECT_FALSE(game->Find("MainMenu/Button_Store/StoreMarker").activeSelf());
}

TEST_F(UnitStoreTest, TheStoreHoldsTheCratesWhileOpenAndItsCloseControlLetsThemGo) {
    OpenStore();
    EXPECT_TRUE(BoxManager::instance->IsShopOpen);
    game->Tap("Store/Button_Close");
    game->Frames(1);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_FALSE(BoxManager::instance->IsShopOpen);
}

TEST_F(UnitStoreTest, AnItemPictureOpensItsInformationOnlyAfterTheFirstTutorial) {
    data->SetHighestUnitUnlocked(6);
    UnitStore::instance->CallOnEnable();
    TutorialFlags::SetTUT_1_COMPLETE(false);
    Row(3).Button_ItemImageClicked();
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MainMenu);

    TutorialFlags::SetTUT_1_COMPLETE(true);
    OpenStore();
    game->Tap(*Row(3).gameObject()->FindDescendant("Button_ItemImage"));
    ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::ItemInformation);
    lm::GameObject* screen = GUIManager::Instance->CURRENTPANEL();
    EXPECT_EQ(screen->FindDescendant("Text_ItemName")->GetComponent<lm::Text>()->text,
              "STONEHENGE");  // item names are in capitals in every dialog
    EXPECT_EQ(screen->FindDescendant("Text_Country")->GetComponent<lm::Text>()->text,
              DataProvider::instance->units[3]->country);
}

}  // namespace
}  // namespace landmark

namespace landmark {
namespace {

// No interstitial loaded: the gift's "WATCH AD" says so like every video offer, and the gift is
// not kept waiting for some later interstitial to drop it.
TEST_F(UnitStoreTest, AGiftForAnAdWithNoAdLoadedSaysVideoNotAvailable) {
    data->SetCurrentPlayerLevelIndex(2);  // level 3: the gift entry shows
    OpenStore();
    ASSERT_TRUE(game->Find("Store/Button_GiftBoxVideo").activeInHierarchy());
    game->Tap("Store/Button_GiftBoxVideo");
    game->Frames(1);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MessagePanel);
    EXPECT_EQ(MessageTitle(), "VIDEO NOT AVAILABLE");
    EXPECT_EQ(GiftCrates(), 0);

    GUIManager::Instance->Back();
    FillEveryAd();
    PXUtilities::Instance->ShowInterstitialAd(false, nullptr);
    ASSERT_TRUE(WatchShownAd());
    EXPECT_EQ(GiftCrates(), 0) << "a later interstitial drops no gift";

    game->Tap("Store/Button_GiftBoxVideo");  // now one is loaded
    ASSERT_TRUE(WatchShownAd());
    EXPECT_EQ(GiftCrates(), 1);
}

// While four-fold coins run, neither the store nor the shop offers another video for them: the
// time left runs down and is not thrown away by a second video.
TEST_F(UnitStoreTest, FourFoldCoinsAreOfferedByNeitherScreenWhileTheyRun) {
    data->SetCurrentPlayerLevelIndex(4);  // level 5: the shop button shows
    FillEveryAd();
    Coin2XManager& boost = *Coin2XManager::instance;
    OpenStore();
    game->Tap("Store/Button_Cash4x");
    ASSERT_TRUE(WatchShownAd());
    ASSERT_TRUE(boost.coin4xOverride);
    game->Tap("Store/Button_Close");
    game->Seconds(301);
    const double left = boost.remainingSeconds4x;
    ASSERT_NEAR(left, boost.coins4xTime - 301, 1.5);

    const struct {
        ScreenName screen;
        const char* offer;
        const char* timer;
    } screens[] = {{ScreenName::Store, "Store/Button_Cash4x", "Store/Text_Cash4xTimer"},
                   {ScreenName::Shop, "Shop/Button_OfferCash4x", "Shop/Text_Cash4xTimer"}};
    for (const auto& c : screens) {
        SCOPED_TRACE(c.offer);
        GUIManager::Instance->OpenScreenExplicitly(c.screen);
        game->Frames(2);
        EXPECT_FALSE(game->Find(c.offer).activeInHierarchy()) << "no offer while the boost runs";
        lm::GameObject& timer = game->Find(c.timer);
        EXPECT_TRUE(timer.activeInHierarchy());
        EXPECT_EQ(timer.GetComponent<lm::Text>()->text,
                  game->Find("MainMenu/Text_Timer4x").GetComponent<lm::Text>()->text);
        game->Tap(c.offer);
        WatchShownAd();
        EXPECT_LE(boost.remainingSeconds4x, left) << "a second video threw the time left away";
        GUIManager::Instance->Back();
        game->Frames(1);
    }

    // Once it has run out, both screens offer it again.
    game->Seconds(boost.remainingSeconds4x + 2);
    EXPECT_FALSE(boost.coin4xOverride);
    for (const auto& c : screens) {
        SCOPED_TRACE(c.offer);
        GUIManager::Instance->OpenScreenExplicitly(c.screen);
        game->Frames(2);
        EXPECT_TRUE(game->Find(c.offer).activeInHierarchy());
        EXPECT_FALSE(game->Find(c.timer).activeInHierarchy());
        GUIManager::Instance->Back();
        game->Frames(1);
    }
}

}  // namespace
}  // namespace landmark
