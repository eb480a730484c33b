// Timed routines: C++20 coroutines owned by a component, resumed by the frame loop.
//
//   Routine Referee::countdown() {
//       co_await realSeconds(1.0f);      // runs while the game is paused
//       for (auto& sign : signs) { sign->setActive(true); co_await realSeconds(1.0f); }
//   }
//   startRoutine("countdown", countdown());
//
// Awaitables: nextFrame(), nextPhysicsStep(), seconds(t) (game time), realSeconds(t), endOfFrame(),
// until(predicate), and another Routine, which runs at once and resumes the caller when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coroutine.hpp"
#include "engine/core/names.hpp"

namespace sb {

class Component;
class RoutineRunner;

enum class RoutineWait { Running, NextFrame, PhysicsStep, GameTime, RealTime, EndOfFrame, Until };

// The bookkeeping of one started routine chain (a routine and the routines it awaits).
struct RoutineState {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    NameId name = 0;  // 0 for routines started without a name
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> leaf;  // the innermost routine of the chain, where it waits
    RoutineWait wait = RoutineWait::Running;
    double deadline = 0.0;
    uint64_t notBeforeFrame = 0;  // waits never end in the frame that began them
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle done) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the runner.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it at once; the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A wait until some moment; see the free functions below.
struct RoutineAwaiter {
    RoutineWait kind;
    double amount = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() {
    return {RoutineWait::NextFrame, 0.0, {}};
}
inline RoutineAwaiter nextPhysicsStep() {
    return {RoutineWait::PhysicsStep, 0.0, {}};
}
inline RoutineAwaiter seconds(double gameSeconds) {
    return {RoutineWait::GameTime, gameSeconds, {}};
}
inline RoutineAwaiter realSeconds(double realSeconds) {
    return {RoutineWait::RealTime, realSeconds, {}};
}
inline RoutineAwaiter endOfFrame() {
    return {RoutineWait::EndOfFrame, 0.0, {}};
}
// Resumes in the routine phase of the first frame in which the predicate holds.
inline RoutineAwaiter until(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0.0, std::move(predicate)};
}

}  // namespace sb
