/*
 * When the player touches this object, goes through the tagged enemies in search order and stops
 * at the first one within reach of the object.
 */
#include "game/level/move_enemy_on_wall.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/level/distance_between.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

void Move_Enemy_On_Wall::describe(TypeBuilder<Move_Enemy_On_Wall>& t) {
    t.field("offset", &Move_Enemy_On_Wall::offset);
}

// The limit is inclusive: an attack range of 1.0 with the default offset of 0.5 accepts a distance
// of 1.5. Enemies without EnemyActions are skipped.
SceneObject* Move_Enemy_On_Wall::enemyInReach() const {
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy))
        if (auto* actions = enemy->getComponent<fighters::EnemyActions>())
            if (distanceBetween(*enemy, object()) <= actions->attackRangeDistance + offset) return enemy;
    return nullptr;
}

void Move_Enemy_On_Wall::onCollisionEnter(const Contact& contact) {
    // The enemy found is not acted on: the wall only looks.
    if (contact.object().tag() == tags::Player) static_cast<void>(enemyInReach());
}

}  // namespace sb::level
