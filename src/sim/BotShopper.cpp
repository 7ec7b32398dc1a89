/*
 * Decides from the live store rows and the player's coins whether a visit is worthwhile, then
 * makes it by tapping. Act is the driver: it checks the board, looks for a gift or an affordable
 * row, opens the store, claims, buys in a loop and closes. The same checks run again after opening
 * and between purchases, because each tap can change the coins, the board or the screen on top.
 * Only the store's close control is remembered from one visit to the next.
 */
#include "sim/BotShopper.h"

#include <algorithm>

#include "game/board/GridManager.h"
#include "game/progression/GiftBoxTimer.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "screens/GUIManager.h"
#include "ui/Item_UnitStore.h"
#include "ui/TutorialManager.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

bool BoardHasFreeSlot() {
    return GridManager::instance && GridManager::instance->hasFreeSlot();
}

const GameData* PlayerRecord() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

bool StoreOnTop() {
    return GUIManager::Instance && GUIManager::Instance->CURRENTSCREENNAME() == ScreenName::Store;
}

// A row the store offers for coins: shown, with its buy control.
bool ForSale(const Item_UnitStore* row) {
    if (!row || !row->unit || !row->gameObject()->activeSelf()) return false;
    const lm::GameObject* buy = row->buy_Button.get();
    return buy && buy->activeSelf();
}

}  // namespace

void BotShopper::PriceRange(float& cheapest, float& dearest) {
    // Set first, so that a missing store or a list with nothing for sale leaves both at 0.
    cheapest = dearest = 0;
    const UnitStore* store = UnitStore::instance;
    if (!store) return;
    bool any = false;
    for (const auto& handle : store->lockedItems) {
        const Item_UnitStore* row = handle.get();
        if (!ForSale(row)) continue;
        const float price = row->unit->price();
        // The first row for sale sets both bounds; comparing with the initial 0 would hold the
        // minimum there. Prices 30, 10, 20 give 10 and 30.
        cheapest = any ? std::min(cheapest, price) : price;
        dearest = any ? std::max(dearest, price) : price;
        any = true;
    }
}

Item_UnitStore* BotShopper::CheapestAffordable() {
    const UnitStore* store = UnitStore::instance;
    const GameData* data = PlayerRecord();
    if (!store || !data) return nullptr;
    const float coins = data->playerCoins();
    Item_UnitStore* best = nullptr;
    float bestPrice = 0;
    for (const auto& handle : store->lockedItems) {
        Item_UnitStore* row = handle.get();
        if (!ForSale(row)) continue;
        const float price = row->unit->price();
        // Only a strictly lower price replaces the best, so the earlier row wins a tie. With 50
        // coins and prices 80, 30, 30, the 80 is skipped and the first 30 is kept.
        if (price > coins || (best && price >= bestPrice)) continue;
        best = row;
        bestPrice = price;
    }
    return best;
}

bool BotShopper::GiftReady() {
    const GiftBoxTimer* timer = GiftBoxTimer::instance;
    const UnitStore* store = UnitStore::instance;
    if (!timer || !store || !timer->giftAvailable) return false;
    const lm::Button* button = timer->giftBoxButton.get();
    const lm::GameObject* entry = store->giftBoxItem.get();
    // The entry is shown from the store's refresh on: judged by the level it will show at.
    return button && button->interactable && button->gameObject()->activeSelf() && entry &&
           entry->activeSelf();
}

bool BotShopper::OpenStore() {
    // With the store already on top no tap is spent, and the store button need not be visible.
    if (StoreOnTop()) return true;
    const TutorialManager* tut = TutorialManager::instance;
    lm::GameObject* button = tut ? tut->storeButton.get() : nullptr;
    if (!button || !button->activeInHierarchy()) return false;
    tap_(*button);
    return StoreOnTop();
}

void BotShopper::CloseStore() {
    if (!StoreOnTop()) return;
    lm::GameObject* panel = GUIManager::Instance->CURRENTPANEL();
    // The control is remembered with its screen: found once, not by searching every row again
    // at each visit.
    if (!panel) return;
    // Searches again when another panel is on top or the remembered control no longer resolves.
    if (storeScreen_.get() != panel || !storeClose_) {
        storeScreen_ = panel;
        storeClose_ = panel->FindDescendant("Button_Close");
    }
    if (lm::GameObject* close = storeClose_.get()) tap_(*close);
}

bool BotShopper::Act() {
    if (!BoardHasFreeSlot()) return false;
    // Judged before any tap, so a visit with nothing to gain costs no hand time.
    const bool gift = GiftReady();
    if (!gift && !CheapestAffordable()) return false;
    if (!OpenStore()) return false;
    // The store's refresh on opening may show the entries differently from what was remembered.
    if (GiftReady() && BoardHasFreeSlot()) {
        // GiftReady has just found the timer and its button present, which is what makes this
        // chain of dereferences valid.
        tap_(*GiftBoxTimer::instance->giftBoxButton->gameObject());
        ++gifts_;
    }
    const GameData* data = PlayerRecord();
    // All conditions are tested again on each pass: a purchase may fill the last slot, and another
    // screen may cover the store.
    while (data && StoreOnTop() && BoardHasFreeSlot()) {
        Item_UnitStore* row = CheapestAffordable();
        if (!row) break;
        // The coins are compared around the tap, and only a drop counts as a purchase: 100 before
        // and 70 after adds 30 to spent_. Leaving the loop otherwise keeps a tap without effect
        // from repeating endlessly.
        const float before = data->playerCoins();
        tap_(*row->buy_Button.get());
        if (data->playerCoins() >= before) break;  // the purchase did not go through
        spent_ += before - data->playerCoins();
        ++purchases_;
    }
    CloseStore();
    // True means the store was visited, even if nothing was claimed or bought.
    return true;
}

}  // namespace landmark
