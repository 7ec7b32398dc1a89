#pragma once
// Alpha, hit blocking and interactability for a whole subtree.
#include "platform/Component.h"

namespace lm {

class CanvasGroup : public Behaviour<CanvasGroup> {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace lm
