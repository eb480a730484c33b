// Whether a capsule-bodied figure stands on ground: a capsule the size of its collider, swept from the
// collider's centre down to just above the feet, touches something solid of the given layers.
#pragma once

#include <glm/vec3.hpp>

namespace sb {
class CapsuleCollider;
class World;
}  // namespace sb

namespace sb::fighters {

// `feet` is the figure's position; ground up to 0.1 below the feet still counts, and trigger volumes
// never do.
bool standsOnGround(World& world, const CapsuleCollider& capsule, glm::vec3 feet, int layers);

}  // namespace sb::fighters
