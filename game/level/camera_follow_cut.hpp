// A camera of scripted scenes that glides after a target.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::level {

// Each physics step: glides by smoothSpeed of the way to the target's position plus offset, then
// looks at the target. Nothing without a target.
class CameraFollowCut : public Component {
    REFLECT_TYPE(CameraFollowCut, Component)
  public:
    Ref<SceneObject> target;
    float smoothSpeed = 0.125f;  // share of the remaining way per physics step
    glm::vec3 offset{0.0f};

    static void describe(TypeBuilder<CameraFollowCut>& t);
    void onPhysicsStep() override;
};

}  // namespace sb::level
