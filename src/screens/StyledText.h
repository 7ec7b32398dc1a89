#pragma once
// A text that follows the type scale: its object's Text takes the style's sizes for the class
// of the screen it is shown on (ScreenTypeScale applies them when the class changes).
#include "platform/Component.h"
#include "screens/TypeScale.h"

namespace Pexlund::UI {

class StyledText : public lm::Behaviour<StyledText> {
  public:
    TextStyle style = TextStyle::Body;
    // A theme's size for this text on a phone (its title size); 0: the style's own.
    int phoneSize = 0;

    // Sets the text's sizes for this class of screen.
    void Apply(ScreenClass screen);
};

}  // namespace Pexlund::UI
