/*
 * Runs the item store: enabling it decides which rows and offers are shown, and the button
 * handlers give out the gift crate and the coin boost. CallOnEnable is the central refresh; it
 * takes the highest unlocked unit and the crate level from the game data and hands them to
 * RefreshRows, which gives each row one of three offers. Update then keeps the rows' affordability
 * current between refreshes. A row's index in lockedItems is the number compared with those
 * levels, so the order of that list matters.
 */
#include "ui/UnitStore.h"

#include <cstdint>
#include <string>

#include "game/board/GridManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/ItemDisplayName.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/ScreenLookup.h"
#include "services/PXUtilities.h"
#include "ui/Item_UnitStore.h"
#include "ui/ShopManager.h"
#include "ui/StoreChangeIcon.h"

namespace landmark {

namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

void ShowMessage(const std::string& title, const std::string& message, const std::string& button) {
    if (auto* panel =
            Pexlund::UI::OpenScreenFor<Pexlund::UI::MessagePanel>(ScreenName::MessagePanel))
        panel->ShowMessage(title, message, button);
    else
        lm::Log::Warning("UnitStore: no message panel to say '" + title + "'");
}

void LogEvent(const std::string& name) {
    if (PXUtilities::Instance) PXUtilities::Instance->LogEvent(name);
}

bool BoardHasFreeSlot() {
    return GridManager::instance && GridManager::instance->hasFreeSlot();
}

int LevelNo() {
    return LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
}

}  // namespace

std::string UnitStore::ItemName(int id) {
    return ItemDisplayName::Of(id);
}

void UnitStore::ShowLandMessage() {
    // One way out (OKAY, back to where the player was) and what frees a slot: the labelled
    // pair would offer CANCEL and OKAY that do the same.
    auto* panel = Pexlund::UI::OpenScreenFor<Pexlund::UI::MessagePanel>(ScreenName::MessagePanel);
    if (!panel) {
        lm::Log::Warning("UnitStore: no message panel to say 'SORRY'");
        return;
    }
    panel->ShowMessage("SORRY", std::string("NOT ENOUGH ") + kLandWord + "!", "");
    panel->ShowHint(kFreeASlotHint);
}

void UnitStore::ShowVideoNotAvailable() {
    ShowMessage("VIDEO NOT AVAILABLE", "TRY AGAIN LATER !", "GOT IT");
}

void UnitStore::Awake() {
    SharedInstance::Awake();
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    // Rows are hidden this early only if the game data already exist; otherwise the refresh in
    // CallOnEnable does it.
    if (data) HideRowsBelow(data->currentBoxLevel());
}

void UnitStore::OnEnable() {
    CallOnEnable();
}

void UnitStore::OnDisable() {
    if (BoxManager::instance) BoxManager::instance->IsShopOpen = false;
}

void UnitStore::Update() {
    const AffordabilityInputs now{
        lm::PlayerPrefs::Revision(), Item_UnitStore::BuyControlsShown(),
        DataProvider::instance ? DataProvider::instance->gameData : nullptr};
    // The rows are asked again only when the preference revision, the visibility of the buy
    // controls or the game data changes. The separate flag forces the first pass, when there are
    // no earlier inputs to compare with.
    if (affordabilityChecked_ && now == affordabilityInputs_) return;
    affordabilityChecked_ = true;
    affordabilityInputs_ = now;
    for (const auto& handle : lockedItems)
        if (Item_UnitStore* row = handle.get()) row->ShowAffordability();
}

// Only hides, and never shows a row again. Row 0 goes at any crate level; at crate level 3 rows 0,
// 1 and 2 are hidden and row 3 is left as it was.
void UnitStore::HideRowsBelow(int crateLevel) {
    for (size_t i = 0; i < lockedItems.size(); ++i) {
        Item_UnitStore* row = lockedItems[i].get();
        if (row && (i == 0 || static_cast<int>(i) < crateLevel))
            row->gameObject()->SetActive(false);
    }
}

void UnitStore::CallOnEnable() {
    // Being enabled is not enough to count as open: the Store must also be the current screen.
    // OnDisable clears the flag without that test.
    if (GUIManager::Instance && GUIManager::Instance->CURRENTPANEL() &&
        GUIManager::Instance->CURRENTSCREENNAME() == ScreenName::Store && BoxManager::instance)
        BoxManager::instance->IsShopOpen = true;

    const int levelNo = LevelNo();
    if (lm::GameObject* gift = giftBoxItem.get()) gift->SetActive(levelNo >= kGiftBoxFromLevelNo);
    if (lm::GameObject* booster = cash4xBooster.get())
        booster->SetActive(levelNo >= kCash4xFromLevelNo);

    // The routine belongs to the grid manager but is started on this component, hence the test
    // that this object is active.
    if (gameObject()->activeInHierarchy() && GridManager::instance)
        StartCoroutine(GridManager::instance->CheckForUniqueItemsWorker(kUniqueItemsCheckDelay));

    // The gift and booster offers above need only the level. Without a provider the shop and the
    // rows are left alone; with a provider but no game data, only the rows are.
    const DataProvider* provider = DataProvider::instance;
    if (!provider) return;
    // The shop's refresh is what its ShowInterstitialAd does; no advertisement is asked here.
    if (ShopManager::instance) ShopManager::instance->ShowInterstitialAd();
    lm::Log::Debug("**** LOCKED ITEMS COUNT = " + std::to_string(lockedItems.size()));
    if (!provider->gameData) return;
    RefreshRows(provider->gameData->highestUnitUnlocked(), provider->gameData->currentBoxLevel());
}

// Takes the highest unlocked unit as a and the crate level as b. With a = 8, rows 9 and up are
// undiscovered, rows 6 to 8 are seen and rows 1 to 5 are buyable; row 3 gets the first flag, and
// row 5 the marker if its stored status is set. Rows that HideRowsBelow has hidden are still given
// their offer.
void UnitStore::RefreshRows(int a, int b) {
    HideRowsBelow(b);
    lm::Log::Debug("**** HIGHEST UNIT UNLOCKED " + std::to_string(a));
    const std::string levelWord = Item_UnitStore::LevelWord();
    // Wide enough that a damaged record's extreme a cannot overflow the row arithmetic.
    const int64_t top = a;
    // The stored status is read once for the whole pass, and only if row top - 3 exists, the one
    // row that can carry the marker.
    const bool marker = top >= 3 && static_cast<uint64_t>(top - 3) < lockedItems.size() &&
                        StoreChangeIcon::storeItemStatus();
    using Offer = Item_UnitStore::Offer;
    for (size_t index = 0; index < lockedItems.size(); ++index) {
        Item_UnitStore* row = lockedItems[index].get();
        if (!row) continue;
        const int64_t i = static_cast<int64_t>(index);
        if (i > top) {
            row->ShowOffer(Offer::Undiscovered, false, false, levelWord);
            // Row 1 is the first for sale: its picture and price stay ready while undiscovered.
            if (i == 1) row->PreparePictureAndPrice();
        } else if (i == 1 || i <= top - 3) {
            // Row 1 is buyable as soon as it is discovered, while later rows stay three behind:
            // row 1 sells from top = 1, row 2 only from top = 5.
            row->ShowOffer(Offer::Buyable, i == top - 5, marker && i == top - 3, levelWord);
        } else {
            row->ShowOffer(Offer::Seen, false, false, levelWord);
        }
    }
}

void UnitStore::Button_giftBoxFreeClicked() {
    // Tested before anything is given, so a full board does not use up the free gift.
    if (!BoardHasFreeSlot()) {
        ShowLandMessage();
        return;
    }
    if (BoxManager::instance) BoxManager::instance->CreateGiftBox();
    // The button is found by its object name, so renaming it in the scene would leave it visible
    // after the gift is taken; a missing one is skipped silently.
    if (lm::GameObject* gift = giftBoxItem.get())
        if (lm::GameObject* free = gift->FindDescendant("Button_FreeGiftBox"))
            free->SetActive(false);
    LogEvent("FreeGiftBoxAvailed");
}

void UnitStore::Button_giftBoxVideoClicked() {
    if (!BoardHasFreeSlot()) {
        ShowLandMessage();
        return;
    }
    PXUtilities* services = PXUtilities::Instance;
    if (!services || !services->InterstitialAvailable()) {
        // Asks for a load; no gift is left waiting for whichever interstitial completes next.
        if (services) services->ShowInterstitialAd(false, nullptr);
        ShowVideoNotAvailable();
        return;
    }
    // The gift is created in the callback, not on the press. The callback captures nothing and
    // looks the box manager up when it runs, so it does not depend on this store still existing.
    services->ShowInterstitialAd(false, [] {
        if (BoxManager::instance) BoxManager::instance->CreateGiftBox();
        LogEvent("RewardedGiftBoxAvailed");
    });
}

void UnitStore::Button_FreeCash4xAdClicked() {
    // One boost at a time: a second video would only reset the time left.
    if (Coin2XManager::instance && Coin2XManager::instance->coin4xOverride) return;
    if (!PXUtilities::Instance) {
        ShowVideoNotAvailable();
        return;
    }
    // The boost starts only from the first callback; if the second runs, the player gets the
    // message and no boost.
    PXUtilities::Instance->ShowVideoAd(
        [] {
            if (Coin2XManager* boost = Coin2XManager::instance) boost->EnableCoin4xOverride();
            LogEvent("Cash4xAvailed");
        },
        [] {
            ShowVideoNotAvailable();
            LogEvent("VideoNotAvailableCash4x");
        });
}

void UnitStore::Button_CrossClicked() {
    // Asked for without a completion callback, so going back does not depend on whether an
    // interstitial is shown.
    if (PXUtilities::Instance) PXUtilities::Instance->ShowInterstitialAd(true, nullptr);
    if (GUIManager::Instance) GUIManager::Instance->Back();
}

// A scene reference added to this class must be remapped here too, or a clone would keep pointing
// at the objects of the store it was copied from.
void UnitStore::RemapReferences(const lm::CloneMap& map) {
    for (auto& row : lockedItems) map.Remap(row);
    map.Remap(giftBoxItem);
    map.Remap(cash4xBooster);
}

}  // namespace landmark
