// The instant power kill's effect object (`intant_power_go` on the HUD). Each "StartCurrent" makes a
// new fire effect from its template and places it: a constant effect ahead of this object on the
// street, a projectile effect just off its corner, a plain effect beside the player.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb::level {

class FireBaseScript;

class DemoScript : public Component {
    REFLECT_TYPE(DemoScript, Component)
  public:
    Asset<TemplateDef> Fire_Prefab;
    Ref<SceneObject> cam_particles;        // kept for scene data
    Ref<SceneObject> currentPrefabObject;  // the last effect made
    Ref<FireBaseScript> currentPrefabScript;
    int32_t currentPrefabIndex = 0;                      // kept for scene data
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // kept for scene data

    static constexpr float kPlayerOffsetX = 5.0f;
    static constexpr float kConstantAheadDistance = 5.0f;

    static void describe(TypeBuilder<DemoScript>& t);
    void StartCurrent();
    void BeginEffect();
};

}  // namespace sb::level
