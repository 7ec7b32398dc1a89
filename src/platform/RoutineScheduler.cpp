/*
 * Keeps started coroutines in one list and resumes those whose wait is over. A routine runs to its
 * first suspension inside Start; after that ResumeDue walks the list, drops killed or orphaned
 * entries, resumes the ready ones and records each new wait. Stopping only marks an entry; its
 * handle is destroyed once control is back in the scheduler, and the emptied entry is erased at
 * the end of a pass. The recorded waits and the kill count also decide whether a pass can be
 * skipped, so new code that changes a wait or marks a kill has to update them too.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Component.h"

namespace lm {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

// Takes the handle over from routine and runs it at once, so the returned id may belong to a
// routine that has already ended. The owner is dereferenced and must not be null. An empty routine
// gives 0, while real ids begin at 1.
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
    // Set only while a routine is being resumed; at other times there is no owner to inherit and
    // the child is not started.
    if (!currentOwner_) return 0;
    return Start(currentOwner_, std::move(routine), currentSurvives_);
}

void RoutineScheduler::RunFirstSegment(size_t index) {
    Routine::Handle h = entries_[index].handle;
    // A routine can start another in the middle of its own resume. Without restoring these two
    // values, the outer routine's next child would get the wrong owner.
    Component* savedOwner = currentOwner_;
    bool savedSurvives = currentSurvives_;
    currentOwner_ = entries_[index].owner;
    currentSurvives_ = entries_[index].survivesDeactivation;
    h.resume();
    currentOwner_ = savedOwner;
    currentSurvives_ = savedSurvives;
    Suspended(entries_[index]);  // the vector may have grown during the resume
}

void RoutineScheduler::Suspended(Entry& e) {
    if (e.handle.done() || e.killed) {
        Drop(e);
        return;
    }
    const RoutineWait& w = e.handle.promise().wait;
    e.waitKind = w.kind;
    e.waitUntil = w.until;
    e.waitFrame = w.frame;
    NoteWait(e);
}

void RoutineScheduler::NoteWait(const Entry& e) {
    switch (e.waitKind) {
        case RoutineWait::Kind::ScaledSeconds:
            earliestScaled_ = std::min(earliestScaled_, e.waitUntil);
            break;
        case RoutineWait::Kind::RealSeconds:
            earliestReal_ = std::min(earliestReal_, e.waitUntil);
            break;
        default:
            checkEveryFrame_ = true;
    }
}

void RoutineScheduler::Drop(Entry& e) {
    e.handle.destroy();
    e.handle = {};
    ended_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) {
            e.killed = true;
            // A changed count stops ResumeDue from skipping its next pass, which is where the
            // marked entry gets dropped.
            ++kills_;
        }
}

void RoutineScheduler::StopOwned(Component* owner, bool keepInvokes) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.ownerSlot == owner->registrySlot() &&
            !(keepInvokes && e.survivesDeactivation)) {
            e.killed = true;
            ++kills_;
        }
}

void RoutineScheduler::StopInvokes(Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.ownerSlot == owner->registrySlot() && e.survivesDeactivation) {
            e.killed = true;
            ++kills_;
        }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return e.handle && !e.killed;
    return false;
}

bool RoutineScheduler::Ready(const Entry& e, double scaledNow, double realNow,
                             uint64_t frame) const {
    if (e.waitFrame >= frame) return false;  // every wait lasts at least until the next frame
    switch (e.waitKind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return scaledNow >= e.waitUntil;
        case RoutineWait::Kind::RealSeconds:
            return realNow >= e.waitUntil;
        case RoutineWait::Kind::Until: {
            const RoutineWait& w = e.handle.promise().wait;
            return !w.predicate || w.predicate();
        }
        case RoutineWait::Kind::Child:
            // An ended child counts as not running whether its entry is still here with an empty
            // handle or already erased.
            return !IsRunning(e.handle.promise().wait.child);
    }
    return true;
}

void RoutineScheduler::ResumeDue(double scaledNow, double realNow, uint64_t frame) {
    // With the earliest scaled wait at 5.0, no real-time wait and nothing killed or dead, a call
    // at 4.9 returns here and one at 5.0 goes on.
    if (!checkEveryFrame_ && scaledNow < earliestScaled_ && realNow < earliestReal_ &&
        Object::DeathCount() == deathsSeen_ && kills_ == killsSeen_)
        return;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // Reset before the loop, because routines resumed or started in it fold their waits into these
    // values as they suspend.
    earliestScaled_ = earliestReal_ = kNever;
    checkEveryFrame_ = false;
    const uint64_t deathsBefore = Object::DeathCount(), killsBefore = kills_;
    // Routines started during the loop land beyond n. They have already run their first segment
    // and are looked at in the next pass.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].handle) continue;
        {
            Entry& e = entries_[i];
            if (e.killed || !Object::Alive(e.ownerSlot, e.ownerGeneration)) {
                Drop(e);
                continue;
            }
            if (!Ready(e, scaledNow, realNow, frame)) {
                NoteWait(e);
                continue;
            }
        }
        // No reference into entries_ may be held across the resume, since a routine started inside
        // it can reallocate the vector.
        Routine::Handle h = entries_[i].handle;
        currentOwner_ = entries_[i].owner;
        currentSurvives_ = entries_[i].survivesDeactivation;
        h.resume();
        currentOwner_ = nullptr;
        Suspended(entries_[i]);
    }
    // Drop routines killed, or whose owner died, since they were looked at above; when nothing
    // was killed and nothing died meanwhile there is none.
    deathsSeen_ = Object::DeathCount();
    killsSeen_ = kills_;
    if (deathsSeen_ != deathsBefore || killsSeen_ != killsBefore)
        for (Entry& e : entries_)
            if (e.handle && (e.killed || !Object::Alive(e.ownerSlot, e.ownerGeneration))) Drop(e);
    if (!ended_) return;
    ended_ = false;
    // Erasing waits until the loops are over, so indices stay valid while routines run.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

}  // namespace lm
