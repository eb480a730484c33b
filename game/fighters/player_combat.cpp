#include "game/fighters/player_combat.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/clock.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphic.hpp"

#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr float kHitPush = 1.5f;           // backward push of an ordinary hit
constexpr float kGroundProbeExtra = 0.1f;  // ground this far below the capsule still counts
constexpr float kJumpKickDelay = 0.1f;     // the jump kick starts hitting this long after take-off
constexpr float kFrontEnemyNear = 2.0f;    // the one-button attack's close-up band, in world x
constexpr float kFrontEnemyFar = 2.25f;
constexpr float kLevelFailDelay = 2.5f;
constexpr double kGrabHoldRealSeconds = 2.0;   // a grab step not followed up lets the enemies go
constexpr float kApproachStepPerFrame = 2.0f;  // the power kill's run, per frame whatever its length
constexpr float kArrivalDistance = 0.2f;       // the run and the wall slide end this close
constexpr double kEnableAiDelay = 0.02;        // real seconds before a slid enemy fights again

bool isGrabHold(std::string_view trigger) {
    return trigger == "GRABCOMBOGRAB" || trigger == "GRABCOMBOHIT1" || trigger == "GRABCOMBOHIT2";
}

float signOf(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

void setTouchable(SceneObject* button, bool touchable) {
    if (!button) return;
    if (auto* g = button->getComponent<Graphic>()) g->setRaycastTarget(touchable);
}

void setEnemyTrigger(EnemyAI& enemy, std::string_view trigger) {
    if (UnitAnimator* a = enemy.animator.get()) a->SetAnimatorTrigger(trigger);
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

void PlayerCombat::describe(TypeBuilder<PlayerCombat>& t) {
    t.field("animator", &PlayerCombat::animator)
        .field("playerState", &PlayerCombat::playerState)
        .field("rb", &PlayerCombat::rb)
        .field("Joystick", &PlayerCombat::Joystick)
        .field("ingame_gui_Script", &PlayerCombat::ingame_gui_Script)
        .field("game_manager_script", &PlayerCombat::game_manager_script)
        .field("Cam", &PlayerCombat::Cam)
        .field("PLayer_Magic_Kick_Pos_OBJ", &PlayerCombat::PLayer_Magic_Kick_Pos_OBJ)
        .field("MainCamera", &PlayerCombat::MainCamera)
        .field("SecondCamera", &PlayerCombat::SecondCamera)
        .field("Second_Cams_Left", &PlayerCombat::Second_Cams_Left)
        .field("SecondCams_Right", &PlayerCombat::SecondCams_Right)
        .field("Button_HIT", &PlayerCombat::Button_HIT)
        .field("dEFEND_bTN", &PlayerCombat::dEFEND_bTN)
        .field("Knee_Point", &PlayerCombat::Knee_Point)
        .field("weaponBone", &PlayerCombat::weaponBone)
        .field("BulletSpawnPos", &PlayerCombat::BulletSpawnPos)
        .field("GunAnimator", &PlayerCombat::GunAnimator)
        .field("Gun", &PlayerCombat::Gun)
        .field("SwordsInHands", &PlayerCombat::SwordsInHands)
        .field("SwordInHand", &PlayerCombat::SwordInHand)
        .field("BaseBallBatInHand", &PlayerCombat::BaseBallBatInHand)
        .field("GunInHand", &PlayerCombat::GunInHand)
        .field("Partical_After_Player_Reached", &PlayerCombat::Partical_After_Player_Reached)
        .field("PunchCombo", &PlayerCombat::PunchCombo)
        .field("KickCombo", &PlayerCombat::KickCombo)
        .field("GRABCOMBO", &PlayerCombat::GRABCOMBO)
        .field("BaseBallBat_Attack", &PlayerCombat::BaseBallBat_Attack)
        .field("SwordAttack", &PlayerCombat::SwordAttack)
        .field("grabCombo", &PlayerCombat::grabCombo)
        .field("MAGICKICK", &PlayerCombat::MAGICKICK)
        .field("JumpKickData", &PlayerCombat::JumpKickData)
        .field("GroundPunchData", &PlayerCombat::GroundPunchData)
        .field("GroundKickData", &PlayerCombat::GroundKickData)
        .field("RunningPunch", &PlayerCombat::RunningPunch)
        .field("RunningKick", &PlayerCombat::RunningKick)
        .field("hitZRange", &PlayerCombat::hitZRange)
        .field("attackNum", &PlayerCombat::attackNum)
        .field("CanAttack", &PlayerCombat::CanAttack)
        .field("CanAttackNext", &PlayerCombat::CanAttackNext)
        .field("blockAttacksFromBehind", &PlayerCombat::blockAttacksFromBehind)
        .field("comboContinueOnHit", &PlayerCombat::comboContinueOnHit)
        .field("resetComboChainOnChangeCombo", &PlayerCombat::resetComboChainOnChangeCombo)
        .field("invulnerableDuringJump", &PlayerCombat::invulnerableDuringJump)
        .field("hitRecoveryTime", &PlayerCombat::hitRecoveryTime)
        .field("hitThreshold", &PlayerCombat::hitThreshold)
        .field("hitKnockBackForce", &PlayerCombat::hitKnockBackForce)
        .field("GroundAttackDistance", &PlayerCombat::GroundAttackDistance)
        .field("knockdownHitCount", &PlayerCombat::knockdownHitCount)
        .field("KnockdownTimeout", &PlayerCombat::KnockdownTimeout)
        .field("KnockdownUpForce", &PlayerCombat::KnockdownUpForce)
        .field("KnockbackForce", &PlayerCombat::KnockbackForce)
        .field("KnockdownStandUpTime", &PlayerCombat::KnockdownStandUpTime)
        .field("hitKnockDownResetTime", &PlayerCombat::hitKnockDownResetTime)
        .field("knockdownVoiceSFX", &PlayerCombat::knockdownVoiceSFX)
        .field("hitVoiceSFX", &PlayerCombat::hitVoiceSFX)
        .field("deathVoiceSFX", &PlayerCombat::deathVoiceSFX)
        .field("defenceHitSFX", &PlayerCombat::defenceHitSFX)
        .field("dropSFX", &PlayerCombat::dropSFX)
        .field("Can_Get_Hit", &PlayerCombat::Can_Get_Hit)
        .field("offset", &PlayerCombat::offset)
        .field("speed", &PlayerCombat::speed)
        .field("currentDirection", &PlayerCombat::currentDirection)
        .field("lastAttackDirection", &PlayerCombat::lastAttackDirection)
        .field("lastAttackTime", &PlayerCombat::lastAttackTime)
        .field("lastAttackInput", &PlayerCombat::lastAttackInput)
        .field("continuePunchCombo", &PlayerCombat::continuePunchCombo)
        .field("continueKickCombo", &PlayerCombat::continueKickCombo)
        .field("continueGRABCOMBO", &PlayerCombat::continueGRABCOMBO)
        .field("targetHit", &PlayerCombat::targetHit)
        .field("isGrounded", &PlayerCombat::isGrounded)
        .field("fixedVelocity", &PlayerCombat::fixedVelocity)
        .field("updateVelocity", &PlayerCombat::updateVelocity)
        .field("itemInRange", &PlayerCombat::itemInRange)
        .field("hitKnockDownCount", &PlayerCombat::hitKnockDownCount)
        .field("LastHitTime", &PlayerCombat::LastHitTime)
        .field("isDead", &PlayerCombat::isDead)
        .field("is_DirectionChanged", &PlayerCombat::is_DirectionChanged)
        .field("Enemy_Selected", &PlayerCombat::Enemy_Selected)
        .field("Dest_Pos", &PlayerCombat::Dest_Pos)
        .field("IS_Allow_Move", &PlayerCombat::IS_Allow_Move)
        .field("Enemy_Near_Player", &PlayerCombat::Enemy_Near_Player)
        .field("Move_Towards_Front", &PlayerCombat::Move_Towards_Front)
        .field("Move_Towards_Back", &PlayerCombat::Move_Towards_Back)
        .op("Ready", &PlayerCombat::Ready)
        .op("CheckForHit", &PlayerCombat::CheckForHit)
        .op("Death", &PlayerCombat::Death)
        .op("make_game_fail", &PlayerCombat::make_game_fail)
        .op("pickupItem", &PlayerCombat::pickupItem)
        .op("interactWithItem", &PlayerCombat::interactWithItem)
        .op("useCurrentWeapon", &PlayerCombat::useCurrentWeapon)
        .op("UpdateHitCounter", &PlayerCombat::UpdateHitCounter)
        .op("Disable_Cameras", &PlayerCombat::Disable_Cameras)
        .op("Give_Dist_From_Front_Enemy", &PlayerCombat::Give_Dist_From_Front_Enemy)
        .op("Move_Enemy_Both_Sides", &PlayerCombat::Move_Enemy_Both_Sides)
        .op("Check_For_Grab_Make_Idle_ENEMY", &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY)
        .op("Check_For_Grab_Make_Idle_ENEMY_PLAYER", &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER)
        .op("Set_Enemy_Pose_For_Magic_Kick", &PlayerCombat::Set_Enemy_Pose_For_Magic_Kick)
        .op("Set_Enemy_POs_Magic_Kick", &PlayerCombat::Set_Enemy_POs_Magic_Kick)
        .op("Call_DOAttack", &PlayerCombat::Call_DOAttack)
        .op("Make_Enemy_Idle_If_Not_Attacked", &PlayerCombat::Make_Enemy_Idle_If_Not_Attacked)
        .implements<IDamagable<DamageObject>>();
}

// --- links and bookkeeping ---------------------------------------------------------------------

void PlayerCombat::onActivate() {
    InputManager::onInputEvent.subscribe(*this, &PlayerCombat::OnInputEvent);
    InputManager::onDirectionInputEvent.subscribe(*this, &PlayerCombat::OnDirectionInputEvent);
}

void PlayerCombat::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(*this);
    InputManager::onDirectionInputEvent.unsubscribe(*this);
}

void PlayerCombat::onFirstFrame() {
    const std::string where = " of \"" + object().path() + "\"";
    if (!animator) animator = object().getComponentInChildren<UnitAnimator>();
    if (!animator) Log::error("FIGHTERS", "PlayerCombat" + where + ": no UnitAnimator found in its children");
    if (!playerState) playerState = getComponent<UnitState>();
    if (!playerState) Log::error("FIGHTERS", "PlayerCombat" + where + ": no UnitState found");
    if (!rb) rb = getComponent<PhysicsBody>();
    if (!rb) Log::error("FIGHTERS", "PlayerCombat" + where + ": no physics body found");

    if (!Joystick) Joystick = world().findWithTag(tags::JoyStick);
    if (!ingame_gui_Script) ingame_gui_Script = world().findWithTag(tags::ingamegui);
    if (!game_manager_script) game_manager_script = ingame_gui_Script;
    if (!Cam) Cam = world().findWithTag(tags::MC_gb);
    if (IIngameGui* gui = findIngameGui(world())) {
        if (!MainCamera) MainCamera = gui->mainCamera();
        if (!SecondCamera) SecondCamera = gui->secondCamera();
        if (Second_Cams_Left.empty()) Second_Cams_Left = gui->secondCamsLeft();
        if (SecondCams_Right.empty()) SecondCams_Right = gui->secondCamsRight();
        if (!Button_HIT) Button_HIT = gui->hitButton();
        if (!dEFEND_bTN) dEFEND_bTN = gui->defendButton();
    }

    EnemyLayer = Layers::index("Enemy");
    DestroyableObjectLayer = Layers::index("DestroyableObject");
    EnvironmentLayer = Layers::index("Environment");
    HitLayerMask = 0;
    if (EnemyLayer >= 0) HitLayerMask |= 1u << EnemyLayer;
    if (DestroyableObjectLayer >= 0) HitLayerMask |= 1u << DestroyableObjectLayer;
    if (!invulnerableDuringJump) HitableStates.add(state_lists::kPlayerJumpStates);
}

UNITSTATE PlayerCombat::state() const {
    const UnitState* s = playerState.get();
    return s ? s->currentState : IDLE;
}

void PlayerCombat::setState(UNITSTATE s) {
    if (UnitState* us = playerState.get()) us->SetState(s);
}

float PlayerCombat::now() const {
    return static_cast<float>(clock().gameTime);
}

UIJoystick* PlayerCombat::joystick() const {
    SceneObject* stick = Joystick.get();
    return stick ? stick->getComponent<UIJoystick>() : nullptr;
}

void PlayerCombat::setTrigger(std::string_view name) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(name);
}

void PlayerCombat::setBool(std::string_view name, bool value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool(name, value);
}

void PlayerCombat::addForce(float force) {
    if (UnitAnimator* a = animator.get()) a->AddForce(force);
}

void PlayerCombat::playAt(const std::string& sfx, const glm::vec3& position) {
    if (!sfx.empty()) SoundEffects::PlaySFXAtPosition(sfx, position);
}

void PlayerCombat::setButtonsTouchable(bool touchable) {
    setTouchable(dEFEND_bTN.get(), touchable);
    setTouchable(Button_HIT.get(), touchable);
}

void PlayerCombat::releaseJoystick() {
    if (UIJoystick* stick = joystick()) {
        stick->returnToStartPos = true;
        stick->Stop_JoyStick_During_Grab = false;
    }
}

IIngameGui* PlayerCombat::gui() const {
    if (SceneObject* canvas = ingame_gui_Script.get())
        if (auto* found = canvas->getInterface<IIngameGui>()) return found;
    return findIngameGui(world());
}

void PlayerCombat::showActionButtons() {
    if (IIngameGui* g = gui()) g->Make_Ui_Buttons_True();
}

void PlayerCombat::onFrame() {
    if (IS_Allow_Move) approachStep();
    if (UnitAnimator* a = animator.get())
        if (Animator* controller = a->animator.get()) isGrounded = controller->getBool("isGrounded");
    if (!isDead) Defend(InputManager::isDefendKeyDown());  // a dead player does not block
    wallSlideStep();
}

void PlayerCombat::onPhysicsStep() {
    if (!updateVelocity) return;
    if (PhysicsBody* body = rb.get()) body->velocity = fixedVelocity;
    updateVelocity = false;
}

void PlayerCombat::onAfterFrame() {
    // Root motion moves the model; the offset is handed to the player so the model stays on it.
    UnitAnimator* a = animator.get();
    Animator* controller = a ? a->animator.get() : nullptr;
    if (!controller || !controller->applyRootMotion) return;
    Transform& model = controller->object().transform();
    const glm::vec3 local = model.localPosition();
    if (local == glm::vec3(0.0f)) return;
    transform().translate(local * -facingSign(currentDirection));
    model.setLocalPosition(glm::vec3(0.0f));
}

void PlayerCombat::onCollisionEnter(const Contact& contact) {
    if (state() != KNOCKDOWN || !contact.collider || contact.collider->object().tag() != tags::areaRestrict)
        return;
    // Knocked against the area's edge with at most one enemy about: that enemy is slid past.
    if (world().findAllWithTag(tags::Enemy).size() > 1) return;
    startWallSlide(false);
}

glm::vec3 PlayerCombat::bodyVelocity() const {
    const PhysicsBody* body = rb.get();
    return body ? body->velocity : glm::vec3(0.0f);
}

void PlayerCombat::SetVelocity(const glm::vec3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    transform().lookAlong(glm::vec3(0.0f, 0.0f, -facingSign(dir)));
}

bool PlayerCombat::isFacingTarget(const SceneObject& g) const {
    const float gx = g.transform().position().x;
    const float px = transform().position().x;
    return (gx > px && currentDirection == DIRECTION::Left) ||
           (gx < px && currentDirection == DIRECTION::Right);
}

// --- input -------------------------------------------------------------------------------------

void PlayerCombat::OnDirectionInputEvent(glm::vec2 inputVector, bool /*doubleTapActive*/) {
    if (!MovementStates.contains(state()) || inputVector.x == 0.0f) return;
    currentDirection = static_cast<DIRECTION>(static_cast<int32_t>(std::round(signOf(-inputVector.x))));
}

void PlayerCombat::OnInputEvent(InputAction actionIn, BUTTONSTATE buttonState) {
    if (!AttackStates.contains(state()) || isDead) return;
    InputAction action = actionIn;
    const bool pressed = buttonState == BUTTONSTATE::PRESS;
    const UNITSTATE s = state();

    if (action == InputAction::Fire && pressed) {
        useCurrentWeapon();
    }
    if (action == InputAction::AllinOne_BaseBallBat && pressed && !BaseBallBat_Attack.empty()) {
        DamageObject& record = BaseBallBat_Attack[static_cast<size_t>(
            Random::range(0, static_cast<int>(BaseBallBat_Attack.size())))];
        if (!record.isEmptySlot()) {
            CanAttackNext = false;
            doAttack(record, BaseBallBatAttack, inputActionNamed(record.animTrigger));
            return;
        }
    }
    if (CanAttackNext && action == InputAction::AllinOne_Sword && pressed && !SwordAttack.empty()) {
        DamageObject& record =
            SwordAttack[static_cast<size_t>(Random::range(0, static_cast<int>(SwordAttack.size())))];
        if (!record.isEmptySlot()) {
            CanAttackNext = false;
            doAttack(record, SwordAttacks, inputActionNamed(record.animTrigger));
            return;
        }
    }
    if (action == InputAction::AllinOne && pressed && CanAttack) {
        Give_Dist_From_Front_Enemy();
        Disable_Cameras();
        action = Random::range(0, 2) == 0 ? InputAction::Punch : InputAction::Kick;
    }
    if (action == InputAction::Jump || action == InputAction::Defend) Check_For_Grab_Make_Idle_ENEMY();

    const bool punch = action == InputAction::Punch && pressed;
    const bool kick = action == InputAction::Kick && pressed;
    if (punch && s == RUN && isGrounded) return runningAttack(RunningPunch, InputAction::Punch);
    if (kick && s == RUN && isGrounded) return runningAttack(RunningKick, InputAction::Kick);
    if (punch && itemInRange && isGrounded && !currentWeapon) {
        Check_For_Grab_Make_Idle_ENEMY();
        interactWithItem();
        return;
    }
    if (punch && isGrounded && currentWeapon) {
        Check_For_Grab_Make_Idle_ENEMY();
        useCurrentWeapon();
        return;
    }
    if (punch && s != PUNCH && isGrounded && NearbyEnemyDown()) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (!GroundPunchData.isEmptySlot()) doAttack(GroundPunchData, GROUNDPUNCH, InputAction::Punch);
        return;
    }
    if (kick && s != KICK && isGrounded && NearbyEnemyDown()) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (!GroundKickData.isEmptySlot()) doAttack(GroundKickData, GROUNDKICK, InputAction::Kick);
        return;
    }
    if (resetComboChainOnChangeCombo && action != lastAttackInput) {
        Check_For_Grab_Make_Idle_ENEMY();
        attackNum = -1;
    }
    if (punch && s != PUNCH && s != KICK && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        startComboStep(PunchCombo, continuePunchCombo, PUNCH, InputAction::Punch);
        return;
    }
    if (punch && s == PUNCH && !continuePunchCombo && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (attackNum < static_cast<int32_t>(PunchCombo.size()) - 1) {
            continuePunchCombo = true;
            continueKickCombo = false;
            continueGRABCOMBO = false;
            return;
        }
    }
    if ((punch || kick) && !isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (!JumpKickData.isEmptySlot()) {
            doAttack(JumpKickData, JUMPKICK, InputAction::Kick);
            startRoutine("JumpKickInProgress", JumpKickInProgress());
        }
        return;
    }
    if (kick && s != KICK && s != PUNCH && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        startComboStep(KickCombo, continueKickCombo, KICK, InputAction::Kick);
        return;
    }
    if (kick && s == KICK && !continueKickCombo && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (attackNum < static_cast<int32_t>(KickCombo.size()) - 1) {
            continueKickCombo = true;
            continuePunchCombo = false;
            continueGRABCOMBO = false;
            return;
        }
    }
    if (!pressed) return;
    if (action == InputAction::GrabCombo && isGrounded) return openingGrab();
    if (action == InputAction::GRABCOMBO && s != UNITSTATE::GRABCOMBO && s != PUNCH && s != KICK &&
        isGrounded)
        return grabComboStep();
    if (action == InputAction::GRABCOMBO && s == UNITSTATE::GRABCOMBO && !continueGRABCOMBO && isGrounded &&
        attackNum < static_cast<int32_t>(GRABCOMBO.size()) - 1) {
        continueGRABCOMBO = true;
        continuePunchCombo = false;
        continueKickCombo = false;
        return;
    }
    if (action == InputAction::MAGICKICK && s != UNITSTATE::MAGICKICK && s != UNITSTATE::GRABCOMBO &&
        s != PUNCH && s != KICK && isGrounded)
        return magicKick();
    if (action == InputAction::runpunch && isGrounded) return runningAttack(RunningPunch, InputAction::Punch);
    if (action == InputAction::runKick1 && isGrounded) return runningAttack(RunningKick, InputAction::Kick);
    if (action == InputAction::runkick && isGrounded) instantPowerKill();
}

void PlayerCombat::startComboStep(std::vector<DamageObject>& combo, bool continueFlag, UNITSTATE s,
                                  InputAction input) {
    const int32_t last = static_cast<int32_t>(combo.size()) - 1;
    DamageObject* previous = lastAttack.get();
    if (previous && now() < lastAttackTime + previous->duration + previous->comboResetTime && !continueFlag &&
        attackNum < last)
        attackNum += 1;
    else
        attackNum = 0;
    if (attackNum < 0 || attackNum > last) return;
    DamageObject& record = combo[static_cast<size_t>(attackNum)];
    if (!record.isEmptySlot()) doAttack(record, s, input);
}

void PlayerCombat::doAttack(DamageObject& damageObject, UNITSTATE s, InputAction inputAction) {
    if (damageObject.animTrigger == "MAGICKICK")
        if (UnitState* us = playerState.get())
            if (Animator* a = us->Player_Animator.get()) a->applyRootMotion = true;
    setTrigger(damageObject.animTrigger);
    setState(s);
    lastAttack = AttackRef(damageObject, *this);
    damageObject.inflictor = &object();
    lastAttackTime = now();
    lastAttackInput = inputAction;
    lastAttackDirection = currentDirection;
    if (damageObject.animTrigger == "GRABCOMBOHIT3KNOCK") Can_Get_Hit = true;
    TurnToDir(currentDirection);
    if (isGrounded) SetVelocity(glm::vec3(0.0f));
    if (damageObject.forwardForce > 0.0f) {
        if (is_DirectionChanged) {
            is_DirectionChanged = false;
            addForce(-damageObject.forwardForce);
            currentDirection = opposite(currentDirection);
        } else {
            addForce(damageObject.forwardForce);
        }
    }
    if (s == JUMPKICK) return;
    cancelScheduled("Ready");
    schedule("Ready", damageObject.duration);
    if (s != UNITSTATE::MAGICKICK)
        startRoutine("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time",
                     Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time(lastAttack));
}

void PlayerCombat::continueCombo(std::vector<DamageObject>& combo, UNITSTATE s, InputAction input) {
    const int32_t next = attackNum < static_cast<int32_t>(combo.size()) - 1 ? attackNum + 1 : 0;
    continuePunchCombo = continueKickCombo = continueGRABCOMBO = false;
    attackNum = next;
    if (next < static_cast<int32_t>(combo.size()) && !combo[static_cast<size_t>(next)].isEmptySlot())
        doAttack(combo[static_cast<size_t>(next)], s, input);
}

void PlayerCombat::Ready() {
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = continueKickCombo = continueGRABCOMBO = false;
        lastAttackTime = 0.0f;
    }
    if (continuePunchCombo)
        continueCombo(PunchCombo, PUNCH, InputAction::Punch);
    else if (continueKickCombo)
        continueCombo(KickCombo, KICK, InputAction::Kick);
    else if (continueGRABCOMBO)
        continueCombo(GRABCOMBO, UNITSTATE::GRABCOMBO, InputAction::GRABCOMBO);
    else
        setState(IDLE);
}

// --- hit test ----------------------------------------------------------------------------------

void PlayerCombat::hitBox(const DamageObject& attack, DIRECTION facing, std::vector<Collider*>& out) const {
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, attack.collHeight, 0.0f) +
                             glm::vec3(attack.collDistance * facingSign(facing), 0.0f, 0.0f);
    const glm::vec3 half(attack.CollSize * 0.5f, attack.CollSize * 0.5f, hitZRange * 0.5f);
    out.clear();
    PhysicsWorld::of(world()).overlapBox(centre, half, out, HitLayerMask);
}

void PlayerCombat::CheckForHit() {
    DamageObject* attack = lastAttack.get();
    if (!attack) return;
    std::vector<Collider*> found;
    hitBox(*attack, lastAttackDirection, found);
    std::vector<Ref<SceneObject>> targets;
    targets.reserve(found.size());
    for (Collider* c : found) targets.emplace_back(&c->object());
    for (auto& target : targets) {
        SceneObject* o = target.get();
        DamageObject* current = lastAttack.get();
        if (!o || !current) continue;
        if (auto* damagable = o->getInterface<IDamagable<DamageObject>>()) {
            damagable->Hit(*current);
            targetHit = true;
        }
    }
    if (found.empty()) {
        releaseJoystick();
        targetHit = false;
        Can_Get_Hit = true;
        if (attack->animTrigger == "GrabCombo" || attack->animTrigger == "GRABCOMBOGRAB") {
            setState(IDLE);
            setTrigger("idle_tovo");
        }
    }
    if (lastAttackInput == InputAction::WeaponAttack && targetHit)
        if (Weapon* weapon = currentWeapon) weapon->onHitSomething();
}

Routine PlayerCombat::JumpKickInProgress() {
    setBool("JumpKickActive", true);
    co_await seconds(kJumpKickDelay);
    std::vector<Ref<SceneObject>> alreadyHit;
    std::vector<Collider*> found;
    while (state() == JUMPKICK) {
        if (DamageObject* attack = lastAttack.get()) {
            hitBox(*attack, currentDirection, found);
            std::vector<Ref<SceneObject>> targets;
            for (Collider* c : found) targets.emplace_back(&c->object());
            for (auto& target : targets) {
                SceneObject* o = target.get();
                DamageObject* current = lastAttack.get();
                if (!o || !current) continue;
                const bool seen = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                                              [o](const Ref<SceneObject>& r) { return r.get() == o; });
                if (seen) continue;
                alreadyHit.emplace_back(o);
                if (auto* damagable = o->getInterface<IDamagable<DamageObject>>()) {
                    damagable->Hit(*current);
                    CameraEffects::shake(world(), 0.1f);
                }
            }
        }
        co_await nextFrame();
    }
}

bool PlayerCombat::NearbyEnemyDown() const {
    const EnemyAI* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const glm::vec3 me = transform().position();
    for (const Ref<EnemyAI>& ref : EnemyManager::activeEnemies()) {
        const EnemyAI* enemy = ref.get();
        if (!enemy || !isFacingTarget(enemy->object())) continue;
        const float d = glm::distance(me, enemy->transform().position());
        if (d < GroundAttackDistance && d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest && nearest->enemyState == KNOCKDOWNGROUNDED;
}

void PlayerCombat::Give_Dist_From_Front_Enemy() {
    const float px = transform().position().x;
    for (SceneObject* o : world().findAllWithTag(tags::Enemy)) {
        const auto* enemy = o->getComponent<EnemyAI>();
        if (!enemy || !modelVisible(enemy->mesh.get()) || enemy->currentDirection == currentDirection)
            continue;
        const float dx = std::abs(o->transform().position().x - px);
        if (dx <= kFrontEnemyNear) return;
        if (dx >= kFrontEnemyFar) continue;
        const UNITSTATE es = enemy->enemyState;
        if (es == KNOCKDOWN || es == KNOCKDOWNGROUNDED || es == STANDUP ||
            enemy->enemyTactic != ENEMYTACTIC::ENGAGE)
            return;
        setButtonsTouchable(false);
        return;
    }
}

void PlayerCombat::Disable_Cameras() {
    for (auto& cam : Second_Cams_Left)
        if (SceneObject* o = cam.get()) o->setActive(false);
    for (auto& cam : SecondCams_Right)
        if (SceneObject* o = cam.get()) o->setActive(false);
}

// --- defence, hits, knock-down, death ------------------------------------------------------------

void PlayerCombat::Defend(bool defend) {
    if (!DefendStates.contains(state())) return;
    setBool("Defend", defend);
    if (defend) {
        TurnToDir(currentDirection);
        SetVelocity(glm::vec3(0.0f));
        setState(DEFEND);
        setBool("Run", false);
    } else if (state() == DEFEND) {
        setState(IDLE);
    }
}

void PlayerCombat::Hit(DamageObject& d) {
    if (!Can_Get_Hit) return;
    Move_Enemy_Both_Sides();
    setButtonsTouchable(true);
    Disable_Cameras();
    if (state() == UNITSTATE::GRABCOMBO) return;
    if (now() < LastHitTime + hitThreshold || !HitableStates.contains(state())) return;

    cancelScheduled();
    CameraEffects::shake(world(), 0.1f);
    SceneObject* inflictor = d.inflictor.get();
    const bool facingAttacker = inflictor && isFacingTarget(*inflictor);
    if (Trace::on()) Trace::write("hit", object().name(), d.animTrigger, d.damage);
    if (state() == DEFEND && !d.DefenceOverride && (facingAttacker || blockAttacksFromBehind)) {
        Defend(d);
        return;
    }
    setBool("Defend", false);
    UpdateHitCounter();
    LastHitTime = now();
    if (UnitAnimator* a = animator.get()) a->ShowHitEffect();

    if (auto* health = getComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        if (health->CurrentHp == 0) return;
    }
    const glm::vec3 voiceAt = transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    if ((hitKnockDownCount >= knockdownHitCount || !IsGrounded() || d.knockDown) && state() != KNOCKDOWN) {
        hitKnockDownCount = 0;
        CameraEffects::startKnockdownShake(world());
        stopRoutine("KnockDownSequence");
        startRoutine("KnockDownSequence", KnockDownSequence(d.inflictor));
        playAt(d.hitSFX, voiceAt);
        playAt(knockdownVoiceSFX, voiceAt);
        return;
    }
    setTrigger(Random::range(0, 2) == 0 ? "Hit1" : "Hit2");
    SetVelocity(glm::vec3(0.0f));
    setState(HIT);
    addForce(facingAttacker ? -kHitPush : kHitPush);
    playAt(d.hitSFX, voiceAt);
    playAt(hitVoiceSFX, voiceAt);
    schedule("Ready", hitRecoveryTime);
}

void PlayerCombat::Defend(DamageObject& d) {
    if (UnitAnimator* a = animator.get()) a->ShowDefendEffect();
    playAt(defenceHitSFX, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    SceneObject* inflictor = d.inflictor.get();
    addForce(inflictor && isFacingTarget(*inflictor) ? -hitKnockBackForce : hitKnockBackForce);
}

void PlayerCombat::UpdateHitCounter() {
    if (now() - LastHitTime < static_cast<float>(hitKnockDownResetTime))
        hitKnockDownCount += 1;
    else
        hitKnockDownCount = 1;
    LastHitTime = now();
}

bool PlayerCombat::IsGrounded() const {
    const auto* capsule = getComponent<CapsuleCollider>();
    if (!capsule || EnvironmentLayer < 0) return false;
    const glm::vec3 origin = transform().position() + capsule->center;
    RayHit hit;
    return PhysicsWorld::of(world()).raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f),
                                             capsule->height * 0.5f + kGroundProbeExtra, hit,
                                             1u << EnvironmentLayer, QueryTriggers::Skip);
}

Routine PlayerCombat::KnockDownSequence(Ref<SceneObject> inflictor) {
    setState(KNOCKDOWN);
    if (UnitAnimator* a = animator.get()) a->stopAllRoutines();
    co_await nextPhysicsStep();

    const SceneObject* from = inflictor.get();
    const float dirSign = from && from->transform().position().x > transform().position().x ? 1.0f : -1.0f;
    const DIRECTION dir = dirSign > 0.0f ? DIRECTION::Left : DIRECTION::Right;
    currentDirection = dir;
    TurnToDir(dir);
    if (auto* movement = getComponent<PlayerMovement>()) {
        movement->CancelJump();
        movement->SetDirection(dir);
    }
    setTrigger("KnockDown_Up");
    while (IsGrounded()) {
        SetVelocity(glm::vec3(-dirSign * KnockbackForce, KnockdownUpForce, 0.0f));
        co_await nextPhysicsStep();
    }
    while (rb && bodyVelocity().y >= 0.0f) co_await nextPhysicsStep();
    setTrigger("KnockDown_Down");
    while (!IsGrounded()) co_await nextPhysicsStep();

    setTrigger("KnockDown_End");
    CameraEffects::shake(world(), 0.3f);
    if (UnitAnimator* a = animator.get()) a->ShowDustEffectLand();
    playAt(dropSFX, transform().position());
    const glm::vec3 u = bodyVelocity();
    const float gravityStep = PhysicsWorld::of(world()).gravity().y * clock().physicsStep();
    for (float t = 0.0f; t < 1.0f; t += clock().frameTime * 2.0f) {
        const float vy = bodyVelocity().y;
        SetVelocity(glm::mix(glm::vec3(u.x, vy + gravityStep, u.z), glm::vec3(0.0f, vy, 0.0f), t));
        co_await nextFrame();
    }
    SetVelocity(glm::vec3(0.0f));
    co_await seconds(KnockdownTimeout);
    setTrigger("StandUp");
    setState(STANDUP);
    co_await seconds(KnockdownStandUpTime);
    setState(IDLE);
}

void PlayerCombat::Death() {
    if (deathHandled_) return;
    deathHandled_ = true;
    isDead = true;
    stopAllRoutines();
    if (UnitAnimator* a = animator.get()) a->stopAllRoutines();
    cancelScheduled();
    SetVelocity(glm::vec3(0.0f));
    playAt(deathVoiceSFX, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    setBool("Death", true);
    EnemyManager::PlayerHasDied();
    EnemyManager::DisableAllEnemyAIs();
    startRoutine("levelfail", levelfail());
}

Routine PlayerCombat::levelfail() {
    co_await seconds(kLevelFailDelay);
    make_game_fail();
}

void PlayerCombat::make_game_fail() {
    SceneObject* outcome = game_manager_script.get();
    if (!outcome) outcome = world().findWithTag(tags::ingamegui);
    if (outcome) world().send(*outcome, messages::game_lost_called);
}

// --- grabs and their releases ----------------------------------------------------------------------

void PlayerCombat::releaseHeldEnemies() {
    for (SceneObject* o : world().findAllWithTag(tags::Enemy)) {
        auto* enemy = o->getComponent<EnemyAI>();
        if (!enemy || enemy->isDead || enemy->enableAI) continue;
        showActionButtons();
        enemy->enableAI = true;
        enemy->Allowed_Grab = true;
        enemy->enemyState = IDLE;
        setEnemyTrigger(*enemy, "Idle");
        setEnemyTrigger(*enemy, "IDLE_TOVO_ENEMY");
    }
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY() {
    // Called before most attacks: only a grab step in progress has anything to release.
    const DamageObject* attack = lastAttack.get();
    if (!attack || !isGrabHold(attack->animTrigger)) return;
    releaseHeldEnemies();
    startRoutine("Make_Joystic_Enable", Make_Joystic_Enable());
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
    const DamageObject* attack = lastAttack.get();
    if (!attack) return;
    const std::string& trigger = attack->animTrigger;
    if (!isGrabHold(trigger) && trigger != "GrabCombo") return;
    setState(IDLE);
    setTrigger("idle_tovo");
    releaseHeldEnemies();
    startRoutine("Make_Joystic_Enable", Make_Joystic_Enable());
}

Routine PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time(AttackRef started) {
    co_await realSeconds(kGrabHoldRealSeconds);
    const DamageObject* attack = lastAttack.get();
    if (!attack || !(lastAttack == started) || continueGRABCOMBO || !isGrabHold(attack->animTrigger))
        co_return;
    setState(IDLE);
    setTrigger("idle_tovo");
    releaseHeldEnemies();
    startRoutine("Make_Joystic_Enable", Make_Joystic_Enable());
}

bool PlayerCombat::holdsAnEnemy() const {
    if (state() == UNITSTATE::GRABCOMBO) return true;
    const DamageObject* attack = lastAttack.get();
    if (!attack) return false;
    const bool openingGrab = attack->animTrigger == "GrabCombo";
    if (!openingGrab && !isGrabHold(attack->animTrigger)) return false;
    // The registry's list, not a tag lookup: the button asks every frame.
    for (const Ref<EnemyAI>& ref : EnemyManager::activeEnemies()) {
        const EnemyAI* enemy = ref.get();
        // Other enemies wait with their AI off too (a throw freezes them all): the opening grab's
        // enemy is the one it took hold of.
        if (enemy && !enemy->isDead && !enemy->enableAI && (!openingGrab || enemy->once)) return true;
    }
    return false;
}

Routine PlayerCombat::Make_Joystic_Enable() {
    co_await nextPhysicsStep();
    Can_Get_Hit = true;
    releaseJoystick();
}

// --- grab combo and magic kick -----------------------------------------------------------------------

void PlayerCombat::openingGrab() {
    Check_For_Grab_Make_Idle_ENEMY();
    setState(UNITSTATE::GrabCombo);
    if (!grabCombo.isEmptySlot())
        doAttack(grabCombo, UNITSTATE::GrabCombo, inputActionNamed(grabCombo.animTrigger));
}

void PlayerCombat::grabComboStep() {
    const int32_t last = static_cast<int32_t>(GRABCOMBO.size()) - 1;
    DamageObject* previous = lastAttack.get();
    const int32_t step =
        previous && now() < lastAttackTime + previous->duration + previous->comboResetTime && attackNum < last
            ? attackNum + 1
            : 0;
    // Without a record to play the player would be left in the grab-combo state with nothing to end it.
    if (step < 0 || step > last || GRABCOMBO[static_cast<size_t>(step)].isEmptySlot()) {
        Log::warning("FIGHTERS", "PlayerCombat of \"" + object().path() + "\": GRABCOMBO has no step " +
                                     std::to_string(step) + " to play");
        return;
    }
    Can_Get_Hit = false;
    setState(UNITSTATE::GRABCOMBO);
    if (UIJoystick* stick = joystick()) stick->Stop_JoyStick_During_Grab = true;
    attackNum = step;
    doAttack(GRABCOMBO[static_cast<size_t>(step)], UNITSTATE::GRABCOMBO, InputAction::GRABCOMBO);
}

void PlayerCombat::magicKick() {
    setState(UNITSTATE::MAGICKICK);
    if (!MAGICKICK.isEmptySlot())
        doAttack(MAGICKICK, UNITSTATE::MAGICKICK, inputActionNamed(MAGICKICK.animTrigger));
}

void PlayerCombat::Set_Enemy_Pose_For_Magic_Kick() {
    SceneObject* first = world().findWithTag(tags::Enemy);
    auto* enemy = first ? first->getComponent<EnemyAI>() : nullptr;
    if (!enemy || enemy->isDead) return;
    enemy->setEnableAI(false);
    if (UnitState* us = playerState.get())
        if (SceneObject* pose = us->Pos_For_Enemy_Magic_Kick.get())
            first->transform().setPosition(pose->transform().position());
    enemy->TurnToDir(currentDirection);
    setEnemyTrigger(*enemy, "Grabed");
}

void PlayerCombat::Set_Enemy_POs_Magic_Kick() {
    if (SceneObject* effect = Partical_After_Player_Reached.get()) effect->setActive(false);
    if (SceneObject* first = world().findWithTag(tags::Enemy))
        if (auto* enemy = first->getComponent<EnemyAI>(); enemy && !enemy->isDead)
            if (SceneObject* effect = enemy->Partical_For_Magic_Kick.get()) effect->setActive(false);
    if (SceneObject* point = PLayer_Magic_Kick_Pos_OBJ.get())
        if (SceneObject* rig = Cam.get()) point->setParent(rig);
}

void PlayerCombat::Call_DOAttack() {
    startRoutine("Call_DOAttack", magicKickAfterAFrame());
}

Routine PlayerCombat::magicKickAfterAFrame() {
    co_await realSeconds(0.0);
    Set_Enemy_POs_Magic_Kick();
    if (!MAGICKICK.isEmptySlot())
        doAttack(MAGICKICK, UNITSTATE::MAGICKICK, inputActionNamed(MAGICKICK.animTrigger));
}

void PlayerCombat::Make_Enemy_Idle_If_Not_Attacked() {
    for (SceneObject* o : world().findAllWithTag(tags::Enemy))
        if (auto* enemy = o->getComponent<EnemyActions>()) enemy->Ready();
}

// --- running attacks and the instant power kill ------------------------------------------------------

void PlayerCombat::runningAttack(DamageObject& record, InputAction input) {
    setBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    if (!record.isEmptySlot()) doAttack(record, ATTACK, input);
}

void PlayerCombat::instantPowerKill() {
    if (world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill) < 1) {
        SceneObject* shop = nullptr;
        if (IIngameGui* g = gui()) shop = g->storePanel();
        if (shop)
            shop->setActive(true);
        else
            Log::warning("FIGHTERS",
                         "no instant power kill left and the canvas has no item shop panel to open");
        return;
    }
    setBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    if (RunningKick.isEmptySlot()) return;

    const std::vector<SceneObject*> enemies = world().findAllWithTag(tags::Enemy);
    if (enemies.empty()) {
        doAttack(RunningKick, ATTACK, InputAction::Kick);
        return;
    }
    if (enemies.size() == 1) {
        const auto* enemy = enemies.front()->getComponent<EnemyAI>();
        if (!enemy || !modelVisible(enemy->mesh.get())) return;  // nothing is spent on an unseen enemy
        commitPowerKill(*enemies.front());
        return;
    }
    Enemy_Selected = nullptr;
    for (SceneObject* o : enemies)
        if (const auto* enemy = o->getComponent<EnemyAI>(); enemy && !enemy->isDead) Enemy_Selected = o;
    SceneObject* target = Enemy_Selected.get();
    if (!target) {
        doAttack(RunningKick, ATTACK, InputAction::Kick);
        return;
    }
    if (!modelVisible(target->getComponent<EnemyAI>()->mesh.get())) return;
    commitPowerKill(*target);
}

void PlayerCombat::turnAround() {
    is_DirectionChanged = true;
    currentDirection = opposite(currentDirection);
    TurnToDir(currentDirection);
}

void PlayerCombat::commitPowerKill(SceneObject& target) {
    if (SceneObject* cam = MainCamera.get())
        if (auto* move = cam->getComponent<Animator>()) move->setEnabled(true);
    if (SceneObject* items = world().findWithTag(tags::store_item_controller))
        world().send(*items, messages::consume_power_strike);
    else
        Log::warning(
            "FIGHTERS",
            "no object tagged \"store_item_controller\": the power kill is not taken from the stock");
    if (UIJoystick* stick = joystick()) stick->Stop_JoyStick_During_Grab = true;
    if (IIngameGui* g = gui()) g->Remove_Ui_Buttons();
    Can_Get_Hit = false;
    if (!isFacingTarget(target)) turnAround();
    const auto* bridge = target.getComponentInChildren<UnitAnimator>();
    Dest_Pos = bridge ? bridge->Pos_For_Running_Kick.get() : nullptr;
    if (!Dest_Pos)
        Log::warning(
            "FIGHTERS",
            "\"" + target.path() + "\" has no Pos_For_Running_Kick: the kick starts where the player stands");
    IS_Allow_Move = true;
}

void PlayerCombat::approachStep() {
    // A destination that is gone (its enemy destroyed, or never set) ends the run where it is.
    SceneObject* dest = Dest_Pos.get();
    if (dest) {
        const glm::vec3 goal = dest->transform().position();
        const glm::vec3 next = moveTowards(transform().position(), goal, kApproachStepPerFrame);
        transform().setPosition(next);
        if (glm::distance(next, goal) >= kArrivalDistance) return;
    }
    IS_Allow_Move = false;
    if (SceneObject* target = Enemy_Selected.get())
        if (!isFacingTarget(*target)) turnAround();
    Enemy_Selected = nullptr;
    doAttack(RunningKick, ATTACK, InputAction::Kick);
}

// --- sliding a cornering enemy away ------------------------------------------------------------------

void PlayerCombat::Move_Enemy_Both_Sides() {
    if (state() != HIT) return;
    const std::vector<SceneObject*> enemies = world().findAllWithTag(tags::Enemy);
    if (enemies.size() <= 1) return;
    for (SceneObject* o : enemies)
        if (const auto* enemy = o->getComponent<EnemyAI>();
            enemy && enemy->currentDirection == currentDirection)
            return;
    startWallSlide(true);
}

void PlayerCombat::startWallSlide(bool onlyAttacking) {
    for (SceneObject* o : world().findAllWithTag(tags::Enemy)) {
        const auto* enemy = o->getComponent<EnemyAI>();
        if (enemy && enemy->distance <= enemy->attackRangeDistance + offset) {
            Enemy_Near_Player = o;
            break;
        }
    }
    SceneObject* near = Enemy_Near_Player.get();
    auto* enemy = near ? near->getComponent<EnemyAI>() : nullptr;
    if (!enemy || !enemy->Allow_Cross_Wall_Enemy) return;
    if (onlyAttacking && enemy->enemyState != ATTACK) return;
    enemy->setEnableAI(false);
    enemy->enemyState = WALK;
    setEnemyTrigger(*enemy, "Move_Wall");
    if (enemy->currentDirection == currentDirection)
        Move_Towards_Front = true;
    else
        Move_Towards_Back = true;
}

void PlayerCombat::wallSlideStep() {
    SceneObject* near = Enemy_Near_Player.get();
    const auto* enemy = near ? near->getComponent<EnemyAI>() : nullptr;
    if (!enemy || !enemy->Allow_Cross_Wall_Enemy || (!Move_Towards_Front && !Move_Towards_Back)) return;
    const UnitState* us = playerState.get();
    SceneObject* wall = nullptr;
    if (us) wall = Move_Towards_Front ? us->Front_Wall_Pos.get() : us->Back_Wall_Pos.get();
    bool arrived = true;  // without a wall point the enemy is let go where it stands
    if (wall) {
        const glm::vec3 goal = wall->transform().position();
        const glm::vec3 next = moveTowards(near->transform().position(), goal, speed * clock().frameTime);
        near->transform().setPosition(next);
        arrived = glm::distance(next, goal) < kArrivalDistance;
    }
    if (!arrived) return;
    Move_Towards_Front = false;
    Move_Towards_Back = false;
    startRoutine("Enable_Ai", Enable_Ai());
}

Routine PlayerCombat::Enable_Ai() {
    co_await realSeconds(kEnableAiDelay);
    if (SceneObject* near = Enemy_Near_Player.get())
        if (auto* enemy = near->getComponent<EnemyAI>()) enemy->setEnableAI(true);
    Enemy_Near_Player = nullptr;
}

// --- weapons and pickups -----------------------------------------------------------------------------

void PlayerCombat::Switch_COntrols(Level_Type leveType) {
    auto show = [](Ref<SceneObject>& o) {
        if (SceneObject* found = o.get()) found->setActive(true);
    };
    switch (leveType) {
        case Level_Type::Shooting:
            if (UnitAnimator* a = animator.get())
                if (Animator* controller = a->animator.get()) {
                    if (GunAnimator)
                        controller->setController(GunAnimator);
                    else
                        Log::warning("FIGHTERS", "PlayerCombat of \"" + object().path() +
                                                     "\": a shooting level without a GunAnimator controller");
                }
            equipWeapon(Gun);
            show(GunInHand);
            break;
        case Level_Type::Sword:
            show(SwordInHand);
            for (auto& sword : SwordsInHands) show(sword);
            break;
        case Level_Type::BaseBallBat:
            show(BaseBallBatInHand);
            break;
        case Level_Type::Fighting:
            break;
    }
}

void PlayerCombat::equipWeapon(Weapon& weapon) {
    currentWeapon = &weapon;
    weapon.damageObject.inflictor = &object();
    if (!weapon.playerHandPrefab) return;
    if (!weaponBone)
        Log::warning("FIGHTERS", "PlayerCombat of \"" + object().path() + "\": no weaponBone to hold \"" +
                                     weapon.weaponName + "\"");
    else
        weapon.createHandInstance(weaponBone.get());
}

void PlayerCombat::useCurrentWeapon() {
    Weapon* weapon = currentWeapon;
    if (!weapon) return;
    setState(USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(glm::vec3(0.0f));
    DamageObject& record = weapon->damageObject;
    lastAttackInput = InputAction::WeaponAttack;
    lastAttackTime = now();
    lastAttack = AttackRef(record, *this);
    record.inflictor = &object();
    lastAttackDirection = currentDirection;
    if (!record.animTrigger.empty()) setTrigger(record.animTrigger);
    playAt(weapon->useSound, transform().position());
    cancelScheduled("Ready");
    schedule("Ready", record.duration);
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        weapon->useWeapon();
        if (weapon->timesToUse == 0)
            startRoutine("destroyCurrentWeapon", destroyCurrentWeapon(record.duration));
    } else if (weapon->timesToUse == 1) {
        // The last allowed hit breaks the weapon at the end of this swing, hit or not.
        startRoutine("destroyCurrentWeapon", destroyCurrentWeapon(record.duration));
    }
}

Routine PlayerCombat::destroyCurrentWeapon(float delay) {
    co_await seconds(delay);
    Weapon* weapon = currentWeapon;
    if (!weapon) co_return;
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
        playAt(weapon->breakSound, transform().position());
    weapon->BreakWeapon();
    if (SceneObject* hand = weapon->handInstance.get()) world().destroy(*hand);
    currentWeapon = nullptr;
}

void PlayerCombat::interactWithItem() {
    setTrigger("Pickup");
    setState(PICKUPITEM);
    SetVelocity(glm::vec3(0.0f));
    schedule("Ready", 0.3f);
    schedule("pickupItem", 0.2f);
}

void PlayerCombat::pickupItem() {
    if (SceneObject* item = itemInRange.get()) world().send(*item, messages::OnPickup, &object());
}

void PlayerCombat::ItemInRange(SceneObject* item) {
    itemInRange = item;
}

void PlayerCombat::ItemOutOfRange(SceneObject* item) {
    if (itemInRange.get() == item) itemInRange = nullptr;
}

}  // namespace sb::fighters
