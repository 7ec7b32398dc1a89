#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace lm {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, bool survivesDeactivation) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = ++lastId_;
    entries_.push_back({h, owner, owner->registrySlot(), owner->registryGeneration(), id, false,
                        survivesDeactivation});
    RunFirstSegment(entries_.size() - 1);
    return id;
}

RoutineId RoutineScheduler::StartChild(Routine routine) {
    if (!currentOwner_) return 0;
    return Start(currentOwner_, std::move(routine), currentSurvives_);
}

void RoutineScheduler::RunFirstSegment(size_t index) {
    Routine::Handle h = entries_[index].handle;
    Component* savedOwner = currentOwner_;
    bool savedSurvives = currentSurvives_;
    currentOwner_ = entries_[index].owner;
    currentSurvives_ = entries_[index].survivesDeactivation;
    h.resume();
    currentOwner_ = savedOwner;
    currentSurvives_ = savedSurvives;
    Entry& e = entries_[index];  // the vector may have grown during the resume
    if (h.done() || e.killed) {
        h.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.killed = true;
}

void RoutineScheduler::StopOwned(Component* owner, bool keepInvokes) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.ownerSlot == owner->registrySlot() &&
            !(keepInvokes && e.survivesDeactivation))
            e.killed = true;
}

void RoutineScheduler::StopInvokes(Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.ownerSlot == owner->registrySlot() && e.survivesDeactivation)
            e.killed = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return e.handle && !e.killed;
    return false;
}

bool RoutineScheduler::Ready(const Entry& e, double scaledNow, double realNow,
                             uint64_t frame) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (w.frame >= frame) return false;  // every wait lasts at least until the next frame
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return scaledNow >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return realNow >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            return !IsRunning(w.child);
    }
    return true;
}

void RoutineScheduler::ResumeDue(double scaledNow, double realNow, uint64_t frame) {
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].handle) continue;
        {
            Entry& e = entries_[i];
            if (e.killed || !Object::Alive(e.ownerSlot, e.ownerGeneration)) {
                e.handle.destroy();
                e.handle = {};
                continue;
            }
            if (!Ready(e, scaledNow, realNow, frame)) continue;
        }
        Routine::Handle h = entries_[i].handle;
        currentOwner_ = entries_[i].owner;
        currentSurvives_ = entries_[i].survivesDeactivation;
        h.resume();
        currentOwner_ = nullptr;
        Entry& e = entries_[i];
        if (h.done() || e.killed) {
            h.destroy();
            e.handle = {};
        }
    }
    // Drop what ended, including routines killed since their last resume.
    for (Entry& e : entries_)
        if (e.handle && (e.killed || !Object::Alive(e.ownerSlot, e.ownerGeneration))) {
            e.handle.destroy();
            e.handle = {};
        }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

}  // namespace lm
