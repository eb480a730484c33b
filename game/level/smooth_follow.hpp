// A camera that follows the player at a fixed offset.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::level {

class SmoothFollow : public Component {
    REFLECT_TYPE(SmoothFollow, Component)
  public:
    Ref<SceneObject> player;
    float cameraHeight_z = 2.0f;
    float cameraHeight_y = 2.0f;
    float cameraHeight_x = 2.0f;

    static void describe(TypeBuilder<SmoothFollow>& t);
    void onAfterFrame() override;  // position := player position + (x, y, z)
};

}  // namespace sb::level
