// The player's fighting component, on the same object as PlayerMovement and UnitState. It turns each
// input action from the relay into an attack (the ordered decision list in OnInputEvent), starts it
// (trigger, state, push, timing) and tests a box in front of the player at the animation's hit frame.
//
// Its move families live in plain helpers it owns, one per file, each holding a reference to this
// component: the combos and weapon swings with their chaining on "Ready" (player_combos.hpp), the
// grabs, the grab combo and their releases (player_grabs.hpp), the special moves: magic kick,
// running attacks, instant power kill and the wall slide of a cornering enemy (player_specials.hpp),
// the level's weapon and item pick-ups (player_weapons.hpp), and the other side of a fight:
// blocking, hit reactions, the knock-down sequence and the death that loses the level
// (player_defence.hpp). The reflected fields and operations stay here, because scene data,
// scheduled calls and animation events name them on this type; the operations hand over to the
// helpers. While a grab or special move runs, enemy AI is off, the joystick frozen, the HUD's action
// buttons hidden and the player unhittable; the releases undo all of that.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/animated_fighter.hpp"
#include "game/fighters/fighter_types.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/level_type.hpp"
#include "game/fighters/player_combos.hpp"
#include "game/fighters/player_defence.hpp"
#include "game/fighters/player_grabs.hpp"
#include "game/fighters/player_specials.hpp"
#include "game/fighters/player_weapons.hpp"
#include "game/fighters/unit_state.hpp"
#include "game/fighters/weapon.hpp"

namespace sb::fighters {

class EnemyAI;
class IIngameGui;
class UnitAnimator;
class UIJoystick;

class PlayerCombat : public Component, public IDamagable<DamageObject>, public IAnimatedFighter {
    REFLECT_TYPE(PlayerCombat, Component)
  public:
    // Links, set in the scene data or found on the first frame.
    Ref<UnitAnimator> animator;  // the model's bridge, in the children
    Ref<UnitState> playerState;
    Ref<PhysicsBody> rb;
    Ref<SceneObject> Joystick;             // tagged "JoyStick", carries UIJoystick
    Ref<SceneObject> ingame_gui_Script;    // the interface canvas, tagged "ingamegui"
    Ref<SceneObject> game_manager_script;  // the level outcome, on the same object
    Ref<SceneObject> Cam;                  // the camera rig, tagged "MC_gb"
    Ref<SceneObject> PLayer_Magic_Kick_Pos_OBJ;
    Ref<SceneObject> MainCamera;
    Ref<SceneObject> SecondCamera;
    std::vector<Ref<SceneObject>> Second_Cams_Left;  // close-up cameras switched on by animation events
    std::vector<Ref<SceneObject>> SecondCams_Right;
    Ref<SceneObject> Button_HIT;
    Ref<SceneObject> dEFEND_bTN;
    Ref<SceneObject> Knee_Point;  // where enemies show the running kick's hit effect
    Ref<SceneObject> weaponBone;  // weapons attach here
    Ref<SceneObject> BulletSpawnPos;
    Asset<AnimController> GunAnimator;
    Weapon Gun;
    std::vector<Ref<SceneObject>> SwordsInHands;
    Ref<SceneObject> SwordInHand;
    Ref<SceneObject> BaseBallBatInHand;
    Ref<SceneObject> GunInHand;
    Ref<SceneObject> Partical_After_Player_Reached;

    // Attack records.
    std::vector<DamageObject> PunchCombo;
    std::vector<DamageObject> KickCombo;
    std::vector<DamageObject> GRABCOMBO;
    std::vector<DamageObject> BaseBallBat_Attack;
    std::vector<DamageObject> SwordAttack;
    DamageObject grabCombo;
    DamageObject MAGICKICK;
    DamageObject JumpKickData;
    DamageObject GroundPunchData;
    DamageObject GroundKickData;
    DamageObject RunningPunch;
    DamageObject RunningKick;
    AttackRef lastAttack;  // the attack in progress

    // Tunables.
    float hitZRange = 2.0f;     // depth of every hit box
    int32_t attackNum = -1;     // the current step of the active combo
    bool CanAttack = true;      // gates the one-button attack
    bool CanAttackNext = true;  // gates sword swings
    bool blockAttacksFromBehind = false;
    bool comboContinueOnHit = true;  // a queued step only follows a swing that hit
    bool resetComboChainOnChangeCombo = false;
    bool invulnerableDuringJump = false;
    float hitRecoveryTime = 0.4f;    // seconds in HIT
    float hitThreshold = 0.2f;       // hits closer together than this are ignored
    float hitKnockBackForce = 1.5f;  // push of a blocked hit
    float GroundAttackDistance = 1.5f;
    int32_t knockdownHitCount = 3;  // hits in a row that knock the player down
    float KnockdownTimeout = 0.0f;  // seconds lying before standing up
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    float KnockdownStandUpTime = 0.8f;
    int32_t hitKnockDownResetTime = 2;  // seconds after which the hit count starts again
    std::string knockdownVoiceSFX;
    std::string hitVoiceSFX;
    std::string deathVoiceSFX;
    std::string defenceHitSFX;
    std::string dropSFX;
    bool Can_Get_Hit = true;
    float offset = 0.5f;  // extra reach when looking for a cornering enemy to slide away
    float speed = 0.2f;   // slide speed of that enemy, units per second

    // Run-time state.
    DIRECTION currentDirection = DIRECTION::Right;
    DIRECTION lastAttackDirection = DIRECTION::Right;
    float lastAttackTime = 0.0f;
    InputAction lastAttackInput = InputAction::None;  // the input the last attack started with
    bool continuePunchCombo = false;
    bool continueKickCombo = false;
    bool continueGRABCOMBO = false;
    bool targetHit = false;  // the last hit test found a target
    bool isGrounded = false;
    glm::vec3 fixedVelocity{0.0f};  // applied at the next physics step when updateVelocity is set
    bool updateVelocity = false;
    int EnemyLayer = -1;
    int DestroyableObjectLayer = -1;
    int EnvironmentLayer = -1;
    uint32_t HitLayerMask = 0;
    Ref<SceneObject> itemInRange;
    Weapon* currentWeapon = nullptr;  // none until a weapon is equipped
    int32_t hitKnockDownCount = 0;
    float LastHitTime = 0.0f;
    bool isDead = false;
    bool is_DirectionChanged = false;
    Ref<SceneObject> Enemy_Selected;
    Ref<SceneObject> Dest_Pos;
    bool IS_Allow_Move = false;
    Ref<SceneObject> Enemy_Near_Player;
    bool Move_Towards_Front = false;
    bool Move_Towards_Back = false;
    StateList AttackStates = state_lists::kPlayerAttackStates;
    StateList HitableStates = state_lists::kPlayerHitableStates;
    StateList DefendStates = state_lists::kPlayerDefendStates;
    StateList MovementStates = state_lists::kPlayerTurnStates;

    static void describe(TypeBuilder<PlayerCombat>& t);
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onCollisionEnter(const Contact& contact) override;

    // The relay's handlers: the ordered decision list, and the facing.
    void OnInputEvent(InputAction action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 inputVector, bool doubleTapActive);

    // Attacks.
    void doAttack(DamageObject& damageObject, UNITSTATE state, InputAction inputAction);
    void Ready();
    void CheckForHit();
    void SetVelocity(const glm::vec3& velocity);
    void TurnToDir(DIRECTION dir);
    bool isFacingTarget(const SceneObject& g) const;
    bool NearbyEnemyDown() const;
    void Give_Dist_From_Front_Enemy();
    void Disable_Cameras();
    Routine JumpKickInProgress();

    // Defence, hits, knock-down and death.
    void Defend(bool defend);
    void Hit(DamageObject& d) override;
    void Defend(DamageObject& d);
    void UpdateHitCounter();
    bool IsGrounded() const;
    Routine KnockDownSequence(Ref<SceneObject> inflictor);
    void Death();
    Routine levelfail();
    void make_game_fail();

    // Grabs and their releases. The reset routine lets held enemies go 2 s of real time after the
    // attack `started` unless another attack followed it or the next grab hit is queued.
    void Check_For_Grab_Make_Idle_ENEMY();
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER();
    Routine Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time(AttackRef started);
    // One physics step later: hittable again and the joystick released.
    Routine Make_Joystic_Enable();
    // True while a grab-combo step plays, or while the last attack was a grab that still holds an
    // enemy (the opening grab's enemy with its AI off, or any enemy a grab-combo step froze): the
    // time the grab combo's own button is of use.
    bool holdsAnEnemy() const;

    // The magic kick's pieces the scene data may bind.
    void Set_Enemy_Pose_For_Magic_Kick();
    void Set_Enemy_POs_Magic_Kick();
    void Call_DOAttack();
    void Make_Enemy_Idle_If_Not_Attacked();

    // Sliding a cornering enemy to the player's front or back wall point.
    void Move_Enemy_Both_Sides();
    Routine Enable_Ai();

    // Weapons and pickups.
    void Switch_COntrols(Level_Type leveType);
    void equipWeapon(Weapon& weapon);
    void useCurrentWeapon();
    Routine destroyCurrentWeapon(float delay);
    void interactWithItem();
    void pickupItem();
    void ItemInRange(SceneObject* item);
    void ItemOutOfRange(SceneObject* item);
    Weapon* GetCurrentWeapon() const { return currentWeapon; }

    // The player's current state (IDLE without a UnitState).
    UNITSTATE state() const;
    void setState(UNITSTATE s);

    // IAnimatedFighter: the model's animation events.
    void animationReady() override;  // ignored during the grab combo, which advances on its own Ready
    void animationHitFrame() override;
    void releaseProjectile() override;
    void endMagicKick() override;
    void allowNextAttack() override;
    void showCloseUpCamera() override;
    void hideCloseUpCameras() override;
    void endCloseUpView() override;

    // What the move helpers use of the fighter; each is skipped while its target is missing.
    float now() const;  // game time
    UIJoystick* joystick() const;
    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void addForce(float force);  // a timed push along the model's facing
    void playAt(const std::string& sfx, const glm::vec3& position);
    void setButtonsTouchable(bool touchable);  // the hit and defend buttons
    void releaseJoystick();
    IIngameGui* gui() const;
    void showActionButtons();
    // Fires a trigger on an enemy's model.
    static void setEnemyTrigger(EnemyAI& enemy, std::string_view trigger);

  private:
    // The hit box of an attack placed along `facing`.
    void hitBox(const DamageObject& attack, DIRECTION facing, std::vector<Collider*>& out) const;

    PlayerCombos combos_{*this};
    PlayerGrabs grabs_{*this};
    PlayerSpecials specials_{*this};
    PlayerWeapons weapons_{*this};
    PlayerDefence defence_{*this};
};

}  // namespace sb::fighters
