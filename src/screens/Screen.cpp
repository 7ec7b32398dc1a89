#include "screens/Screen.h"

#include <string>

#include "platform/Engine.h"
#include "screens/GUIManager.h"
#include "services/PXUtilities.h"

namespace Pexlund::UI {
namespace {

// Screens are built shown and the stack hides them when it starts; a scene reloaded after the
// first seconds would otherwise report every screen at once. With a stack, a view is a showing
// of a screen that stands on it.
bool ShownByTheStack(const lm::GameObject* screen) {
    const GUIManager* gui = GUIManager::Instance.find();
    if (!gui) return true;
    for (const auto& entry : gui->navPanel)
        if (entry.get() == screen) return true;
    return false;
}

}  // namespace

void Screen::OnEnable() {
    // The first seconds belong to start-up: not views.
    if (lm::Engine::Get().time().time < kFirstReportedSecond) return;
    landmark::PXUtilities* services = landmark::PXUtilities::Instance;
    if (!services || !ShownByTheStack(gameObject())) return;
    services->LogScreen(std::string(ToString(screenName)));
}

}  // namespace Pexlund::UI
