/*
 * Deals the fire's fixed damage through the enemy's HealthSystem; an object without one is left
 * untouched.
 */
#include "game/level/fire_damage.hpp"

#include "engine/core/scene_object.hpp"

#include "game/fighters/health_system.hpp"

namespace sb::level {

void strikeEnemy(SceneObject& enemy) {
    if (auto* health = enemy.getComponent<fighters::HealthSystem>()) health->SubstractHealth(kFireDamage);
}

}  // namespace sb::level
