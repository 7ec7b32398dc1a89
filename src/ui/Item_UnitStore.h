#pragma once
// One row of the item store: the catalogue item of the row with its picture, name and price,
// and one of three controls: locked (not for sale yet), buy with coins, or (one row at a time)
// get it free by watching a video. While the buy control is shown, the row shows each frame
// whether the player can afford the price.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace lm {
class GameObject;
class Image;
class Text;
}  // namespace lm

namespace landmark {

class Unit;

class Item_UnitStore : public lm::Behaviour<Item_UnitStore> {
  public:
    static constexpr const char* kUndiscoveredName = "????";

    Unit* unit = nullptr;
    lm::WeakRef<lm::GameObject> item_ImageBG;  // frames the picture
    lm::WeakRef<lm::Image> item_Image;
    lm::WeakRef<lm::GameObject> default_Image;  // shown instead while undiscovered
    lm::WeakRef<lm::Text> itemName_Text;
    lm::WeakRef<lm::Text> level_Text;  // "LEVEL <n>" in the current language, set when shown
    lm::WeakRef<lm::Text> price_Text;
    lm::WeakRef<lm::GameObject> locked_Button;
    lm::WeakRef<lm::GameObject> buy_Button;
    lm::WeakRef<lm::GameObject> free_Button;
    lm::WeakRef<lm::Text> buyText;  // the price while it cannot be afforded
    lm::WeakRef<lm::GameObject> new_Item;
    std::vector<std::string> buySprites;  // [0] affordable, [2] not affordable
    bool canBuyFromVideo = false;

    void SetItem(bool unlocked, bool _canBuyFromVideo, bool newItem);
    // Picture and name only; the controls and the marker stay as they are.
    void SetNameAndImage();

    // What the store's refresh makes of the row: undiscovered (no picture, locked), seen
    // (picture and name, locked) or for sale.
    enum class Offer { Undiscovered, Seen, Buyable };
    // Shows the row as `offer` in one go, touching only what differs from what it shows (no
    // control goes off and on again, no text is rebuilt that reads the same). `levelWord` is
    // LevelWord() looked up once for all rows. The video and the new marker show only on a row
    // for sale.
    void ShowOffer(Offer offer, bool videoOffered, bool newItem, const std::string& levelWord);
    // Writes the picture and the price labels without showing them (for a row that must have
    // them ready while it shows something else).
    void PreparePictureAndPrice();
    // The text before the level number ("LEVEL" in the current language).
    static std::string LevelWord();

    void BuyItem_Unit();
    void FreeItem_Unit();
    void Button_ItemImageClicked();

    // The row's state as a player reads it: "undiscovered" (no picture), "seen" (picture and
    // name, locked) or "buyable".
    const char* DisplayState() const;

    // The affordability display: while the buy control is up, whether the coins cover the
    // price (the control's look, which price label shows). The store runs it for every row
    // each frame the player's record moved or a buy control came up (BuyControlsShown).
    void ShowAffordability();
    // A count that moves whenever some row's buy control is shown again.
    static uint64_t BuyControlsShown();
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    void SetPicture();
    void ShowPrice();
    void ShowLevel(const std::string& levelWord);
    void ShowName(bool discovered);
    void ShowUndiscovered();
    void ShowBuy(bool visible);
    float shownPrice_ = -1;  // the price the labels were written for
    std::string priceLabel_;
    bool affordabilityShown_ = false;  // shownAffordable_ is what the display shows
    bool shownAffordable_ = false;
};

}  // namespace landmark
