#include "services/PXComponentEnabler.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace landmark {

void PXComponentEnabler::Update() {
    if (allEnabled_) return;
    timer_ += lm::Time::deltaTime();
    // std::nearbyint rounds a half to the even integer in the default rounding mode.
    seconds_ = static_cast<int>(std::nearbyint(std::fmod(timer_, 60.0f)));
    if (delay <= static_cast<float>(seconds_)) {
        for (lm::WeakRef<lm::Component>& ref : components)
            if (lm::Component* c = ref.get()) c->SetEnabled(true);
        allEnabled_ = true;
    }
}

void PXComponentEnabler::RemapReferences(const lm::CloneMap& map) {
    for (lm::WeakRef<lm::Component>& ref : components) map.Remap(ref);
}

}  // namespace landmark
