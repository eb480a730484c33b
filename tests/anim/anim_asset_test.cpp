// Clip and controller files: the sample set in content/anim loads and runs; bad files are refused
// with the file and the JSON path of each problem.
#include <gtest/gtest.h>

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/world.hpp"

#include "tests/anim/anim_test_support.hpp"

namespace sb::test {
namespace {

// The half-second clip is shared by the controller cases, which refer to it as "ok": a clip's name
// is its path without the leading "anim/" and the ".clip.json" ending.
class AnimAssetTest : public AnimTest {
  protected:
    AnimAssetTest() { addFile("anim/ok.clip.json", R"({"length": 0.5})"); }

    // Joins the errors one to a line, so a failed check prints the whole list and a substring
    // search finds an expected error wherever it stands in it.
    std::string errorsOf(std::vector<LoadError>& errors) {
        std::string all;
        for (const auto& e : errors) all += e.text() + "\n";
        return all;
    }
};

TEST_F(AnimAssetTest, TheSampleControllerAndClipsLoadAndAPunchLandsOnItsHitFrame) {
    std::vector<LoadError> errors;
    auto controller = world().resources().load<AnimController>("sample/fighter", errors);
    ASSERT_TRUE(controller) << errorsOf(errors);
    // defaultState is a signed index into states, so it is cast before use as a subscript.
    EXPECT_EQ(controller->states[static_cast<size_t>(controller->defaultState)].name, "Idle");

    Animator& a = makeAnimated("sample/fighter");
    EventRecorder& r = recorderOf(a);
    runFor(0.5);
    a.setTrigger("Punch");
    // The time must cover the whole punch and the way back to Idle. A count of exactly 1 then
    // shows that the hit event was neither skipped nor repeated.
    runFor(1.5);
    EXPECT_EQ(r.count("Check4Hit"), 1u);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimAssetTest, ClipsAreSortedAndSampled) {
    // The events stand in the file in the wrong order, 0.6 before 0.2, so the checks below can
    // tell a sorted list from one merely copied.
    addFile("anim/c.clip.json", R"({"length": 1, "loop": true,
        "events": [{"time": 0.6, "op": "B"}, {"time": 0.2, "op": "A", "arg": 3}],
        "rootMotion": [[0, [0, 0, 0]], [1, [0, 0, 4]]],
        "bones": {"Arm": {"rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]], "position": [[0, [0, 1, 0]]]}}})");
    std::vector<LoadError> errors;
    auto clip = world().resources().load<AnimClip>("c", errors);
    ASSERT_TRUE(clip) << errorsOf(errors);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].op.text(), "A");
    EXPECT_EQ(clip->events[0].arg.asInt(), 3);
    // Sorting moves "A" to the front, but its path still gives its place in the file, the second
    // entry, so that messages point at the right line of JSON.
    EXPECT_EQ(clip->events[0].path, "/events/1");
    // The track covers 4 units in one second: z is 1 at 0.25 s and 3 at 0.75 s, so the motion
    // between them is 2.
    EXPECT_NEAR(clip->rootMotionBetween(0.25f, 0.75f).z, 2.0f, 1e-5);
    Pose pose;
    clip->samplePose(0.5f, pose);
    ASSERT_EQ(pose.bones.size(), 1u);
    EXPECT_TRUE(pose.bones[0].hasRotation);
    // Halfway between the keys at 0 and 90 degrees. The tolerance allows for the trip through a
    // quaternion and back to angles.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(pose.bones[0].rotation)).y, 45.0f, 1e-3);
    // A track with a single key holds that key's value at later times, here exactly, as nothing is
    // interpolated.
    EXPECT_EQ(pose.bones[0].position, glm::vec3(0, 1, 0));
    // The clip has no scale track for this bone, and the flag says so, which keeps a missing track
    // apart from one that gives a value.
    EXPECT_FALSE(pose.bones[0].hasScale);
}

TEST_F(AnimAssetTest, BadFilesAreRefusedWithFileAndPath) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // the start of one of the errors
    };
    // Paths count from 0 and go down to the faulty value: in b6, "rotation/0/1" is the first key's
    // second element, its value, after the time in element 0. The text of b7 breaks off inside the
    // object, so just the file name is compared. In c9 the default state "Z" does not exist
    // either, but the case looks for the repeated state name.
    const Case cases[] = {
        {"anim/b1.clip.json", R"({"loop": true})", "anim/b1.clip.json: /: a clip needs \"length\""},
        {"anim/b2.clip.json", R"({"length": 0})", "anim/b2.clip.json: /length: the length must be above 0"},
        {"anim/b3.clip.json", R"({"length": 1, "events": [{"time": 1.5, "op": "X"}]})",
         "anim/b3.clip.json: /events/0/time: event time 1.500000 is outside the clip"},
        {"anim/b4.clip.json", R"({"length": 1, "evnts": []})",
         "anim/b4.clip.json: /evnts: a clip has no member"},
        {"anim/b5.clip.json", R"({"length": 1, "events": [{"time": 0.5}]})",
         "anim/b5.clip.json: /events/0: an event needs \"op\""},
        {"anim/b6.clip.json", R"({"length": 1, "bones": {"Arm": {"rotation": [[0.5, [0, 0]]]}}})",
         "anim/b6.clip.json: /bones/Arm/rotation/0/1: expected an array of 3 numbers"},
        {"anim/b7.clip.json", R"({"length": 1,)", "anim/b7.clip.json"},
        {"anim/c1.controller.json", R"({"states": [{"name": "A", "clip": "ok"}],
            "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "anim/c1.controller.json: /transitions/0/to: no state named \"B\""},
        {"anim/c2.controller.json",
         R"({"parameters": {"Go": "trigger"}, "states": [{"name": "A", "clip": "ok"}],
            "transitions": [{"from": "any", "to": "A", "when": [{"bool": "Go", "is": true}]}]})",
         "anim/c2.controller.json: /transitions/0/when/0/bool: \"Go\" is a trigger, not a bool"},
        {"anim/c3.controller.json", R"({"states": [{"name": "A", "clip": "nope"}]})",
         "anim/c3.controller.json: /states/0/clip: clip \"nope\" did not load"},
        {"anim/c4.controller.json",
         R"({"states": [{"name": "A", "clip": "ok", "behaviours": [{"type": "Nope"}]}]})",
         "anim/c4.controller.json: /states/0/behaviours/0/type: unknown state behaviour \"Nope\""},
        {"anim/c5.controller.json",
         R"({"states": [{"name": "A", "clip": "ok", "behaviours": [{"type": "NotifyOnExit", "Notify": true}]}]})",
         "anim/c5.controller.json: /states/0/behaviours/0/Notify: NotifyOnExit has no field \"Notify\""},
        {"anim/c6.controller.json",
         R"({"parameters": {"S": "double"}, "states": [{"name": "A", "clip": "ok"}]})",
         "anim/c6.controller.json: /parameters/S: unknown parameter type \"double\""},
        {"anim/c7.controller.json", R"({"states": [{"name": "A", "clip": "ok"}],
            "transitions": [{"from": "A", "to": "A"}]})",
         "anim/c7.controller.json: /transitions/0: a transition needs conditions, an exit time or both"},
        {"anim/c8.controller.json", R"({"states": []})",
         "anim/c8.controller.json: /states: expected a non-empty"},
        {"anim/c9.controller.json",
         R"({"states": [{"name": "A", "clip": "ok"}, {"name": "A", "clip": "ok"}], "default": "Z"})",
         "anim/c9.controller.json: /states/1/name: a second state named \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        addFile(c.file, c.text);
        // Turns the file path into a resource name. Dropping the 5 characters of "anim/" leaves
        // "b1.clip.json"; taking off the 10 of ".clip.json" below leaves "b1". For controllers the
        // ending ".controller.json" has 16.
        std::string name = std::string(c.file).substr(5);
        std::vector<LoadError> errors;
        // One pointer type that can hold either kind of asset, since the check needs to know no
        // more than whether it is null.
        std::shared_ptr<const void> asset;
        if (name.find(".clip.json") != std::string::npos)
            asset = world().resources().load<AnimClip>(name.substr(0, name.size() - 10), errors);
        else
            asset = world().resources().load<AnimController>(name.substr(0, name.size() - 16), errors);
        EXPECT_FALSE(asset);
        const std::string all = errorsOf(errors);
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace sb::test
