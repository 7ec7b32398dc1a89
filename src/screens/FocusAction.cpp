/*
 * Maps a focus action to a fixed name through a switch; the views refer to string literals, so
 * they stay valid for the whole run.
 */
#include "screens/FocusAction.h"

namespace Pexlund::UI {

std::string_view ToString(FocusAction action) {
    switch (action) {
        case FocusAction::Up:
            return "Up";
        case FocusAction::Down:
            return "Down";
        case FocusAction::Left:
            return "Left";
        case FocusAction::Right:
            return "Right";
        case FocusAction::Next:
            return "Next";
        case FocusAction::Previous:
            return "Previous";
        case FocusAction::Activate:
            return "Activate";
        case FocusAction::Back:
            return "Back";
        case FocusAction::Delete:
            return "Delete";
        case FocusAction::Info:
            return "Info";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace Pexlund::UI
