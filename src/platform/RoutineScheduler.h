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
    };
    bool Ready(const Entry& e, double scaledNow, double realNow, uint64_t frame) const;
    void RunFirstSegment(size_t index);
    std::vector<Entry> entries_;
    RoutineId lastId_ = 0;
    Component* currentOwner_ = nullptr;
    bool currentSurvives_ = false;
};

}  // namespace lm
