// Linear blends with the factor kept within 0..1, so a long frame (a rate times a frame time above
// one) lands on the goal instead of overshooting it.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace sb::level {

inline float lerpClamped(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

inline glm::vec3 lerpClamped(const glm::vec3& from, const glm::vec3& to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

}  // namespace sb::level
