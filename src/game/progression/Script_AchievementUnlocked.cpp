#include "game/progression/Script_AchievementUnlocked.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"

namespace landmark {

namespace {

// Restarts and plays the first two tweens of `kind` on the object.
void Replay(lm::GameObject* o, lm::Tween::Kind kind) {
    if (!o) return;
    int played = 0;
    for (const auto& c : o->components()) {
        auto* tween = dynamic_cast<lm::Tween*>(c.get());
        if (!tween || tween->kind != kind) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
        if (++played == 2) break;
    }
}

}  // namespace

void Script_AchievementUnlocked::SetAchivementName(const std::string& p_achName) {
    if (lm::Text* t = text_label_achievementName.get()) QorStrings::Show(*t, p_achName);
}

void Script_AchievementUnlocked::OnEnable() {
    Replay(container.get(), lm::Tween::Kind::Position);
    Replay(overlay.get(), lm::Tween::Kind::Alpha);
    StartCoroutine(CloseAfterShowing());
}

lm::Routine Script_AchievementUnlocked::CloseAfterShowing() {
    using Pexlund::UI::GUIManager;
    using Pexlund::UI::ScreenName;
    co_await lm::WaitForSeconds(kShowSeconds);
    // A screen opened over the banner meanwhile: the banner goes as soon as it is on top again,
    // rather than staying there for good. (Closed by then, this routine has ended with it.)
    co_await lm::WaitUntil([] {
        GUIManager* gui = GUIManager::Instance;
        return !gui || gui->CURRENTSCREENNAME() == ScreenName::AchievementUnlocked;
    });
    if (GUIManager* gui = GUIManager::Instance) gui->Back();
}

void Script_AchievementUnlocked::RemapReferences(const lm::CloneMap& map) {
    map.Remap(container);
    map.Remap(overlay);
    map.Remap(text_label_achievementName);
}

}  // namespace landmark
