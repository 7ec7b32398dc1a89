/*
 * Passes the Text on its own object to the type scale; an object without one is left alone.
 */
#include "screens/StyledText.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace Pexlund::UI {

void StyledText::Apply(ScreenClass screen) {
    if (lm::Text* text = gameObject()->GetComponent<lm::Text>())
        TypeScale::Apply(*text, style, screen, phoneSize);
}

}  // namespace Pexlund::UI
