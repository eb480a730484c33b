/*
 * Runs the camera shake and the knock-down shake through real frames of small JSON scenes and
 * reads the view offset that each frame leaves behind. A typical test loads a rig, steps a frame,
 * starts a shake by message or direct call, then collects offsets until the view is back at zero.
 * The expected numbers are worked out from the curves, the intensity and a frame of 1/60 s, so
 * they hold only for the curves written in the scene. Later tests swap in their own scenes for a
 * turned rig, an object without a camera and the separate knock-down effect.
 */
#include "game/level/cam_shake.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

#include "game/level/camera_shake_effect.hpp"

#include "tests/level/level_camera_fixture.hpp"

namespace sb::test {
namespace {

class CamShakeTest : public LevelCameraTest {
  protected:
    // The rig of the fixture: X holds 0.2, Y rises from 0 to 1 over the shake's progress 0..0.5.
    void startRig(const std::string& shakeFields = "") {
        // A failed load leaves only this helper, not the calling test, because a gtest ASSERT just
        // returns from the function it stands in.
        ASSERT_TRUE(load(cameraRig("", shakeFields)));
        frames(1);
    }
    // Read from the Camera and not from the transform, since the shake shifts the view while the
    // camera object stays where it is.
    glm::vec3 offset() { return camera().shakeOffset(); }
    // The offsets seen after each frame until the shake has reset the view (at most `limit` frames).
    std::vector<glm::vec3> offsetsUntilReset(int limit = 200) {
        std::vector<glm::vec3> seen;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            seen.push_back(offset());
            // The zero that ends the loop is already stored, so the size is the number of shaken
            // frames plus one. This works because the rig's X curve holds 0.2 and no sample in
            // mid-shake can be zero.
            if (offset() == glm::vec3(0.0f)) break;
        }
        return seen;
    }
    // Where the camera's view is, in the world.
    glm::vec3 eye() { return glm::vec3(glm::inverse(camera().viewMatrix())[3]); }
};

TEST_F(CamShakeTest, AShakeFollowsTheCurvesScaledAndLastsTheSquareOfItsTime) {
    struct Case {
        const char* what;
        const char* fields;
        float intensity;
        float scale;  // intensity times multiplier
        int frames;   // frames with an offset after the one the shake started in
    };
    // The default lasts 0.25 s, which is 15 frames of 1/60 s: 14 with an offset and one that
    // resets. A time of 0.3 lasts 0.09 s, or 5.4 frames, so five show an offset and the sixth
    // resets.
    const Case cases[] = {
        {"defaults: 0.25 s", "", 0.5f, 0.5f, 14},
        {"a multiplier", R"(, "multiplier": 3)", 0.5f, 1.5f, 14},
        {"a shorter time samples less of the curve, for time squared", R"(, "time": 0.3)", 1.0f, 1.0f, 5},
    };
    for (const Case& c : cases) {
        startRig(c.fields);
        const float time = shake().time;
        send(mainCamera(), "Shake", c.intensity);
        // The first sample is taken at once.
        EXPECT_EQ(offset(), glm::vec3(0.2f * c.scale, 0.0f, 0.0f)) << c.what;
        const std::vector<glm::vec3> seen = offsetsUntilReset();
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.frames + 1)) << c.what;
        for (int k = 1; k <= c.frames; ++k) {
            // Progress divides by the time although the shake lasts the time squared, so it ends
            // near the time itself. With 0.3 the fifth frame is at 0.083 / 0.3 = 0.28, and Y has
            // climbed only to 0.56 of its peak.
            const float progress = static_cast<float>(k) * (1.0f / 60.0f) / time;
            EXPECT_NEAR(seen[static_cast<size_t>(k - 1)].x, 0.2f * c.scale, 1e-5f)
                << c.what << " frame " << k;
            EXPECT_NEAR(seen[static_cast<size_t>(k - 1)].y, progress / 0.5f * c.scale, 1e-4f)
                << c.what << " frame " << k;
        }
        EXPECT_EQ(seen.back(), glm::vec3(0.0f)) << c.what;
        // The camera object itself never moved.
        EXPECT_EQ(mainCamera().transform().localPosition(), glm::vec3(0.0f)) << c.what;
    }
}

TEST_F(CamShakeTest, ATimeOfZeroOrLessOrASwitchedOffCameraShakesNothing) {
    for (const char* fields : {R"(, "time": 0)", R"(, "time": -1)"}) {
        startRig(fields);
        shake().Shake(1.0f);
        // Checked before any frame runs, because a working shake writes its first sample inside
        // the call.
        EXPECT_EQ(offset(), glm::vec3(0.0f)) << fields;
        frames(3);
        EXPECT_EQ(offset(), glm::vec3(0.0f)) << fields;
    }

    startRig();
    // Both references are taken while the object is still active, so the checks after the
    // switch-off need no further lookup.
    level::CamShake& switchedOff = shake();
    Camera& cam = camera();
    mainCamera().setActive(false);
    LogCapture log;
    switchedOff.Shake(1.0f);
    EXPECT_EQ(cam.shakeOffset(), glm::vec3(0.0f));
    EXPECT_TRUE(log.lines().empty()) << "a missing view is skipped quietly";
}

TEST_F(CamShakeTest, RandomizeFlipsEachAxisByASignKeptForTheWholeShake) {
    // Curves held at 1 make each sample the bare sign times the intensity, and dividing by 0.5
    // gives back exactly 1 or -1.
    startRig(R"(, "randomize": true, "camShakeX": [[0, 1]], "camShakeY": [[0, 1]], "camShakeZ": [[0, 1]])");
    std::vector<glm::vec3> firstSamples;
    // With even, independent signs, the chance that one axis shows a single sign in all 24 shakes
    // is 2 in 2^24. Each shake is run to its reset before the next starts, so none overlap.
    for (int i = 0; i < 24; ++i) {
        shake().Shake(0.5f);
        const glm::vec3 signs = offset() / 0.5f;
        firstSamples.push_back(signs);
        for (const glm::vec3& o : offsetsUntilReset()) {
            if (o == glm::vec3(0.0f)) continue;
            EXPECT_EQ(o / 0.5f, signs) << "shake " << i;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        int positive = 0, negative = 0;
        for (const glm::vec3& s : firstSamples) {
            // Has to hold for the count below to mean anything, as a zero would be counted as
            // negative.
            EXPECT_EQ(std::abs(s[axis]), 1.0f);
            (s[axis] > 0 ? positive : negative) += 1;
        }
        EXPECT_GT(positive, 0) << "axis " << axis;
        EXPECT_GT(negative, 0) << "axis " << axis;
    }
}

TEST_F(CamShakeTest, OverlappingShakesWriteInTurnAndEachResetsWhenItEnds) {
    startRig();
    shake().Shake(1.0f);
    frames(5);
    shake().Shake(2.0f);  // its samples are twice as big, so the writer is plain to see
    // The first shake resets the view ten frames later; in that frame the second one writes after it.
    frames(10);
    EXPECT_NEAR(offset().x, 0.4f, 1e-6f) << "the second shake's sample";
    // Ten frames into the second shake, progress is (10/60) / 0.5 = 1/3, so Y is 2 * (1/3) / 0.5 =
    // 1.33.
    EXPECT_NEAR(offset().y, 2.0f * (10.0f / 30.0f) / 0.5f, 1e-4f);
    const std::vector<glm::vec3> rest = offsetsUntilReset();
    EXPECT_EQ(rest.size(), 5u) << "the second shake lasts its own 15 frames";
    EXPECT_EQ(offset(), glm::vec3(0.0f));
}

TEST_F(CamShakeTest, TheShakeMovesTheViewAlongTheRigsAxes) {
    // The camera turned a quarter inside a rig turned half: the shake is still up and sideways in the rig.
    ASSERT_TRUE(load(R"({"name": "Rig", "rotation": [0, 180, 0], "position": [3, 2, 10], "children": [
        {"name": "Main Camera", "rotation": [0, 90, 0], "components": [{"type": "Camera"},
            {"type": "CamShake", "camShakeX": [[0, 0.5]], "camShakeY": [[0, 1]]}]},
        {"name": "Spawn", "position": [4, 0, 10]}]})"));
    frames(1);
    SceneObject& cam = object("Rig/Main Camera");
    // The last column of the inverted view matrix is the eye's place in the world, which includes
    // the shake. The object's own position would not show it.
    const glm::vec3 still = glm::vec3(glm::inverse(cam.getComponent<Camera>()->viewMatrix())[3]);
    const glm::vec3 spawn = object("Rig/Spawn").transform().position();
    cam.getComponent<level::CamShake>()->Shake(1.0f);
    const glm::vec3 shaken = glm::vec3(glm::inverse(cam.getComponent<Camera>()->viewMatrix())[3]);
    // The rig's right lies along world x, while the camera, turned a further quarter, has its own
    // right along world z. An offset applied in the camera's axes would therefore miss the
    // expected point.
    const glm::vec3 rigRight = object("Rig").transform().right();
    const glm::vec3 want = still + rigRight * 0.5f + glm::vec3(0, 1, 0);
    EXPECT_NEAR(shaken.x, want.x, 1e-4f);
    EXPECT_NEAR(shaken.y, want.y, 1e-4f);
    EXPECT_NEAR(shaken.z, want.z, 1e-4f);
    EXPECT_EQ(object("Rig/Spawn").transform().position(), spawn) << "what rides on the rig stays put";
}

TEST_F(CamShakeTest, WithoutACameraTheLocalPositionTakesTheShakeAndReturnsToZero) {
    ASSERT_TRUE(load(R"({"name": "Rig", "children": [{"name": "Shaker", "position": [0, 0, 0],
        "components": [{"type": "CamShake", "camShakeY": [[0, 1]]}]}]})"));
    frames(1);
    SceneObject& shaker = object("Rig/Shaker");
    shaker.getComponent<level::CamShake>()->Shake(0.25f);
    EXPECT_EQ(shaker.transform().localPosition(), glm::vec3(0, 0.25f, 0));
    // Twenty frames outlast the default 15. The object starts at the origin, so this shows a
    // return to zero and says nothing about restoring another starting place.
    frames(20);
    EXPECT_EQ(shaker.transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(CamShakeTest, TheKnockDownShakeRunsEachTimeItIsSwitchedOnAndSwitchesItselfOff) {
    ASSERT_TRUE(load(R"({"name": "Main Camera", "components": [{"type": "Camera"},
        {"type": "CameraShakeEffect", "amplitude": 0.3, "duration": 0.5}]})"));
    frames(2);
    auto& effect = *object("Main Camera").getComponent<level::CameraShakeEffect>();
    Camera& cam = *object("Main Camera").getComponent<Camera>();
    EXPECT_FALSE(effect.enabled()) << "off until the game switches it on";
    EXPECT_EQ(cam.viewOffset(), glm::vec3(0.0f));

    // The second round shows that the effect starts afresh after having switched itself off.
    for (int knockDown = 0; knockDown < 2; ++knockDown) {
        effect.setEnabled(true);
        frames(3);
        EXPECT_GT(glm::length(cam.viewOffset()), 0.0f) << "knock-down " << knockDown;
        // With each axis kept within the amplitude of 0.3, the longest possible offset is the
        // cube's diagonal, 0.3 * sqrt(3), about 0.52.
        EXPECT_LE(glm::length(cam.viewOffset()), 0.3f * std::sqrt(3.0f));
        EXPECT_TRUE(effect.enabled());
        // Together with the three frames above this makes 0.55 s, just past the duration of 0.5.
        runFor(0.5);
        EXPECT_FALSE(effect.enabled()) << "knock-down " << knockDown;
        EXPECT_EQ(cam.viewOffset(), glm::vec3(0.0f));
    }
}

}  // namespace
}  // namespace sb::test
