#include "engine/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class Particles : public WorldTest {
  protected:
    void SetUp() override { registerRenderTypes(); }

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
        EXPECT_LT(distance, 4.0f * 1.5f * 0.11f);
    }
    EXPECT_FALSE(sparks.isFinished());
    runFor(0.45);
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_TRUE(sparks.isFinished());
}

TEST_F(Particles, GravityPullsDownAndColourAndSizeChangeOverLife) {
    ParticleEmitter& dust = emitter();
    dust.burstCount = 10;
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
    EXPECT_NEAR(p.position.y, -0.5f * 10.0f * 0.25f, 0.1f);  // fallen ½ g t² with a frame-step error
    EXPECT_NEAR(dust.sizeOf(p), 0.2f, 0.02f);
    EXPECT_NEAR(dust.colorOf(p).r, 0.5f, 0.02f);
    EXPECT_NEAR(dust.colorOf(p).a, 0.5f, 0.02f);
}

TEST_F(Particles, AStreamEmitsAtItsRateUntilItsDurationOrStop) {
    ParticleEmitter& fire = emitter();
    fire.rate = 60.0f;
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
    EXPECT_EQ(smoke.particles().size(), before);
    smoke.Emit(100);
    EXPECT_EQ(smoke.particles().size(), 25u) << "never more than maxParticles";
}

TEST_F(Particles, EffectsPlayOnStartByNameAndLeaveTheGameRandomSequenceAlone) {
    SceneObject& o = world().createObject("hit spark");
    auto* e = o.addComponent<ParticleEmitter>();
    e->burstCount = 8;
    Random::seed(7);
    frames(1);
    EXPECT_EQ(e->particles().size(), 8u) << "playOnStart emits the burst before the first frame";
    world().send(o, "Emit", 4);
    EXPECT_EQ(e->particles().size(), 12u);
    const uint64_t next = Random::next();
    Random::seed(7);
    EXPECT_EQ(next, Random::next()) << "the effect drew on the game's random numbers";

    world().send(o, "Stop");
    o.setActive(false);
    EXPECT_TRUE(e->particles().empty());
    EXPECT_TRUE(world().system<RenderScene>().emitters().empty());
}

}  // namespace
}  // namespace sb::test
