#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The settings screen's content and the managers behind it: the settings manager, the
// reminders manager (with its two conditions connected), the stored mutes given to the audio
// managers before either plays, and the studio's settings (assets/data/studio.json).
// Runs after the screens and the effects (the audio managers) are built.
class SettingsSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
