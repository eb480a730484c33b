/*
 * Drives the render queue on the CPU alone and reads back the lists it builds: shape instances,
 * blob shadows and particles. A test fills the world through `shape()` or with emitters, then
 * calls `build()`, which feeds the world's render scene and the fixture's camera to one reused
 * queue. The camera has to exist before `build()`, so `SetUp` creates it right after registering
 * the component types. References returned by `build()` point at that one queue, so a later build
 * changes what they show.
 */
#include "engine/render/render_queue.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class Queue : public WorldTest {
  protected:
    void SetUp() override {
        registerRenderTypes();
        SceneObject& o = world().createObject("Main Camera");
        o.transform().setPosition({0, 1, 10});
        // glm takes w first, so this is a half turn about y. Forward +z becomes -z, and from z =
        // 10 the camera faces the origin; shapes at z > 10 are behind it.
        o.transform().setRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
        camera_ = o.addComponent<Camera>();
    }

    // Returns the renderer rather than the object, so a test can go on to set shadow flags or
    // reach the object through `object()`.
    ShapeRenderer& shape(DrawShape kind, const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f)) {
        SceneObject& o = world().createObject("shape");
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto* r = o.addComponent<ShapeRenderer>();
        r->shape = kind;
        return *r;
    }

    RenderQueue& build() {
        queue_.build(world().system<RenderScene>(), *camera_);
        return queue_;
    }

    // Owned by its scene object in the world; the fixture just borrows it.
    Camera* camera_ = nullptr;
    RenderQueue queue_;
};

TEST_F(Queue, VisibleShapesAreGroupedByKindAndTheRestCulled) {
    shape(DrawShape::Box, {0, 0, 0});
    shape(DrawShape::Sphere, {1, 0, 0});
    shape(DrawShape::Box, {-1, 0, 0});
    shape(DrawShape::Capsule, {0, 0, -3});
    shape(DrawShape::Box, {0, 0, 20});  // behind the camera
    shape(DrawShape::Sphere, {300, 0, 0});
    SceneObject& hidden = shape(DrawShape::Box, {0, 0, 0}).object();
    hidden.setActive(false);  // inactive objects are not drawn at all

    const RenderQueue& q = build();
    EXPECT_EQ(q.countOf(DrawShape::Box), 2u);
    EXPECT_EQ(q.countOf(DrawShape::Sphere), 1u);
    EXPECT_EQ(q.countOf(DrawShape::Capsule), 1u);
    EXPECT_EQ(q.countOf(DrawShape::Plane), 0u);
    // The box at z = 20 and the sphere at x = 300. The inactive box is not counted, as it is not a
    // candidate for culling.
    EXPECT_EQ(q.culled(), 2);
    ASSERT_EQ(q.shapes().size(), 4u);
    // Each kind's instances sit together, in shape order.
    EXPECT_EQ(q.firstOf(DrawShape::Box), 0u);
    EXPECT_EQ(q.firstOf(DrawShape::Sphere), 2u);
    EXPECT_EQ(q.firstOf(DrawShape::Capsule), 3u);
    // Index 2 is the sphere, after the two boxes, and column 3 of its matrix holds the position it
    // was given, x = 1.
    EXPECT_NEAR(q.shapes()[2].model[3].x, 1.0f, 1e-5f);
}

TEST_F(Queue, CapsulesKeepRoundEndsAtAnyHeight) {
    // Two units wide, eight tall: radius 1, so the straight part is six long.
    shape(DrawShape::Capsule, {0, 0, 0}, {2, 4, 2});
    const RenderQueue& q = build();
    ASSERT_EQ(q.countOf(DrawShape::Capsule), 1u);
    const ShapeInstance& c = q.shapes()[q.firstOf(DrawShape::Capsule)];
    // The matrix scales evenly by the width so the caps stay round. The extra height travels in
    // `stretch`: (0.5 + 1.5) * 2 = 4, half of the eight units.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(glm::length(glm::vec3(c.model[axis])), 2.0f, 1e-5f) << axis;
    // Caps of radius 0.5 move apart by ±stretch in the unit mesh: the top lands at 0.5 + stretch = 2 units.
    EXPECT_NEAR((0.5f + c.stretch) * 2.0f, 4.0f, 1e-5f);

    // A capsule squatter than it is wide becomes a sphere, never an inside-out one.
    shape(DrawShape::Capsule, {1, 0, 0}, {2, 0.5f, 2});
    // Half the height is 0.5, which would need a stretch of -0.25; it is held at 0. `q` is the
    // same queue that `build()` has just refilled.
    EXPECT_EQ(build().shapes()[q.firstOf(DrawShape::Capsule) + 1].stretch, 0.0f);
}

TEST_F(Queue, BlobShadowsLieOnTheirGroundAndFadeWithHeight) {
    ShapeRenderer& standing = shape(DrawShape::Capsule, {0, 1, 0});
    standing.castShadow = true;
    ShapeRenderer& jumping = shape(DrawShape::Capsule, {2, 2.5f, 0});
    jumping.castShadow = true;
    ShapeRenderer& flying = shape(DrawShape::Capsule, {-2, 9, 0});
    flying.castShadow = true;
    shape(DrawShape::Box, {0, 0, 0});  // casts none

    const RenderQueue& q = build();
    ASSERT_EQ(q.blobs().size(), 2u) << "too high above the ground for a shadow";
    // The blobs come in the order their casters were created here: the standing capsule, then the
    // jumping one.
    const BlobInstance& onGround = q.blobs()[0];
    const BlobInstance& inAir = q.blobs()[1];
    EXPECT_NEAR(onGround.centerRadius.y, 0.0f, 0.05f);
    EXPECT_NEAR(inAir.centerRadius.x, 2.0f, 1e-5f);
    EXPECT_GT(onGround.alpha, inAir.alpha);
    EXPECT_GT(onGround.centerRadius.w, inAir.centerRadius.w);
}

TEST_F(Queue, ParticlesGoToTheirBlendGroup) {
    SceneObject& a = world().createObject("sparks");
    auto* sparks = a.addComponent<ParticleEmitter>();
    sparks->additive = true;
    sparks->burstCount = 5;
    SceneObject& b = world().createObject("dust");
    auto* dust = b.addComponent<ParticleEmitter>();
    dust->burstCount = 3;
    // The bursts are emitted while the world runs, so a frame has to pass before the queue has
    // particles to collect.
    frames(1);
    const RenderQueue& q = build();
    EXPECT_EQ(q.addedParticles().size(), 5u);
    EXPECT_EQ(q.blendedParticles().size(), 3u);
}

}  // namespace
}  // namespace sb::test
