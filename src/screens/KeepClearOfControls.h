#pragma once
// Keeps an overlay (a promotion's banner or video) off every control the player can reach.
//
// The overlay is built at its wished-for place. While it shows, it looks at what a tap would
// reach on the screens beneath it: every control (Selectable) and every KeepClearArea whose
// centre a tap reaches with the overlay out of the way. When the overlay would lie over one of
// them it moves to the nearest place that covers none (shrunk down to a minimum if it must);
// with no such place it stays out of sight and takes no taps until there is one. The places are
// worked out from the controls' rects on screen, so a change of layout (another aspect, safe
// areas, a mirrored language) is followed, not fixed coordinates.
//
// It looks again in the first two frames and ten times a second for a moment after it is shown,
// after the screen on top changes and after the window's size changes, and every half second of
// real time while it shows. Main thread only.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace lm {
class CanvasGroup;
}

namespace Pexlund::UI {

class KeepClearOfControls : public lm::Behaviour<KeepClearOfControls> {
  public:
    static constexpr float kRefitSeconds = 0.5f;
    // After a change of screen, for this long, ten times a second (and in the first two frames):
    // the screen's opening animation moves its controls.
    static constexpr float kSettleSeconds = 0.7f;
    static constexpr float kSettleRefitSeconds = 0.1f;
    static constexpr float kGap = 12;   // world units left free around a control
    static constexpr float kStep = 24;  // the grid of places tried, in world units
    static constexpr float kMinimumScale = 0.45f;

    // Whether the overlay found a place (false: out of sight, no taps).
    bool placed() const { return placed_; }
    // Works its place out now.
    void Refit();

    void OnEnable() override;
    void Update() override;

  private:
    void CollectObstacles(lm::GameObject& o);
    bool Free(const lm::Rect& r) const;
    void Apply(lm::Vec2 offset, float scale, bool placed);
    lm::CanvasGroup& Group();

    bool nominalKnown_ = false;
    lm::Vec2 nominalPosition_;  // anchored position as built
    lm::Vec2 nominalScale_{1, 1};
    bool placed_ = true;
    float settleUntil_ = 0;
    int framesToRefit_ = 0;
    float lastRefit_ = 0;
    const lm::GameObject* lastTop_ = nullptr;
    size_t lastDepth_ = 0;
    lm::Rect lastWindow_;
    // Reused by every refit: no allocation once grown.
    std::vector<lm::Rect> obstacles_;
    std::vector<const lm::GameObject*> candidates_;
    std::vector<KeepClearOfControls*> overlays_;
    std::vector<bool> blocked_;
};

}  // namespace Pexlund::UI
