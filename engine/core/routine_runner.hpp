// Runs the routines of a World: starts them, resumes them when what they wait for has come, and
// stops them (by owner, by name) without ever destroying a routine while it runs.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/routine.hpp"

namespace sb {

class RoutineRunner {
  public:
    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    const Clock& clock() const { return clock_; }

    // Runs the routine up to its first wait. Returns false when it already ended there.
    bool start(Component* owner, NameId name, Routine routine);
    // Stops the owner's routines of that name (every routine of the owner when name is 0).
    void stop(Component* owner, NameId name);
    bool isRunning(const Component* owner, NameId name) const;
    size_t countOf(const Component* owner) const;
    size_t count() const;

    // Resumes routines waiting for the next physics step.
    void resumePhysicsStep();
    // Resumes routines waiting for the next frame, game seconds, real seconds or a predicate.
    void resumeFrame();
    void resumeEndOfFrame();

  private:
    template <class Ready>
    void resumeWhere(Ready ready);
    void resume(RoutineState& state);
    void finish(RoutineState& state);

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    int walking_ = 0;
};

}  // namespace sb
