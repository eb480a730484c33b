// The animation controller at run time: transitions, events at their times at any frame rate,
// state-exit notification, root motion, time scale, and event names checked against the object.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

#include "tests/anim/anim_test_support.hpp"

namespace sb::test {
namespace {

// Exit times are fractions of the clip: 1.0 leaves Punch after 0.5 s, and HitReact and Look after
// 0.4 s. Punch and Look can be entered from Idle alone, so their triggers have to wait in other
// states, while "any" lets a hit cut in. The move to Look leaves its trigger set, which makes it
// repeat until the trigger is reset.
constexpr const char* kLocomotion = R"({
  "parameters": {"Punch": "trigger", "Hit": "trigger", "Peek": "trigger", "Run": "bool", "Speed": "float"},
  "states": [
    {"name": "Idle", "clip": "t/idle"},
    {"name": "Walk", "clip": "t/idle"},
    {"name": "Run", "clip": "t/idle"},
    {"name": "Punch", "clip": "t/half", "behaviours": [{"type": "NotifyOnExit", "NotifyAnimatorOnFinish": true}]},
    {"name": "HitReact", "clip": "t/short", "behaviours": [{"type": "NotifyOnExit"}]},
    {"name": "Look", "clip": "t/short"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "when": [{"float": "Speed", "greater": 0.1}]},
    {"from": "Walk", "to": "Idle", "when": [{"float": "Speed", "less": 0.1}]},
    {"from": "Walk", "to": "Run", "when": [{"bool": "Run", "is": true}]},
    {"from": "Run", "to": "Walk", "when": [{"bool": "Run", "is": false}]},
    {"from": "Idle", "to": "Punch", "when": [{"trigger": "Punch"}]},
    {"from": "Punch", "to": "Idle", "exitTime": 1.0},
    {"from": "any", "to": "HitReact", "when": [{"trigger": "Hit"}]},
    {"from": "HitReact", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Look", "when": [{"trigger": "Peek"}], "consumeTriggers": false},
    {"from": "Look", "to": "Idle", "exitTime": 1.0}
  ]
})";

// The controller and its clips are served under "t/", so tests load the controller as "t/loco".
// Idle, Walk and Run share one looping clip, because conditions and not clip length end them.
class AnimatorTest : public AnimTest {
  protected:
    AnimatorTest() {
        addFile("anim/t/idle.clip.json", R"({"length": 1.0, "loop": true})");
        addFile("anim/t/half.clip.json", R"({"length": 0.5})");
        addFile("anim/t/short.clip.json", R"({"length": 0.4})");
        addFile("anim/t/loco.controller.json", kLocomotion);
    }
};

struct Step {
    std::function<void(Animator&)> act;
    double seconds;  // then run this long at 60 frames a second
    // The state expected once that time has run.
    std::string state;
};

struct TransitionCase {
    std::string name;
    std::vector<Step> steps;
};

void noop(Animator&) {}

TEST_F(AnimatorTest, TransitionTable) {
    // In the first case 0.1 s and 0.45 s together pass the end of the 0.5 s punch, and the further
    // second in Idle shows that the trigger was used up. In the second, setting Speed to 0 leads
    // from Walk to Idle, where the waiting trigger starts the punch within 0.05 s. In the strict
    // case a Speed of 0.1 is not greater than 0.1, but 0.11 is.
    const std::vector<TransitionCase> cases = {
        {"a trigger is consumed by the transition it fires",
         {{[](Animator& a) { a.setTrigger("Punch"); }, 0.1, "Punch"},
          {noop, 0.45, "Idle"},
          {noop, 1.0, "Idle"}}},
        {"a trigger waits in a state that cannot use it",
         {{[](Animator& a) { a.setFloat("Speed", 1.0f); }, 0.1, "Walk"},
          {[](Animator& a) { a.setTrigger("Punch"); }, 0.5, "Walk"},
          {[](Animator& a) { a.setFloat("Speed", 0.0f); }, 0.05, "Punch"}}},
        {"bool conditions both ways",
         {{[](Animator& a) { a.setFloat("Speed", 1.0f); }, 0.05, "Walk"},
          {[](Animator& a) { a.setBool("Run", true); }, 0.05, "Run"},
          {[](Animator& a) { a.setBool("Run", false); }, 0.05, "Walk"}}},
        {"a float condition is strict",
         {{[](Animator& a) { a.setFloat("Speed", 0.1f); }, 0.2, "Idle"},
          {[](Animator& a) { a.setFloat("Speed", 0.11f); }, 0.05, "Walk"}}},
        {"exit time ends the state after its clip",
         {{[](Animator& a) { a.setTrigger("Punch"); }, 0.45, "Punch"}, {noop, 0.1, "Idle"}}},
        {"any state interrupts",
         {{[](Animator& a) {
               // Speed stays at 1 until the last step sets it back to 0 during the hit reaction.
               // Without that, Idle would pass straight on to Walk and the case would not end in
               // Idle.
               a.setFloat("Speed", 1.0f);
               a.setBool("Run", true);
           },
           0.1, "Run"},
          {[](Animator& a) { a.setTrigger("Hit"); }, 0.05, "HitReact"},
          {[](Animator& a) { a.setFloat("Speed", 0.0f); }, 0.4, "Idle"}}},
        {"an unconsumed trigger fires again",
         {{[](Animator& a) { a.setTrigger("Peek"); }, 0.05, "Look"},
          {noop, 0.4, "Look"},  // back to Idle at 0.4 s, and straight into Look again
          {[](Animator& a) { a.resetTrigger("Peek"); }, 0.4, "Idle"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new animator for each case, so that parameters and waiting triggers do not carry over
        // from the one before.
        Animator& a = makeAnimated("t/loco");
        // A frame with no parameter set, to show that the controller stays in its default state
        // until a step acts on it.
        frames(1);
        ASSERT_EQ(a.currentStateName(), "Idle");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(a);
            runFor(c.steps[i].seconds);
            EXPECT_EQ(a.currentStateName(), c.steps[i].state) << "after step " << i;
        }
        world().destroy(a.object());
        frames(1);
    }
}

TEST_F(AnimatorTest, AnyStateDoesNotReenterItsOwnStateAndTheTriggerWaits) {
    Animator& a = makeAnimated("t/loco");
    a.setTrigger("Hit");
    // Halfway through the 0.4 s hit reaction, which leaves room both for the second trigger and
    // for the state's end.
    runFor(0.2);
    ASSERT_EQ(a.currentStateName(), "HitReact");
    const float before = a.normalizedTime();
    a.setTrigger("Hit");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "HitReact");
    EXPECT_GT(a.normalizedTime(), before);  // not restarted
    // The "any" transition does not apply to the state it leads to, so nothing has used the second
    // trigger and it stays set.
    EXPECT_TRUE(a.isTriggerSet("Hit"));
    runFor(0.25);  // the state ends, Idle takes the waiting trigger at once
    EXPECT_EQ(a.currentStateName(), "HitReact");
    // The 0.2 s, one frame and 0.25 s add up to about 0.467 s. That is some 0.067 s into the
    // second hit reaction, or 0.17 of its clip; the first one carried on would stand above 1.
    EXPECT_LT(a.normalizedTime(), 0.5f);
    EXPECT_FALSE(a.isTriggerSet("Hit"));
}

TEST_F(AnimatorTest, NotifyOnFinishSendsReadyWhenTheStateIsLeft) {
    Animator& a = makeAnimated("t/loco");
    EventRecorder& r = recorderOf(a);
    a.setTrigger("Punch");
    // Stops just short of the punch's end at 0.5 s, so a notification sent on entering the state
    // or during it would show up here.
    runFor(0.45);
    EXPECT_EQ(r.count("Ready"), 0u);
    runFor(0.05);
    ASSERT_EQ(a.currentStateName(), "Idle");
    ASSERT_EQ(r.count("Ready"), 1u);
    // The exit can fall up to one frame away from the clip's end, hence a tolerance of a sixtieth
    // of a second and a little for rounding.
    EXPECT_NEAR(r.received.back().gameTime, 0.5, 1.0 / 60.0 + 1e-6);
    // Cut short by a hit, the punch still notifies; the hit reaction's flag is off.
    a.setTrigger("Punch");
    runFor(0.1);
    a.setTrigger("Hit");
    // Long enough for the 0.4 s hit reaction to end as well. If that state notified too, the count
    // would be 3.
    runFor(1.0);
    EXPECT_EQ(r.count("Ready"), 2u);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroStopsItUnlessUnscaled) {
    Animator& a = makeAnimated("t/loco");
    a.setTrigger("Punch");
    frames(1);
    // Taken one frame into the punch, so the comparison after the pause starts from a state that
    // is already running.
    const double t = a.stateTime();
    world().setTimeScale(0.0f);
    runFor(1.0);
    // Exact equality holds because a time scale of 0 adds nothing to the state's time, however
    // many frames run.
    EXPECT_EQ(a.stateTime(), t);
    EXPECT_EQ(a.currentStateName(), "Punch");
    // The time scale is still 0, so the punch can finish in the next second only by running on
    // unscaled time.
    a.unscaledTime = true;
    runFor(1.0);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndIgnored) {
    Animator& a = makeAnimated("t/loco");
    LogCapture log;
    a.setTrigger("Pnuch");
    // The same mistake a second time must not add a line to the log, or a call made in every frame
    // would flood it.
    a.setTrigger("Pnuch");
    // This name exists but belongs to a trigger. The call is reported with the real type and must
    // not fire the trigger, which is why the state is still Idle below.
    a.setBool("Punch", true);
    frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(log.count("\"Model\": set trigger \"Pnuch\": controller \"t/loco\" has no such parameter"), 1u);
    EXPECT_TRUE(log.contains("\"Model\": set bool \"Punch\": it is a trigger in controller \"t/loco\""));
}

// ---- events ----------------------------------------------------------------------------------

class AnimatorEventTest : public AnimTest {
  protected:
    // The combo's events are out of time order in the file, carry text, whole, fractional and
    // absent arguments, and include one on the last instant of a clip that does not loop. The
    // looping clip has an event at time 0, which falls on the seam between two loops.
    AnimatorEventTest() {
        addFile("anim/e/combo.clip.json", R"({"length": 1.0, "events": [
            {"time": 0.5, "op": "Check4Hit"},
            {"time": 0.25, "op": "Note", "arg": "a"},
            {"time": 0.3, "op": "Note", "arg": 7},
            {"time": 1.0, "op": "Note", "arg": 2.5}]})");
        addFile("anim/e/combo.controller.json", R"({"states": [{"name": "Combo", "clip": "e/combo"}]})");
        addFile("anim/e/loop.clip.json", R"({"length": 0.5, "loop": true, "events": [
            {"time": 0.0, "op": "Note", "arg": "start"},
            {"time": 0.25, "op": "Note", "arg": "mid"}]})");
        addFile("anim/e/loop.controller.json", R"({"states": [{"name": "Loop", "clip": "e/loop"}]})");
    }
};

TEST_F(AnimatorEventTest, EventsFireOnceEachInTheFrameThatReachesThemAtAnyFrameRate) {
    struct Expected {
        std::string op;
        // The argument as JSON text, so a string keeps its quotes. Empty means that the argument
        // is not compared.
        std::string arg;
        double time;
    };
    const std::vector<Expected> expected = {
        {"Note", "\"a\"", 0.25}, {"Note", "7", 0.3}, {"Check4Hit", "", 0.5}, {"Note", "2.5", 1.0}};
    // 10 and 3 frames a second step over 0.25 and 0.3 in one frame; at 4 and 2 frames a second,
    // frames end exactly on event times, and such an event belongs to the frame that ends there.
    for (double fps : {60.0, 30.0, 10.0, 3.0, 1.0 / 1.5, 4.0, 2.0}) {
        // At 1.0 / 1.5 frames a second one frame lasts 1.5 s, longer than the whole clip, so the
        // four events must come in order out of a single frame.
        SCOPED_TRACE("frames per second: " + std::to_string(fps));
        Animator& a = makeAnimated("e/combo");
        EventRecorder& r = recorderOf(a);
        // The world's clock runs on from one frame rate to the next, so event times are counted
        // from here and not from 0.
        const double start = world().clock().gameTime;
        runFor(2.0, 1.0 / fps);
        // Stops the test on a wrong count, since the loop below indexes the received messages by
        // the expected ones.
        ASSERT_EQ(r.received.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Received& got = r.received[i];
            EXPECT_EQ(got.op, expected[i].op);
            if (!expected[i].arg.empty()) {
                EXPECT_EQ(Codec<Value>::write(got.arg).dump(), expected[i].arg) << i;
            }
            const double at = expected[i].time + start;
            // The event's time must lie within the frame that delivered it, from gameTime -
            // frameTime to gameTime. The margin absorbs rounding in the summed frame times.
            EXPECT_LE(got.gameTime - got.frameTime, at + 1e-6) << i;
            EXPECT_GE(got.gameTime, at - 1e-6) << i;
            if (fps == 4.0 || fps == 2.0) {
                // The check above would also accept the frame that starts on the event's time.
                // This one fixes the frame that ends there: at 4 frames a second 0.25 s gives
                // ceil(1) / 4 = 0.25, and 0.3 s gives ceil(1.2) / 4 = 0.5.
                EXPECT_NEAR(got.gameTime - start, std::ceil(expected[i].time * fps) / fps, 1e-6) << i;
            }
        }
        world().destroy(a.object());
        frames(1);
    }
}

TEST_F(AnimatorEventTest, LoopingClipsFireTheirEventsEveryLoopInOrder) {
    // A frame of 0.6 s is longer than the 0.5 s clip, so the first one has to deliver the start,
    // the middle and the next loop's start, in that order.
    for (double frame : {1.0 / 60.0, 0.2, 0.6}) {
        SCOPED_TRACE("frame: " + std::to_string(frame));
        Animator& a = makeAnimated("e/loop");
        EventRecorder& r = recorderOf(a);
        runFor(1.8, frame);
        // Play time reaches at least 1.8 s: starts at 0, 0.5, 1.0, 1.5; middles at 0.25, 0.75, 1.25, 1.75.
        const double played = a.stateTime();
        std::vector<std::string> expected;
        // The list is built from the time really played, because whole frames can run past 1.8 s.
        // The upper bound is inclusive, as an event on the end of the last frame has fired. Steps
        // of 0.25 are exact in binary, so fmod gives 0 for a start and 0.25 for a middle.
        for (double t = 0.0; t <= played + 1e-9; t += 0.25)
            expected.push_back(std::fmod(t, 0.5) < 1e-9 ? "\"start\"" : "\"mid\"");
        std::vector<std::string> got;
        for (const auto& e : r.received) got.push_back(Codec<Value>::write(e.arg).dump());
        EXPECT_EQ(got, expected);
        world().destroy(a.object());
        frames(1);
    }
}

TEST_F(AnimatorEventTest, EventNamesAreCheckedWhenTheControllerBindsAndBadOnesAreSkipped) {
    // Three kinds of event: an operation that no component has, a known operation with an argument
    // that is not a number, and a good one that must still arrive after the other two.
    addFile("anim/e/bad.clip.json", R"({"length": 0.5, "events": [
        {"time": 0.1, "op": "Nope"},
        {"time": 0.2, "op": "TakeInt", "arg": "seven"},
        {"time": 0.3, "op": "TakeInt", "arg": 7}]})");
    addFile("anim/e/bad.controller.json", R"({"states": [{"name": "Bad", "clip": "e/bad"}]})");
    // Capturing starts before the controller is set, so that messages from the binding itself are
    // included.
    LogCapture log;
    Animator& a = makeAnimated("e/bad");
    runFor(1.0);
    EXPECT_TRUE(
        log.contains("anim/e/bad.clip.json: /events/0: no component has the operation "
                     "\"Nope\" (components: EventRecorder, Animator) (object \"Model\")"));
    EXPECT_TRUE(log.containsFragment("anim/e/bad.clip.json: /events/1: the event's argument"));
    // The unknown event is dropped when the names are checked. Were it still sent at 0.1 s, a
    // second complaint about a missing receiver would follow.
    EXPECT_FALSE(log.containsFragment("has no receiver"));
    ASSERT_EQ(recorderOf(a).received.size(), 1u);
    EXPECT_EQ(recorderOf(a).received[0].arg.asInt(), 7);
}

// In scene data the components are known at load time, so the mistake that is merely logged for an
// object built in code makes the whole template fail.
TEST_F(AnimatorEventTest, SceneDataWithAnEventNoComponentAnswersFailsToLoad) {
    addFile("anim/e/bad.clip.json", R"({"length": 0.5, "events": [{"time": 0.1, "op": "Nope"}]})");
    addFile("anim/e/bad.controller.json", R"({"states": [{"name": "Bad", "clip": "e/bad"}]})");
    addFile("templates/BadModel.json", R"({"name": "Model", "components": [
        {"type": "EventRecorder"}, {"type": "Animator", "controller": "e/bad"}]})");
    addFile("templates/GoodModel.json", R"({"name": "Model", "components": [
        {"type": "EventRecorder"}, {"type": "Animator", "controller": "e/combo"}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(world().resources().load<TemplateDef>("BadModel", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The path leads to the controller member in the template, and the message goes on to the clip
    // file and the event, so both ends of the mismatch can be found.
    EXPECT_EQ(errors[0].text(),
              "templates/BadModel.json: /components/1/controller: clip anim/e/bad.clip.json /events/0: no "
              "component "
              "has the operation \"Nope\" (components: EventRecorder, Animator)");
    // Emptied so that the number printed on failure belongs to the second template, which differs
    // from the first in its controller.
    errors.clear();
    EXPECT_NE(world().resources().load<TemplateDef>("GoodModel", errors), nullptr) << errors.size();
}

TEST_F(AnimatorEventTest, AReceiverAddedAfterTheAnimatorInTheSameFrameCounts) {
    SceneObject& o = world().createObject("Late");
    auto* a = o.addComponent<Animator>();
    a->setController(Asset<AnimController>("e/combo", world().resources().load<AnimController>("e/combo")));
    // Added after the controller is set. If the names were checked inside setController, the
    // events would be reported as unanswered, so the empty log below shows that the check waits
    // for the components added in the same frame.
    auto* r = o.addComponent<EventRecorder>();
    LogCapture log;
    runFor(1.1);
    EXPECT_EQ(r->received.size(), 4u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorEventTest, TransformAnimationMovesObjectsInEveryHostWhenAsked) {
    // The bone with the empty name is the animator's own object; other bones are found by name
    // among the objects below it, which is why the child is called "Lens".
    addFile("anim/e/dolly.clip.json",
            R"({"length": 1, "bones": {"": {"position": [[0, [0, 0, 0]], [1, [0, 0, -4]]]},
        "Lens": {"rotation": [[0, [0, 0, 0]], [1, [0, 40, 0]]]}}})");
    addFile("anim/e/dolly.controller.json", R"({"states": [{"name": "Dolly", "clip": "e/dolly"}]})");
    for (bool animate : {true, false}) {
        SCOPED_TRACE(animate ? "animated" : "posed on demand only");
        Animator& a = makeAnimated("e/dolly");
        SceneObject& lens = world().createObject("Lens", &a.object());
        a.animateTransforms = animate;
        runFor(0.5);
        // Halfway through the one-second clip the object has gone from 0 to -2 of its -4 units,
        // and the lens has turned 20 of its 40 degrees. Without the flag both stay where they
        // were.
        EXPECT_NEAR(a.transform().localPosition().z, animate ? -2.0f : 0.0f, 1e-3);
        EXPECT_NEAR(glm::degrees(glm::eulerAngles(lens.transform().localRotation())).y,
                    animate ? 20.0f : 0.0f, 1e-2);
        Pose pose;
        a.evaluatePose(pose);  // what a renderer would ask for, either way
        ASSERT_EQ(pose.bones.size(), 2u);
        // The pose follows the clip even when the objects were not moved, so it comes from the
        // play time and not from the transforms.
        EXPECT_NEAR(pose.bones[0].position.z, -2.0f, 1e-3);
        world().destroy(a.object());
        frames(1);
    }
}

TEST_F(AnimatorEventTest, ClipsPoseTheObjectsOnlyWhileARendererDrawsTheWorld) {
    addFile(
        "anim/e/wave.clip.json",
        R"({"length": 1, "loop": true, "bones": {"Arm": {"rotation": [[0, [0, 0, 0]], [1, [0, 0, 80]]]}}})");
    addFile("anim/e/wave.controller.json", R"({"states": [{"name": "Wave", "clip": "e/wave"}]})");
    Animator& a = makeAnimated("e/wave");
    SceneObject& arm = world().createObject("Arm", &a.object());
    const auto armAngle = [&] { return glm::degrees(glm::eulerAngles(arm.transform().localRotation())).z; };
    runFor(0.25);
    EXPECT_NEAR(armAngle(), 0.0f, 1e-3) << "headless: the clip runs, the arm stays put";
    world().system<RenderScene>().setDrawn(true);
    runFor(0.25);
    // The clip turns the arm 80 degrees in a second. An angle of 40 means 0.5 s of play, so the
    // quarter second before drawing was switched on counts too; a clip started at that point would
    // give 20.
    EXPECT_NEAR(armAngle(), 40.0f, 0.5f);
    // Paused, the drawn pose holds even against whatever moved the bone meanwhile.
    world().setTimeScale(0.0f);
    // The identity rotation puts the arm back at 0 degrees, so an angle of 40 after the next frame
    // can only come from the pose being written again.
    arm.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    frames(1);
    EXPECT_NEAR(armAngle(), 40.0f, 0.5f);
}

// ---- root motion -------------------------------------------------------------------------------

// The fighters' hand-over: after each frame the model's local offset moves onto its parent.
class RootMotionHandOver : public Component {
    REFLECT_TYPE(RootMotionHandOver, Component)

  protected:
    // Needs the model as the first child. The offset is added to the parent and then cleared; left
    // in place, it would be added again after every later frame.
    void onAfterFrame() override {
        SceneObject& model = object().child(0);
        const glm::vec3 offset = model.transform().localPosition();
        if (offset == glm::vec3(0.0f)) return;
        transform().setLocalPosition(transform().localPosition() + offset);
        model.transform().setLocalPosition(glm::vec3(0.0f));
    }
};

class RootMotionTest : public AnimTest {
  protected:
    RootMotionTest() {
        // The lunge is uneven on purpose of the checks below: 1.5 units in the first quarter
        // second and 0.5 in the second. The walk covers 1 unit in each loop of 0.4 s.
        addFile("anim/r/lunge.clip.json",
                R"({"length": 0.5, "rootMotion": [[0, [0, 0, 0]], [0.25, [0, 0, 1.5]], [0.5, [0, 0, 2]]]})");
        addFile("anim/r/walk.clip.json",
                R"({"length": 0.4, "loop": true, "rootMotion": [[0, [0, 0, 0]], [0.4, [1, 0, 0]]]})");
        addFile("anim/r/lunge.controller.json", R"({"states": [{"name": "Lunge", "clip": "r/lunge"}]})");
        addFile("anim/r/walk.controller.json", R"({"states": [{"name": "Walk", "clip": "r/walk"}]})");
    }
};

TEST_F(RootMotionTest, RootMotionMovesTheLocalPositionOnlyWhenApplied) {
    struct Case {
        const char* controller;
        bool apply;
        float yawDegrees;
        double seconds;
        glm::vec3 expected;
    };
    // One second is twice the length of the lunge, so its position must stay at 2 after the end. A
    // yaw of 180 degrees turns the motion with the model, from 2 to -2 along z.
    const Case cases[] = {
        {"r/lunge", true, 0.0f, 1.0, {0, 0, 2}},
        {"r/lunge", true, 180.0f, 1.0, {0, 0, -2}},
        {"r/lunge", false, 0.0f, 1.0, {0, 0, 0}},
        {"r/walk", true, 0.0f, 1.0, {2.5f, 0, 0}},  // loops carry on: 1 unit per 0.4 s
    };
    for (const Case& c : cases) {
        // Frames of a seventh of a second do not divide the 0.4 s walk evenly, so loops end in the
        // middle of a frame and the motion on both sides of the seam must be added.
        for (double frame : {1.0 / 60.0, 1.0 / 7.0}) {
            SCOPED_TRACE(std::string(c.controller) + (c.apply ? " applied" : " off") + ", frame " +
                         std::to_string(frame));
            Animator& a = makeAnimated(c.controller);
            a.applyRootMotion = c.apply;
            a.transform().setLocalEulerAngles({0.0f, c.yawDegrees, 0.0f});
            const double start = world().clock().gameTime;
            runFor(c.seconds, frame);
            const double played = world().clock().gameTime - start;
            glm::vec3 expected = c.expected;
            // The walk never stops, so its distance depends on the exact time run. It is worked
            // out from the clock, 1 unit per 0.4 s, and replaces the table's 2.5.
            if (std::string(c.controller) == "r/walk") expected.x = static_cast<float>(played / 0.4);
            const glm::vec3 p = a.transform().localPosition();
            EXPECT_NEAR(p.x, expected.x, 1e-3);
            EXPECT_NEAR(p.y, expected.y, 1e-3);
            EXPECT_NEAR(p.z, expected.z, 1e-3);
            world().destroy(a.object());
            frames(1);
        }
    }
}

TEST_F(RootMotionTest, HandOverThroughTheLocalPositionMovesTheParentByTheWholeTrack) {
    SceneObject& fighter = world().createObject("Fighter");
    fighter.addComponent<RootMotionHandOver>();
    Animator& a = makeAnimated("r/lunge", &fighter);
    a.applyRootMotion = true;
    // After the key at 0.25 s the track rises by 2 units a second, which puts it at 1.52 at 0.26
    // s.
    runFor(0.26);
    // Past the first key: most of the lunge is done, and the model itself stays at the root.
    EXPECT_GT(fighter.transform().localPosition().z, 1.5f);
    // Exactly zero, because the hand-over clears the offset at the end of the frame. The animator
    // must therefore add its motion to the local position and not write an absolute one.
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(0.0f));
    runFor(1.0);
    // The small steps handed over must add up to the track's full 2 units, with nothing lost or
    // counted twice at the clip's end.
    EXPECT_NEAR(fighter.transform().localPosition().z, 2.0f, 1e-4);
}

}  // namespace
}  // namespace sb::test
