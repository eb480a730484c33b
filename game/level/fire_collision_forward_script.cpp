/*
 * Turns collisions and trigger overlaps into a blow: both callbacks end in strike(), which ignores
 * objects not tagged Enemy. Only real collisions are also passed to the effect's handler, and
 * before the blow.
 */
#include "game/level/fire_collision_forward_script.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/level/fire_damage.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void FireCollisionForwardScript::describe(TypeBuilder<FireCollisionForwardScript>&) {}

void FireCollisionForwardScript::onCollisionEnter(const Contact& contact) {
    if (CollisionHandler) CollisionHandler->HandleCollision(object(), contact);
    strike(contact.object());
}

void FireCollisionForwardScript::onTriggerEnter(Collider& other) {
    // A fire child is usually a trigger volume: it burns what it reaches without pushing it.
    strike(other.object());
}

void FireCollisionForwardScript::strike(SceneObject& other) {
    if (other.tag() != tags::Enemy) return;
    if (auto* body = other.getComponent<PhysicsBody>()) {
        // Set before the blow; an enemy without a PhysicsBody skips this and is struck all the
        // same.
        body->detectCollisions = false;
        body->useGravity = false;
    }
    strikeEnemy(other);
}

}  // namespace sb::level
