/*
 * Turns one direction towards another by at most a given angle and returns the target itself once
 * it is within that angle; both vectors must have length 1, since their dot product is used as a
 * cosine.
 */
#include "game/fighters/rotate_towards.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace sb::fighters {

glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    const float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle <= maxRadians) return to;
    glm::vec3 axis = glm::cross(from, to);
    // Opposite vectors give a cross product of about zero, so the turn goes about the vertical
    // axis instead.
    if (glm::length(axis) < 1e-6f) axis = glm::vec3(0.0f, 1.0f, 0.0f);
    axis = glm::normalize(axis);
    return glm::normalize(glm::angleAxis(maxRadians, axis) * from);
}

}  // namespace sb::fighters
