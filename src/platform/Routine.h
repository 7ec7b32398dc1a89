#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine once per frame,
// on the main thread, in the routines phase of the frame.
//
//   lm::Routine Blink() {
//       co_await lm::WaitForSeconds(0.5f);      // scaled time: stands still at time scale 0
//       co_await lm::WaitForSecondsRealtime(1);  // unscaled time
//       co_await lm::NextFrame();
//       co_await lm::WaitUntil([this] { return ready; });  // checked once per frame, unscaled
//       co_await OtherRoutine();                 // runs it to its end first
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait when started, and every wait lasts at least
// until the next frame. It stops when its component's object is deactivated or destroyed (a
// repeating invocation stops only when its object is destroyed). A routine that throws is ended
// and logged. Write routines as member functions or free functions with by-value parameters;
// a lambda coroutine's captures do not live in the coroutine frame.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/Coroutine.h"

namespace lm {

class Component;
using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0;    // the time the wait ends (scaled or unscaled)
    uint64_t frame = 0;  // the frame in which the wait began
    std::function<bool()> predicate;
    RoutineId child = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await on a routine runs it as a child and resumes when it has ended.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
double ScaledNow();
double RealNow();
uint64_t FrameNow();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::ScaledSeconds,
                            detail::ScaledNow() + seconds,
                            detail::FrameNow(),
                            {},
                            0};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {
            RoutineWait::Kind::RealSeconds, detail::RealNow() + seconds, detail::FrameNow(), {}, 0};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, detail::FrameNow(), {}, 0};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0, detail::FrameNow(), std::move(predicate),
                            0};
    }
    void await_resume() const noexcept {}
};

}  // namespace lm
