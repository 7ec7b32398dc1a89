#pragma once
// Makes a picture elsewhere on screen the size of an item's picture on the board: when shown, its
// size becomes CustomGridLayout's element size, centred in its parent.
#include "platform/Component.h"

namespace landmark {

class ResizeAccordingToGrid : public lm::Behaviour<ResizeAccordingToGrid> {
  public:
    void OnEnable() override;
};

}  // namespace landmark
