#include "ui/screens/Screen.h"

#include <string>

#include "platform/Engine.h"
#include "services/PXUtilities.h"

namespace Pexlund::UI {

void Screen::OnEnable() {
    // The first seconds belong to start-up (every screen is shown and hidden then): not views.
    if (lm::Engine::Get().time().time < kFirstReportedSecond) return;
    if (landmark::PXUtilities* services = landmark::PXUtilities::Instance)
        services->LogScreen(std::string(ToString(screenName)));
}

}  // namespace Pexlund::UI
