#pragma once
// Marks an object that the keyboard and the game pad can focus although it is no button (a
// board slot), and answers what the focus asks of it. Buttons and toggles are focusable as
// they are. Objects of one `group` (the board's slots) are one stop of Tab: the arrow keys move
// inside it, Tab and Shift+Tab enter and leave it.
#include <string>

#include "platform/Component.h"
#include "screens/FocusAction.h"

namespace Pexlund::UI {

class Focusable : public lm::Behaviour<Focusable> {
  public:
    int group = 0;  // 0: a stop of its own

    // The focus asks for an action on this object; false: not handled here (Back then closes
    // the top screen, the others do nothing).
    virtual bool OnFocusAction(FocusAction action);
    // The focus came to this object / left it.
    virtual void OnFocusEnter() {}
    virtual void OnFocusExit() {}
    // What a screen reader says for it, in the current language.
    virtual std::string AccessibleLabel() const;
};

}  // namespace Pexlund::UI
