/*
 * Steps a marker towards its target's current position each frame, so it follows a moving target.
 * The target comes from scene data or get_enemy_obj and must be set before the marker's first
 * onFrame, which otherwise destroys it.
 */
#include "game/decor/hint_mover.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

#include "game/decor/squared_distance.hpp"

namespace sb::decor {

namespace {

constexpr float kHintSpinDegreesPerSecond = 100.0f;

}  // namespace

void hint_mover::describe(TypeBuilder<hint_mover>& t) {
    t.field("enemy_player", &hint_mover::enemy_player)
        .field("speed", &hint_mover::speed)
        .op("get_enemy_obj", &hint_mover::get_enemy_obj);
}

void hint_mover::get_enemy_obj(SceneObject* target) {
    enemy_player = target;
}

void hint_mover::onFrame() {
    if (!enemy_player || enemy_player->isDestroyPending()) {
        world().destroy(object());
        return;
    }
    Transform& t = transform();
    const float dt = clock().frameTime;
    const glm::vec3 goal = enemy_player->transform().position();
    const glm::vec3 toGoal = goal - t.position();
    const float maxStep = speed * dt;
    const float distance = glm::length(toGoal);
    // With speed 25 and a 0.02 s frame maxStep is 0.5: from 2 units away the marker covers a
    // quarter of the gap, and within 0.5 it lands exactly on the goal instead of overshooting. The
    // zero test keeps the division below defined even for a negative speed.
    if (distance <= maxStep || distance == 0.0f) {
        t.setPosition(goal);
    } else {
        t.setPosition(t.position() + toGoal * (maxStep / distance));
    }
    // Multiplying on the right turns the marker about its own x axis, not its parent's.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kHintSpinDegreesPerSecond * dt),
                                                          glm::vec3(1.0f, 0.0f, 0.0f)));
    if (squaredDistance(t.position(), goal) < kReachedSquared) world().destroy(object());
}

}  // namespace sb::decor
