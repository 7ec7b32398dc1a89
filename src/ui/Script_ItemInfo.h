#pragma once
// The item information panel on the ItemInformation screen: a detailed layout (name, country,
// year of building, text and picture) or a short one (name and picture). Opened by a long press
// on a board item and by an item picture in the store.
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

class Script_ItemInfo : public lm::Behaviour<Script_ItemInfo> {
  public:
    lm::WeakRef<lm::Text> text_label_itemNameInfo;
    lm::WeakRef<lm::Text> text_label_itemCountry;
    lm::WeakRef<lm::Text> text_label_itemBuiltYear;
    lm::WeakRef<lm::Text> text_label_itemInformation;
    lm::WeakRef<lm::Image> image_itemInfo;
    lm::WeakRef<lm::GameObject> info;
    lm::WeakRef<lm::Text> text_label_itemNameNoInfo;
    lm::WeakRef<lm::Image> image_itemNoInfo;
    lm::WeakRef<lm::GameObject> noInfo;
    std::vector<std::string> itemInformationSprites;  // by item id
    bool showItemInformation = true;

    void SetInformation(Unit* p_unit);

    // Each showing plays the information sound.
    void OnEnable() override;
};

}  // namespace landmark
