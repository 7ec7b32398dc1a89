/*
 * Takes the board's element size once per enable, so a later change of grid shows only after the
 * object is enabled again.
 */
#include "game/board/ResizeAccordingToGrid.h"

#include "game/board/CustomGridLayout.h"
#include "platform/RectTransform.h"

namespace landmark {

void ResizeAccordingToGrid::OnEnable() {
    lm::RectTransform& r = rect();
    r.pivot = {0.5f, 0.5f};
    r.SetAnchor({0.5f, 0.5f});
    r.sizeDelta = CustomGridLayout::CURRENT_ELEMENTSIZE();
    r.anchoredPosition = {0, 0};
}

}  // namespace landmark
