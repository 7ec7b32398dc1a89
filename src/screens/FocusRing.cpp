/*
 * Draws a rectangular frame from twelve thin images that are created once and afterwards only
 * moved, resized and switched on or off. Build has to run before Show can display anything,
 * because the edge handles are empty until then. The active flag of the first edge stands for the
 * state of the whole ring.
 */
#include "screens/FocusRing.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"

namespace Pexlund::UI {

void FocusRing::Build() {
    lm::GameObject* self = gameObject();
    lm::Scene* scene = self->scene();
    if (!scene) return;
    static constexpr const char* kEdgeNames[4] = {"Top", "Bottom", "Left", "Right"};
    // PlaceFrame relies on this layout: four edges in a row for each band, in the order of
    // kEdgeNames. Edge 6 has band 1 and name index 2, so it is Ring_Bright_Left.
    for (size_t i = 0; i < edges_.size(); ++i) {
        const size_t band = i / 4;
        lm::GameObject* edge = scene->CreateObject(
            std::string(band == 0 ? "Ring_Outer_" : band == 1 ? "Ring_Bright_" : "Ring_Inner_") +
                kEdgeNames[i % 4],
            self);
        auto* image = edge->AddComponent<lm::Image>();
        image->color = band == 1 ? kBright : kDark;
        image->raycastTarget = false;
        edges_[i] = edge;
    }
    Hide();
}

bool FocusRing::shown() const {
    const lm::GameObject* first = edges_[0].get();
    return first && first->activeSelf();
}

// The frame lies wholly outside r. Top and bottom reach one band past each end and fill the
// corners, so the sides need only r's height.
void FocusRing::PlaceFrame(size_t first, const lm::Rect& r) {
    const float b = kBand;
    const lm::Rect parts[4] = {
        {r.x - b, r.y + r.height, r.width + 2 * b, b},  // top (y up)
        {r.x - b, r.y - b, r.width + 2 * b, b},         // bottom
        {r.x - b, r.y, b, r.height},                    // left
        {r.x + r.width, r.y, b, r.height},              // right
    };
    for (size_t i = 0; i < 4; ++i) {
        lm::GameObject* edge = edges_[first + i].get();
        if (!edge) continue;
        edge->rect().SetSize(parts[i].size());
        edge->rect().SetPosition(parts[i].center());
        if (!edge->activeSelf()) edge->SetActive(true);
    }
}

void FocusRing::Show(const lm::Rect& around) {
    // After Hide the same rect must switch the edges on again, hence the shown() test.
    if (shown() && around.x == placed_.x && around.y == placed_.y &&
        around.width == placed_.width && around.height == placed_.height)
        return;
    placed_ = around;
    const float o = kOutset;
    const float b = kBand;
    // Innermost band first: the inner dark frame hugs the object, the bright one outside it,
    // the outer dark one outside that.
    const lm::Rect inner{around.x - o, around.y - o, around.width + 2 * o, around.height + 2 * o};
    // PlaceFrame draws outside its rect, so each rect is the previous one grown by a band: a
    // 100-wide object gives 112, 128 and 144.
    const lm::Rect middle{inner.x - b, inner.y - b, inner.width + 2 * b, inner.height + 2 * b};
    const lm::Rect outer{middle.x - b, middle.y - b, middle.width + 2 * b,
                         middle.height + 2 * b};
    PlaceFrame(8, inner);
    PlaceFrame(4, middle);
    PlaceFrame(0, outer);
}

void FocusRing::Hide() {
    for (auto& e : edges_)
        if (lm::GameObject* edge = e.get(); edge && edge->activeSelf()) edge->SetActive(false);
}

}  // namespace Pexlund::UI
