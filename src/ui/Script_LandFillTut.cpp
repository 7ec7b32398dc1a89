#include "ui/Script_LandFillTut.h"

#include "platform/Engine.h"
#include "screens/GUIManager.h"
#include "ui/TutorialManager.h"

namespace landmark {

void Script_LandFillTut::OnEnable() {
    if (!lm::PlayerPrefs::HasKey(TutorialManager::kAutoFillTutorialShownKey)) return;
    // Only a showing through the stack closes: the top of the stack is this screen then.
    Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    if (gui && gui->CURRENTPANEL() == gameObject()) gui->Back();
}

}  // namespace landmark
