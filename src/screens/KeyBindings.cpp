/*
 * Maps key names to focus actions through keys_, which runs parallel to kBindableActions: slot i
 * holds the key of action i. Load fills the slots from the defaults and then from the store,
 * ActionOf searches them by key, KeyOf reads them by action, and Bind changes a slot and the store
 * together. Previous is looked up in Next's slot, and shift tells the two apart. Game-pad names
 * bypass the slots.
 */
#include "screens/KeyBindings.h"

#include "platform/PreferenceStore.h"

namespace Pexlund::UI {

namespace {

// A name with this prefix counts even when PadAction does not know it, so it can be neither bound
// nor loaded; the bare word "Pad" is an ordinary name.
bool IsPadControl(std::string_view key) {
    return key.size() > 3 && key.substr(0, 3) == "Pad";
}

std::optional<FocusAction> PadAction(std::string_view key) {
    if (key == "PadUp") return FocusAction::Up;
    if (key == "PadDown") return FocusAction::Down;
    if (key == "PadLeft") return FocusAction::Left;
    if (key == "PadRight") return FocusAction::Right;
    if (key == "PadA") return FocusAction::Activate;
    if (key == "PadB") return FocusAction::Back;
    if (key == "PadX") return FocusAction::Info;
    if (key == "PadY") return FocusAction::Delete;
    return std::nullopt;
}

}  // namespace

std::string_view KeyBindings::DefaultKey(FocusAction action) {
    switch (action) {
        case FocusAction::Up:
            return "ArrowUp";
        case FocusAction::Down:
            return "ArrowDown";
        case FocusAction::Left:
            return "ArrowLeft";
        case FocusAction::Right:
            return "ArrowRight";
        case FocusAction::Next:
        case FocusAction::Previous:
            return "Tab";
        case FocusAction::Activate:
            return "Enter";
        case FocusAction::Back:
            return "Escape";
        case FocusAction::Delete:
            return "Delete";
        case FocusAction::Info:
            return "I";
    }
    return {};
}

// The name is built from ToString's text, so changing that text would leave keys stored earlier
// unread.
std::string KeyBindings::PrefKey(FocusAction action) {
    return std::string(kPrefix) + std::string(ToString(action));
}

std::array<std::string, kBindableActions.size()> KeyBindings::Defaults() {
    std::array<std::string, kBindableActions.size()> keys;
    for (size_t i = 0; i < kBindableActions.size(); ++i)
        keys[i] = std::string(DefaultKey(kBindableActions[i]));
    return keys;
}

// Returns the array's size when the action is not bindable, so callers must compare before
// indexing.
size_t KeyBindings::IndexOf(FocusAction action) {
    if (action == FocusAction::Previous) action = FocusAction::Next;
    for (size_t i = 0; i < kBindableActions.size(); ++i)
        if (kBindableActions[i] == action) return i;
    return kBindableActions.size();
}

void KeyBindings::Load(const lm::PreferenceStore& prefs) {
    // Starting from the defaults means a slot skipped below already holds a valid key.
    keys_ = Defaults();
    for (size_t i = 0; i < kBindableActions.size(); ++i) {
        const std::string key = PrefKey(kBindableActions[i]);
        if (!prefs.HasKey(key)) continue;
        std::string stored = prefs.GetString(key);
        // The same limits as in Bind, since the store may hold a name that Bind would refuse: 24
        // characters pass, 25 do not.
        if (stored.empty() || stored.size() > kMaxKeyName || IsPadControl(stored) ||
            stored == "Shift")
            continue;
        keys_[i] = std::move(stored);
    }
    // A key stored for two actions (an edited store) gives neither its stored meaning: both go
    // back to their defaults, so no key is left doing two things.
    for (size_t i = 0; i < keys_.size(); ++i)
        for (size_t j = i + 1; j < keys_.size(); ++j)
            if (keys_[i] == keys_[j]) {
                keys_[i] = std::string(DefaultKey(kBindableActions[i]));
                keys_[j] = std::string(DefaultKey(kBindableActions[j]));
            }
}

std::optional<FocusAction> KeyBindings::ActionOf(std::string_view key, bool shift) const {
    if (IsPadControl(key)) return PadAction(key);
    for (size_t i = 0; i < kBindableActions.size(); ++i) {
        if (keys_[i] != key) continue;
        const FocusAction action = kBindableActions[i];
        // With Tab on Next, Tab gives Next and Shift+Tab gives Previous; for the other actions
        // shift makes no difference.
        if (action == FocusAction::Next && shift) return FocusAction::Previous;
        return action;
    }
    if (key == "Space") return FocusAction::Activate;  // the usual second key of a button
    return std::nullopt;
}

// The view points into keys_, so it must not be kept across a Load, Bind or ResetToDefaults.
std::string_view KeyBindings::KeyOf(FocusAction action) const {
    const size_t i = IndexOf(action);
    return i < keys_.size() ? std::string_view(keys_[i]) : std::string_view();
}

KeyBindings::Rebind KeyBindings::Bind(FocusAction action, std::string_view key,
                                      lm::PreferenceStore& prefs, FocusAction* holder) {
    const size_t i = IndexOf(action);
    // Previous needs its own test because IndexOf would hand back Next's slot and Next would be
    // rebound.
    if (i >= keys_.size() || action == FocusAction::Previous) return Rebind::NotBindable;
    if (key.empty() || key.size() > kMaxKeyName || IsPadControl(key) || key == "Shift")
        return Rebind::Reserved;
    // Skipping slot i lets an action be given the key it already has. A refusal returns before
    // keys_ or the store is touched.
    for (size_t j = 0; j < keys_.size(); ++j)
        if (j != i && keys_[j] == key) {
            if (holder) *holder = kBindableActions[j];
            return Rebind::Taken;
        }
    keys_[i] = std::string(key);
    // A default key is kept as the absence of an entry, the same state ResetToDefaults leaves.
    if (key == DefaultKey(action))
        prefs.DeleteKey(PrefKey(action));
    else
        prefs.SetString(PrefKey(action), key);
    return Rebind::Done;
}

void KeyBindings::ResetToDefaults(lm::PreferenceStore& prefs) {
    keys_ = Defaults();
    for (FocusAction action : kBindableActions) prefs.DeleteKey(PrefKey(action));
}

}  // namespace Pexlund::UI
