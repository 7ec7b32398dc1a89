/*
 * Moves an object's position, scale, rotation or alpha between two values by advancing a linear
 * factor from 0 to 1 or back. Playing or enabling registers the tween with the engine, whose Step
 * calls use up the delay, advance the factor and pass it to Sample, which eases it and writes the
 * result. The factor, direction and started flag outlive a disable, so a tween interrupted midway
 * resumes where it stood.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace lm {
namespace {
float Apply(Tween::Ease ease, float t) {
    switch (ease) {
        case Tween::Ease::Linear:
            return t;
        case Tween::Ease::EaseIn:
            return t * t;
        case Tween::Ease::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Tween::Ease::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Rises past 1 before settling: t = 0.5 gives about 1.09.
        case Tween::Ease::BackOut: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        // Four parabolic arcs that each reach 1 where they meet; the added constants are the low
        // points between bounces.
        case Tween::Ease::Bounce: {
            const float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}
}  // namespace

void Tween::Sample(float t) {
    // The clamp comes before the easing, so BackOut can still overshoot.
    float e = Apply(ease, std::clamp(t, 0.0f, 1.0f));
    Vec2 v = Vec2::Lerp(from, to, e);
    RectTransform& r = rect();
    switch (kind) {
        case Kind::Position:
            r.anchoredPosition = v;
            break;
        case Kind::Scale:
            r.localScale = v;
            break;
        case Kind::Rotation:
            r.localRotation = v.x;
            break;
        case Kind::Alpha:
            if (CanvasGroup* g = GetComponent<CanvasGroup>())
                g->alpha = v.x;
            else if (Graphic* gr = GetComponent<Graphic>())
                gr->color.a = v.x;
            break;
    }
}

void Tween::ResetToBeginning() {
    // Playing in reverse begins at `to`, hence factor 1.
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    started_ = false;
    Sample(factor_);
}

void Tween::PlayForward() {
    Play(1);
}
void Tween::PlayReverse() {
    Play(-1);
}

void Tween::Play(int direction) {
    direction_ = direction;
    if (enabled()) {
        // Already enabled, so SetEnabled would not be the way to get registered again.
        if (isActiveAndEnabled()) Engine::Get().RegisterTween(this);
    } else {
        SetEnabled(true);
    }
}

void Tween::OnEnable() {
    // The delay is waited out only before a run has started, not on resuming one.
    delayLeft_ = started_ ? 0 : delay;
    Engine::Get().RegisterTween(this);
}

void Tween::OnDisable() {
    Engine::Get().UnregisterTween(this);
}

void Tween::Step(float dt) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay counts towards the motion: 0.1 s of delay and a 0.25 s
        // step leave 0.15 s.
        dt = -delayLeft_;
    }
    if (!started_) {
        started_ = true;
        Sample(factor_);
    }
    const bool reduced = Engine::Get().reducedMotion();
    if (reduced && style != Style::Once) {
        // Held still where the motion ends: a pulse stays lit, a hand stays pointing.
        factor_ = 1;
        direction_ = 1;
        Sample(factor_);
        return;
    }
    // A duration of 0 finishes in a single step.
    float d = duration > 0 ? dt / duration : 1.0f;
    if (reduced) d *= kReducedMotionSpeedUp;
    factor_ += d * static_cast<float>(direction_);
    bool finished = false;
    if (style == Style::Once) {
        // Over at the end it plays towards; at its start while time stands still it waits.
        if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            finished = true;
        }
    } else if (style == Style::Loop) {
        // Wrapping keeps the excess: 1.2 becomes 0.2, and -0.3 becomes 0.7.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ += 1 - std::floor(factor_ + 1);
    } else if (factor_ > 1 || factor_ < 0) {
        // Reflects the overshoot at the end it passed: 1.2 becomes 0.8, now heading back.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
    }
    Sample(factor_);
    if (finished) {
        started_ = false;
        // Disabled before listeners run, so one that plays the tween again is not switched off
        // afterwards.
        SetEnabled(false);
        onFinished.Invoke();
    }
}

}  // namespace lm
