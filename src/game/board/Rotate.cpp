#include "game/board/Rotate.h"

#include <cmath>

#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace landmark {

void Rotate::Update() {
    float& r = rect().localRotation;
    r = std::fmod(r + speed * lm::Time::deltaTime(), 360.0f);  // kept small so floats stay exact
}

}  // namespace landmark
