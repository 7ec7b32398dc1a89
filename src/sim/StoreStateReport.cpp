/*
 * Reads the store, gift and shop managers through their global instances and turns what the player
 * would see into JSON. AddTo joins three independent sections, each of which can also be asked for
 * alone. The small helpers decide how absence reads: Shown turns a dead reference into false,
 * while ShownOrNull keeps it apart as null. Nothing is cached, so each call reports the present
 * moment.
 */
#include "sim/StoreStateReport.h"

#include "platform/json/Json.h"

#include "game/progression/BoxManager.h"
#include "game/progression/GiftBoxTimer.h"
#include "game/state/Unit.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "sim/SimJson.h"
#include "ui/Item_UnitStore.h"
#include "ui/ShopManager.h"
#include "ui/StoreChangeIcon.h"
#include "ui/TutorialManager.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using json = lm::Json;

// Looks at the object's own active flag and at no parent, so true does not prove that the object
// is on screen.
bool Shown(const lm::WeakRef<lm::GameObject>& ref) {
    const lm::GameObject* o = ref.get();
    return o && o->activeSelf();
}

json ShownOrNull(const lm::WeakRef<lm::GameObject>& ref) {
    return ref ? json(Shown(ref)) : json(nullptr);
}

json Row(const Item_UnitStore& row) {
    json r;
    // A row without a unit is still reported, with null for its id and price.
    r["id"] = row.unit ? json(row.unit->id) : json(nullptr);
    r["visible"] = row.gameObject()->activeSelf();
    r["state"] = row.DisplayState();
    r["price"] = row.unit ? SimJson::Float(row.unit->price()) : json(nullptr);
    // Uses Shown, so a row that lacks this button reads false and not null.
    r["video"] = Shown(row.free_Button);
    r["newItem"] = Shown(row.new_Item);
    return r;
}

}  // namespace

// Sets just these three keys; others already in the reply stay as they are.
void StoreStateReport::AddTo(json& state) {
    state["store"] = Store();
    state["gift"] = Gift();
    state["shop"] = Shop();
}

json StoreStateReport::Store() {
    json s;
    s["open"] = BoxManager::instance ? json(BoxManager::instance->IsShopOpen) : json(nullptr);
    s["marker"] = StoreChangeIcon::Instance
                      ? ShownOrNull(StoreChangeIcon::Instance->storeChangeIcon)
                      : json(nullptr);
    // Starts as an array, so a missing store gives an empty list and not null. Handles whose row
    // is gone are skipped, so a position here need not match the one in lockedItems.
    json rows = json::array();
    if (const UnitStore* store = UnitStore::instance)
        for (const auto& handle : store->lockedItems)
            if (const Item_UnitStore* row = handle.get()) rows.push_back(Row(*row));
    s["rows"] = std::move(rows);
    return s;
}

json StoreStateReport::Gift() {
    const GiftBoxTimer* timer = GiftBoxTimer::instance;
    if (!timer) return nullptr;
    const lm::Button* button = timer->giftBoxButton.get();
    // True only when the button exists, takes input and is active itself; it is separate from the
    // timer's own available flag.
    return {{"available", timer->giftAvailable},
            {"remaining", timer->remaingSeconds},
            {"usable", button && button->interactable && button->gameObject()->activeSelf()}};
}

// The store button belongs to the tutorial manager and the other four to the shop manager, so one
// missing manager nulls its own fields only.
json StoreStateReport::Shop() {
    const ShopManager* shop = ShopManager::instance;
    const TutorialManager* tut = TutorialManager::instance;
    json s;
    s["storeButton"] = tut ? ShownOrNull(tut->storeButton) : json(nullptr);
    s["shopButton"] = shop ? ShownOrNull(shop->shopButton) : json(nullptr);
    s["landFillButton"] = shop ? ShownOrNull(shop->landFillButton) : json(nullptr);
    s["autoFillWatch"] = shop ? ShownOrNull(shop->autoFillWatch) : json(nullptr);
    s["doubleCoinButton"] = shop ? ShownOrNull(shop->doubleCoinButton) : json(nullptr);
    return s;
}

}  // namespace landmark
