#pragma once
// Brings a control inside a scroll view into sight as a player would: by dragging the list
// (in the list's margin, away from its buttons) until the control lies wholly inside the
// viewport, or the list can move no further. Used by the simulator's `tap` and by the bot.
#include <cstdint>

namespace lm {
class GameObject;
class PointerDriver;
}  // namespace lm

namespace landmark {

class ScrollIntoView {
  public:
    static constexpr int kMaxDrags = 40;

    // Returns the number of drags made (0: the control was in view or is not in a list).
    static int Run(lm::PointerDriver& pointer, const lm::GameObject& target);
    // Whether the control's rect lies inside the viewport of its scroll view (true outside any).
    static bool InView(const lm::GameObject& target);
};

}  // namespace landmark
