/*
 * Builds a capsule from the collider's middle to slightly under the feet and asks the physics
 * world whether it overlaps ground.
 */
#include "game/fighters/stands_on_ground.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace sb::fighters {

namespace {
constexpr float kGroundTolerance = 0.1f;  // ground this far below the feet still counts
}

bool standsOnGround(World& world, const CapsuleCollider& capsule, glm::vec3 feet, int layers) {
    glm::vec3 a, b;
    float radius = 0.0f;
    capsule.worldSegment(a, b, radius);
    const glm::vec3 centre = (a + b) * 0.5f;
    // With radius 0.4 the lower sphere's centre lies 0.3 above the feet, so its bottom reaches 0.1
    // below them.
    const glm::vec3 lowest = feet + glm::vec3(0.0f, radius - kGroundTolerance, 0.0f);
    return PhysicsWorld::of(world).checkCapsule(centre, lowest, radius, layers, QueryTriggers::Skip);
}

}  // namespace sb::fighters
