#pragma once
// The player's keys (the KeyBindings screen, opened from the settings): one row per action
// with the key it has; choosing a row's key control waits for the next key press and gives the
// action that key, unless another action has it (refused, and the status says which) or it
// cannot be given (a game-pad control). Escape while waiting leaves the key as it was (unless
// Back itself is being given a key). "RESET KEYS" brings every default back. The keys are
// stored with the other settings and outlive the first tutorial's reset.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/KeyEvents.h"
#include "platform/Object.h"
#include "screens/FocusAction.h"

namespace lm {
class Text;
class Toggle;
}  // namespace lm

namespace Pexlund::UI {
class FocusNavigator;
}

namespace landmark {

class KeyBindingsScreen : public lm::Behaviour<KeyBindingsScreen> {
  public:
    lm::WeakRef<Pexlund::UI::FocusNavigator> navigator;
    // The key shown on each action's row, in the order of kBindableActions.
    std::array<lm::WeakRef<lm::Text>, Pexlund::UI::kBindableActions.size()> keyLabels;
    lm::WeakRef<lm::Text> status;
    lm::WeakRef<lm::Toggle> spoken;  // "SPOKEN ANNOUNCEMENTS" (shown with a speech service)

    // The caption of an action as the rows show it (a string-table key).
    static const char* CaptionOf(Pexlund::UI::FocusAction action);

    // Waits for the key of the action on row `row`.
    void Listen(size_t row);
    void ResetKeys();
    // The answer to a key pressed while waiting (also from tests).
    void Answer(size_t row, const lm::KeyEventData& key);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    void SetStatus(const std::string& text);
    int listening_ = -1;
};

}  // namespace landmark
