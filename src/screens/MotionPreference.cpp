/*
 * Resolves the reduced-motion setting and passes it to the engine; Set stores first because Apply
 * reads the value back through Reduced.
 */
#include "screens/MotionPreference.h"

#include "platform/Engine.h"

namespace Pexlund::UI {

bool MotionPreference::Reduced() {
    lm::Engine& engine = lm::Engine::Get();
    // A stored 0 is also a choice and overrides the platform.
    if (engine.prefs().HasKey(kKey)) return engine.prefs().GetInt(kKey, 0) == 1;
    return engine.platformPrefersReducedMotion();
}

void MotionPreference::Set(bool reduced) {
    lm::Engine::Get().prefs().SetInt(kKey, reduced ? 1 : 0);
    Apply();
}

void MotionPreference::Apply() {
    lm::Engine::Get().SetReducedMotion(Reduced());
}

}  // namespace Pexlund::UI
