/*
 * Creates a fire effect and chooses its place by the script found on it. The effect is first made
 * at this object's position, because its components can be examined only once it exists, and is
 * moved when the choice is made. The last effect and its script stay referenced until the next one
 * replaces them.
 */
#include "game/level/demo_script.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

#include "game/level/fire_base_script.hpp"
#include "game/level/fire_constant_base_script.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void DemoScript::describe(TypeBuilder<DemoScript>& t) {
    t.field("Fire_Prefab", &DemoScript::Fire_Prefab)
        .field("cam_particles", &DemoScript::cam_particles)
        .field("currentPrefabObject", &DemoScript::currentPrefabObject)
        .field("currentPrefabScript", &DemoScript::currentPrefabScript)
        .field("currentPrefabIndex", &DemoScript::currentPrefabIndex)
        .field("originalRotation", &DemoScript::originalRotation)
        .op("StartCurrent", &DemoScript::StartCurrent)
        .op("BeginEffect", &DemoScript::BeginEffect);
}

void DemoScript::StartCurrent() {
    BeginEffect();
}

void DemoScript::BeginEffect() {
    if (!Fire_Prefab) {
        Log::error("LEVEL", "DemoScript on \"" + object().name() + "\" has no Fire_Prefab; no fire is made");
        return;
    }
    SceneObject* effect = world().instantiate(*Fire_Prefab, transform().position(), transform().rotation());
    if (!effect) return;
    currentPrefabObject = effect;

    glm::vec3 position;
    glm::quat rotation;
    if (auto* constant = effect->getComponent<FireConstantBaseScript>()) {
        currentPrefabScript = constant;
        // The world forward axis turned by this object's yaw alone.
        const glm::vec3 forward = transform().forward();
        // Facing along +x gives atan2(1, 0), a yaw of 90 degrees, and so ahead = (1, 0, 0).
        // Looking up or down shortens x and z alike, which leaves the yaw unchanged and the
        // distance ahead at its full length.
        const float yaw = std::atan2(forward.x, forward.z);
        const glm::vec3 ahead(std::sin(yaw), 0.0f, std::cos(yaw));
        position = transform().position() + kConstantAheadDistance * ahead;
        // The effect stands at world height 0, whatever the height of this object.
        position.y = 0.0f;
        rotation = transform().rotation();
    } else {
        currentPrefabScript = effect->getComponent<FireBaseScript>();
        if (currentPrefabScript && currentPrefabScript->IsProjectile) {
            position =
                transform().position() + transform().forward() + transform().right() + transform().up();
            rotation = transform().rotation();
        } else {
            rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            // Falls back from the player to the main camera and then to this object, so the
            // position is set on every path.
            if (SceneObject* player = world().findWithTag(tags::Player)) {
                position = player->transform().position();
                // The shift follows the world's x axis, whichever way the player faces: x 12
                // becomes 7.
                position.x -= kPlayerOffsetX;
            } else if (Camera* main = Camera::main(world())) {
                position = main->object().transform().position();
            } else {
                position = transform().position();
            }
        }
    }
    effect->transform().setPosition(position);
    effect->transform().setRotation(rotation);
}

}  // namespace sb::level
