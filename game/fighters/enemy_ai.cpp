/*
 * Steers one enemy from its first frame to its death. On the first frame it joins the EnemyManager
 * registry and queues its depth offset. After that each frame turns the target's position into a
 * range band, and band and tactic together select an inherited walk, attack or idle operation.
 * Weapons take a separate path: touching an item may start a delayed pick-up, equipWeapon stores
 * what was taken, and the frame loop throws it once the target is near enough. Death shuts the
 * loop down and leaves the registry before the kill is announced.
 */
#include "game/fighters/enemy_ai.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/fighters/weapon_pickup.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

constexpr std::string_view kLog = "FIGHTERS";
constexpr float kZSpreadDelay = 0.1f;  // lets every enemy of a wave register before the spread
constexpr float kFlickerDelay = 2.0f;  // the body lies still this long before it flickers away
constexpr float kBodyLifetime = 4.0f;  // without a model to flicker, the body goes after this long
// Longer than kPickupDelay, so the item is asked for before the enemy goes back to idle.
constexpr float kPickupReadyDelay = 0.3f;
constexpr float kPickupDelay = 0.2f;

// The first child of an item lying in the level is the pickup itself.
SceneObject* pickupOf(SceneObject& item) {
    return item.childCount() > 0 ? &item.child(0) : nullptr;
}

}  // namespace

void EnemyAI::describe(TypeBuilder<EnemyAI>& t) {
    // SetZSpread and pickupItem are also scheduled by these strings further down, so a rename has
    // to change both places.
    t.field("enableAI", &EnemyAI::enableAI)
        .field("mesh", &EnemyAI::mesh)
        .field("Hand_OBj", &EnemyAI::Hand_OBj)
        .field("Partical_For_Magic_Kick", &EnemyAI::Partical_For_Magic_Kick)
        .field("itemInRange", &EnemyAI::itemInRange)
        .field("weaponBone", &EnemyAI::weaponBone)
        .field("Min_Dist_Throw", &EnemyAI::Min_Dist_Throw)
        .field("ONCE_READY", &EnemyAI::ONCE_READY)
        .field("Allow_Move_Back", &EnemyAI::Allow_Move_Back)
        .field("Allow_Cross_Wall_Enemy", &EnemyAI::Allow_Cross_Wall_Enemy)
        .field("PlayerWeapon", &EnemyAI::PlayerWeapon)
        .field("Is_Equip", &EnemyAI::Is_Equip)
        .op("SetZSpread", &EnemyAI::SetZSpread)
        .op("interactWithItem", &EnemyAI::interactWithItem)
        .op("pickupItem", &EnemyAI::pickupItem)
        .op("Check_Distance_Throw", &EnemyAI::Check_Distance_Throw)
        .op("Death", &EnemyAI::Death);
}

SceneObject* EnemyAI::handWeaponModel() const {
    return PlayerWeapon.get();
}

void EnemyAI::onFirstFrame() {
    if (!rb) rb = getComponent<PhysicsBody>();
    if (!capsule) capsule = getComponent<CapsuleCollider>();
    if (!animator) animator = object().getComponentInChildren<UnitAnimator>(true);
    auto& list = EnemyManager::enemyList();
    list.push_back(this);
    // Read right after the push_back, so size minus one is this enemy's own position in the list.
    ZSpread = static_cast<float>(list.size() - 1);  // the index, until SetZSpread turns it into depth
    schedule("SetZSpread", kZSpreadDelay);
    if (randomizeValues) SetRandomValues();
    OnStart();
}

void EnemyAI::onPhysicsStep() {
    OnFixedUpdate();
}

void EnemyAI::onAfterFrame() {
    OnLateUpdate();
}

void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList().size());
    const float r = capsule ? capsule->radius : 0.0f;
    // Centres the indices on zero and spaces them by capsule diameters. With three enemies, radius
    // 0.5 and multiplier 3, index 1 gets 0 and index 2 gets 3 * (1 * 2 * 0.5) = 3, which the next
    // line cuts to 1.3 when the attack range is 1.4. ZSpread must still hold the index here: a
    // second run would take the depth for an index.
    ZSpread = zSpreadMultiplier * ((ZSpread - (n - 1.0f) * 0.5f) * 2.0f * r);
    if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

RANGE EnemyAI::GetDistanceToTarget() {
    SceneObject* t = target.get();
    // Without a target, distanceToTarget and distance keep their last values.
    if (!t) return RANGE::FARRANGE;
    distanceToTarget = t->transform().position() - transform().position();
    distance = glm::length(distanceToTarget);
    const float a = std::abs(distanceToTarget.x);
    const float b = std::abs(distanceToTarget.z);
    const float halfDepth = hitZRange * 0.5f;
    // Tested before the attack band, since a target this close would normally count as being in
    // attack range too.
    if (Allow_Move_Back && a < Min_Distance_To_MoveBack && b < halfDepth) return RANGE::MOVEBACK;
    // Sideways reach alone is not enough to attack; the depth gap must also be below half of
    // hitZRange. With the default values, a target at x 1.0 and z 0.5 is in ATTACKRANGE, while x
    // 1.0 and z 1.5 gives CLOSERANGE.
    if (a <= attackRangeDistance) return b < halfDepth ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (a < midRangeDistance) return RANGE::CLOSERANGE;
    // The outer limit uses the full length, not just x. With the defaults and equal heights, x 3.5
    // and z 1 is 3.64 away and gives MIDRANGE; x 3.5 and z 3 is 4.61 away and gives FARRANGE.
    if (a > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

void EnemyAI::onFrame() {
    // A dead enemy is left to its death animation; only a weapon it still holds is thrown.
    if (isDead) {
        if (Is_Equip) Check_Distance_Throw();
        return;
    }
    // Returns before the throw check, so a living enemy that is switched off keeps its weapon in
    // hand.
    if (!target || !enableAI) {
        Ready();
        return;
    }
    // Must come first: the sight test below reads the distanceToTarget that this call refreshes.
    range = GetDistanceToTarget();
    // The frame that first sights the target only sets the flag; the tactic starts on a later
    // frame. In a state outside ActiveAIStates no new decision is made.
    if (ActiveAIStates.contains(enemyState) && targetSpotted)
        tacticStep();
    else if (glm::length(distanceToTarget) < sightDistance)
        targetSpotted = true;
    if (Is_Equip) Check_Distance_Throw();
}

void EnemyAI::tacticStep() {
    SceneObject* t = target.get();
    LookAtTarget(t);
    if (Allow_Move_Back && range == RANGE::MOVEBACK) {
        WalkTo(attackRangeDistance, 0.0f);
        return;
    }
    // The if chain deals with ENGAGE, KEEPCLOSEDISTANCE and the attack itself; the switch below
    // serves the remaining tactics when no attack branch has returned.
    if (range != RANGE::ATTACKRANGE) {
        if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0.0f);
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, RangeMarging);
    } else if (!PitfallSpotted()) {
        // Any tactic attacks once the target is inside the attack band.
        const PlayerCombat* combat = t ? t->getComponent<PlayerCombat>() : nullptr;
        // A target without PlayerCombat counts as hittable.
        const bool targetHitable = !combat || combat->Can_Get_Hit;
        // lastAttackTime also moves when the enemy is hit, so a blow taken delays its next attack.
        // With an interval of 1.2 and a last time of 10.0, it attacks only after 11.2. Picked_Item
        // holds back ordinary attacks.
        if (now() - lastAttackTime > attackInterval && targetHitable && !Picked_Item)
            ATTACK();
        else
            Ready();
        return;
    } else if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) {
        WalkTo(closeRangeDistance, 0.0f);
    }
    switch (enemyTactic) {
        case ENEMYTACTIC::KEEPMEDIUMDISTANCE:
            WalkTo(midRangeDistance, RangeMarging);
            break;
        case ENEMYTACTIC::KEEPFARDISTANCE:
            WalkTo(farRangeDistance, RangeMarging);
            break;
        case ENEMYTACTIC::STANDSTILL:
            Ready();
            break;
        default:
            break;
    }
}

void EnemyAI::Death() {
    if (isDead) return;
    // Clears pending calls such as Ready and pickupItem, which would otherwise still act on the
    // dead enemy. Both this and stopAllRoutines come before GroundHit is started, so that the new
    // routine is not stopped with the old ones.
    cancelOwnScheduled();
    stopAllRoutines();
    enableAI = false;
    isDead = true;
    setBool("isDead", true);
    Move(glm::vec3(0.0f), 0.0f);
    EnemyManager::RemoveEnemyFromList(*this);
    // Hit tests look on the fighters' layers only.
    object().setLayer(std::max(0, Layers::index("Default")));
    // Reads the state the enemy died in, so it has to run before enemyState becomes DEATH below.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
        startRoutine("GroundHit", GroundHit());
    else
        setTrigger("Death");
    SoundEffects::PlaySFXAtPosition("EnemyDeath", transform().position());
    enemyState = UNITSTATE::DEATH;
    DestroyUnit();
    if (UnitAnimator* bridge = animator.get())
        bridge->startRoutine("FlickerCoroutine", bridge->FlickerCoroutine(kFlickerDelay));
    else
        world().destroyAfter(object(), kBodyLifetime);
}

void EnemyAI::onTriggerEnter(Collider& other) {
    SceneObject& item = other.object();
    if (!(item.compareTag(tags::Knife) || item.compareTag(tags::Stone)) || Is_Equip) return;
    SceneObject* pickup = pickupOf(item);
    if (!pickup) return;
    // Stays set when the roll fails; only a successful roll goes on to collect the item.
    itemInRange = pickup;
    if (Random::range(0, 10) <= 4) {
        other.setEnabled(false);
        interactWithItem();
    }
}

void EnemyAI::onTriggerExit(Collider& other) {
    // The volume switched off by the pick-up roll leaves at once; the item is still being picked up.
    if (!other.enabled()) return;
    if (SceneObject* pickup = pickupOf(other.object())) ItemOutOfRange(pickup);
}

void EnemyAI::ItemInRange(SceneObject* item) {
    itemInRange = item;
}

void EnemyAI::ItemOutOfRange(SceneObject* item) {
    // Leaving one item must not forget another that was entered later.
    if (item && itemInRange.get() == item) itemInRange = nullptr;
}

void EnemyAI::interactWithItem() {
    SceneObject* item = itemInRange.get();
    if (!item) return;
    if (auto* pickup = item->getComponent<WeaponPickup>()) setTrigger(pickup->ANim_Trigger);
    schedule("Ready", kPickupReadyDelay);
    // The request is delayed, so pickupItem looks itemInRange up again and does nothing if it has
    // gone by then.
    schedule("pickupItem", kPickupDelay);
}

void EnemyAI::pickupItem() {
    if (SceneObject* item = itemInRange.get()) world().send(*item, messages::OnPickup, &object());
}

void EnemyAI::equipWeapon(Weapon&& weapon) {
    heldWeapon_ = std::move(weapon);
    // Points into this component, so the pointer does not depend on the pickup that handed the
    // weapon over.
    currentWeapon = &heldWeapon_;
    heldWeapon_.damageObject.inflictor = &object();
    // A weapon without a hand model becomes the current one but leaves Is_Equip and Picked_Item
    // unchanged, so equipping it neither readies a throw nor blocks ordinary attacks.
    if (!heldWeapon_.playerHandPrefab) return;
    Picked_Item = true;
    PlayerWeapon = heldWeapon_.createHandInstance(weaponBone.get());
    Is_Equip = true;
}

void EnemyAI::Check_Distance_Throw() {
    SceneObject* t = target.get();
    if (!t || !currentWeapon) return;
    // At exactly Min_Dist_Throw the weapon is kept; with 5.0 it goes at 4.9. Is_Equip stays set
    // until then, so the frame loop keeps checking.
    if (glm::length(t->transform().position() - transform().position()) >= Min_Dist_Throw) return;
    // Cleared with the throw so that the next frame does not start another.
    Is_Equip = false;
    Throw_Weapon();
}

}  // namespace sb::fighters
