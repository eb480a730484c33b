// Turning a direction towards another by a bounded angle.
#pragma once

#include <glm/glm.hpp>

namespace sb::fighters {

// Turns unit vector `from` towards unit vector `to` by at most `maxRadians`, about the axis they
// span (up when they are opposite).
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians);

}  // namespace sb::fighters
