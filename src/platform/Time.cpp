/*
 * Reads and changes the clock kept by Engine, so nothing is stored here. The running totals are
 * doubles there and are narrowed to float on each read.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace lm {

float Time::time() {
    return static_cast<float>(Engine::Get().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Get().time().unscaledTime);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(Engine::Get().time().timeSinceLevelLoad);
}
float Time::deltaTime() {
    return Engine::Get().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Get().time().timeScale;
}
// A negative scale is stored as 0, so -1 pauses scaled time.
void Time::SetTimeScale(float scale) {
    Engine::Get().time().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() {
    return Engine::Get().time().frameCount;
}

}  // namespace lm
