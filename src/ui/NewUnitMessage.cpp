/*
 * Fills the announcement of a new item and plays its sound, and asks for an advertisement when the
 * player confirms. A missing image, label or sound manager skips only its own part; a null item
 * changes nothing but the log.
 */
#include "ui/NewUnitMessage.h"

#include <string>

#include "game/board/SFXManager.h"
#include "game/board/UnitManager.h"
#include "game/state/ItemDisplayName.h"
#include "game/state/Unit.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "services/PXUtilities.h"
#include "ui/TutorialManager.h"

namespace landmark {

void NewUnitMessage::ShowMessage(Unit* unit) {
    if (!unit) {
        lm::Log::Warning("NewUnitMessage: no item to announce");
        return;
    }
    my_unit = unit;
    if (lm::Image* image = unit_Image.get()) {
        const UnitManager* units = UnitManager::instance;
        const size_t id = static_cast<size_t>(unit->id);
        // The sign is tested before the cast index is trusted, since a negative id would become a
        // huge one. With 10 sprites, ids 0 to 9 use the table; -1 and 10 take the item's own
        // sprite.
        if (units && unit->id >= 0 && id < units->itemUnlockedSprites.size())
            image->sprite = units->itemUnlockedSprites[id];
        else
            image->sprite = unit->sprite;  // the item's own picture rather than a stale one
        // The picture pops in at every announcement, not only the first.
        if (lm::Tween* pop = image->GetComponent<lm::Tween>()) {
            // A tween that has already run stands at its end, so it is rewound before it plays.
            pop->ResetToBeginning();
            pop->PlayForward();
        }
    }
    if (lm::Text* name = unitName_Text.get()) name->text = ItemDisplayName::Of(unit->id);
    SFXManager* sfx = SFXManager::instance;
    if (sfx && sfx->IsItemSoundEnabled && !unit->sound.empty()) sfx->PlayClip(unit->sound);
}

void NewUnitMessage::Button_OkayFromNewUnitClicked() {
    if (!TutorialManager::TUT_1_COMPLETE()) return;
    if (PXUtilities* services = PXUtilities::Instance) services->ShowInterstitialAd(true, nullptr);
}

void NewUnitMessage::RemapReferences(const lm::CloneMap& map) {
    map.Remap(unit_Image);
    map.Remap(unitName_Text);
}

}  // namespace landmark
