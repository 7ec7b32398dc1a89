#pragma once
// The page's screen-reader layer, C++ side: a description of what is on screen for the hidden
// DOM mirror (landmark.js builds it: the board as a grid of labelled cells, the other controls
// as buttons with their words, the top screen as a dialog with its title, the top bar's
// figures as text, the focus), and the announcements for its polite live region. Both in the
// current language. Run a few times a second, not every frame; the mirror is handed to the
// page only when it changed.
#include <string>
#include <string_view>
#include <vector>

namespace lm {
class Engine;
}

namespace landmark {

class WebAccessibility {
  public:
    static constexpr double kEverySeconds = 0.25;

    explicit WebAccessibility(lm::Engine& engine) : engine_(engine) {}

    // Called after each frame with the page's clock (ms): updates the page when it is time.
    void AfterFrame(double nowMs);
    // The mirror as JSON (for the page and tests).
    std::string Mirror() const;
    // From the page: the DOM's focus moved to the object at `path`; a DOM control was clicked
    // (a screen reader's activation).
    void FocusPath(std::string_view path);
    void ActivatePath(std::string_view path);

  private:
    lm::Engine& engine_;
    double nextMs_ = 0;
    std::string shown_;
};

}  // namespace landmark
