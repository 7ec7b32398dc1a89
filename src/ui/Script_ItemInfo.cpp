/*
 * Fills one of two layouts with an item's details, chosen by showItemInformation, and plays the
 * item's own sound. The general information sound comes from OnEnable instead and does not depend
 * on the item sound setting.
 */
#include "ui/Script_ItemInfo.h"

#include <string>

#include "game/board/SFXManager.h"
#include "game/state/ItemDisplayName.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"

namespace landmark {

namespace {

// The theme's text about the item in the current language ("ITEM<id>INFORMATION"); the
// catalogue's own text when the theme has none.
std::string ItemInformation(const Unit& unit) {
    // A lookup that gives back the key itself means the theme has no such text. For id 7 the key
    // is "ITEM7INFORMATION"; if that comes back unchanged, the catalogue's text is used.
    const std::string key = "ITEM" + std::to_string(unit.id) + "INFORMATION";
    std::string text = QorStrings::GetText(key);
    return text == key ? unit.information : text;
}

}  // namespace

void Script_ItemInfo::OnEnable() {
    if (SFXManager::instance) SFXManager::instance->PlaySound(SFXManager::kItemInformation);
}

void Script_ItemInfo::SetInformation(Unit* p_unit) {
    if (!p_unit) return;
    // Both layouts are hidden first, so one left from an earlier item cannot stay up beside the
    // new one.
    if (lm::GameObject* o = info.get()) o->SetActive(false);
    if (lm::GameObject* o = noInfo.get()) o->SetActive(false);
    const size_t id = static_cast<size_t>(p_unit->id);
    // Ids outside the sprite list, negative ones included, fall back to the item's own sprite. The
    // pointer only borrows the string, which is copied into the image below.
    const std::string* picture = p_unit->id >= 0 && id < itemInformationSprites.size()
                                     ? &itemInformationSprites[id]
                                     : &p_unit->sprite;
    if (showItemInformation) {
        if (lm::Text* t = text_label_itemNameInfo.get()) t->text = ItemDisplayName::Of(p_unit->id);
        if (lm::Text* t = text_label_itemCountry.get()) QorStrings::Show(*t, p_unit->country);
        if (lm::Text* t = text_label_itemBuiltYear.get()) QorStrings::Show(*t, p_unit->builtyear);
        if (lm::Text* t = text_label_itemInformation.get()) t->text = ItemInformation(*p_unit);
        if (lm::Image* i = image_itemInfo.get()) i->sprite = *picture;
        if (lm::GameObject* o = info.get()) o->SetActive(true);
    } else {
        if (lm::Text* t = text_label_itemNameNoInfo.get())
            t->text = ItemDisplayName::Of(p_unit->id);
        if (lm::Image* i = image_itemNoInfo.get()) i->sprite = *picture;
        if (lm::GameObject* o = noInfo.get()) o->SetActive(true);
    }
    SFXManager* sfx = SFXManager::instance;
    if (sfx && sfx->IsItemSoundEnabled && !p_unit->sound.empty()) sfx->PlayClip(p_unit->sound);
}

}  // namespace landmark
