#include "platform/FillFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace lm {

float FillFollow::Step(float shown, float target, float dt, float rate) {
    if (target <= shown) return target;
    const float next = shown + (target - shown) * std::min(1.0f, std::max(0.0f, dt) * rate);
    // The last sliver in one step, so the bar comes to rest (and the frame stops changing).
    return target - next < 0.002f ? target : next;
}

void FillFollow::OnEnable() {
    Image* own = GetComponent<Image>();
    if (const Image* s = source.get(); own && s) own->fillAmount = s->fillAmount;
}

void FillFollow::Update() {
    Image* own = GetComponent<Image>();
    const Image* s = source.get();
    if (!own || !s || own->fillAmount == s->fillAmount) return;
    own->fillAmount = Step(own->fillAmount, s->fillAmount, Time::unscaledDeltaTime(), rate);
}

void FillFollow::RemapReferences(const CloneMap& map) {
    map.Remap(source);
}

}  // namespace lm
