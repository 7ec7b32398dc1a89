#pragma once
// The page's screen-reader layer, C++ side: a description of what is on screen for the hidden
// DOM mirror (landmark.js builds it: the board as a grid of labelled cells, the other controls
// as buttons with their words, the top screen as a dialog with its title, the top bar's
// figures as text, the focus), and the announcements for its polite live region. Both in the
// current language. Run a few times a second, not every frame, and only after the screen's look
// changed (a board where nothing moves builds no mirror); the mirror is handed to the page only
// when it changed.
#include <string>
#include <string_view>
#include <vector>

#include "ui/Announcer.h"

namespace lm {
class Engine;
}

namespace landmark {

class WebAccessibility {
  public:
    static constexpr double kEverySeconds = 0.25;

    explicit WebAccessibility(lm::Engine& engine) : engine_(engine) {}

    // Called after each frame with the page's clock (ms) and whether the frame was drawn (its
    // look changed): updates the page when it is time.
    void AfterFrame(double nowMs, bool drawn);
    // The mirror as JSON (for the page and tests).
    std::string Mirror() const;
    // From the page: the DOM's focus moved to the object at `path`; a DOM control was clicked
    // (a screen reader's activation).
    void FocusPath(std::string_view path);
    void ActivatePath(std::string_view path);

  private:
    lm::Engine& engine_;
    double nextMs_ = 0;
    bool lookChanged_ = true;  // since the mirror was last built
    std::string shown_;
    std::vector<Announcer::Announcement> said_;  // kept: taking none allocates nothing
};

}  // namespace landmark
