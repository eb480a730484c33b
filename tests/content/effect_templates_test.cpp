// The effect templates as the fighters and the level create them: each plays at once, blends as its
// kind should (light added for sparks, flashes and fire; covering for dust and debris), fades every
// particle out before it dies instead of popping, and lives long enough for its last particle.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_emitter.hpp"

#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

struct Effect {
    const char* name;
    bool additive;      // of the emitters that make its light (all but smoke, dust and debris)
    float biggestSize;  // at least one of its particles is this big at some age (world units)
};

class EffectTemplates : public WorldTest, public ::testing::WithParamInterface<Effect> {
  protected:
    void SetUp() override { registerGameTypes(); }

    std::vector<ParticleEmitter*> emittersOf(SceneObject& root) {
        std::vector<ParticleEmitter*> out;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (auto* e = o.getComponent<ParticleEmitter>()) out.push_back(e);
            for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
        };
        walk(root);
        return out;
    }
};

TEST_P(EffectTemplates, PlaysAtOnceBlendsByKindAndFadesOutBeforeItGoes) {
    const Effect fx = GetParam();
    world().resources().addSource("scenes/effect.json", std::string(R"({"objects": [{"template": ")") +
                                                            fx.name + R"(", "name": "Fx"}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("effect"));
    SceneObject* root = world().find("Fx");
    ASSERT_NE(root, nullptr);
    const std::vector<ParticleEmitter*> emitters = emittersOf(*root);
    ASSERT_FALSE(emitters.empty());

    bool lit = false;
    float biggest = 0.0f;
    for (ParticleEmitter* e : emitters) {
        SCOPED_TRACE(e->object().path());
        // Every particle is clear at the end of its life, whatever its ramp.
        Particle last;
        last.lifetime = 1.0f;
        last.age = 1.0f;
        EXPECT_LT(e->colorOf(last).a, 0.02f) << "a particle would vanish while still showing";
        if (e->additive) lit = true;
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            Particle p;
            p.lifetime = 1.0f;
            p.age = t;
            p.size = e->startSize * (1.0f + e->sizeVariation);
            biggest = std::max(biggest, e->sizeOf(p));
        }
    }
    EXPECT_EQ(lit, fx.additive);
    EXPECT_GE(biggest, fx.biggestSize);

    // Started with the scene (the fire by its own script), it shows particles within a frame or two,
    // and the effect's object outlives all of them: nothing is cut off in flight.
    frames(2);
    size_t live = 0;
    for (ParticleEmitter* e : emittersOf(*root)) live += e->particles().size();
    EXPECT_GT(live, 0u);
    bool ended = false;
    float brightestAtTheEnd = 0.0f;  // the most opaque particle of the effect's last frame
    for (int frame = 0; frame < 12 * 60 && !ended; ++frame) {
        frames(1);
        SceneObject* still = world().find("Fx");
        ended = still == nullptr;
        if (ended) break;
        brightestAtTheEnd = 0.0f;
        for (ParticleEmitter* e : emittersOf(*still))
            for (const Particle& p : e->particles())
                brightestAtTheEnd = std::max(brightestAtTheEnd, e->colorOf(p).a);
    }
    EXPECT_LT(brightestAtTheEnd, 0.1f) << "the effect goes while its particles still show";
    EXPECT_TRUE(ended) << "the effect removes itself";
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTemplates,
                         ::testing::Values(Effect{"hit-red-1", true, 0.8f}, Effect{"hit-white-1", true, 1.2f},
                                           Effect{"DefendSpark", true, 0.7f},
                                           Effect{"PickupEffect", true, 0.15f},
                                           Effect{"MuzzleFlash", true, 0.5f},
                                           Effect{"WeaponShards", true, 0.09f},
                                           Effect{"DustJump", false, 0.6f}, Effect{"DustLand", false, 0.8f},
                                           Effect{"FireEffect", true, 0.9f}),
                         [](const auto& param) {
                             std::string n = param.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
}  // namespace sb::test
