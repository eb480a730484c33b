/*
 * Runs the life of a weapon lying in the level. The trigger callbacks only tell the player's
 * PlayerCombat that the pickup has come into or gone out of reach; nothing is taken until OnPickup
 * arrives, which plays the effects, hands the weapon to an enemy picker and destroys the item.
 */
#include "game/fighters/weapon_pickup.hpp"

#include <utility>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

// The scene object a collider stands for: its body's object when it has one (the fighter's root).
SceneObject& rootOf(Collider& c) {
    // The tag and PlayerCombat are looked up on the body's object, so a collider on a child of the
    // fighter still leads to them.
    PhysicsBody* body = c.attachedBody();
    return body ? body->object() : c.object();
}

}  // namespace

void WeaponPickup::describe(TypeBuilder<WeaponPickup>& t) {
    t.field("weapon", &WeaponPickup::weapon)
        .field("ANim_Trigger", &WeaponPickup::ANim_Trigger)
        .field("SFX", &WeaponPickup::SFX)
        .field("pickupEffect", &WeaponPickup::pickupEffect)
        .field("pickUpRange", &WeaponPickup::pickUpRange)
        .field("mesh", &WeaponPickup::mesh)
        .op("OnPickup", &WeaponPickup::OnPickup);
}

void WeaponPickup::onFirstFrame() {
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy)) Players.emplace_back(enemy);
    if (!mesh)
        if (auto* renderer = object().getComponentInChildren<ShapeRenderer>(true)) mesh = &renderer->object();
}

void WeaponPickup::onTriggerEnter(Collider& other) {
    SceneObject& root = rootOf(other);
    if (!root.compareTag(tags::Player)) return;
    if (auto* combat = root.getComponent<PlayerCombat>()) combat->ItemInRange(&object());
}

void WeaponPickup::onTriggerExit(Collider& other) {
    SceneObject& root = rootOf(other);
    if (!root.compareTag(tags::Player)) return;
    if (auto* combat = root.getComponent<PlayerCombat>()) combat->ItemOutOfRange(&object());
}

void WeaponPickup::OnPickup(SceneObject* picker) {
    if (pickedUp_) return;
    // Set before the effects and the hand-over, so a call that arrives while they run returns at
    // once.
    pickedUp_ = true;
    const glm::vec3 here = transform().position();
    if (pickupEffect) world().instantiate(*pickupEffect, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!SFX.empty()) SoundEffects::PlaySFXAtPosition(SFX, here);
    // Weapon cannot be copied, so the enemy receives it by move and this component's own record
    // must not be used afterwards.
    if (EnemyAI* enemy = picker ? picker->getComponent<EnemyAI>() : nullptr)
        enemy->equipWeapon(std::move(weapon));
    // The item lying in the level is the tagged parent; without it, nothing would be left to find.
    SceneObject* parent = object().parent();
    // Under a parent with neither tag, or with no parent, only this object goes and the parent
    // stays in the level.
    const bool lyingItem = parent && (parent->compareTag(tags::Knife) || parent->compareTag(tags::Stone));
    world().destroy(lyingItem ? *parent : object());
}

}  // namespace sb::fighters
