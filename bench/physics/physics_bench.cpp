// Costs of the physics world: queries among many bodies on a street strip, and whole steps of a
// crowd walking on a floor between walls.
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

namespace sb {
namespace {

constexpr float kBodiesPerUnit = 5.0f;  // 1,000 bodies on a 200-unit strip

// Sets its body's velocity every physics step, turning back at the ends, as a walking fighter does.
class StripWalker : public Component {
    REFLECT_TYPE(StripWalker, Component)
  public:
    float speed = 3.0f;
    float limit = 10.0f;
    void onPhysicsStep() override {
        auto* body = getComponent<PhysicsBody>();
        const float x = transform().position().x;
        if (x > limit) speed = -std::abs(speed);
        if (x < -limit) speed = std::abs(speed);
        body->velocity = {speed, body->velocity.y, 0.0f};
    }
};

struct Strip {
    std::unique_ptr<World> world;
    float halfLength = 0.0f;
};

// `count` capsule bodies standing along a strip at constant density, on a floor walled in all round.
Strip makeStrip(int count, bool walkers) {
    Strip s;
    s.world = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    s.halfLength = static_cast<float>(count) / kBodiesPerUnit / 2.0f;
    World& w = *s.world;
    auto box = [&](const char* name, glm::vec3 p, glm::vec3 size) {
        SceneObject& o = w.createObject(name);
        o.transform().setPosition(p);
        o.addComponent<BoxCollider>()->size = size;
    };
    box("Floor", {0, -0.5f, 0}, {2 * s.halfLength + 10, 1, 8});
    box("LeftWall", {-s.halfLength - 1.5f, 2, 0}, {1, 5, 8});
    box("RightWall", {s.halfLength + 1.5f, 2, 0}, {1, 5, 8});
    box("BackWall", {0, 2, 3.5f}, {2 * s.halfLength + 4, 5, 1});
    box("FrontWall", {0, 2, -3.5f}, {2 * s.halfLength + 4, 5, 1});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> depth(-2.5f, 2.5f), speed(1.0f, 4.0f);
    for (int i = 0; i < count; ++i) {
        SceneObject& o = w.createObject("Body");
        const float x = -s.halfLength + (static_cast<float>(i) + 0.5f) / kBodiesPerUnit;
        o.transform().setPosition({x, 1.0f, depth(rng)});
        auto* capsule = o.addComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        o.addComponent<PhysicsBody>()->freezeRotation = true;
        if (walkers) {
            auto* walker = o.addComponent<StripWalker>();
            walker->speed = speed(rng) * (i % 2 ? 1.0f : -1.0f);
            walker->limit = s.halfLength - 1.0f;
        }
    }
    // Let everything settle onto the floor.
    for (int i = 0; i < 30; ++i) w.frame(Clock::kPhysicsStep);
    return s;
}

void BM_OverlapBox(benchmark::State& state) {
    Strip s = makeStrip(static_cast<int>(state.range(0)), false);
    PhysicsWorld& physics = PhysicsWorld::of(*s.world);
    std::vector<Collider*> found;
    size_t total = 0;
    for (auto _ : state) {
        // A punch's hit box in the middle of the strip.
        total += physics.overlapBox({0.0f, 1.0f, 0.0f}, {0.75f, 0.75f, 1.5f}, found, Layers::kAll,
                                    QueryTriggers::Skip);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapBox)->Arg(100)->Arg(1000);

void BM_Raycast(benchmark::State& state) {
    Strip s = makeStrip(static_cast<int>(state.range(0)), false);
    PhysicsWorld& physics = PhysicsWorld::of(*s.world);
    RayHit hit;
    int hits = 0;
    for (auto _ : state) {
        // A ground probe straight down and a look-ahead along the strip, from the middle.
        hits += physics.raycast({0.1f, 3.0f, 0.0f}, {0, -1, 0}, 5.0f, hit) ? 1 : 0;
        hits += physics.raycast({0.0f, 1.0f, 0.0f}, {1, 0, 0}, 3.0f, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000);

void BM_PhysicsStep(benchmark::State& state) {
    Strip s = makeStrip(static_cast<int>(state.range(0)), true);
    for (auto _ : state) s.world->frame(Clock::kPhysicsStep);  // one frame, one physics step
    state.counters["contacts"] = static_cast<double>(PhysicsWorld::of(*s.world).contactCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
