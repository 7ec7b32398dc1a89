#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The player's keys: the KeyBindings window (a row per action with its key, the game pad's
// fixed controls named below, "RESET KEYS") and the settings' "Button_Keys" that opens it.
// Runs after the settings and the focus navigator are built.
class KeyBindingsSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
