/*
 * Drives one row of the item store: its picture, level, name, price and buttons. SetItem and
 * ShowOffer choose between an undiscovered, a seen and a buyable row; on a buyable one,
 * ShowAffordability then fits the price display to the player's coins. The row remembers the price
 * and affordability it last displayed and skips the work while they are unchanged. Buying with
 * coins and earning by video both need a free board slot and both end in SetItem, the video way
 * only once its outcome is known. `unit` must be set first; without it most methods do nothing.
 */
#include "ui/Item_UnitStore.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/SFXManager.h"
#include "game/progression/AchievementsManager.h"
#include "game/progression/BoxManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "reskin/QorStrings.h"
#include "screens/ScreenLookup.h"
#include "services/PXUtilities.h"
#include "ui/Script_ItemInfo.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

// A part that is not set or no longer exists is skipped, so a row may lack some of them.
void Show(const lm::WeakRef<lm::GameObject>& ref, bool visible) {
    if (lm::GameObject* o = ref.get()) o->SetActive(visible);
}

// How many buy controls came up in this game (its engine's world).
struct BuyControls {
    uint64_t shown = 0;
};

GameData* PlayerRecord() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

void LogEvent(const std::string& name) {
    if (PXUtilities::Instance) PXUtilities::Instance->LogEvent(name);
}

// Stays quiet until SilenceOver says otherwise.
void PlaySound(int index) {
    if (SFXManager::SilenceOver() && SFXManager::instance) SFXManager::instance->PlaySound(index);
}

bool BoardHasFreeSlot() {
    return GridManager::instance && GridManager::instance->hasFreeSlot();
}

}  // namespace

// The store's own picture for the id is preferred. An id outside that list, such as 20 in a list
// of 20, falls back to the unit's sprite.
void Item_UnitStore::SetPicture() {
    UnitStore* store = UnitStore::instance;
    lm::Image* image = item_Image.get();
    if (!image || !unit) return;
    const size_t id = static_cast<size_t>(unit->id);
    if (store && unit->id >= 0 && id < store->storeItemSprites.size())
        image->sprite = store->storeItemSprites[id];
    else
        image->sprite = unit->sprite;
}

// `shownPrice_` and the two labels change together, so an equal price means that the labels are
// right. Both are written because ShowAffordability switches between them.
void Item_UnitStore::ShowPrice() {
    if (!unit) return;
    const float price = unit->price();
    if (price == shownPrice_) return;
    shownPrice_ = price;
    priceLabel_ = CurrencyShortHand::ToShortHandString(price);
    if (lm::Text* label = price_Text.get()) label->text = priceLabel_;
    if (lm::Text* label = buyText.get()) label->text = priceLabel_;
}

std::string Item_UnitStore::LevelWord() {
    return QorStrings::GetText("LEVEL");
}

// Ids count from 0 and levels from 1: with the word "Level", id 4 reads "Level 5".
void Item_UnitStore::ShowLevel(const std::string& levelWord) {
    lm::Text* level = level_Text.get();
    if (!level || !unit) return;
    // "<word> <n>": compared in place, so an unchanged label costs no new string.
    char number[16];
    const int digits = std::snprintf(number, sizeof number, "%d", unit->id + 1);
    const std::string_view shown = level->text;
    const size_t wordSize = levelWord.size();
    // The length is compared first, which keeps the index `wordSize` inside the text: "Level 5"
    // must have 5 + 1 + 1 characters.
    if (digits > 0 && shown.size() == wordSize + 1 + static_cast<size_t>(digits) &&
        shown.compare(0, wordSize, levelWord) == 0 && shown[wordSize] == ' ' &&
        shown.substr(wordSize + 1) == number)
        return;
    level->text = levelWord + " " + number;
}

void Item_UnitStore::ShowName(bool discovered) {
    lm::Text* name = itemName_Text.get();
    if (!name) return;
    if (!discovered) {
        if (name->text != kUndiscoveredName) name->text = kUndiscoveredName;
        return;
    }
    std::string shown = unit ? UnitStore::ItemName(unit->id) : std::string();
    if (name->text != shown) name->text = std::move(shown);
}

// The count belongs to the current world, so games running side by side in one process do not add
// to each other's.
uint64_t Item_UnitStore::BuyControlsShown() {
    return lm::CurrentLocal<BuyControls>().shown;
}

// Counts only a change from hidden to shown, so asking again for a control that is already up adds
// nothing.
void Item_UnitStore::ShowBuy(bool visible) {
    lm::GameObject* buy = buy_Button.get();
    if (!buy || buy->activeSelf() == visible) return;
    if (visible) ++lm::CurrentLocal<BuyControls>().shown;
    buy->SetActive(visible);
}

// Leaves the picture and price as they are and only hides them, so it works without a unit.
void Item_UnitStore::ShowUndiscovered() {
    Show(new_Item, false);
    ShowName(false);
    Show(item_ImageBG, false);
    Show(default_Image, true);
    Show(locked_Button, true);
    ShowBuy(false);
    Show(free_Button, false);
}

void Item_UnitStore::SetItem(bool unlocked, bool _canBuyFromVideo, bool newItem) {
    if (!unlocked) {
        canBuyFromVideo = _canBuyFromVideo;
        ShowLevel(LevelWord());
        ShowUndiscovered();
        return;
    }
    // No real price equals -1, so the comparison in ShowPrice fails and the labels are written
    // even if the price is the same.
    shownPrice_ = -1;  // the price labels are written again
    ShowOffer(Offer::Buyable, _canBuyFromVideo, newItem, LevelWord());
}

// An offer that is neither Undiscovered nor Buyable shows the picture and name but keeps the
// locked button. The video offer and the new mark need a buyable row, whatever the caller passes.
void Item_UnitStore::ShowOffer(Offer offer, bool videoOffered, bool newItem,
                               const std::string& levelWord) {
    const bool buyable = offer == Offer::Buyable;
    canBuyFromVideo = buyable && videoOffered;
    ShowLevel(levelWord);
    if (offer == Offer::Undiscovered) {
        ShowUndiscovered();
        return;
    }
    Show(new_Item, buyable && newItem);
    SetPicture();
    Show(item_ImageBG, true);
    Show(default_Image, false);
    ShowName(true);
    Show(locked_Button, !buyable);
    // The labels always read the price they were written for (ShowPrice alone writes them).
    if (buyable) ShowPrice();
    Show(free_Button, canBuyFromVideo);
    ShowBuy(buyable);
}

// Fills in the contents without showing or hiding anything. When the row later becomes buyable at
// the same price, ShowPrice has nothing left to do.
void Item_UnitStore::PreparePictureAndPrice() {
    SetPicture();
    ShowPrice();
}

// Reveals the item but leaves the buttons and the price as they were.
void Item_UnitStore::SetNameAndImage() {
    SetPicture();
    Show(item_ImageBG, true);
    Show(default_Image, false);
    ShowName(true);
}

// Reads the state back from the objects that are switched on. The buy button is checked first,
// because a buyable row shows its picture as well.
const char* Item_UnitStore::DisplayState() const {
    const lm::GameObject* buy = buy_Button.get();
    if (buy && buy->activeSelf()) return "buyable";
    const lm::GameObject* picture = item_ImageBG.get();
    return picture && picture->activeSelf() ? "seen" : "undiscovered";
}

// Cheap enough to call often: it returns at once for a row that is not on screen, and again when
// the answer is the same as last time.
void Item_UnitStore::ShowAffordability() {
    lm::GameObject* buy = buy_Button.get();
    const GameData* data = PlayerRecord();
    if (!buy || !buy->activeInHierarchy() || !unit || !data) return;
    // Comes first because the comparison below uses `shownPrice_`, which this brings up to date.
    ShowPrice();
    // Exactly enough coins count as affordable, as in BuyItem_Unit, which refuses only a higher
    // price.
    const bool affordable = shownPrice_ <= data->playerCoins();
    // The display is written here alone: as it was last written, it is still right.
    if (affordabilityShown_ && affordable == shownAffordable_) return;
    affordabilityShown_ = true;
    shownAffordable_ = affordable;
    if (lm::Image* image = buy->GetComponent<lm::Image>()) {
        // Entry 0 is the affordable look and entry 2 the other. If the list is too short, the
        // image stays as it is.
        const size_t look = affordable ? 0 : 2;
        if (look < buySprites.size() && image->sprite != buySprites[look])
            image->sprite = buySprites[look];
    }
    lm::Text* price = price_Text.get();
    lm::Text* second = buyText.get();
    if (!affordable && price && second) {
        // The second label takes the price label's place and size.
        second->rect().anchoredPosition = price->rect().anchoredPosition;
        second->fontSize = price->fontSize;
        second->maxSize = price->maxSize;
        second->minSize = price->minSize;
    }
    // Just one of the two labels shows at a time: the price label when the item is affordable,
    // this one when it is not.
    if (second && second->gameObject()->activeSelf() == affordable)
        second->gameObject()->SetActive(!affordable);
    if (price && price->gameObject()->activeSelf() != affordable)
        price->gameObject()->SetActive(affordable);
}

void Item_UnitStore::BuyItem_Unit() {
    GameData* data = PlayerRecord();
    if (!unit || !data) return;
    // Read once, so the amount checked against the coins is the amount paid.
    const float price = unit->price();
    if (price > data->playerCoins()) {
        PlaySound(SFXManager::kRefused);
        return;
    }
    // Checked before anything is paid, so a full board costs the player nothing.
    if (!BoardHasFreeSlot()) {
        UnitStore::ShowLandMessage();
        return;
    }
    if (PXUtilities::Instance)
        PXUtilities::Instance->LogEvent("ItemPurchased", "ItemID", std::to_string(unit->id));
    if (BoxManager::instance) BoxManager::instance->CreateUnitBox(unit, false);
    data->SpendPlayerCoins(price);  // covered: checked above, nothing paid since
    unit->BuyUnit();
    // After BuyUnit, so that the labels take the unit's price as it stands after the purchase. The
    // last argument removes the new mark.
    SetItem(true, canBuyFromVideo, false);
    PlaySound(static_cast<int>(Sound::ItemPurchased));
    if (AchievementsManager::instance)
        AchievementsManager::instance->IncrementAchievementEvent(AchievementType::BUY);
}

void Item_UnitStore::FreeItem_Unit() {
    PlaySound(static_cast<int>(Sound::ButtonTap));
    // Checked before the video starts, so that nobody watches one while the board is full.
    if (!BoardHasFreeSlot()) {
        UnitStore::ShowLandMessage();
        LogEvent("LandNotAvailable");
        return;
    }
    PXUtilities* services = PXUtilities::Instance;
    if (!services) {
        UnitStore::ShowVideoNotAvailable();
        return;
    }
    LogEvent("VideoBoxButtonClicked");
    // The actions run later, when the video's outcome is known: the row may be gone by then.
    lm::WeakRef<Item_UnitStore> self(this);
    services->ShowVideoAd(
        [self] {
            Item_UnitStore* row = self.get();
            if (!row || !row->unit) return;
            if (BoxManager::instance) BoxManager::instance->CreateUnitBox(row->unit, true);
            row->SetItem(true, row->canBuyFromVideo, false);
            LogEvent("VideoBoxEarned");
        },
        [] {
            UnitStore::ShowVideoNotAvailable();
            LogEvent("VideoNotAvailableVideoBox");
        });
}

void Item_UnitStore::Button_ItemImageClicked() {
    // The item's information stays closed until the first tutorial is complete.
    if (!TutorialFlags::TUT_1_COMPLETE() || !unit) return;
    if (auto* info =
            Pexlund::UI::OpenScreenFor<Script_ItemInfo>(Pexlund::UI::ScreenName::ItemInformation))
        info->SetInformation(unit);
}

// Points a cloned row at its own parts. A new reference to a part of the row has to be added here,
// or the clone would go on changing the row it was copied from.
void Item_UnitStore::RemapReferences(const lm::CloneMap& map) {
    map.Remap(item_ImageBG);
    map.Remap(item_Image);
    map.Remap(default_Image);
    map.Remap(itemName_Text);
    map.Remap(level_Text);
    map.Remap(price_Text);
    map.Remap(locked_Button);
    map.Remap(buy_Button);
    map.Remap(free_Button);
    map.Remap(buyText);
    map.Remap(new_Item);
}

}  // namespace landmark
