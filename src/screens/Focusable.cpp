/*
 * Defaults for a focusable object: no action handled, an empty label.
 */
#include "screens/Focusable.h"

namespace Pexlund::UI {

bool Focusable::OnFocusAction(FocusAction) {
    return false;
}

std::string Focusable::AccessibleLabel() const {
    return {};
}

}  // namespace Pexlund::UI
