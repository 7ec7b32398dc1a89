#pragma once
// A text that tells the player what to do with the device they last used: the pointer's text
// ("TAP IT TO OPEN IT!") until a key or game-pad control is pressed, then the keys' text
// ("PRESS {activate} TO OPEN IT!"), with {activate} the key (or game-pad button) that taps and
// {move} the keys that move the focus, in the current language. It follows a change of device
// and of language (the string table rewrites tagged texts with their key; the hint fills its
// own in again). Per frame it compares one number and one text.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Pexlund::UI {

class FocusNavigator;

class InputHintText : public lm::Behaviour<InputHintText> {
  public:
    std::string pointerKey;  // string-table keys of the two texts
    std::string keysKey;
    lm::WeakRef<FocusNavigator> navigator;

    // The keys' text of a key, filled in for a keyboard (false) or a game pad (true).
    std::string KeysText(bool gamepad) const;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
    uint64_t seenRevision_ = ~uint64_t{0};
    std::string shown_;
};

}  // namespace Pexlund::UI
