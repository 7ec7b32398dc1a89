#pragma once
// Owns every running routine and resumes them once per frame. Routines belong to a component;
// they are dropped when it is destroyed, and (unless they are repeating invocations) when its
// object is deactivated. Killing a routine only marks it: the coroutine frame is destroyed by
// the scheduler outside of any resume, so a routine may stop itself safely.
#include <vector>

#include "platform/Routine.h"

namespace lm {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    RoutineId Start(Component* owner, Routine routine, bool survivesDeactivation);
    void Stop(RoutineId id);
    // Stops the owner's routines; keepInvokes leaves its repeating invocations running.
    void StopOwned(Component* owner, bool keepInvokes);
    // Stops only the owner's repeating and delayed invocations.
    void StopInvokes(Component* owner);
    bool IsRunning(RoutineId id) const;
    void ResumeDue(double scaledNow, double realNow, uint64_t frame);
    size_t count() const { return entries_.size(); }

    // For co_await on a child routine: starts it under the routine being resumed.
    RoutineId StartChild(Routine routine);

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        uint32_t ownerSlot, ownerGeneration;
        RoutineId id;
        bool killed;
        bool survivesDeactivation;
        // A copy of the wait the routine set when it last suspended, so that checking the timed
        // waits of every routine each frame does not reach into every coroutine frame.
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        double waitUntil = 0;
        uint64_t waitFrame = 0;
    };
    bool Ready(const Entry& e, double scaledNow, double realNow, uint64_t frame) const;
    void RunFirstSegment(size_t index);
    // After a resume: the routine's new wait noted, or the routine dropped if it ended.
    void Suspended(Entry& e);
    void Drop(Entry& e);
    // Folds a suspended routine's wait into the earliest moment any routine can be due.
    void NoteWait(const Entry& e);
    std::vector<Entry> entries_;
    // Until the earliest of these times, with no routine waiting on a condition, a child or the
    // next frame, and no routine killed nor any object dead since the last pass, no routine is
    // due and none is to be dropped: the pass is skipped (most frames of a settled board).
    double earliestScaled_ = 0, earliestReal_ = 0;
    bool checkEveryFrame_ = true;
    uint64_t deathsSeen_ = 0, killsSeen_ = 0;
    uint64_t kills_ = 0;  // moves with every routine marked killed
    bool ended_ = false;  // some entry has lost its handle and waits to be erased
    RoutineId lastId_ = 0;
    Component* currentOwner_ = nullptr;
    bool currentSurvives_ = false;
};

}  // namespace lm
