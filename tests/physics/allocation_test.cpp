// The physics step, its events and the queries allocate nothing once a scene has warmed up. The
// program counts every operator new while a window is open.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.hpp"

// Replacing new and delete together keeps them paired; GCC cannot see that across the program.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sb::test {
namespace {

TEST_F(PhysicsTest, SteadyStateStepsAndQueriesDoNotAllocate) {
    staticBox("Floor", {0, -0.5f, 0}, {60, 1, 6});
    staticBox("Left", {-12, 1, 0}, {1, 4, 6});
    staticBox("Right", {12, 1, 0}, {1, 4, 6});
    BoxCollider& zone = staticBox("Zone", {0, 1, 0}, {2, 2, 6});
    zone.isTrigger = true;
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 20; ++i) bodies.push_back(&capsuleBody("F", {-10.0f + static_cast<float>(i), 1, 0}));
    std::vector<Collider*> found;
    std::vector<RayHit> hits;
    RayHit hit;
    auto run = [&](int n) {
        for (int s = 0; s < n; ++s) {
            for (size_t i = 0; i < bodies.size(); ++i) {  // walkers pacing back and forth through the zone
                const float dir = (s / 100 + static_cast<int>(i)) % 2 ? 4.0f : -4.0f;
                bodies[i]->velocity.x = dir;
            }
            physics().stepPhysics(Clock::kPhysicsStep);
            physics().deliverPhysicsEvents();
            physics().overlapBox({0, 1, 0}, {1, 1, 1}, found);
            physics().overlapSphere({3, 1, 0}, 1.0f, found);
            physics().checkCapsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f);
            physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit);
            physics().raycastAll({-12, 1, 0}, {1, 0, 0}, 24, hits);
        }
    };
    run(800);  // every buffer reaches its working size (two rounds of the pacing)
    allocations = 0;
    counting = true;
    run(400);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(hits.size(), 1u);  // the queries had work to do
    // The counter does see allocations: a fresh query vector needs one.
    counting = true;
    std::vector<Collider*> fresh;
    physics().overlapBox({0, 1, 0}, {1, 1, 1}, fresh);
    counting = false;
    EXPECT_GT(allocations.load(), 0);
}

}  // namespace
}  // namespace sb::test
