/*
 * Checks what a camera sees, from the frustum test on boxes up to a shape asking the main camera
 * whether it is visible. Most tests start from the same tilted level camera and then change its
 * clip distance, aspect, position, shake or depth. The order of steps matters in them, as each
 * expectation builds on the camera state left by the lines before it. The shape bounds test needs
 * no camera and works out the world box by hand.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/shape_renderer.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class Visibility : public WorldTest {
  protected:
    void SetUp() override { registerRenderTypes(); }

    // The level camera: ten units in front of the street looking back along -z, tilted slightly down.
    Camera& levelCamera() {
        SceneObject& o = world().createObject("Main Camera");
        o.transform().setPosition({0.0f, 2.0f, 10.0f});
        // The arguments are w, x, y, z: a half turn about an axis leaning slightly from +y towards
        // -z. An unrotated camera looks along +z; this one looks along about (0, -0.067, -0.998),
        // almost 4 degrees down. The four numbers are not of unit length, hence the normalize.
        o.transform().setRotation(glm::normalize(glm::quat(0.0f, 0.0f, 1.0f, -6.0f / 180.0f)));
        return *o.addComponent<Camera>();
    }
};

struct VisibilityCase {
    const char* what;
    Bounds bounds;
    bool visible;
};

TEST_F(Visibility, FrustumOfTheLevelCameraSeesTheStreetAndNothingBehindOrBeyond) {
    Camera& camera = levelCamera();
    camera.farClip = 100.0f;
    // Bounds are a centre and half sizes. The straddling box spans x -13.5 to -9.5, so partly
    // inside counts as visible. With the camera at z 10 and the far clip at 100, the building at z
    // -80 is about 90 away and the one at -120 about 130.
    const VisibilityCase cases[] = {
        {"a fighter in the middle of the street", {{0, 1, 0}, {0.4f, 1, 0.4f}}, true},
        {"a fighter at the left edge of the view", {{-9, 1, 0}, {0.4f, 1, 0.4f}}, true},
        {"a fighter far off to the side", {{-40, 1, 0}, {0.4f, 1, 0.4f}}, false},
        {"a box straddling the side plane", {{-11.5f, 1, 0}, {2, 1, 1}}, true},
        {"something behind the camera", {{0, 2, 14}, {1, 1, 1}}, false},
        {"a building past the far plane", {{0, 5, -120}, {5, 5, 5}}, false},
        {"a building before the far plane", {{0, 5, -80}, {5, 5, 5}}, true},
        {"a lamp high above the view", {{0, 30, 0}, {0.2f, 1, 0.2f}}, false},
        {"something between the camera and its near plane", {{0, 2, 9.9f}, {0.05f, 0.05f, 0.05f}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isVisibleTo(camera, c.bounds), c.visible) << c.what;
}

TEST_F(Visibility, TheViewFollowsTheCameraTheWindowAndTheShake) {
    Camera& camera = levelCamera();
    const Bounds atRightEdge{{12.5f, 2, 0}, {0.3f, 0.3f, 0.3f}};
    // The camera turned 180° sees world +x on the left of the screen.
    EXPECT_LT(camera.worldToViewport({5, 2, 0}).x, 0.5f);
    EXPECT_FALSE(isVisibleTo(camera, atRightEdge));
    camera.setAspect(21.0f / 9.0f);  // a wider window shows more of the street
    EXPECT_TRUE(isVisibleTo(camera, atRightEdge));
    camera.setAspect(-1.0f);  // nonsense is ignored
    EXPECT_FLOAT_EQ(camera.aspect(), 21.0f / 9.0f);

    // The box is now 17.5 units to the side, out of reach even of the wide view.
    camera.object().transform().setPosition({30, 2, 10});
    EXPECT_FALSE(isVisibleTo(camera, atRightEdge)) << "the frustum moves with the object";

    // Shakes move the view, never the object the game logic reads.
    camera.setShakeOffset({0, 0.5f, 0});
    EXPECT_EQ(camera.transform().position(), glm::vec3(30, 2, 10));
    // The last column of the inverted view matrix is the eye position: 2 plus the 0.5 offset.
    EXPECT_NEAR(glm::inverse(camera.viewMatrix())[3].y, 2.5f, 1e-2f);
    // Cleared first, so that the offset measured below comes from the shake alone.
    camera.setShakeOffset({0, 0, 0});
    camera.shake(0.3f, 0.5f);
    frames(3);
    EXPECT_GT(glm::length(camera.viewOffset()), 0.0f);
    // Each axis may reach 0.3, so the longest offset is the diagonal of that cube, about 0.52.
    EXPECT_LE(glm::length(camera.viewOffset()), 0.3f * std::sqrt(3.0f));
    // Together with the three frames already run, this passes the shake's half second.
    runFor(0.5);
    EXPECT_EQ(camera.viewOffset(), glm::vec3(0.0f)) << "the built-in shake ends on time";
}

TEST_F(Visibility, ShapeBoundsFollowScaleRotationOffsetAndSize) {
    SceneObject& o = world().createObject("crate");
    o.transform().setPosition({2, 0, 0});
    o.transform().setLocalScale({2, 1, 1});
    o.transform().setLocalEulerAngles({0, 90, 0});
    auto* shape = o.addComponent<ShapeRenderer>();
    shape->offset = {0, 1, 0};
    shape->size = {1, 2, 1};
    // Along local x, size 1 times scale 2 gives length 2, so half of it, 1, ends up on z. The
    // local z length of 1 gives 0.5 on x. The offset lies along the turning axis and stays at y 1.
    const Bounds b = shape->bounds();
    // Turned a quarter, the long x side lies along z.
    EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);

    shape->shape = DrawShape::Capsule;
    // Two units times size 2 make a height of 4, so the half size is 2.
    EXPECT_NEAR(shape->bounds().extents.y, 2.0f, 1e-4f) << "a capsule is two units tall before scaling";
}

TEST_F(Visibility, TheMainCameraIsTheLiveOneWithTheHighestDepthAndShapesAskIt) {
    EXPECT_EQ(Camera::main(world()), nullptr);
    SceneObject& target = world().createObject("target");
    auto* shape = target.addComponent<ShapeRenderer>();
    EXPECT_FALSE(shape->isVisible()) << "nothing is visible without a camera";

    Camera& level = levelCamera();
    SceneObject& other = world().createObject("Cutscene Camera");
    other.transform().setPosition({0, 2, 20});  // looks along +z, away from the target
    auto* cutscene = other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world()), &level) << "the first camera wins a tie";
    EXPECT_TRUE(shape->isVisible());

    cutscene->depth = 1;
    EXPECT_EQ(Camera::main(world()), cutscene);
    EXPECT_FALSE(shape->isVisible());
    // The depth stays at 1, so it is the inactive object alone that takes this camera out of the
    // choice.
    other.setActive(false);
    EXPECT_EQ(Camera::main(world()), &level);
    EXPECT_TRUE(shape->isVisible());
}

}  // namespace
}  // namespace sb::test
