/*
 * Checks when coroutines started on a component resume, and what ends them. Small routines defined
 * here write to ints and bools owned by the test through raw pointers, so those variables must
 * outlive the coroutine or the routine must be stopped first. Starting a routine runs it straight
 * to its first wait; after that it moves on only as the world's frames advance. FrameGuard shows
 * when the coroutine's frame is freed, which proves that a stopped routine is destroyed and not
 * just left suspended.
 */
#include "engine/core/routine.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "tests/core/probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Flips a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

Routine waitOnce(RoutineAwaiter awaiter, bool* done) {
    co_await RoutineAwaiter(awaiter);
    *done = true;
}

Routine child(int* steps) {
    ++*steps;
    co_await realSeconds(1.0);
    ++*steps;
}

Routine parent(int* steps, bool* done) {
    co_await child(steps);
    co_await child(steps);
    *done = true;
}

Routine forever(bool* destroyed, int* ticks) {
    // A local of the coroutine, so stopping the suspended routine runs its destructor although the
    // loop never ends.
    FrameGuard guard{destroyed};
    for (;;) {
        ++*ticks;
        co_await nextFrame();
    }
}

class Routines : public WorldTest {
  protected:
    void SetUp() override { registerProbeTypes(); }
    Component& host() {
        // Created on the first call and reused afterwards, so a test works with a single host
        // object.
        if (!host_) host_ = world().createObject("host").addComponent<Quiet>();
        return *host_;
    }

  private:
    Quiet* host_ = nullptr;
};

TEST(RoutineWaits, EveryAwaitableAtTimeScaleOneZeroAndOneFifth) {
    constexpr float kFrame = 1.0f / 60.0f;
    struct Case {
        const char* name;
        RoutineAwaiter awaiter;
        float timeScale;
        int framesNotYet;  // frames after which it must still wait
        int framesDone;    // frames after which it must have resumed
    };
    const int kNever = 100000;
    // At 60 frames a second, scale 0.2 adds 1/300 of a game second per frame, so one game second
    // takes 300 frames. The physics counts fit the same sum: one frame at scale 1 and five at 0.2
    // both give about 0.0167 seconds, not yet a step, while six at 0.2 give 0.02.
    const Case cases[] = {
        {"game seconds, scale 1", seconds(1.0), 1.0f, 59, 60},
        {"game seconds, paused", seconds(1.0), 0.0f, 600, kNever},
        {"game seconds, scale 0.2", seconds(1.0), 0.2f, 299, 300},
        {"real seconds, scale 1", realSeconds(1.0), 1.0f, 59, 60},
        {"real seconds, paused", realSeconds(1.0), 0.0f, 59, 60},
        {"real seconds, scale 0.2", realSeconds(1.0), 0.2f, 59, 60},
        {"next frame, paused", nextFrame(), 0.0f, 0, 1},
        {"next frame, scale 0.2", nextFrame(), 0.2f, 0, 1},
        {"physics step, scale 1", nextPhysicsStep(), 1.0f, 1, 2},
        {"physics step, paused", nextPhysicsStep(), 0.0f, 600, kNever},
        {"physics step, scale 0.2", nextPhysicsStep(), 0.2f, 5, 6},
        {"end of frame, paused", endOfFrame(), 0.0f, 0, 1},
    };
    for (const Case& c : cases) {
        World w;  // each case starts from time zero
        w.setTimeScale(c.timeScale);
        bool done = false;
        w.createObject("host").addComponent<Quiet>()->startRoutine(waitOnce(c.awaiter, &done));
        // With framesNotYet at 0 this runs no frame, which checks that the wait does not finish
        // inside startRoutine.
        for (int i = 0; i < c.framesNotYet; ++i) w.frame(kFrame);
        EXPECT_FALSE(done) << c.name;
        if (c.framesDone != kNever) {
            // Goes on from the frames already run, so framesDone is a total: 59 frames, then one
            // more for 60.
            for (int i = c.framesNotYet; i < c.framesDone; ++i) w.frame(kFrame);
            EXPECT_TRUE(done) << c.name;
        }
    }
}

TEST_F(Routines, AwaitingARoutineRunsItAndResumesWhenItEnds) {
    int steps = 0;
    bool done = false;
    host().startRoutine("parent", parent(&steps, &done));
    EXPECT_EQ(steps, 1);  // the child ran at once up to its first wait
    runFor(1.0);
    // The first child ends (2) and the second starts at once (3), then waits its own second.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(done);
    runFor(1.0);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(host().isRoutineRunning("parent"));
}

Routine endsAtOnce(int* runs) {
    ++*runs;
    co_return;
}

TEST_F(Routines, ARoutineThatNeverWaitsRunsOnceAndIsGone) {
    int runs = 0;
    host().startRoutine("quick", endsAtOnce(&runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(host().isRoutineRunning("quick"));
    EXPECT_EQ(world().routines().count(), 0u);
    frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(Routines, UntilResumesInTheFrameThePredicateHolds) {
    int counter = 0;
    bool done = false;
    // The counter reaches 3 just before the third frame, and that same frame resumes the routine.
    host().startRoutine(waitOnce(until([&] { return counter >= 3; }), &done));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++counter;
        frames(1);
    }
    EXPECT_TRUE(done);
}

TEST_F(Routines, StoppedByNameByDeactivationAndByDestruction) {
    struct Case {
        const char* name;
        std::function<void(Component&)> stop;
        int ticksAfter;  // a destroyed object still runs to the end of the frame
    };
    const Case cases[] = {
        {"stop by name", [](Component& c) { c.stopRoutine("loop"); }, 4},
        {"stop all", [](Component& c) { c.stopAllRoutines(); }, 4},
        {"deactivate the object", [](Component& c) { c.object().setActive(false); }, 4},
        {"deactivate a parent", [](Component& c) { c.object().parent()->setActive(false); }, 4},
        {"destroy the object", [this](Component& c) { world().destroy(c.object()); }, 5},
    };
    for (const Case& c : cases) {
        SceneObject& root = world().createObject(std::string("root ") + c.name);
        SceneObject& o = world().createObject("o", &root);
        auto* q = o.addComponent<Quiet>();
        bool destroyed = false;
        int ticks = 0;
        q->startRoutine("loop", forever(&destroyed, &ticks));
        frames(3);
        // One tick on starting and one for each of the three frames.
        EXPECT_EQ(ticks, 4) << c.name;
        c.stop(*q);
        frames(3);
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_EQ(ticks, c.ticksAfter) << c.name;
    }
}

TEST_F(Routines, DisablingAComponentLeavesItsRoutinesRunning) {
    bool destroyed = false;
    int ticks = 0;
    host().startRoutine("loop", forever(&destroyed, &ticks));
    host().setEnabled(false);
    frames(2);
    // One tick at the start plus two frames: setEnabled(false) does not stop routines, unlike
    // deactivating the object.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(destroyed);
    host().stopAllRoutines();  // before the flags above go out of scope
    EXPECT_TRUE(destroyed);
}

Routine stopsItself(Component& owner, int* after) {
    co_await nextFrame();
    owner.object().setActive(false);  // stops this very routine while it runs
    ++*after;
    co_await nextFrame();
    ++*after;
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int after = 0;
    host().startRoutine(stopsItself(host(), &after));
    frames(3);
    // The first increment follows the deactivation with no wait between, so it still runs; the
    // second lies beyond a wait and is never reached.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world().routines().count(), 0u);
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
    host().object().setActive(false);
    LogCapture log;
    bool done = false;
    host().startRoutine("late", waitOnce(nextFrame(), &done));
    frames(2);
    EXPECT_FALSE(done);
    EXPECT_TRUE(log.contains("routine \"late\" not started: \"host\" is not active"));
}

}  // namespace
}  // namespace sb::test
