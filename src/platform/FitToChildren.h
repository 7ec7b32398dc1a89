#pragma once
// Keeps this object's rect around the shown children of another object, plus a margin: a frame
// behind a grid whose rows come and go. The frame's parent is taken as unrotated and unscaled,
// as layout regions are. With no shown child the rect is left as it is.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lm {

class FitToChildren : public Behaviour<FitToChildren> {
  public:
    WeakRef<GameObject> target;
    float marginLeft = 0, marginBottom = 0, marginRight = 0, marginTop = 0;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
    void RemapReferences(const CloneMap& map) override;

  private:
    // What the last fit was worked out from. Nearly every frame nothing of it moved, and then
    // the fit is left as it is (comparing is a fraction of the cost of fitting 40 slots).
    struct Placement {
        const GameObject* object = nullptr;
        bool shown = false;
        Vec2 anchorMin, anchorMax, pivot, position, size, scale;
        float rotation = 0;
        bool operator==(const Placement&) const = default;
        // Read straight from the object, with no copy made: this runs for every slot each frame.
        bool Matches(const GameObject& o) const;
    };
    struct Inputs {
        const GameObject* target = nullptr;
        Affine2D world;
        Rect inner, parent;
        float margins[4] = {};
        Placement self{};  // this object's rect as the fit left it
        bool operator==(const Inputs&) const = default;
    };
    static Placement PlacementOf(const GameObject& o);
    bool SameChildrenAsLastFit(const GameObject& target) const;
    void FitTo(const GameObject& target, const Inputs& in);
    Inputs last_;
    std::vector<Placement> lastChildren_;
    bool fitted_ = false;
};

}  // namespace lm
