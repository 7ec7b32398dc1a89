#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// What is said by itself for a screen reader or the speech service (Announcer): a manager
// listening to the board's merges and the achievements' rewards, watching the screens and the
// tutorial's panels.
class AnnouncerSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
