#pragma once
// The AchievementUnlocked banner: each time its screen is shown it replays the slide-in of
// `container` and the fade of `overlay` (their first two tweens each) and closes itself after
// 1.8 s if it is still the top screen. It lives on the banner's screen object.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace lm {
class GameObject;
class Text;
}  // namespace lm

namespace landmark {

class Script_AchievementUnlocked : public lm::Behaviour<Script_AchievementUnlocked> {
  public:
    static constexpr float kShowSeconds = 1.8f;

    lm::WeakRef<lm::GameObject> container;  // two position tweens
    lm::WeakRef<lm::GameObject> overlay;    // two alpha tweens
    lm::WeakRef<lm::Text> text_label_achievementName;

    // The banner's text: the localised text of the achievement's title.
    void SetAchivementName(const std::string& p_achName);

    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    lm::Routine CloseAfterShowing();
};

}  // namespace landmark
