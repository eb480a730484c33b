// How far apart two scene objects stand, in world units.
#pragma once

namespace sb {
class SceneObject;
}

namespace sb::level {

float distanceBetween(const SceneObject& a, const SceneObject& b);

}  // namespace sb::level
