/*
 * Skips the square root, so limits compared with it must be squared too.
 */
#include "game/decor/squared_distance.hpp"

namespace sb::decor {

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a - b, a - b);
}

}  // namespace sb::decor
