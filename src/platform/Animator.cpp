/*
 * Plays one named state at a time by advancing a clock each frame and writing the sampled track
 * values to the object's placement and alpha. Play sets the state and shows its first frame at
 * once; Update moves on, wraps or ends it.
 */
#include "platform/Animator.h"

#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace lm {
namespace {
// Linear between neighbouring keys and held flat outside them: with keys 0 at time 1 and 10 at
// time 2, t = 1.5 gives 5. Two keys at the same time make a jump.
float Evaluate(const std::vector<AnimationKey>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}
}  // namespace

const AnimationState* Animator::Find(const std::string& name) const {
    for (const AnimationState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state) {
    const AnimationState* s = Find(state);
    if (!s) return;
    // The rest position is taken once, before the first offset is applied. Taken again at x = 15
    // (rest 10 plus offset 5), it would make the object drift with each Play.
    if (!haveRest_) {
        restPosition_ = rect().anchoredPosition;
        haveRest_ = true;
    }
    current_ = state;
    time_ = 0;
    playing_ = true;
    Apply(*s, 0);
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (!playing_) return;
    const AnimationState* s = Find(current_);
    if (!s) return;
    time_ += (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    if (time_ >= s->length) {
        if (s->loop) {
            // Keeps the overshoot, so time 2.3 in a clip of length 2 goes on at 0.3; a zero length
            // must not reach fmod.
            time_ = s->length > 0 ? std::fmod(time_, s->length) : 0;
        } else {
            Apply(*s, s->length);
            playing_ = false;
            // A handler may call Play, which overwrites current_, so the event gets a copy.
            // playing_ is already false, so if it is true afterwards the handler started a state,
            // and that one takes precedence over next.
            std::string ended = current_;
            onStateEnd.Invoke(ended);
            if (!s->next.empty() && !playing_) Play(s->next);
            return;
        }
    }
    Apply(*s, time_);
}

// Offsets add to the rest position; the other values are absolute. A property without a track
// keeps what an earlier state left.
void Animator::Apply(const AnimationState& s, float t) {
    RectTransform& r = rect();
    for (const AnimationTrack& track : s.tracks) {
        float v = Evaluate(track.keys, t);
        switch (track.property) {
            case AnimationTrack::Property::OffsetX:
                r.anchoredPosition.x = restPosition_.x + v;
                break;
            case AnimationTrack::Property::OffsetY:
                r.anchoredPosition.y = restPosition_.y + v;
                break;
            case AnimationTrack::Property::Scale:
                r.localScale = {v, v};
                break;
            case AnimationTrack::Property::ScaleX:
                r.localScale.x = v;
                break;
            case AnimationTrack::Property::ScaleY:
                r.localScale.y = v;
                break;
            case AnimationTrack::Property::Rotation:
                r.localRotation = v;
                break;
            case AnimationTrack::Property::Alpha:
                if (CanvasGroup* g = GetComponent<CanvasGroup>())
                    g->alpha = v;
                else if (Graphic* gr = GetComponent<Graphic>())
                    gr->color.a = v;
                break;
        }
    }
}

}  // namespace lm
