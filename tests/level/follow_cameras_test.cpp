/*
 * Checks the camera components that follow or turn with a target by loading a small scene, running
 * frames and comparing the resulting transforms with values worked out by hand. The scripted
 * cameras move on physics steps, while the other components are checked frame by frame, so the
 * tests count steps or frames accordingly. Messages such as a change of direction or a recoil are
 * sent to the object and their effect is read at once. Several tests also remove the target or
 * leave references out and expect the transforms to stay as they were.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/level/camera_follow_cut.hpp"
#include "game/level/camera_follow_cutscene.hpp"
#include "game/level/camera_follow_rotate.hpp"
#include "game/level/camerarotate.hpp"
#include "game/level/input_axes.hpp"
#include "game/level/smooth_follow.hpp"

#include "tests/level/level_camera_fixture.hpp"

namespace sb::test {
namespace {

// Compares each axis on its own, so a failure shows which one is off; the label tells which case
// of a loop it came from.
void expectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Where a transform points its forward axis, as a unit vector.
glm::vec3 facing(const SceneObject& o) {
    return o.transform().forward();
}

class FollowCamerasTest : public LevelCameraTest {};

// Each step keeps 7/8 of the remaining distance, so after n steps 0.875^n of it is left. From (0,
// 4, 16) towards (8, 2, 8), one step leads to (1, 3.75, 15).
TEST_F(FollowCamerasTest, ScriptedSceneCamerasGlideAnEighthOfTheWayEachPhysicsStepAndLookAtTheTarget) {
    for (const char* type : {"CameraFollowCut", "CameraFollowCutscene"}) {
        ASSERT_TRUE(load(std::string(R"({"id": "hero", "name": "Hero", "position": [8, 0, 0]},
            {"name": "Cam", "position": [0, 4, 16], "components": [{"type": ")") +
                         type + R"(", "target": "hero", "offset": [0, 2, 8]}]})"));
        SceneObject& cam = object("Cam");
        // The goal is the target's position (8, 0, 0) plus the offset (0, 2, 8).
        const glm::vec3 start(0, 4, 16), goal(8, 2, 8);
        // Frames without a physics step leave it where it is; each step blends once.
        const uint64_t stepsBefore = world().clock().physicsStepCount;
        // The position is checked before each short frame, so the camera is caught if it moves in
        // a frame that had no physics step. The loop ends at the first frame that had one.
        while (world().clock().physicsStepCount == stepsBefore) {
            EXPECT_EQ(cam.transform().position(), start) << type;
            frames(1, 0.005);
        }
        // Counted rather than taken as one, so the expected position also holds if a frame
        // contains several steps.
        const auto steps = static_cast<float>(world().clock().physicsStepCount - stepsBefore);
        const glm::vec3 blended = goal + (start - goal) * std::pow(0.875f, steps);
        expectNear(cam.transform().position(), blended, type);
        // The direction is taken from the blended position, so the camera has to turn after it has
        // moved, not before.
        expectNear(facing(cam), glm::normalize(glm::vec3(8, 0, 0) - blended), type);
        // The glide approaches the goal without reaching it exactly, hence the wider tolerance.
        runFor(3.0);
        expectNear(cam.transform().position(), goal, type, 1e-3f);

        // Without a target it stays where it is.
        world().destroy(object("Hero"));
        // The resting position is read only after these frames, so that the removal has taken
        // effect by then.
        frames(2);
        const glm::vec3 still = cam.transform().position();
        runFor(1.0);
        EXPECT_EQ(cam.transform().position(), still) << type;
    }
}

TEST_F(FollowCamerasTest, TheRotatingFollowerKeepsItsOffsetInTheTargetsSpaceAndSwingsItsCamera) {
    struct Case {
        const char* what;
        const char* space;
        glm::vec3 want;  // the follower's position, for a target at (10, 0, 0) turned half about y, scale 2
    };
    // In local space the offset (1, 3, 4) is doubled to (2, 6, 8) and the half turn about y flips
    // x and z, giving (-2, 6, -8) and a follower at (8, 6, -8). In world space it is simply added:
    // (11, 3, 4).
    const Case cases[] = {
        {"local: turned and scaled with the target", "Local", {10 - 2, 2 * 3, -2 * 4}},
        {"world: added as it is", "World", {10 + 1, 3, 4}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(std::string(R"({"name": "Hero", "tag": "Player", "position": [10, 0, 0],
                "rotation": [0, 180, 0], "scale": [2, 2, 2]},
            {"id": "right", "name": "RightPoint", "position": [-20, 0, 0]},
            {"id": "left", "name": "LeftPoint", "position": [20, 0, 0]},
            {"id": "cam", "name": "SwingCam", "position": [0, 0, 0]},
            {"name": "Rotator", "components": [{"type": "CameraFollowRotate", "speed": 6,
                "right_obj": "right", "left_obj": "left", "cam_obj": "cam", "offsetPosition": [1, 3, 4],
                "offsetPositionSpace": ")") +
                         c.space + R"("}]})"));
        frames(1);
        SceneObject& rotator = object("Rotator");
        // The scene names no target, so the component has to find the object tagged Player by
        // itself.
        EXPECT_EQ(rotator.getComponent<level::CameraFollowRotate>()->target.get(), &object("Hero")) << c.what;
        expectNear(rotator.transform().position(), c.want, c.what);
        expectNear(facing(rotator), glm::normalize(glm::vec3(10, 0, 0) - c.want), c.what);
        // The first frame swung the camera one step to the right: speed × frame time of the way.
        const float step = 6.0f / 60.0f;
        expectNear(object("SwingCam").transform().position(), glm::vec3(-20 * step, 0, 0), c.what);
    }

    // -1 swings right, 1 left, anything else not at all.
    auto& rotate = *object("Rotator").getComponent<level::CameraFollowRotate>();
    SceneObject& swingCam = object("SwingCam");
    // The swing to the right was already seen in the first frame, so -1 is left out. The camera
    // goes back to the origin each time, so that the results do not add up.
    for (int i : {1, 0, 2, -2}) {
        swingCam.transform().setPosition({0, 0, 0});
        // No frame runs between the message and the check: the message itself moves the camera,
        // for direction 1 by a tenth of the way to x = 20, which is 2.
        send(object("Rotator"), "change_direction", i);
        const float x = swingCam.transform().position().x;
        EXPECT_FLOAT_EQ(x, i == 1 ? 20.0f * 6.0f / 60.0f : 0.0f) << "direction " << i;
    }
    // This still uses the scene of the last case. The rotation is set to identity first, so any
    // turning in the next frame would show.
    rotate.lookAt = false;
    object("Rotator").transform().setRotation(glm::quat(1, 0, 0, 0));
    frames(1);
    EXPECT_EQ(object("Rotator").transform().rotation(), glm::quat(1, 0, 0, 0)) << "no turning without lookAt";
}

// No object is tagged Player and neither swing point is set, though cam_obj is. The camera must
// not drift towards a default position.
TEST_F(FollowCamerasTest, TheRotatingFollowerWithoutAPlayerOrPointsLeavesThingsAlone) {
    ASSERT_TRUE(load(R"({"id": "cam", "name": "SwingCam", "position": [1, 2, 3]},
        {"name": "Rotator", "position": [5, 5, 5], "components": [{"type": "CameraFollowRotate", "cam_obj": "cam"}]})"));
    frames(3);
    EXPECT_EQ(object("Rotator").transform().position(), glm::vec3(5, 5, 5));
    EXPECT_EQ(object("SwingCam").transform().position(), glm::vec3(1, 2, 3));
}

// The offset is (2, 5, 2): the height comes from the scene, x and z from the component's defaults.
// One frame is enough for the full move, so nothing is blended here, and once the player is gone
// the last position stays.
TEST_F(FollowCamerasTest, SmoothFollowKeepsAFixedOffsetFromThePlayerAfterEachFrame) {
    ASSERT_TRUE(load(R"({"id": "hero", "name": "Hero", "position": [3, 1, -2]},
        {"name": "Cam", "components": [{"type": "SmoothFollow", "player": "hero", "cameraHeight_y": 5}]})"));
    frames(1);
    EXPECT_EQ(object("Cam").transform().position(), glm::vec3(5, 6, 0));
    object("Hero").transform().setPosition({-4, 0, 0});
    frames(1);
    EXPECT_EQ(object("Cam").transform().position(), glm::vec3(-2, 5, 2));
    world().destroy(object("Hero"));
    frames(3);
    EXPECT_EQ(object("Cam").transform().position(), glm::vec3(-2, 5, 2));
}

TEST_F(FollowCamerasTest, ThePitchControlFollowsTheAxisSlowerWhileAimingWithinItsLimits) {
    struct Case {
        const char* what;
        float mouseY;
        bool aim;
        float startPitch;
        float want;  // rotationY after one frame
    };
    // Each frame: rotationY += axis × sensitivity × smooth (0.5) × frame time × speed (1).
    const float perUnit = 0.5f / 60.0f;
    // One unit of axis times sensitivity is worth 1/120 degree per frame. An axis of 12 gives 0.6
    // degrees at sensitivity 6 and 0.2 while aiming. An axis of 900 would add 45 to 60, but the
    // result is held at 70. "no input" has to stay last, because the recoil check below starts
    // from its 25 degrees.
    const Case cases[] = {
        {"looking up", 12.0f, false, 0.0f, 12.0f * 6.0f * perUnit},
        {"aiming is slower", 12.0f, true, 0.0f, 12.0f * 2.0f * perUnit},
        {"looking down", -30.0f, false, 10.0f, 10.0f - 30.0f * 6.0f * perUnit},
        {"up to the limit", 900.0f, false, 60.0f, 70.0f},
        {"down to the limit", -900.0f, false, -60.0f, -70.0f},
        {"no input", 0.0f, false, 25.0f, 25.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(R"({"name": "Head", "rotation": [0, 120, 0], "components": [
            {"type": "camerarotate", "rotationY": )" +
                         std::to_string(c.startPitch) + "}]}"));
        auto& input = world().system<level::InputAxes>();
        input.setButton("Aim", c.aim);
        input.addAxis("Mouse Y", c.mouseY);
        frames(1);
        const auto& pitch = *object("Head").getComponent<level::camerarotate>();
        EXPECT_NEAR(pitch.rotationY, c.want, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(pitch.sensitivityY, c.aim ? 2.0f : 6.0f) << c.what;
        // The yaw stays, the pitch is the negated rotationY (positive looks up), no roll.
        const float yaw = glm::radians(120.0f), p = glm::radians(c.want);
        expectNear(facing(object("Head")),
                   glm::vec3(std::sin(yaw) * std::cos(p), std::sin(p), std::cos(yaw) * std::cos(p)), c.what);
        // A level right axis means that pitch and yaw brought in no roll.
        EXPECT_NEAR(object("Head").transform().right().y, 0.0f, 1e-5f) << c.what;
        // The axis was this frame's only.
        frames(1);
        EXPECT_NEAR(pitch.rotationY, c.want, 1e-4f) << c.what;
        input.setButton("Aim", false);
    }

    // A recoil kicks the view up by frame time × recoil × 20 degrees.
    auto& pitch = *object("Head").getComponent<level::camerarotate>();
    // Takes effect without another frame, using the frame time of the last one: 3 × 20 / 60 is 1
    // degree, from 25 to 26.
    send(object("Head"), "dorecoil", 3.0f);
    EXPECT_NEAR(pitch.rotationY, 25.0f + 3.0f * 20.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace sb::test
