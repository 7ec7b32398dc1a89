#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The achievements: their manager with the sets from the data assets, the Achievements
// screen's list and row template, the AchievementUnlocked banner, the badge on the
// achievements button and the testers' panel of counter controls.
class AchievementsSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
