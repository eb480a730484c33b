/*
 * Measures the straight line between two world positions, height included, whichever object comes
 * first.
 */
#include "game/level/distance_between.hpp"

#include <glm/glm.hpp>

#include "engine/core/scene_object.hpp"

namespace sb::level {

float distanceBetween(const SceneObject& a, const SceneObject& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

}  // namespace sb::level
