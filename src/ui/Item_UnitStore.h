#pragma once
// One row of the item store: the catalogue item of the row with its picture, name and price,
// and one of three controls: locked (not for sale yet), buy with coins, or (one row at a time)
// get it free by watching a video. While the buy control is shown, the row shows each frame
// whether the player can afford the price.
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

    void BuyItem_Unit();
    void FreeItem_Unit();
    void Button_ItemImageClicked();

    // The row's state as a player reads it: "undiscovered" (no picture), "seen" (picture and
    // name, locked) or "buyable".
    const char* DisplayState() const;

    // The affordability display.
    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    void SetPicture();
    void ShowPrice();
    float shownPrice_ = -1;  // the price the labels were written for
    std::string priceLabel_;
};

}  // namespace landmark
