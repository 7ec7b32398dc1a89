#pragma once
// The theme, applied once the rest of the scene is built: the QorCommons object that knows
// every interface object under the canvases, the project's text colours by role, title size,
// crate-button height and font on them, the item information layout the theme asks for, and
// the translations of the stored language on every tagged text.
#include <string>

#include "reskin/QorDefaultText.h"
#include "scene/SceneContext.h"

namespace lm {
class GameObject;
class Text;
}  // namespace lm

namespace landmark {

class ThemeSceneBuilder {
  public:
    static void Build(SceneContext& ctx);

    // Makes `text` one of the interface's fixed texts: its key in the string table (the text is
    // set to the key's text in the current language, and again whenever the language changes)
    // and its colour role in the theme. Returns the text.
    static lm::Text* Fixed(lm::Text* text, const std::string& key,
                           QorDefaultText::textColorType role);
    // The same with the text's present text as its key.
    static lm::Text* Fixed(lm::Text* text, QorDefaultText::textColorType role);
    // Makes the label of a button (its first text) a fixed text; returns the button.
    static lm::GameObject* FixedLabel(
        lm::GameObject* button,
        QorDefaultText::textColorType role = QorDefaultText::textColorType::TEXT_BUTTON);
};

}  // namespace landmark
