/*
 * Runs coroutines that can await one another and parks them until their wait is over. A started
 * routine has one RoutineState: root is the outermost coroutine, which the runner owns and
 * destroys, and leaf is the innermost one, which gets resumed. Awaiting a child moves leaf down to
 * it, and the child's end moves leaf back to the parent. The three phase methods walk the states
 * and resume those whose wait has ended. Routine code may start or stop routines during a walk, so
 * states are erased only when walking_ is 0.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/routine_runner.hpp"

namespace sb {

// Control passes straight to the returned handle, so a parent continues in the same frame in which
// its child ends. When the root ends, the no-op handle returns control to resume(), which then
// sees finished.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    promise_type& p = done.promise();
    if (p.parent) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    if (p.state) p.state->finished = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to get at its type. Once this handler returns, the coroutine goes to its final
        // suspend as after a normal end, so a waiting parent is still resumed.
        throw;
    } catch (const std::exception& e) {
        Log::error("CORE", std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("CORE", "routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying the other handle leaves one owner, so the coroutine is not destroyed twice.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    // Parent and child share one state, so a wait inside the child parks the whole chain.
    // Returning the child's handle runs it at once, without waiting for a frame.
    child.state = awaiting.promise().state;
    child.parent = awaiting;
    child.state->leaf = handle_;
    return handle_;
}

void RoutineAwaiter::await_suspend(Routine::Handle awaiting) noexcept {
    RoutineState& s = *awaiting.promise().state;
    const Clock& clock = s.runner->clock();
    s.leaf = awaiting;
    s.wait = kind;
    // A wait begun in frame 10 ends in frame 11 at the earliest, even for an amount of 0.
    // NextFrame needs no more than this.
    s.notBeforeFrame = clock.frameCount + 1;
    switch (kind) {
        case RoutineWait::GameTime:
            s.deadline = clock.gameTime + amount;
            break;
        case RoutineWait::RealTime:
            s.deadline = clock.realTime + amount;
            break;
        case RoutineWait::Until:
            s.predicate = predicate;
            s.notBeforeFrame =
                clock.frameCount;  // a predicate may already hold in this frame's routine phase
            break;
        case RoutineWait::EndOfFrame:
            // Lets the wait end in the current frame's end-of-frame walk. A routine that waits
            // again from within that walk is not visited twice by it.
            s.notBeforeFrame = clock.frameCount;
            break;
        case RoutineWait::PhysicsStep:
            // Begun with 41 steps done, the wait ends once the count reaches 42.
            s.deadline = static_cast<double>(clock.physicsStepCount + 1);
            break;
        default:
            break;
    }
}

RoutineRunner::~RoutineRunner() {
    for (auto& s : states_)
        if (s->root) s->root.destroy();
}

bool RoutineRunner::start(Component* owner, NameId name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return false;
    auto state = std::make_unique<RoutineState>();
    state->runner = this;
    state->owner = owner;
    state->name = name;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    // The state lives on the heap, so this reference holds even if the routine starts others and
    // states_ grows.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    // Held as a walk, so a routine that ends before its first wait is not freed while we read it.
    ++walking_;
    resume(s);
    // Read before the erase below, which may free s. A routine that ends or stops itself before
    // its first wait gives false.
    const bool running = !s.finished && !s.stopped;
    --walking_;
    if (walking_ == 0) std::erase_if(states_, [](const auto& st) { return st->stopped && !st->running; });
    return running;
}

void RoutineRunner::resume(RoutineState& s) {
    // While this is set, stop() only marks the routine, since destroying an executing coroutine is
    // undefined behavior; the check at the end then destroys it.
    s.running = true;
    s.wait = RoutineWait::Running;
    s.predicate = nullptr;
    s.leaf.resume();
    s.running = false;
    if (s.finished || s.stopped) finish(s);
}

void RoutineRunner::finish(RoutineState& s) {
    if (s.root) {
        s.root.destroy();
        s.root = {};
    }
    s.stopped = true;
    // Both callers of resume hold walking_ above 0, so s outlives this call and they erase it
    // themselves.
    if (walking_ == 0) std::erase_if(states_, [](const auto& st) { return st->stopped; });
}

void RoutineRunner::stop(Component* owner, NameId name) {
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // Name 0 matches all routines of the owner.
        if (s.stopped || s.owner != owner || (name != 0 && s.name != name)) continue;
        s.stopped = true;
        // A routine that stops itself is destroyed once it has suspended.
        if (!s.running && s.root) {
            s.root.destroy();
            s.root = {};
        }
    }
    if (walking_ == 0) std::erase_if(states_, [](const auto& st) { return st->stopped && !st->running; });
}

bool RoutineRunner::isRunning(const Component* owner, NameId name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return !s->stopped && s->owner == owner && (name == 0 || s->name == name);
    });
}

size_t RoutineRunner::countOf(const Component* owner) const {
    return static_cast<size_t>(std::count_if(
        states_.begin(), states_.end(), [&](const auto& s) { return !s->stopped && s->owner == owner; }));
}

size_t RoutineRunner::count() const {
    // Stopped states can linger until a walk ends, so the vector's size would count too many.
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->stopped; }));
}

template <class Ready>
void RoutineRunner::resumeWhere(Ready ready) {
    ++walking_;
    // Routines started during the walk have already run up to their first wait.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        // A routine that is executing further up the call stack must not be resumed again.
        if (s.stopped || s.running || s.wait == RoutineWait::Running) continue;
        if (ready(s)) resume(s);
    }
    --walking_;
    if (walking_ == 0) std::erase_if(states_, [](const auto& st) { return st->stopped && !st->running; });
}

void RoutineRunner::resumePhysicsStep() {
    resumeWhere([this](const RoutineState& s) {
        return s.wait == RoutineWait::PhysicsStep &&
               static_cast<double>(clock_.physicsStepCount) >= s.deadline;
    });
}

void RoutineRunner::resumeFrame() {
    // Timed waits end at the first frame whose time reaches the deadline; the small tolerance keeps
    // sums of frame times (1/60 + 1/60 + ...) from missing a deadline they hit exactly.
    constexpr double kTolerance = 1e-9;
    resumeWhere([this](const RoutineState& s) {
        if (clock_.frameCount < s.notBeforeFrame) return false;
        switch (s.wait) {
            case RoutineWait::NextFrame:
                return true;
            case RoutineWait::GameTime:
                // A wait of 0.5 begun at game time 2.0 ends in the first frame at 2.5 or later,
                // less the tolerance.
                return clock_.gameTime + kTolerance >= s.deadline;
            case RoutineWait::RealTime:
                return clock_.realTime + kTolerance >= s.deadline;
            case RoutineWait::Until:
                return s.predicate && s.predicate();
            // Waits for a physics step or the end of the frame are left to their own walks.
            default:
                return false;
        }
    });
}

void RoutineRunner::resumeEndOfFrame() {
    resumeWhere([this](const RoutineState& s) {
        return s.wait == RoutineWait::EndOfFrame && clock_.frameCount >= s.notBeforeFrame;
    });
}

}  // namespace sb
