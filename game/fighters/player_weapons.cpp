/*
 * Equips, uses, breaks and fires the player's carried weapon and handles picking up items, working
 * on fields of the PlayerCombat it refers to. equip sets currentWeapon, use swings it and may
 * start breakAfter, and breakAfter clears it again. Later steps go through PlayerCombat's named
 * schedule: "Ready" ends an action and "pickupItem" takes the item. releaseProjectile is separate
 * from use and creates the shot from whatever weapon is current when it is called.
 */
#include "game/fighters/player_weapons.hpp"

#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/player_combat.hpp"
#include "game/fighters/projectile.hpp"
#include "game/fighters/projectile_spawn_pos.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/fighters/weapon.hpp"
#include "game/names/messages.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

}  // namespace

// Only the shooting level sets currentWeapon. Sword and bat levels just switch on hand models, so
// use() finds no weapon through them, and a fighting level changes nothing.
void PlayerWeapons::switchControls(Level_Type levelType) {
    PlayerCombat& f = fighter_;
    auto show = [](Ref<SceneObject>& o) {
        if (SceneObject* found = o.get()) found->setActive(true);
    };
    switch (levelType) {
        case Level_Type::Shooting:
            if (UnitAnimator* a = f.animator.get())
                if (Animator* controller = a->animator.get()) {
                    if (f.GunAnimator)
                        controller->setController(f.GunAnimator);
                    else
                        Log::warning("FIGHTERS", "PlayerCombat of \"" + f.object().path() +
                                                     "\": a shooting level without a GunAnimator controller");
                }
            // Runs even when the controller could not be swapped, so the gun is carried either
            // way.
            equip(f.Gun);
            show(f.GunInHand);
            break;
        case Level_Type::Sword:
            show(f.SwordInHand);
            for (auto& sword : f.SwordsInHands) show(sword);
            break;
        case Level_Type::BaseBallBat:
            show(f.BaseBallBatInHand);
            break;
        case Level_Type::Fighting:
            break;
    }
}

// Keeps a pointer to `weapon`, not a copy, so the weapon must outlive the time it is carried.
void PlayerWeapons::equip(Weapon& weapon) {
    PlayerCombat& f = fighter_;
    f.currentWeapon = &weapon;
    weapon.damageObject.inflictor = &f.object();
    // A weapon without a hand prefab is carried all the same, just with no model in the hand.
    if (!weapon.playerHandPrefab) return;
    if (!f.weaponBone)
        Log::warning("FIGHTERS", "PlayerCombat of \"" + f.object().path() + "\": no weaponBone to hold \"" +
                                     weapon.weaponName + "\"");
    else
        weapon.createHandInstance(f.weaponBone.get());
}

void PlayerWeapons::use() {
    PlayerCombat& f = fighter_;
    Weapon* weapon = f.currentWeapon;
    if (!weapon) return;
    f.setState(USEWEAPON);
    f.TurnToDir(f.currentDirection);
    f.SetVelocity(glm::vec3(0.0f));
    DamageObject& record = weapon->damageObject;
    f.lastAttackInput = InputAction::WeaponAttack;
    f.lastAttackTime = f.now();
    // Refers to the weapon's own record, with the player's component as its owner.
    f.lastAttack = AttackRef(record, f);
    record.inflictor = &f.object();
    f.lastAttackDirection = f.currentDirection;
    if (!record.animTrigger.empty()) f.setTrigger(record.animTrigger);
    f.playAt(weapon->useSound, f.transform().position());
    // A "Ready" still pending from an earlier action would end this one too soon, so it is
    // cancelled before the new one is set for the end of this swing.
    f.cancelScheduled("Ready");
    f.schedule("Ready", record.duration);
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        // The use is counted first and the count tested after, so 0 means this was the last use.
        // The weapon then breaks after record.duration, the same delay as "Ready": with a duration
        // of 0.5, both come half a second from now.
        weapon->useWeapon();
        if (weapon->timesToUse == 0) f.startRoutine("destroyCurrentWeapon", breakAfter(record.duration));
    } else if (weapon->timesToUse == 1) {
        // The last allowed hit breaks the weapon at the end of this swing, hit or not.
        f.startRoutine("destroyCurrentWeapon", breakAfter(record.duration));
    }
}

// Breaks whatever weapon is carried when the delay ends, as currentWeapon is read after the wait;
// if there is none by then, nothing happens.
Routine PlayerWeapons::breakAfter(float delay) {
    co_await seconds(delay);
    PlayerCombat& f = fighter_;
    Weapon* weapon = f.currentWeapon;
    if (!weapon) co_return;
    // The break sound is played here just for weapons that wear by use.
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
        f.playAt(weapon->breakSound, f.transform().position());
    weapon->BreakWeapon();
    if (SceneObject* hand = weapon->handInstance.get()) f.world().destroy(*hand);
    // Cleared last, since the sound, the break and the hand model are all reached through the
    // weapon.
    f.currentWeapon = nullptr;
}

void PlayerWeapons::interactWithItem() {
    PlayerCombat& f = fighter_;
    f.setTrigger("Pickup");
    f.setState(PICKUPITEM);
    f.SetVelocity(glm::vec3(0.0f));
    // The item is taken at 0.2 seconds and the action ends at 0.3, so the pick-up falls inside the
    // animation. The item is looked up at 0.2, so one that has left the range by then is not
    // taken.
    f.schedule("Ready", 0.3f);
    f.schedule("pickupItem", 0.2f);
}

void PlayerWeapons::pickupItem() {
    if (SceneObject* item = fighter_.itemInRange.get())
        fighter_.world().send(*item, messages::OnPickup, &fighter_.object());
}

void PlayerWeapons::itemInRange(SceneObject* item) {
    fighter_.itemInRange = item;
}

void PlayerWeapons::itemOutOfRange(SceneObject* item) {
    // Items can overlap: if A is entered, then B, and A is left afterwards, B stays the item in
    // range.
    if (fighter_.itemInRange.get() == item) fighter_.itemInRange = nullptr;
}

void PlayerWeapons::releaseProjectile() {
    PlayerCombat& f = fighter_;
    // The start point is chosen in order: a ProjectileSpawnPos under the weapon bone, else
    // BulletSpawnPos, else the player's own position.
    glm::vec3 spawn = f.BulletSpawnPos ? f.BulletSpawnPos->transform().position() : f.transform().position();
    if (SceneObject* bone = f.weaponBone.get())
        if (auto* marker = bone->getComponentInChildren<ProjectileSpawnPos>())
            spawn = marker->transform().position();
    Weapon* weapon = f.GetCurrentWeapon();
    if (!weapon) return;
    const char* templateName = weapon->weaponName == "Knife"  ? "ProjectileKnife"
                               : weapon->weaponName == "Rock" ? "ProjectileStone"
                               : weapon->weaponName == "Gun"  ? "ProjectileBullet"
                                                              : nullptr;
    // Weapons with other names release nothing.
    if (!templateName) return;
    SceneObject* shot = f.world().instantiate(templateName, spawn);
    if (!shot) return;
    if (auto* projectile = shot->getComponent<Projectile>()) {
        // Direction and record must be set before the projectile's first frame, because
        // Projectile::onFirstFrame turns the direction into velocity and rotation once.
        projectile->direction = f.currentDirection;
        projectile->SetDamage(weapon->damageObject, f);
    }
}

}  // namespace sb::fighters
