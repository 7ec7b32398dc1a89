#pragma once
// Frame time as the game reads it. Scaled time stands still at time scale 0; unscaled time
// always runs. Set by the engine at the start of each frame.
#include <cstdint>

namespace lm {

struct TimeState {
    double time = 0;                // scaled seconds since start
    double unscaledTime = 0;        // real seconds since start
    double timeSinceLevelLoad = 0;  // scaled seconds since the scene was (re)loaded
    float deltaTime = 0;            // scaled duration of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
};

// Static access to the running engine's time, in the engine's style of use.
class Time {
  public:
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace lm
