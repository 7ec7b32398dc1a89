#include "game/board/Rotate.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace landmark {

void Rotate::Update() {
    if (lm::Engine::Get().reducedMotion()) return;  // the player asked for less motion
    float& r = rect().localRotation;
    r = std::fmod(r + speed * lm::Time::deltaTime(), 360.0f);  // kept small so floats stay exact
}

}  // namespace landmark
