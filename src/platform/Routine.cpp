/*
 * Connects routines to the engine: it logs what they throw, hands awaited ones to the scheduler
 * and supplies the clocks their waits are measured by.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

namespace lm {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that its type can be told apart.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended by an unknown exception");
    }
}

void Routine::await_suspend(Handle parent) {
    // Ownership moves out of the awaited object, whose destructor would otherwise destroy the
    // child's frame.
    RoutineId child = Engine::Get().routines().StartChild(std::move(*this));
    parent.promise().wait = {RoutineWait::Kind::Child, 0, detail::FrameNow(), {}, child};
}

namespace detail {
double ScaledNow() {
    return Engine::Get().time().time;
}
double RealNow() {
    return Engine::Get().time().unscaledTime;
}
uint64_t FrameNow() {
    return Engine::Get().time().frameCount;
}
}  // namespace detail

}  // namespace lm
