#pragma once
// A board slot as the keyboard and the game pad see it: one cell of the board's group (the
// arrow keys move between cells, Tab enters and leaves the board), whose actions go to the
// board's key play (BoardKeys), and whose label says what the slot holds.
#include <string>

#include "screens/Focusable.h"

namespace landmark {

class Slot;

class SlotFocus : public lm::Behaviour<SlotFocus, Pexlund::UI::Focusable> {
  public:
    static constexpr int kBoardGroup = 1;

    SlotFocus() { group = kBoardGroup; }

    bool OnFocusAction(Pexlund::UI::FocusAction action) override;
    void OnFocusEnter() override;
    // "Slot 5: Eiffel Tower, level 21, earns 1.2K every 3 s", "Slot 6: crate", "Slot 7: empty",
    // in the current language.
    std::string AccessibleLabel() const override;

    Slot* slot() const;
};

}  // namespace landmark
