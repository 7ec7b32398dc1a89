/*
 * Connects a component to the engine that runs it: changes of the enabled flag become activation
 * calls, and routines and delayed calls go to the engine's scheduler with this component as owner.
 * Being enabled and having an active object are separate conditions, and both must hold for the
 * component to count as active. Delayed calls are themselves routines, built by one coroutine that
 * waits and then calls.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

namespace lm {

// Owner, lifecycle flags and routines stay at their defaults, so a copy gets its own Awake and
// Start.
Component::Component(const Component& other)
    : Object(other), wantsUpdate_(other.wantsUpdate_), enabled_(other.enabled_) {}

Component::~Component() = default;

RectTransform& Component::rect() const {
    return owner_->rect();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the engine is told, because ComponentBecameActive asks
    // isActiveAndEnabled().
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        Engine::Get().ComponentBecameActive(this);
    else
        Engine::Get().ComponentBecameInactive(this, false);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

namespace {
// Calls are due at delay, delay + period, ... from the start, whatever the frame lengths, so a
// repeating invocation does not drift by a part of a frame on every call.
Routine InvokeRoutine(std::function<void()> fn, float delay, float period, bool repeat) {
    double due = Engine::Get().time().time + delay;
    co_await WaitForSeconds(delay);
    if (!repeat) {
        fn();
        co_return;
    }
    for (;;) {
        fn();
        // Started at time 10 with delay 1 and period 0.5, the first call is due at 11; if it runs
        // at 11.1, the next is due at 11.5 and the wait is 0.4.
        due += period > 0 ? period : 0;
        double wait = due - Engine::Get().time().time;
        co_await WaitForSeconds(static_cast<float>(wait > 0 ? wait : 0));
    }
}
}  // namespace

RoutineId Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("A routine was not started because its object '" +
                     (owner_ ? owner_->name : std::string("?")) + "' is inactive");
        return 0;
    }
    return Engine::Get().routines().Start(this, std::move(routine), false);
}

void Component::StopCoroutine(RoutineId id) {
    if (id) Engine::Get().routines().Stop(id);
}

void Component::StopAllCoroutines() {
    Engine::Get().routines().StopOwned(this, true);
}

// Unlike StartCoroutine, this accepts an inactive object; only a destroyed component is refused,
// with id 0.
RoutineId Component::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    if (destroyed_) return 0;
    return Engine::Get().routines().Start(this, InvokeRoutine(std::move(fn), delay, period, true),
                                          true);
}

RoutineId Component::Invoke(std::function<void()> fn, float delay) {
    if (destroyed_) return 0;
    return Engine::Get().routines().Start(this, InvokeRoutine(std::move(fn), delay, 0, false),
                                          true);
}

void Component::CancelInvoke() {
    // Stops the repeating invocations only: the owner's other routines keep running.
    Engine::Get().routines().StopInvokes(this);
}

}  // namespace lm
