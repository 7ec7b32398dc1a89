/*
 * Keeps the store button's marker in step with a stored flag.
 */
#include "ui/StoreChangeIcon.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace landmark {

void StoreChangeIcon::Start() {
    // Writes back the status just read, so the start sets the icon without changing what is
    // stored.
    ShowStoreChangeIcon(storeItemStatus());
}

bool StoreChangeIcon::storeItemStatus() {
    return lm::PlayerPrefs::HasKey(kStatusKey);
}

void StoreChangeIcon::SetStoreItemStatus(bool value) {
    if (value)
        lm::PlayerPrefs::SetInt(kStatusKey, 1);
    else
        lm::PlayerPrefs::DeleteKey(kStatusKey);
}

void StoreChangeIcon::ShowStoreChangeIcon(bool val) {
    SetStoreItemStatus(val);
    if (lm::GameObject* icon = storeChangeIcon.get()) icon->SetActive(storeItemStatus());
}

}  // namespace landmark
