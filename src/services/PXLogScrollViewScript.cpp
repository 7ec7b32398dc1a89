/*
 * Hides the view by moving it 1000 units sideways instead of deactivating it, so its object stays
 * active.
 */
#include "services/PXLogScrollViewScript.h"

namespace landmark {

void PXLogScrollViewScript::Button_ShowHideLogClicked() {
    lm::GameObject* view = scrollview.get();
    if (!view) return;
    if (visible_) {
        view->rect().anchoredPosition = {1000, 0};
        visible_ = false;
    } else {
        view->rect().anchoredPosition = {0, 0};
        visible_ = true;
    }
}

}  // namespace landmark
