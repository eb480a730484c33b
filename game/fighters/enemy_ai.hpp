// The component placed on every enemy: EnemyActions plus the decision loop. Each frame it measures
// the distance to the player, sorts it into a band and, by the tactic EnemyManager handed it, walks
// in, keeps a distance, stands or attacks. It also plays the enemy's death and picks up and throws
// the knives and stones lying in the level.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/weapon.hpp"

namespace sb::fighters {

class EnemyAI : public EnemyActions {
    REFLECT_TYPE(EnemyAI, EnemyActions)
  public:
    bool enableAI = false;  // the decision loop runs; while off the enemy is held idle every frame
    // The visible model; the visibility tests of the special moves and projectiles use it.
    Ref<SceneObject> mesh;
    Ref<SceneObject> Hand_OBj;                 // not read by the logic
    Ref<SceneObject> Partical_For_Magic_Kick;  // switched off by the player's magic kick
    Ref<SceneObject> itemInRange;              // a pickup the enemy stands at
    Ref<SceneObject> weaponBone;               // the hand bone that holds a picked-up weapon
    Weapon* currentWeapon = nullptr;           // the held weapon, or none
    float Min_Dist_Throw = 5.0f;               // a held weapon is thrown when the target is closer than this
    StateList ActiveAIStates = state_lists::kActiveAIStates;
    bool ONCE_READY = false;  // not read by the logic
    bool Allow_Move_Back = false;
    bool Allow_Cross_Wall_Enemy = false;  // the player may push this enemy past him
    Ref<SceneObject> PlayerWeapon;        // the instance of the held weapon's hand model
    bool Is_Equip = false;                // a weapon is held and ready to throw

    static void describe(TypeBuilder<EnemyAI>& t);
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    // Places this enemy's walking goal in depth beside the others of the registry.
    void SetZSpread();
    // The band the target is in; updates distanceToTarget and distance.
    RANGE GetDistanceToTarget();
    void ItemInRange(SceneObject* item);
    void ItemOutOfRange(SceneObject* item);
    void interactWithItem();
    void pickupItem();
    // Takes the weapon over (the pickup that held it is about to go) and, when it has a hand model,
    // puts that in the hand ready to throw.
    void equipWeapon(Weapon&& weapon);
    Weapon* GetCurrentWeapon() const { return currentWeapon; }
    void Check_Distance_Throw();
    // Receiver of "Death" from the health component; repeats are ignored.
    void Death();

    void setEnableAI(bool on) override { enableAI = on; }
    SceneObject* handWeaponModel() const override;

  private:
    void tacticStep();

    // Where a picked-up weapon lives; it outlasts the carrying so an attack record still held by a
    // target stays readable after the weapon broke.
    Weapon heldWeapon_;
};

}  // namespace sb::fighters
