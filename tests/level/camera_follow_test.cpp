/*
 * Checks how the level's camera rig follows the objects tagged as player, by moving a fighter,
 * stepping frames and comparing the rig's place in the world with values worked out here. The
 * first frame looks up the targets and snaps onto their middle; later frames damp each axis
 * towards it, unless an area in use holds the camera. The tests read the component's own state,
 * such as its targets and the middle position, and set firstFrameActive again when they want
 * another snap. The rest covers the view that results: its tilt, the spawn points riding on the
 * rig and what counts as visible.
 */
#include "game/level/camera_follow.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/names/tags.hpp"

#include "tests/level/level_camera_fixture.hpp"

namespace sb::test {
namespace {

// Has to match the step that frames() advances, since the expected damping multiplies it by each
// rate.
constexpr float kDt = 1.0f / 60.0f;

// Gives one JSON object without a comma, so callers join the pieces themselves. The name goes in
// unescaped and must be plain text.
std::string player(const char* name, glm::vec3 at) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Player", "position": [)" +
           std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + "]}";
}

// The rig starts far from the fighter, so a snap is told apart from a damped step.
std::string rigAwayFromThePlayer(const std::string& followFields = "") {
    // The position is inserted before the first "components" key, which has to be the rig's own
    // and not a child's. If the key were absent, find would give npos and insert would throw.
    std::string rig = cameraRig(followFields);
    rig.insert(rig.find(R"("components")"), R"("position": [50, 20, 30], )");
    return rig;
}

void expectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

class CameraFollowTest : public LevelCameraTest {
  protected:
    // World position, because one test hangs the rig under a moved parent, where the local
    // position would differ.
    glm::vec3 rigAt() { return rig().transform().position(); }
    void moveHero(glm::vec3 to) { object("Hero").transform().setPosition(to); }
};

TEST_F(CameraFollowTest, TheFirstFrameFindsThePlayerAndSnapsOntoItWithoutDamping) {
    ASSERT_TRUE(load(rigAwayFromThePlayer() + "," + player("Hero", {4, 1, -3})));
    frames(1);
    ASSERT_EQ(follow().targets.size(), 1u);
    EXPECT_EQ(follow().targets[0].get(), &object("Hero"));
    EXPECT_FALSE(follow().firstFrameActive);
    EXPECT_EQ(follow().MiddlePosition, glm::vec3(4, 1, -3));
    // Height: the target's minus heightOffset (-2); depth: distanceToTarget in the world.
    EXPECT_EQ(rigAt(), glm::vec3(4, 3, 10));

    // Asked to snap again, it does so on the next frame.
    moveHero({-20, 0, 0});
    // From x 4 to -20 in a single frame: the exact match that follows rules out a damped step,
    // which would stop somewhere between.
    follow().firstFrameActive = true;
    frames(1);
    EXPECT_EQ(rigAt(), glm::vec3(-20, 2, 10));
}

// One damped frame covers rate / 60 of the remaining way, at most all of it. With DampX 30 that is
// half, so x goes from 4 to 7 on its way to 10; with DampY 12 it is a fifth, so y goes from 3 to
// 3.6 on its way to 6. DampX 90 would give 1.5 and is capped at 1, landing on 10 without
// overshooting.
TEST_F(CameraFollowTest, LaterFramesDampEachAxisAtItsOwnRate) {
    struct Case {
        const char* what;
        std::string fields;
        glm::vec3 heroTo;
        glm::vec3 offset;  // AdditionalOffset
        bool followZ;
    };
    const Case cases[] = {
        {"defaults", "", {10, 4, -3}, {0, 0, 0}, false},
        {"faster rates", R"(, "DampX": 30, "DampY": 12)", {10, 4, -3}, {0, 0, 0}, false},
        {"following depth", R"(, "FollowZAxis": true)", {10, 4, 6}, {0, 0, 0}, true},
        {"an extra offset", R"(, "AdditionalOffset": [1, 0.5, -2])", {10, 4, -3}, {1, 0.5f, -2}, false},
        {"a frame rate times the rate above one lands on the target",
         R"(, "DampX": 90)",
         {10, 4, -3},
         {0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(rigAwayFromThePlayer(c.fields) + "," + player("Hero", {4, 1, -3}))) << c.what;
        frames(1);
        const level::CameraFollow& f = follow();
        // The extra offset is taken off before damping and added back afterwards. Damping from the
        // shifted position would count the offset again on each frame.
        const glm::vec3 before = rigAt() - c.offset;
        moveHero(c.heroTo);
        frames(1);
        auto damp = [](float from, float to, float rate) {
            return from + (to - from) * std::min(1.0f, rate * kDt);
        };
        // The height aims at the target's y minus heightOffset, so 4 becomes 6. Depth is damped
        // only when the z axis is followed, here towards 6 + 10 = 16; otherwise it is
        // distanceToTarget outright.
        const glm::vec3 want(
            damp(before.x, c.heroTo.x, f.DampX), damp(before.y, c.heroTo.y - f.heightOffset, f.DampY),
            c.followZ ? damp(before.z, c.heroTo.z + f.distanceToTarget, f.DampZ) : f.distanceToTarget);
        expectNear(rigAt(), want + c.offset, c.what);

        // At rest it settles exactly where the target and the offset say.
        runFor(8.0);
        // The tolerance is wider than for the single step because a damped approach leaves a
        // shrinking remainder instead of arriving at once.
        expectNear(rigAt(),
                   glm::vec3(c.heroTo.x, c.heroTo.y + 2, c.followZ ? c.heroTo.z + 10 : 10) + c.offset, c.what,
                   1e-3f);
    }
}

TEST_F(CameraFollowTest, WithoutFollowZAxisTheDepthStaysFixedInTheWorld) {
    // The parent stands at z 40, so a depth of 10 applied as a local position would put the camera
    // at 50 in the world.
    ASSERT_TRUE(load(R"({"name": "Street", "position": [0, 0, 40], "children": [)" + cameraRig() + "]}," +
                     player("Hero", {0, 0, 0})));
    for (float heroZ : {5.0f, -7.0f, 0.5f, -30.0f}) {
        moveHero({3, 0, heroZ});
        frames(20);
        EXPECT_FLOAT_EQ(object("Street/GameCamera").transform().position().z, 10.0f) << "hero at z " << heroZ;
    }
}

TEST_F(CameraFollowTest, AnAreaInUseHoldsTheCameraAndAnEmptyAreaReleasesIt) {
    struct Case {
        const char* what;
        const char* fields;
        bool destroyArea;   // after the first frame
        bool holdsAtFirst;  // a held camera does not even snap (but the snap is used up)
        bool holdsAfter;
        bool useAfter;
    };
    // Holding needs both the flag and a living area. When the area is missing or destroyed the
    // flag is cleared as well, so the camera goes back to following.
    const Case cases[] = {
        {"area in use", R"(, "CurrentAreaCollider": "area", "UseWaveAreaCollider": true)", false, true, true,
         true},
        {"area set but not in use", R"(, "CurrentAreaCollider": "area")", false, false, false, false},
        {"no area: the flag is cleared", R"(, "UseWaveAreaCollider": true)", false, false, false, false},
        {"the area is destroyed", R"(, "CurrentAreaCollider": "area", "UseWaveAreaCollider": true)", true,
         true, false, false},
    };
    // The rig refers to the area by its id, while the test finds it by its name to destroy it.
    const std::string area = R"({"id": "area", "name": "Area1", "position": [0, 0, 0],
        "components": [{"type": "BoxCollider", "size": [20, 5, 4], "isTrigger": true}]})";
    for (const Case& c : cases) {
        ASSERT_TRUE(load(rigAwayFromThePlayer(c.fields) + "," + area + "," + player("Hero", {4, 1, -3})))
            << c.what;
        frames(1);
        EXPECT_EQ(rigAt(), c.holdsAtFirst ? glm::vec3(50, 20, 30) : glm::vec3(4, 3, 10)) << c.what;
        // The snap is used up even while the camera is held. That is why the destroyed-area case
        // then approaches the fighter from (50, 20, 30) by damping and does not jump.
        EXPECT_FALSE(follow().firstFrameActive) << c.what;
        if (c.destroyArea) world().destroy(object("Area1"));
        moveHero({12, 1, -3});
        frames(30);
        const glm::vec3 start = c.holdsAtFirst ? glm::vec3(50, 20, 30) : glm::vec3(4, 3, 10);
        // Exact equality is meant: a held camera may not creep even slightly during the 30 frames.
        EXPECT_EQ(rigAt() == start, c.holdsAfter) << c.what;
        if (!c.holdsAfter) {
            // Half a second of damping does not finish the way, so only getting nearer to x 12 is
            // asked for.
            EXPECT_LT(std::abs(rigAt().x - 12.0f), std::abs(start.x - 12.0f)) << c.what;
        }
        EXPECT_EQ(follow().UseWaveAreaCollider, c.useAfter) << c.what;
        // The view keeps its tilt either way.
        expectNear(rig().transform().forward(),
                   glm::vec3(0, -std::sin(2 * std::atan(6.0f / 180)), -std::cos(2 * std::atan(6.0f / 180))),
                   c.what);
    }
}

TEST_F(CameraFollowTest, SeveralTargetsAreAveragedAndVanishedOnesSkipped) {
    ASSERT_TRUE(load(rigAwayFromThePlayer() + "," + player("Hero", {4, 1, 0}) + "," +
                     player("Sidekick", {-2, 3, 2})));
    frames(1);
    EXPECT_EQ(follow().targets.size(), 2u);
    // The mean of (4, 1, 0) and (-2, 3, 2). The rig then stands 2 above it, at y 4.
    EXPECT_EQ(follow().MiddlePosition, glm::vec3(1, 2, 1));
    EXPECT_EQ(rigAt(), glm::vec3(1, 4, 10));

    world().destroy(object("Sidekick"));
    // Two frames, because a destroyed object is still there until the end of the first.
    frames(2);
    EXPECT_EQ(follow().MiddlePosition, glm::vec3(4, 1, 0));

    world().destroy(object("Hero"));
    frames(2);
    // With every target gone the middle falls back to the origin.
    EXPECT_EQ(follow().MiddlePosition, glm::vec3(0.0f)) << "nothing left to follow";
}

// Two cases that look alike but end differently: a target that was found and then vanished is
// followed as the origin, while a scene that never had a target leaves the rig untouched.
TEST_F(CameraFollowTest, ALoneTargetThatVanishesIsFollowedAsTheOriginAndNoTargetMeansNoMove) {
    ASSERT_TRUE(load(rigAwayFromThePlayer() + "," + player("Hero", {4, 1, 0})));
    frames(1);
    world().destroy(object("Hero"));
    frames(2);  // gone at the end of the first
    EXPECT_EQ(follow().MiddlePosition, glm::vec3(0.0f));

    // Named Hero but tagged Enemy, which shows that the first lookup goes by tag.
    ASSERT_TRUE(load(rigAwayFromThePlayer() + R"(, {"name": "Hero", "tag": "Enemy"})"));
    frames(5);
    EXPECT_TRUE(follow().targets.empty());
    EXPECT_EQ(rigAt(), glm::vec3(50, 20, 30));
    EXPECT_EQ(rig().transform().rotation(), glm::quat(1, 0, 0, 0)) << "not even turned";

    // A player created later is followed once the targets are looked up again, by name.
    SceneObject& late = world().createObject("LateHero");
    late.setTag(tags::Player);
    late.transform().setPosition({-6, 0, 0});
    // Targets are not searched for on each frame, so without this message the new player would go
    // unnoticed.
    send(rig(), "UpdatePlayerTargets");
    follow().firstFrameActive = true;
    frames(1);
    EXPECT_EQ(rigAt(), glm::vec3(-6, 2, 10));
}

TEST_F(CameraFollowTest, TheViewLooksAlongMinusZPitchedByTheViewAngleWithoutRoll) {
    for (float viewAngle : {-6.0f, 0.0f, 12.0f, -40.0f}) {
        ASSERT_TRUE(load(rigAwayFromThePlayer(R"(, "viewAngle": )" + std::to_string(viewAngle)) + "," +
                         player("Hero", {0, 0, 0})));
        frames(1);
        // This is the turn of a quaternion whose x part is viewAngle / 180 of its w part, so the
        // field is not an angle in degrees: -40 pitches the view down by about 25 degrees, and 12
        // raises it by about 7.6.
        const float pitch = 2.0f * std::atan(viewAngle / 180.0f);  // negative: down
        const std::string what = "viewAngle " + std::to_string(viewAngle);
        expectNear(rig().transform().forward(), glm::vec3(0, std::sin(pitch), -std::cos(pitch)), what);
        // A right vector of exactly (-1, 0, 0) rules out both roll and any sideways turn.
        expectNear(rig().transform().right(), glm::vec3(-1, 0, 0), what);
    }
}

TEST_F(CameraFollowTest, ThePlayerIsCentredAndTheSpawnPointsTravelWithTheView) {
    ASSERT_TRUE(load(rigAwayFromThePlayer() + "," + player("Hero", {0, 0, 0})));
    frames(1);
    const Camera& cam = camera();
    const glm::vec3 hero = cam.worldToViewport(object("Hero").transform().position());
    EXPECT_NEAR(hero.x, 0.5f, 1e-4f);
    EXPECT_LT(hero.y, 0.5f) << "the camera sits above the fighter, looking slightly down";
    EXPECT_GT(cam.worldToViewport({-1, 0, 0}).x, 0.5f) << "decreasing world x is screen right";

    // The wave system takes its spawn points from the rig; they keep their place in the view.
    ASSERT_EQ(follow().Position_For_Enemy.size(), 2u);
    SceneObject* left = follow().Position_For_Enemy[0].get();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left, &object("GameCamera/SpawnLeft"));
    // As a child of the rig the point moves with the camera, so its viewport place should be the
    // same before and after the walk.
    const glm::vec3 before = cam.worldToViewport(left->transform().position());
    moveHero({-25, 0, 0});
    runFor(6.0);
    const glm::vec3 after = cam.worldToViewport(left->transform().position());
    expectNear(after, before, "spawn point in the view", 1e-3f);
    // The point sits 9 units to the side of the rig, so it ends at -16 once the rig has reached
    // -25. The six seconds above give the damping time to get within the 0.01 allowed.
    EXPECT_NEAR(left->transform().position().x, -25.0f + 9.0f, 0.01f)
        << "the view's left is towards increasing world x";
    EXPECT_LT(after.x, 0.5f);
}

TEST_F(CameraFollowTest, WhatTheFollowingViewShowsIsWhatTheVisibilityChecksSee) {
    auto fighter = [](const char* name, const char* tag, float x) {
        return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
               std::to_string(x) + R"(, 0, 0], "components": [{"type": "ShapeRenderer", "shape": "Capsule",
                   "offset": [0, 1, 0]}]})";
    };
    // The distances swap when the hero walks to x 25: Near goes from 5 to 30 units away and Far
    // from 30 to 5. Each enemy is thus checked both inside and outside the view.
    ASSERT_TRUE(load(rigAwayFromThePlayer() + "," + fighter("Hero", "Player", 0) + "," +
                     fighter("Near", "Enemy", -5) + "," + fighter("Far", "Enemy", 30)));
    frames(1);
    auto visible = [&](const char* name) { return object(name).getComponent<ShapeRenderer>()->isVisible(); };
    EXPECT_TRUE(visible("Hero"));
    EXPECT_TRUE(visible("Near"));
    EXPECT_FALSE(visible("Far"));

    moveHero({25, 0, 0});
    // Visibility depends on where the rig is and not on the hero, so the damped camera needs time
    // to catch up first.
    runFor(5.0);
    EXPECT_TRUE(visible("Hero"));
    EXPECT_TRUE(visible("Far"));
    EXPECT_FALSE(visible("Near"));
}

}  // namespace
}  // namespace sb::test
