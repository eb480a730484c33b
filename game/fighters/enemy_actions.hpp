// The base behaviour of every enemy: what an enemy can do and how it reacts. It walks to hold a
// distance to its target, attacks with its list of attack records, is hit, blocks, is knocked down
// and gets up, throws a carried weapon and announces its end to the level logic. It never decides
// what to do next: EnemyAI (enemy_ai.hpp), the component placed on enemies, derives from it and calls
// these operations from its decision loop.
//
// Velocity is never written during a frame: every movement decision is stored as a pending velocity
// and applied at the next physics step.
//
// Depends on the model's UnitAnimator (unit_animator.hpp) for triggers, effects, pushes and the
// flicker before the body disappears (its clips' "Ready" and hit frame come back through
// IAnimatedFighter), on HealthSystem for damage, and reaches the HUD through IIngameGui and the
// camera's shake components by named message.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/animated_fighter.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/layer_mask.hpp"

namespace sb::fighters {

class UnitAnimator;

// A plain text file of the content (content/texts/NAME.txt), such as the list of enemy names.
struct TextAsset {
    std::string text;
};
// Makes text files loadable by name; called with the fighter types, before content loads.
void registerTextAssetKind();

// The distance band the target is in, measured each frame by EnemyAI.
enum class RANGE : int32_t {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
    MOVEBACK = 4,
};

// What an enemy does about its target; handed out by EnemyManager.
enum class ENEMYTACTIC : int32_t {
    ENGAGE = 0,  // walk into attack range and attack
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

class EnemyActions : public Component,
                     public IDamagable<DamageObject>,
                     public IEnemyHealthInfo,
                     public IAnimatedFighter {
    REFLECT_TYPE(EnemyActions, Component)
  public:
    // Raised with the enemy's root object when it dies; the wave systems count the kill.
    using UnitEventHandler = Event<SceneObject&>;
    static inline UnitEventHandler OnUnitDestroy;
    // Raised with the enemy's root object and the attack whenever a blow gets through to it (not
    // when it blocks, nor while it cannot be hit); the HUD's combo count counts the player's.
    using HitTakenHandler = Event<SceneObject&, const DamageObject&>;
    static inline HitTakenHandler OnHitTaken;

    Ref<SceneObject> target;  // the unit to fight; the object tagged "Player" when empty at the start
    Ref<UnitAnimator> animator;
    Ref<SceneObject> GFX;  // the model object; not read by the logic
    Ref<PhysicsBody> rb;
    Ref<CapsuleCollider> capsule;  // sizes the ground, wall and cliff probes
    std::vector<DamageObject> AttackList;
    bool PickRandomAttack = false;
    float hitZRange = 2.0f;     // depth of the hit box, and of the attack band
    float defendChance = 0.0f;  // percent
    float hitRecoveryTime = 0.4f;
    float standUpTime = 1.1f;
    bool canDefendDuringAttack = false;
    bool AttackPlayerAirborne = false;
    AttackRef lastAttack;  // the attack in progress, delivered by the hit test
    int32_t AttackCounter = 0;
    bool canHitEnemies = false;
    bool canHitDestroyableObjects = false;
    float lastAttackTime = 0.0f;  // game time of the last attack started or hit taken
    bool pickARandomName = false;
    Asset<TextAsset> enemyNamesList;  // one name per line
    std::string enemyName;
    float attackRangeDistance = 1.4f;
    float closeRangeDistance = 2.0f;
    float midRangeDistance = 3.0f;
    float farRangeDistance = 4.5f;
    float RangeMarging = 1.0f;  // tolerance band of the distance-keeping tactics
    float walkSpeed = 1.95f;
    float walkBackwardSpeed = 1.2f;
    float sightDistance = 10.0f;
    float attackInterval = 1.2f;  // seconds between attacks at least
    float rotationSpeed = 15.0f;  // radians per second
    float lookaheadDistance = 0.0f;
    bool ignoreCliffs = false;
    float KnockdownTimeout = 0.0f;  // seconds lying on the ground
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    LayerMask HitLayerMask;    // computed at the start from the layers the attacks may hit
    LayerMask CollisionLayer;  // ground and walls
    bool randomizeValues = true;
    float zSpreadMultiplier = 3.0f;
    RANGE range = RANGE::ATTACKRANGE;
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection{0};
    bool targetSpotted = false;
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    glm::vec3 moveDirection{0.0f};
    float distance = 0.0f;
    glm::vec3 fixedVelocity{0.0f};
    bool updateVelocity = false;
    bool Picked_Item = false;
    StateList NoMovementStates = state_lists::kEnemyNoMovementStates;
    StateList HitableStates = state_lists::kEnemyHitableStates;
    StateList defendableStates = state_lists::kEnemyDefendableStates;
    float ZSpread = 0.0f;
    glm::vec3 distanceToTarget{0.0f};
    Ref<SceneObject> ingameguiScript;  // the HUD canvas object (its IIngameGui)
    Ref<SceneObject> Joystick;         // the on-screen joystick (its UIJoystick)
    Ref<SceneObject> EnemyHealthBar;
    bool Hard_Knockdown = false;  // the current attack was made a knockdown by closeness
    float Min_Distance_For_KnockDown = 0.0f;
    bool once = false;  // the first grab-combo hit has happened
    int32_t count = 0;  // grab-combo hits taken
    bool Allowed_Grab = true;
    float Min_Distance_To_MoveBack = 0.0f;
    Ref<SceneObject> min_Move_Pos_Obj;
    int32_t hitKnockDownCount = 0;
    float hitKnockDownResetTime = 2.0f;
    float LastHitTime = 0.0f;
    int32_t KnockDownHits = 6;

    static void describe(TypeBuilder<EnemyActions>& t);

    // Lifecycle work, called by EnemyAI on its first frame, each physics step and after each frame.
    void SetRandomValues();
    void OnStart();
    void OnFixedUpdate();
    void OnLateUpdate();

    // Back to idle (also the animation event and the scheduled call that end an action).
    void Ready();
    // Faces the target's side and turns towards it at rotationSpeed; nothing without a target.
    void LookAtTarget(SceneObject* _target);
    // Turns at once to look along (0, 0, dir).
    void TurnToDir(DIRECTION dir);
    // Holds `proximityRange` to the target, standing still within `movementMargin` below it.
    void WalkTo(float proximityRange, float movementMargin);
    // Starts the next attack of AttackList.
    void ATTACK();
    // The pending velocity: (vector.x, body's vy + gravity step, vector.z) × speed, zero in a
    // no-movement state.
    void Move(const glm::vec3& vector, float speed);
    void SetVelocity(const glm::vec3& velocity);

    // Probes against CollisionLayer; each stores its result in its flag.
    bool IsGrounded();
    bool WallSpotted();
    bool PitfallSpotted();

    // The hit test of the attack in progress (the animation's Check4Hit).
    void CheckForHit();
    void Hit(DamageObject& d) override;
    void ShowHitEffectAtPosition(const glm::vec3& pos, const DamageObject& d);
    void UpdateHitCounter();
    void Defend();
    Routine KnockDownSequence(Ref<SceneObject> inflictor);
    Routine GroundHit();
    // Raises OnUnitDestroy with the enemy's root object.
    void DestroyUnit();

    // Weapon handling; the weapon fields live on EnemyAI.
    void Throw_Weapon();
    void Leave_Item();
    void Destroy_Weapon();
    void Enable_Enemies();
    Routine destroyCurrentWeapon(float delay);
    void Find_JoyStick() {}
    void Destroy_CurrentWeapon() {}

    // A random non-empty line of enemyNamesList, or "".
    std::string GetRandomName();

    // The AI switch lives on EnemyAI; grabs, throws and knock-downs flip it from here.
    virtual void setEnableAI(bool on) = 0;
    // The weapon held in the hand (EnemyAI), if any.
    virtual SceneObject* handWeaponModel() const = 0;

    // IAnimatedFighter: the model's "Ready" and hit frame.
    void animationReady() override { Ready(); }
    void animationHitFrame() override { CheckForHit(); }

    // IEnemyHealthInfo
    SceneObject* enemyHealthBarObject() const override;
    const std::string& enemyDisplayName() const override { return enemyName; }

    float now() const;

  protected:
    EnemyActions() = default;

    // The model's UnitAnimator calls; each is skipped while the bridge is missing.
    void setTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);
    void copyDirectionToAnimator();
    void stopAnimatorRoutines();
    float physicsStep() const;
    float gravityY() const;
    glm::vec3 capsuleCentre(float& radius, float& halfHeight) const;
    void moveToGrabPoint();
    void setJoystickGrabFreeze(bool frozen);
    // Cancels the enemy's scheduled calls, as a hit, a death or a ground hit does, but for those
    // that outlast what befalls it: the end of a throw's freeze of every enemy's AI and the clearing
    // away of a dropped knife, which are put back with the time they had left.
    void cancelOwnScheduled();
    void onDestroy() override;

  private:
    std::vector<Collider*> overlaps_;   // the hit test's buffer, kept so a hit allocates nothing
    float enemiesFreeUntil_ = -1.0f;    // game time Enable_Enemies is due; below 0 when none is
    float droppedKnifeGoesAt_ = -1.0f;  // game time Destroy_Weapon is due; below 0 when none is
};

}  // namespace sb::fighters

namespace sb {

template <>
struct EnumNames<fighters::RANGE> {
    static constexpr std::pair<std::string_view, fighters::RANGE> values[] = {
        {"ATTACKRANGE", fighters::RANGE::ATTACKRANGE}, {"CLOSERANGE", fighters::RANGE::CLOSERANGE},
        {"MIDRANGE", fighters::RANGE::MIDRANGE},       {"FARRANGE", fighters::RANGE::FARRANGE},
        {"MOVEBACK", fighters::RANGE::MOVEBACK},
    };
};

template <>
struct EnumNames<fighters::ENEMYTACTIC> {
    static constexpr std::pair<std::string_view, fighters::ENEMYTACTIC> values[] = {
        {"ENGAGE", fighters::ENEMYTACTIC::ENGAGE},
        {"KEEPCLOSEDISTANCE", fighters::ENEMYTACTIC::KEEPCLOSEDISTANCE},
        {"KEEPMEDIUMDISTANCE", fighters::ENEMYTACTIC::KEEPMEDIUMDISTANCE},
        {"KEEPFARDISTANCE", fighters::ENEMYTACTIC::KEEPFARDISTANCE},
        {"STANDSTILL", fighters::ENEMYTACTIC::STANDSTILL},
    };
};

}  // namespace sb
