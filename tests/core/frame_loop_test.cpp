/*
 * Records what a frame does as text in one shared journal, written by a world system, by
 * components and by routines, and compares it with the expected sequence. Each test builds its
 * objects, advances the world through frame() or frames(), then reads the journal, which is
 * cleared in between so that entries from setup do not mix with those of the frames under test.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.hpp"

#include "tests/core/probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class RecordingSystem : public WorldSystem {
  public:
    explicit RecordingSystem(World&) {}
    void processInput() override { journal().push_back("system:input"); }
    void stepPhysics(float step) override {
        // to_string gives "0.020000", which the cut to four characters turns into "0.02".
        journal().push_back("system:physics " + std::to_string(step).substr(0, 4));
    }
    void deliverPhysicsEvents() override { journal().push_back("system:contacts"); }
    void render() override { journal().push_back("system:render"); }
    void endFrame() override { journal().push_back("system:end"); }
};

class Spawner : public Component {
    REFLECT_TYPE(Spawner, Component)
  public:
    void onFrame() override {
        if (!spawned) object().addComponent<Probe>();
        spawned = true;
    }
    bool spawned = false;
};

class FrameLoop : public WorldTest {
  protected:
    void SetUp() override {
        registerProbeTypes();
        journal().clear();
    }
};

Routine waitFor(RoutineAwaiter awaiter, std::string label) {
    for (;;) {
        // A copy is awaited on each pass, so the original stays ready for the next. The entry
        // follows the wait, so starting the routine records nothing.
        co_await RoutineAwaiter(awaiter);
        journal().push_back("routine:" + label);
    }
}

TEST_F(FrameLoop, RunsEveryStepOfAFrameInOrder) {
    world().system<RecordingSystem>();
    SceneObject& o = world().createObject("o");
    auto* p = o.addComponent<Probe>();
    // A zero delay does not run Ping here: it waits for the next frame and comes after the frame
    // hook.
    p->schedule("Ping", 0.0f);
    p->startRoutine(waitFor(nextPhysicsStep(), "physics"));
    p->startRoutine(waitFor(nextFrame(), "frame"));
    p->startRoutine(waitFor(endOfFrame(), "end"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:create", "probe:activate"}));
    journal().clear();

    world().frame(0.02f);  // exactly one physics step

    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "system:input", "probe:step", "system:physics 0.02", "system:contacts",
                             "routine:physics", "probe:first", "probe:frame", "probe:Ping", "routine:frame",
                             "probe:after", "system:render", "routine:end", "system:end"}));
}

TEST_F(FrameLoop, PhysicsStepsFollowAccumulatedGameTime) {
    SceneObject& o = world().createObject("o");
    o.addComponent<Probe>();
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // A step is 0.02 s of game time, so 60 frames of 1/60 s give 50 steps, or 10 at scale 0.2. A
    // 0.05 s frame holds 2.5 steps: four make 10 only if the remainder carries over; dropping it
    // would give 8.
    for (const Case& c : {Case{1.0f, 1.0f / 60.0f, 60, 50}, Case{0.0f, 1.0f / 60.0f, 60, 0},
                          Case{0.2f, 1.0f / 60.0f, 60, 10}, Case{1.0f, 0.05f, 4, 10}}) {
        world().setTimeScale(c.timeScale);
        journal().clear();
        frames(c.frames, c.frame);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe:step"), c.expectedSteps)
            << "time scale " << c.timeScale << ", frame " << c.frame;
    }
}

TEST_F(FrameLoop, ComponentsWithoutFrameHooksAreNotWalked) {
    SceneObject& o = world().createObject("o");
    o.addComponent<Quiet>();
    EXPECT_EQ(typeOf<Quiet>().phases(), 0u);
    EXPECT_EQ(typeOf<Probe>().phases(),
              kPhaseFrame | kPhasePhysicsStep | kPhaseAfterFrame | kPhaseFirstFrame);
    // A derived type keeps the hooks its base overrides.
    EXPECT_EQ(typeOf<LoudProbe>().phases(), typeOf<Probe>().phases());
}

TEST_F(FrameLoop, ComponentAddedDuringAFrameStartsWithTheNext) {
    SceneObject& o = world().createObject("o");
    o.addComponent<Spawner>();
    frames(1);
    // Creation and activation happen at once and the after-frame hook still runs in this frame,
    // while the first-frame hook waits for the next.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:create", "probe:activate", "probe:after"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"probe:step", "probe:first", "probe:frame", "probe:after"}));
}

TEST_F(FrameLoop, DisabledComponentGetsNoFramesUntilEnabled) {
    SceneObject& o = world().createObject("o");
    auto* p = o.addComponent<Probe>();
    p->setEnabled(false);
    journal().clear();
    frames(2);
    EXPECT_TRUE(journal().empty());
    p->setEnabled(true);
    frames(1);
    // The first-frame hook was held back while the component was disabled, so it runs now, after a
    // second activation.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:activate", "probe:step", "probe:first",
                                                   "probe:frame", "probe:after"}));
}

}  // namespace
}  // namespace sb::test
