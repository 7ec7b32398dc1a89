#pragma once
// Which key gives which focus action. Each bindable action has one key of the player's choice
// (stored under "KEY_<Action>", e.g. "KEY_Activate"); Space also taps while no action has it,
// Shift with the key of Next goes back through the controls, and the game pad's controls are
// fixed (D-pad moves, A taps, B goes back, X shows information, Y offers the trash can).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screens/FocusAction.h"

namespace lm {
class PreferenceStore;
}

namespace Pexlund::UI {

class KeyBindings {
  public:
    static constexpr std::string_view kPrefix = "KEY_";

    // The key an action has when the player gave it none.
    static std::string_view DefaultKey(FocusAction action);
    // The stored key under which an action's own key is kept ("KEY_Up" ...).
    static std::string PrefKey(FocusAction action);

    // Reads the player's keys (a stored key that is empty, too long or taken twice is ignored,
    // and the action keeps its default).
    void Load(const lm::PreferenceStore& prefs);

    // The action of a key press; none for a key that gives nothing.
    std::optional<FocusAction> ActionOf(std::string_view key, bool shift) const;
    std::string_view KeyOf(FocusAction action) const;

    enum class Rebind { Done, Taken, Reserved, NotBindable };
    // Gives `action` the key `key` and stores it; refused when another action has the key
    // (`Taken`, `*holder` names it) or the key cannot be given (`Reserved`: Shift, a game-pad
    // control, an empty name).
    Rebind Bind(FocusAction action, std::string_view key, lm::PreferenceStore& prefs,
                FocusAction* holder = nullptr);
    // Every action back to its default key (the stored keys are deleted).
    void ResetToDefaults(lm::PreferenceStore& prefs);

  private:
    static constexpr size_t kMaxKeyName = 24;
    static size_t IndexOf(FocusAction action);
    std::array<std::string, kBindableActions.size()> keys_ = Defaults();
    static std::array<std::string, kBindableActions.size()> Defaults();
};

}  // namespace Pexlund::UI
