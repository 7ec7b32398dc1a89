#pragma once
// Finger-sized controls: every button's hit area at least 48 dp on each side (a phone 1080 px
// wide is 411 dp wide, so 48 dp are about 126 world units of the canvas). A smaller picture
// keeps its size; its hit area reaches past it (Graphic::raycastPadding).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace lm {
class GameObject;
class Scene;
}  // namespace lm

namespace Pexlund::UI {

class TouchTargets {
  public:
    static constexpr float kMinimumDp = 48;
    static constexpr float kDpPerWorldUnit = 411.0f / 1080.0f;
    static constexpr float kMinimumWorld = kMinimumDp / kDpPerWorldUnit;

    // Windows shrink to fit a short safe area (FitWithinParent), down to about this share on
    // the phones the game is made for: what is padded keeps the minimum there too.
    static constexpr float kShrinkAllowance = 0.85f;

    // Pads the hit area of every button below `root` (shown or not) that is smaller than the
    // minimum (with the allowance), measured as the scene is laid out now.
    static void Enlarge(lm::GameObject& root);

    struct Target {
        const lm::GameObject* object = nullptr;
        std::string path;  // from the scene root
        float widthDp = 0, heightDp = 0;
        lm::Vec2 centre;  // of its picture, world units
    };
    // Every button that can be pressed now (shown, interactable, its picture taking hits, not
    // scrolled out of its list's view), with the size of its hit area.
    static std::vector<Target> Measure(const lm::Scene& scene);
};

}  // namespace Pexlund::UI
