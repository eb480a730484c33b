// Squared distances between points, and how close counts as arrived.
#pragma once

#include <glm/glm.hpp>

namespace sb::decor {

// A squared distance at or below this counts as arrived.
inline constexpr float kReachedSquared = 1e-10f;

float squaredDistance(const glm::vec3& a, const glm::vec3& b);

}  // namespace sb::decor
