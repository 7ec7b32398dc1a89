/*
 * Measures the parent's rect anew on each call, takes off the reserved band, and writes the
 * resulting anchors and scale to the window's own transform.
 */
#include "screens/FitWithinParent.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Pexlund::UI {

float FitWithinParent::ScaleToFit(lm::Vec2 size, lm::Vec2 margins, lm::Vec2 room) {
    const float w = size.x + 2 * margins.x, h = size.y + 2 * margins.y;
    if (w <= 0 || h <= 0) return 1;
    // A 1000 x 800 window with margins of 50 needs 1100 x 900; in a room of 880 x 1800 the width
    // decides, giving 0.8.
    return std::clamp(std::min(room.x / w, room.y / h), 0.05f, 1.0f);
}

void FitWithinParent::Apply() {
    lm::GameObject* self = gameObject();
    const lm::GameObject* parent = self->parent();
    if (!parent || parent->isSceneRoot()) return;
    lm::Vec2 room = parent->rect().localRect().size();
    // With 2000 units of room and 200 reserved, the anchors go to 0.45.
    if (reserveTop > 0 && room.y > reserveTop) {
        // Anchored to the middle of the room below the band; the window's own offset is kept.
        const float middle = (room.y - reserveTop) / 2 / room.y;
        lm::RectTransform& r = self->rect();
        if (r.anchorMin.y != middle || r.anchorMax.y != middle)
            r.anchorMin.y = r.anchorMax.y = middle;
        room.y -= reserveTop;
    }
    const float s = ScaleToFit(self->rect().size(), {marginX, marginY}, room);
    if (self->rect().localScale.x != s || self->rect().localScale.y != s)
        self->rect().localScale = {s, s};
}

}  // namespace Pexlund::UI
