/*
 * Frames a hole around the target with four bands and lays the soft edge over the hole. All
 * positions are recomputed from world rects on each call, so nothing carries over from one frame
 * to the next.
 */
#include "ui/TutorialSpotlight.h"

#include <algorithm>

namespace landmark {
namespace {

void SetBand(const lm::WeakRef<lm::GameObject>& band, float x, float y, float w, float h) {
    lm::GameObject* o = band.get();
    if (!o) return;
    o->rect().SetAnchor({0, 0});
    o->rect().pivot = {0, 0};
    o->rect().anchoredPosition = {x, y};
    // A negative extent would give the band an invalid size, so it becomes zero.
    o->rect().sizeDelta = {std::max(0.0f, w), std::max(0.0f, h)};
}

}  // namespace

void TutorialSpotlight::Place() {
    const lm::Rect area = rect().worldRect();
    lm::GameObject* t = target.get();
    lm::Rect hole = area;  // no target: a hole over everything
    if (t) {
        const lm::Rect r = t->rect().worldRect();
        const float grow = padding + feather;
        hole = lm::Rect::Intersect(
            area, {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow});
    }
    // Band positions are relative to this object's bottom-left corner.
    const float x0 = hole.x - area.x, y0 = hole.y - area.y;
    const float x1 = x0 + hole.width, y1 = y0 + hole.height;
    // In a 1000 by 600 area, a 100 by 100 target at (400, 200) grows by 84 on each side: bottom is
    // 116 high, top 216, left 316 wide and right 416.
    SetBand(bottom, 0, 0, area.width, y0);
    SetBand(top, 0, y1, area.width, area.height - y1);
    SetBand(left, 0, y0, x0, hole.height);
    SetBand(right, x1, y0, area.width - x1, hole.height);
    if (t)
        SetBand(edge, x0, y0, hole.width, hole.height);
    else
        SetBand(edge, 0, 0, 0, 0);
}

void TutorialSpotlight::RemapReferences(const lm::CloneMap& map) {
    map.Remap(target);
    map.Remap(top);
    map.Remap(bottom);
    map.Remap(left);
    map.Remap(right);
    map.Remap(edge);
}

}  // namespace landmark
