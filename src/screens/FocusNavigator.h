#pragma once
// Keyboard and game-pad play: one focus over what a pointer could tap on the current screen.
//
// What can take the focus: every interactable button and toggle, and every Focusable (the
// board's slots), that a pointer could reach at its centre now (nothing over it takes the hit
// first), so a dialog, a tutorial's dimmed backdrop or the consent question leaves only its own
// controls reachable and the focus can never stand behind it. A control in a scrolling list is
// reachable where its list is, and is scrolled into view when it takes the focus.
//
// The arrow keys (or the D-pad) move to the nearest reachable object in that direction; Tab
// and Shift+Tab go through the controls in reading order (rows from the top, each row from the
// left, or from the right in a right-to-left language), the board counting as one stop.
// Activate taps the focused control (or asks the focused Focusable), Back asks the focused
// object first and then closes the top screen (never the main screen). When a screen opens,
// the focus moves into it; when it closes, the focus comes back to where it was beneath.
//
// The ring is shown from the first key or game-pad press to the next pointer press. Per frame
// the navigator only compares a few handles and places the ring: it allocates nothing unless
// the focus has to move.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/KeyEvents.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "screens/FocusAction.h"
#include "screens/KeyBindings.h"

namespace lm {
class GameObject;
}

namespace Pexlund::UI {

class FocusRing;
class Focusable;

class FocusNavigator : public lm::Behaviour<FocusNavigator>, public lm::IKeyHandler {
  public:
    static constexpr double kRecheckSeconds = 0.2;  // how often a shown ring checks its object

    lm::WeakRef<FocusRing> ring;
    // Whether the current language reads from right to left (Tab's order within a row).
    std::function<bool()> rightToLeft;
    // While set, the next key press goes here instead of to the focus (a key being remapped);
    // it is cleared before it is called.
    std::function<void(const lm::KeyEventData&)> captureNextKey;
    // The focus moved (to the object, or to none).
    lm::Event<lm::GameObject*> onFocusChanged;
    // An action was given by key or game pad (after the focus acted on it).
    lm::Event<FocusAction> onAction;

    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    lm::GameObject* focused() const { return focused_.get(); }
    // The ring is on screen: the last press came from the keyboard or a game pad.
    bool ringShown() const;

    // Gives the focus to an object (none: no focus). Brings it into view in a scrolling list.
    void Focus(lm::GameObject* object);
    // Does what the action asks, as a key press bound to it would.
    void Perform(FocusAction action);
    // Every object that can take the focus now, in reading order.
    void Candidates(std::vector<lm::GameObject*>& out) const;
    bool Reachable(const lm::GameObject& object) const;

    void OnKey(const lm::KeyEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    struct Remembered {
        lm::WeakRef<lm::GameObject> screen;
        lm::WeakRef<lm::GameObject> focus;
    };
    bool IsCandidate(const lm::GameObject& object) const;
    static Focusable* FocusableOf(lm::GameObject* object);
    static int GroupOf(lm::GameObject* object);
    void SortReadingOrder(std::vector<lm::GameObject*>& objects) const;
    void MoveSpatially(lm::Vec2 direction);
    void MoveInTabOrder(int step);
    void Activate();
    void GoBack();
    // The object the focus should take when it has none where it is.
    lm::GameObject* FirstStop() const;
    void OnTopChanged(lm::GameObject* previous, lm::GameObject* top);
    void PlaceRing();
    lm::GameObject* TopScreen() const;

    KeyBindings bindings_;
    lm::WeakRef<lm::GameObject> focused_;
    lm::WeakRef<lm::GameObject> lastTop_;
    std::vector<Remembered> remembered_;
    // The last slot focused in each group, so Tab comes back to it.
    std::vector<std::pair<int, lm::WeakRef<lm::GameObject>>> groupMemory_;
    double nextCheck_ = 0;
};

}  // namespace Pexlund::UI
