#include "sim/ScrollIntoView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ScrollRect.h"
#include "platform/headless/PointerDriver.h"

namespace landmark {
namespace {

struct View {
    lm::ScrollRect* scroll = nullptr;
    lm::Rect rect;  // the viewport's world rect
};

View ViewOf(const lm::GameObject& target) {
    for (lm::GameObject* o = target.parent(); o; o = o->parent()) {
        if (auto* scroll = o->GetComponent<lm::ScrollRect>()) {
            lm::GameObject* viewport = scroll->viewport.get() ? scroll->viewport.get() : o;
            return {scroll, viewport->rect().worldRect()};
        }
    }
    return {};
}

// How far the list must move up (positive) or down for the control to be in view.
float Shortfall(const lm::Rect& view, const lm::Rect& target) {
    const float top = view.y + view.height, targetTop = target.y + target.height;
    if (target.height >= view.height) return (view.y + view.height * 0.5f) - target.center().y;
    if (target.y < view.y) return view.y - target.y;
    if (targetTop > top) return top - targetTop;
    return 0;
}

}  // namespace

bool ScrollIntoView::InView(const lm::GameObject& target) {
    const View v = ViewOf(target);
    return !v.scroll || std::fabs(Shortfall(v.rect, target.rect().worldRect())) < 1;
}

int ScrollIntoView::Run(lm::PointerDriver& pointer, const lm::GameObject& target) {
    int drags = 0;
    for (; drags < kMaxDrags; ++drags) {
        const View v = ViewOf(target);
        if (!v.scroll) break;
        const lm::Rect before = target.rect().worldRect();
        float move = Shortfall(v.rect, before);
        if (std::fabs(move) < 1) break;
        // A margin to spare, then at most most of the viewport per stroke, as a thumb does.
        move += move > 0 ? 24 : -24;
        move = std::clamp(move, -v.rect.height * 0.7f, v.rect.height * 0.7f);
        const float x = v.rect.x + 8;
        const float mid = v.rect.y + v.rect.height * 0.5f;
        pointer.Drag({x, mid - move * 0.5f}, {x, mid + move * 0.5f}, 8, true);
        if (std::fabs(target.rect().worldRect().y - before.y) < 0.5f) break;  // at the list's end
    }
    return drags;
}

}  // namespace landmark
