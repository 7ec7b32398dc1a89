#pragma once
// The item store on the Store screen: one row per catalogue item, in id order, a free gift box,
// a gift box for watching an advertisement and a four-fold coin booster for a video.
//
// Which rows are for sale follows from the highest item unlocked (a) and the crate level (b):
// a visible row i (i >= 1 and i >= b) is undiscovered when i > a, seen but locked when
// a - 3 < i <= a, and buyable when i <= a - 3 (row 1 as soon as a >= 1); the row a - 5 also
// offers its item for a video. Rows below the crate level and row 0 are hidden and stay hidden.
// The refresh (CallOnEnable) runs each time the screen is shown and after a merge unlocked a
// new item; while the store is the current screen the crate spawner holds its countdown.
// One instance (`instance`), set in Awake.
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/GiftBoxTimer.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
}

namespace landmark {

class GameData;
class Item_UnitStore;

class UnitStore : public lm::SharedInstance<UnitStore> {
  public:
    static constexpr lm::Shared<UnitStore> instance{"UnitStore"};
    static constexpr float kUniqueItemsCheckDelay = 0.1f;
    static constexpr int kGiftBoxFromLevelNo = GiftBoxTimer::kEntryFromLevelNo;
    static constexpr int kCash4xFromLevelNo = 2;
    // The land word of the full-board message (a theme word of the reskin).
    static constexpr const char* kLandWord = "LAND";
    // What the full-board message suggests.
    static constexpr const char* kFreeASlotHint =
        "MERGE TWO MONUMENTS OR DELETE ONE TO FREE A SLOT.";

    std::vector<std::string> storeItemSprites;             // by item id
    std::vector<lm::WeakRef<Item_UnitStore>> lockedItems;  // row i shows item i
    lm::WeakRef<lm::GameObject> giftBoxItem;               // has the child "Button_FreeGiftBox"
    lm::WeakRef<lm::GameObject> cash4xBooster;

    // The store's refresh.
    void CallOnEnable();

    void Button_giftBoxFreeClicked();
    void Button_giftBoxVideoClicked();
    void Button_FreeCash4xAdClicked();
    void Button_CrossClicked();

    // The shown name of item `id` (its text key "ITEM<id>TITLE" looked up).
    static std::string ItemName(int id);
    // "SORRY" / "NOT ENOUGH LAND!": the board has no free slot.
    static void ShowLandMessage();
    // "VIDEO NOT AVAILABLE" / "TRY AGAIN LATER !".
    static void ShowVideoNotAvailable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The rows' affordability display, worked out again only when the player's record (the
    // coins, the prices) moved or a row's buy control came up: most frames nothing changed.
    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    void HideRowsBelow(int crateLevel);
    void RefreshRows(int a, int b);

    // What the rows' affordability was last worked out for.
    struct AffordabilityInputs {
        uint64_t revision = 0;
        uint64_t buyControlsShown = 0;
        const GameData* record = nullptr;
        bool operator==(const AffordabilityInputs&) const = default;
    };
    bool affordabilityChecked_ = false;
    AffordabilityInputs affordabilityInputs_;
};

}  // namespace landmark
