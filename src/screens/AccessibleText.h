#pragma once
// What a screen reader says for an object, in the current language: a Focusable's own label, a
// control's AccessibleName, else the words it shows (its active texts, in tree order), else its
// name without the "Button_" prefix.
#include <string>

namespace lm {
class GameObject;
}

namespace Pexlund::UI {

class AccessibleText {
  public:
    static std::string LabelOf(const lm::GameObject& object);
    // The words an object shows: its active texts joined by ", " (empty when none); with
    // `skipControls`, not the labels of the buttons and toggles inside it.
    static std::string ShownWords(const lm::GameObject& object, bool skipControls = false);
};

}  // namespace Pexlund::UI
