#pragma once
// Mirrors a screen for a right-to-left language (Arabic): everything below this object swaps
// sides horizontally (anchors, pivots, positions and the moves of position tweens), texts
// aligned to one side align to the other, and bars fill from the other end. Children that a
// layout group places are left to the group, which is mirrored itself (a grid fills from the
// other side; their own content is still mirrored). Pictures
// keep their shape, so numbers and Latin names read as before; objects marked FlipInRtl (an
// arrow, a pointing hand) are also drawn mirrored. Follows the language as it changes.
#include "platform/Component.h"

namespace lm {
class GameObject;
}

namespace Pexlund::UI {

class MirrorForRtl : public lm::Behaviour<MirrorForRtl> {
  public:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
    // Mirrors or un-mirrors to match the current language now.
    void Follow();
    bool mirrored() const { return mirrored_; }

    // Whether the interface's current language reads right to left.
    static bool RightToLeft();
    // Swaps the horizontal placement of `o`'s subtree (not of `o` itself): doing it twice
    // leaves everything as it was.
    static void MirrorChildren(lm::GameObject& o);

  private:
    bool mirrored_ = false;
};

// A directional picture (an arrow, a pointing hand): drawn mirrored in a mirrored screen.
class FlipInRtl : public lm::Behaviour<FlipInRtl> {};

}  // namespace Pexlund::UI
