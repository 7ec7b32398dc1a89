#pragma once
// Opens a screen and finds the component of type T on it (or inside it), for the callers that
// fill a screen after opening it: the deletion question, the item information, the new-item
// announcement. Null when there is no screen stack or the screen has no such component.
#include "platform/GameObject.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"

namespace Pexlund::UI {

template <class T>
T* OpenScreenFor(ScreenName screen) {
    GUIManager* gui = GUIManager::Instance;
    if (!gui) return nullptr;
    gui->OpenScreenExplicitly(screen);
    lm::GameObject* panel = gui->CURRENTPANEL();
    if (!panel) return nullptr;
    if (T* t = panel->GetComponent<T>()) return t;
    return panel->GetComponentInChildren<T>(true);
}

}  // namespace Pexlund::UI
