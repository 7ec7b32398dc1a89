#pragma once
// Keeps this object's rect around the shown children of another object, plus a margin: a frame
// behind a grid whose rows come and go. The frame's parent is taken as unrotated and unscaled,
// as layout regions are. With no shown child the rect is left as it is.
#include <cstdint>
#include <cstring>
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
    // The placement of one object the fit is worked out from, bit for bit. Nearly every frame
    // none of them moved, and then the fit is left as it is: comparing is a fraction of the cost
    // of fitting 40 slots.
    struct Placement {
        const GameObject* object = nullptr;
        uint64_t anchorMin = 0, anchorMax = 0, pivot = 0, position = 0, size = 0, scale = 0;
        uint32_t rotation = 0;
        bool shown = false;

        static Placement Of(const GameObject& o);
        // Read straight from the object without branches: this runs for every slot each frame.
        bool Matches(const GameObject& o) const {
            const RectTransform& r = o.rect();
            const uint64_t differ =
                (Bits(r.anchorMin) ^ anchorMin) | (Bits(r.anchorMax) ^ anchorMax) |
                (Bits(r.pivot) ^ pivot) | (Bits(r.anchoredPosition) ^ position) |
                (Bits(r.sizeDelta) ^ size) | (Bits(r.localScale) ^ scale) |
                (Bits(r.localRotation) ^ rotation) |
                static_cast<uint64_t>((o.activeSelf() != shown) | (&o != object));
            return differ == 0;
        }
        static uint64_t Bits(const Vec2& v) {
            uint64_t b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        }
        static uint32_t Bits(float f) {
            uint32_t b;
            std::memcpy(&b, &f, sizeof b);
            return b;
        }
    };
    // Calls `f` on every object whose placement the fit depends on, always in the same order:
    // this one, the target and what encloses it, this one's parent and what encloses it, the
    // target's children.
    template <class F>
    void ForEachInput(const GameObject& t, F&& f) const;
    bool SameAsLastFit(const GameObject& t) const;
    void FitTo(const GameObject& t);
    const GameObject* lastTarget_ = nullptr;
    uint64_t lastCanvas_ = 0;  // the scene's canvas revision at the last fit
    float lastMargins_[4] = {};
    std::vector<Placement> lastInputs_;
};

}  // namespace lm
