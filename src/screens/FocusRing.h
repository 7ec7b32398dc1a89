#pragma once
// The focus ring: a frame drawn around the focused object, above everything. It is three bands
// (dark, bright, dark), so it stands out at least 3:1 on any background: the bright band
// against the dark ones whatever lies beneath, and the dark bands against light surroundings.
// The navigator places it; it takes no pointer hits.
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace lm {
class GameObject;
class Image;
}  // namespace lm

namespace Pexlund::UI {

class FocusRing : public lm::Behaviour<FocusRing> {
  public:
    static constexpr float kBand = 8;     // world units of each band
    static constexpr float kOutset = 6;   // the ring stands off the object by this much
    static constexpr lm::Color kDark{0.06f, 0.05f, 0.12f, 1};
    static constexpr lm::Color kBright{1.0f, 0.84f, 0.0f, 1};

    // Builds the ring's bands under its object (once, by the scene).
    void Build();
    // Around a world rect (shown), or hidden.
    void Show(const lm::Rect& around);
    void Hide();
    bool shown() const;

  private:
    void PlaceFrame(size_t first, const lm::Rect& r);
    // Four edges for each of the three bands: outer dark, bright, inner dark.
    std::array<lm::WeakRef<lm::GameObject>, 12> edges_;
    lm::Rect placed_;
};

}  // namespace Pexlund::UI
