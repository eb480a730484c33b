/*
 * Runs ParticleEmitter in a small world and checks its particles by number, position, colour and
 * size. Particles come from Play, which starts a burst or a timed stream, or from Emit, which adds
 * them at once. Frames then age, move and remove them, while colorOf and sizeOf work out the look
 * from a particle's age and the emitter's settings. Random variations are set to zero where a test
 * expects an exact value.
 */
#include "engine/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class Particles : public WorldTest {
  protected:
    void SetUp() override { registerRenderTypes(); }

    // The emitter belongs to the world. Playing on start is switched off before the first frame,
    // so a test sees only the particles it asks for.
    ParticleEmitter& emitter(const glm::vec3& at = glm::vec3(0.0f)) {
        SceneObject& o = world().createObject("effect");
        o.transform().setPosition(at);
        auto* e = o.addComponent<ParticleEmitter>();
        e->playOnStart = false;
        return *e;
    }
};

TEST_F(Particles, ABurstFliesOutFromTheEmitterAndDiesAfterItsLifetime) {
    ParticleEmitter& sparks = emitter({3, 1, 0});
    sparks.burstCount = 20;
    sparks.lifetime = 0.5f;
    sparks.lifetimeVariation = 0.0f;
    sparks.speed = 4.0f;
    sparks.Play();
    ASSERT_EQ(sparks.particles().size(), 20u);
    frames(6);  // 0.1 s
    for (const Particle& p : sparks.particles()) {
        const float distance = glm::length(sparks.worldPosition(p) - glm::vec3(3, 1, 0));
        EXPECT_GT(distance, 0.1f);
        // Allows one and a half times the set speed over slightly more than the 0.1 s that passed,
        // which makes 0.66 units.
        EXPECT_LT(distance, 4.0f * 1.5f * 0.11f);
    }
    EXPECT_FALSE(sparks.isFinished());
    // Brings the total to 0.55 s, just past the 0.5 s lifetime. The emitter counts as finished
    // only once its last particle is gone.
    runFor(0.45);
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_TRUE(sparks.isFinished());
}

TEST_F(Particles, GravityPullsDownAndColourAndSizeChangeOverLife) {
    ParticleEmitter& dust = emitter();
    dust.burstCount = 10;
    // Without a starting speed gravity alone moves the particles, so the fall can be compared with
    // the formula.
    dust.speed = 0.0f;
    dust.gravity = 10.0f;
    dust.lifetime = 1.0f;
    dust.lifetimeVariation = 0.0f;
    dust.sizeVariation = 0.0f;
    dust.startSize = 0.4f;
    dust.endSize = 0.0f;
    dust.startColor = {1, 0, 0, 1};
    dust.endColor = {0, 0, 1, 0};
    dust.Play();
    runFor(0.5);
    ASSERT_FALSE(dust.particles().empty());
    const Particle& p = dust.particles().front();
    // The formula gives -1.25. Thirty steps of 1/60 s land about 0.04 away from it, well inside
    // the tolerance.
    EXPECT_NEAR(p.position.y, -0.5f * 10.0f * 0.25f, 0.1f);  // fallen ½ g t² with a frame-step error
    // At half its life the particle is midway between the start and end settings: 0.4 to 0 gives
    // 0.2, and both red and alpha are down from 1 to 0.5.
    EXPECT_NEAR(dust.sizeOf(p), 0.2f, 0.02f);
    EXPECT_NEAR(dust.colorOf(p).r, 0.5f, 0.02f);
    EXPECT_NEAR(dust.colorOf(p).a, 0.5f, 0.02f);
}

TEST_F(Particles, AStreamEmitsAtItsRateUntilItsDurationOrStop) {
    ParticleEmitter& fire = emitter();
    fire.rate = 60.0f;
    // Longer than the whole test, so no particle dies and the live count equals the number
    // emitted: 60 a second for 0.5 s gives 30, and the 1 s duration caps it at 60.
    fire.lifetime = 10.0f;
    fire.duration = 1.0f;
    fire.Play();
    runFor(0.5);
    EXPECT_NEAR(static_cast<int>(fire.particles().size()), 30, 2);
    runFor(1.0);
    EXPECT_NEAR(static_cast<int>(fire.particles().size()), 60, 2) << "the stream stops after its duration";
    EXPECT_FALSE(fire.isPlaying());

    ParticleEmitter& smoke = emitter();
    smoke.rate = 100.0f;
    smoke.lifetime = 10.0f;
    smoke.maxParticles = 25;
    smoke.Play();
    runFor(0.1);
    const size_t before = smoke.particles().size();
    smoke.Stop();
    runFor(0.5);
    // Stop ends the emission but leaves the living particles alone.
    EXPECT_EQ(smoke.particles().size(), before);
    // Emit still works after Stop. About 10 particles are alive by then, so only about 15 of the
    // 100 fit under the limit.
    smoke.Emit(100);
    EXPECT_EQ(smoke.particles().size(), 25u) << "never more than maxParticles";
}

TEST_F(Particles, EffectsPlayOnStartByNameAndLeaveTheGameRandomSequenceAlone) {
    SceneObject& o = world().createObject("hit spark");
    // Added directly and not through emitter(), which would switch off the start on the first
    // frame that this test is about.
    auto* e = o.addComponent<ParticleEmitter>();
    e->burstCount = 8;
    Random::seed(7);
    frames(1);
    EXPECT_EQ(e->particles().size(), 8u) << "playOnStart emits the burst before the first frame";
    world().send(o, "Emit", 4);
    EXPECT_EQ(e->particles().size(), 12u);
    // The burst and the extra four have been emitted since the seed was set, yet this must still
    // be the first number after seed 7. Otherwise a visual effect would change the outcome of the
    // game.
    const uint64_t next = Random::next();
    Random::seed(7);
    EXPECT_EQ(next, Random::next()) << "the effect drew on the game's random numbers";

    world().send(o, "Stop");
    // Deactivating the object drops its particles at once and takes the emitter off the render
    // scene's list.
    o.setActive(false);
    EXPECT_TRUE(e->particles().empty());
    EXPECT_TRUE(world().system<RenderScene>().emitters().empty());
}

// Where particles start is the emission volume's business alone: a narrow upward cone of flames
// still rises from the whole ball, and a box spreads them over its whole width.
TEST_F(Particles, ParticlesStartAnywhereInTheirVolumeWhateverTheirDirection) {
    struct Volume {
        const char* what;
        float radius;
        glm::vec3 box;
    };
    for (const Volume& v :
         {Volume{"ball", 1.5f, glm::vec3(0.0f)}, Volume{"box", 0.0f, glm::vec3(3.5f, 0.1f, 0.5f)}}) {
        SCOPED_TRACE(v.what);
        ParticleEmitter& flames = emitter({0, 2, 0});
        // With no speed and no frame run after Emit, the positions are exactly where the particles
        // were born.
        flames.speed = 0.0f;
        flames.spread = 20.0f;
        flames.emitRadius = v.radius;
        flames.emitBox = v.box;
        flames.maxParticles = 400;
        flames.Emit(400);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Particle& p : flames.particles()) {
            const glm::vec3 offset = flames.worldPosition(p) - glm::vec3(0, 2, 0);
            lo = glm::min(lo, offset);
            hi = glm::max(hi, offset);
            if (v.radius > 0.0f) {
                EXPECT_LE(glm::length(offset), v.radius + 1e-4f);
            } else {
                // The box is given as half extents: 3.5 on x allows offsets from -3.5 to 3.5.
                EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(offset), v.box + 1e-4f)));
            }
        }
        const glm::vec3 reach = v.radius > 0.0f ? glm::vec3(v.radius) : v.box;
        for (int axis = 0; axis < 3; ++axis) {
            // Among 400 particles some must pass 70 percent of the reach on both sides of each
            // axis, such as 1.05 for the ball of radius 1.5. If the start followed the narrow
            // cone, the far sides would stay empty.
            EXPECT_LT(lo[axis], -0.7f * reach[axis]) << "axis " << axis;
            EXPECT_GT(hi[axis], 0.7f * reach[axis]) << "axis " << axis;
        }
    }
}

// A ramp of colour keys blends between neighbouring keys and holds its ends; size keys scale the
// particle's own start size.
TEST_F(Particles, ColourAndSizeRampsBlendBetweenTheirKeys) {
    ParticleEmitter& spark = emitter();
    spark.colorOverLife = {{0.2f, {1, 1, 1, 1}}, {0.6f, {1, 0.5f, 0, 1}}, {1.0f, {1, 0, 0, 0}}};
    spark.sizeOverLife = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
    Particle p;
    p.lifetime = 2.0f;
    p.size = 0.3f;
    struct Stage {
        float age;
        glm::vec4 colour;
        float size;
    };
    // Ages are divided by the lifetime of 2. Age 0.8 is 0.4 of the life, halfway between the
    // colour keys at 0.2 and 0.6, so green is 0.75. The size factor there is 1.8, and 0.3 times
    // that gives 0.54. Age 0 lies before the first colour key and 2.5 beyond the last, so they
    // show the held ends.
    for (const Stage& st : {Stage{0.0f, {1, 1, 1, 1}, 0.3f}, Stage{0.8f, {1, 0.75f, 0.5f, 1}, 0.54f},
                            Stage{1.6f, {1, 0.25f, 0, 0.5f}, 0.24f}, Stage{2.5f, {1, 0, 0, 0}, 0.0f}}) {
        SCOPED_TRACE(st.age);
        p.age = st.age;
        const glm::vec4 c = spark.colorOf(p);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], st.colour[k], 1e-5f) << k;
        EXPECT_NEAR(spark.sizeOf(p), st.size, 1e-5f);
    }

    // Keys out of order are reported by object and field, and played in order.
    LogCapture log;
    world().resources().addSource("scenes/unordered.json", R"({"objects": [{"name": "Muddled", "components": [
        {"type": "ParticleEmitter", "playOnStart": false,
         "colorOverLife": [{"time": 1, "color": [0, 0, 1, 0]}, {"time": 0, "color": [1, 0, 0, 1]}]}]}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("unordered"));
    const ParticleEmitter& muddled = *world().find("Muddled")->getComponent<ParticleEmitter>();
    p.lifetime = 1.0f;
    p.age = 0.25f;
    // Once sorted, the ramp runs from red to blue. A quarter of the way along leaves 0.75 red and
    // alpha and adds 0.25 blue, values a float holds exactly, so they can be compared without a
    // tolerance.
    EXPECT_EQ(muddled.colorOf(p), glm::vec4(0.75f, 0.0f, 0.25f, 0.75f));
    EXPECT_TRUE(log.containsFragment("\"Muddled\": the keys of colorOverLife need times from 0 to 1"));
}

}  // namespace
}  // namespace sb::test
