#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The item store's screen (its scrolling list of rows, the gift entries and the booster), the
// free gift's timer, and the shop screen's offers.
class StoreSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
