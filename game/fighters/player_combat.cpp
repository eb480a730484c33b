/*
 * Turns the player's input and animation events into attacks, and leaves the detail of combos,
 * grabs, special moves, defence and weapons to the member parts combos_, grabs_, specials_,
 * defence_ and weapons_. A button press runs through the ordered tests of OnInputEvent; an attack
 * goes through doAttack, which records it in lastAttack, sets the state and schedules Ready. The
 * animation's hit frame later reaches CheckForHit, which gathers targets in a box and strikes them
 * with lastAttack, so doAttack has to come first. The state in UnitState, currentDirection and
 * attackNum tie these steps together.
 */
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
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/set_touchable.hpp"
#include "game/fighters/sign_of.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr float kJumpKickDelay = 0.1f;  // the jump kick starts hitting this long after take-off

}  // namespace

// The texts are the names these members go by outside the code. doAttack cancels and schedules
// "Ready" by its text, so that name has to stay the same in both places. The interfaces listed at
// the end are found through getInterface, the way CheckForHit finds IDamagable on its targets.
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
        .implements<IDamagable<DamageObject>>()
        .implements<IAnimatedFighter>();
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

// Fills only the links that are still empty, so one set in the scene wins. A missing animator,
// state or body is logged and the set-up goes on, which is why the small helpers below test their
// link before using it.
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
    // Needs the canvas link from the line above: with no manager of its own set, the canvas object
    // serves as the game manager too.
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
    // The test keeps a negative index out of the shift, which would be undefined. An index of 8,
    // for example, adds the bit 1 << 8 = 256 to the mask that hitBox searches with.
    if (EnemyLayer >= 0) HitLayerMask |= 1u << EnemyLayer;
    if (DestroyableObjectLayer >= 0) HitLayerMask |= 1u << DestroyableObjectLayer;
    // Decided once, on the first frame: the jump states join HitableStates unless a jump is to
    // protect the player.
    if (!invulnerableDuringJump) HitableStates.add(state_lists::kPlayerJumpStates);
}

// Without a UnitState the player counts as IDLE and setState does nothing, so the state tests
// still have a value to compare.
UNITSTATE PlayerCombat::state() const {
    const UnitState* s = playerState.get();
    return s ? s->currentState : IDLE;
}

void PlayerCombat::setState(UNITSTATE s) {
    if (UnitState* us = playerState.get()) us->SetState(s);
}

// Game time, not real time; doAttack stamps it into lastAttackTime.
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

// CheckForHit calls this when an attack finds nobody, so that a grab into empty air does not leave
// the stick stopped.
void PlayerCombat::releaseJoystick() {
    if (UIJoystick* stick = joystick()) {
        stick->returnToStartPos = true;
        stick->Stop_JoyStick_During_Grab = false;
    }
}

// Prefers the linked canvas and falls back to the tag lookup when the link is empty or its object
// lacks the interface. The result can still be null, so callers test it.
IIngameGui* PlayerCombat::gui() const {
    if (SceneObject* canvas = ingame_gui_Script.get())
        if (auto* found = canvas->getInterface<IIngameGui>()) return found;
    return findIngameGui(world());
}

void PlayerCombat::showActionButtons() {
    if (IIngameGui* g = gui()) g->Make_Ui_Buttons_True();
}

void PlayerCombat::setEnemyTrigger(EnemyAI& enemy, std::string_view trigger) {
    if (UnitAnimator* a = enemy.animator.get()) a->SetAnimatorTrigger(trigger);
}

// isGrounded is copied from the animator's own flag, so the input tests see the value of the last
// frame that ran. With no animator to ask, it keeps its old value.
void PlayerCombat::onFrame() {
    if (IS_Allow_Move) specials_.approachStep();
    if (UnitAnimator* a = animator.get())
        if (Animator* controller = a->animator.get()) isGrounded = controller->getBool("isGrounded");
    // Called with the key's present value and not only on a change, so letting go of the button
    // reaches the defence as false.
    if (!isDead) Defend(InputManager::isDefendKeyDown());  // a dead player does not block
    specials_.wallSlideStep();
}

// Writes the stored velocity once for each request and then leaves the body alone, so forces can
// act on it in the steps that follow. Without the flag the same velocity would be imposed on every
// step.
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
    // No offset means nothing to hand over, so both transforms stay untouched.
    if (local == glm::vec3(0.0f)) return;
    // The sign follows the facing: the same local offset moves the player one way when facing one
    // side and the opposite way when facing the other.
    transform().translate(local * -facingSign(currentDirection));
    // Zeroed so the next frame measures only new motion; left in place, the same offset would move
    // the player again.
    model.setLocalPosition(glm::vec3(0.0f));
}

void PlayerCombat::onCollisionEnter(const Contact& contact) {
    if (state() != KNOCKDOWN || !contact.collider || contact.collider->object().tag() != tags::areaRestrict)
        return;
    // Knocked against the area's edge with at most one enemy about: that enemy is slid past.
    if (world().findAllWithTag(tags::Enemy).size() > 1) return;
    specials_.startWallSlide(false);
}

// Only stores the request: the body changes at the next physics step, and of two calls before that
// step the later one wins.
void PlayerCombat::SetVelocity(const glm::vec3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

// Turns the body only, to look along plus or minus z. currentDirection is left alone, so a caller
// that means to change the facing must set that as well.
void PlayerCombat::TurnToDir(DIRECTION dir) {
    transform().lookAlong(glm::vec3(0.0f, 0.0f, -facingSign(dir)));
}

// Here Left goes with larger x and Right with smaller x. With the player at x = 2 and the target
// at x = 5, only Left counts as facing it. At equal x the answer is false for both directions.
bool PlayerCombat::isFacingTarget(const SceneObject& g) const {
    const float gx = g.transform().position().x;
    const float px = transform().position().x;
    return (gx > px && currentDirection == DIRECTION::Left) ||
           (gx < px && currentDirection == DIRECTION::Right);
}

// --- input -------------------------------------------------------------------------------------

void PlayerCombat::OnDirectionInputEvent(glm::vec2 inputVector, bool /*doubleTapActive*/) {
    // A stick at rest or pushed straight up or down has no x, and the player keeps the last
    // facing.
    if (!MovementStates.contains(state()) || inputVector.x == 0.0f) return;
    // The x is negated before its sign is taken as the enum's value: a push of 0.6 to the right
    // gives -0.6, and so the direction whose value is -1.
    currentDirection = static_cast<DIRECTION>(static_cast<int32_t>(std::round(signOf(-inputVector.x))));
}

// The order of the tests is the priority among the moves: the first one that returns ends the
// call, so moving a block changes what a button does. Outside AttackStates, or once the player is
// dead, presses and releases are both dropped.
void PlayerCombat::OnInputEvent(InputAction actionIn, BUTTONSTATE buttonState) {
    if (!AttackStates.contains(state()) || isDead) return;
    InputAction action = actionIn;
    const bool pressed = buttonState == BUTTONSTATE::PRESS;
    // Taken once: the calls below can change the state, and the later tests still judge the one
    // the press arrived in.
    const UNITSTATE s = state();

    // Firing does not end the call; the tests below still run with Fire as the action, and the
    // combo reset among them can apply to it.
    if (action == InputAction::Fire && pressed) {
        useCurrentWeapon();
    }
    // A swing that reports false lets the press go on to the tests below.
    if (action == InputAction::AllinOne_BaseBallBat && pressed &&
        combos_.swing(BaseBallBat_Attack, BaseBallBatAttack))
        return;
    // The sword also waits for CanAttackNext, which allowNextAttack sets from the animation.
    if (CanAttackNext && action == InputAction::AllinOne_Sword && pressed &&
        combos_.swing(SwordAttack, SwordAttacks))
        return;
    // The one button becomes another action here, ahead of the punch and kick tests, so the choice
    // is handled as if its own button had been pressed. While CanAttack is false it stays
    // AllinOne, and no test below starts an attack for that.
    if (action == InputAction::AllinOne && pressed && CanAttack) action = combos_.oneButton();
    // Not limited to presses: letting go of Jump or Defend runs this too.
    if (action == InputAction::Jump || action == InputAction::Defend) Check_For_Grab_Make_Idle_ENEMY();

    const bool punch = action == InputAction::Punch && pressed;
    const bool kick = action == InputAction::Kick && pressed;
    // Placed ahead of the item, weapon and ground attacks, so a punch on the run is a running
    // punch even beside an item or with a weapon in hand.
    if (punch && s == RUN && isGrounded) return specials_.runningAttack(RunningPunch, InputAction::Punch);
    if (kick && s == RUN && isGrounded) return specials_.runningAttack(RunningKick, InputAction::Kick);
    // Picking up needs empty hands; with a weapon held, the same punch falls to the next test and
    // uses the weapon.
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
    // The press is spent even when the slot is empty: with an enemy lying in reach and no ground
    // punch set, nothing is thrown and no standing punch takes its place.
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
    // attackNum is the index of the current combo step, so -1 stands before the first one. After
    // two punches, a kick comes here with Kick against a last input of Punch and the count goes
    // back to -1.
    if (resetComboChainOnChangeCombo && action != lastAttackInput) {
        Check_For_Grab_Make_Idle_ENEMY();
        attackNum = -1;
    }
    // Starts a step only from outside PUNCH and KICK. On the ground during a kick, a punch that
    // gets this far matches none of the tests below and has no effect.
    if (punch && s != PUNCH && s != KICK && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        combos_.startStep(PunchCombo, continuePunchCombo, PUNCH, InputAction::Punch);
        return;
    }
    if (punch && s == PUNCH && !continuePunchCombo && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        // With three steps a follow-up can be queued at index 0 or 1, but not at 2, the last. The
        // size is cast before the subtraction: an empty list then gives -1, where the unsigned
        // size would wrap to a huge number.
        if (attackNum < static_cast<int32_t>(PunchCombo.size()) - 1)
            return combos_.queueStep(continuePunchCombo);
    }
    // Punch and kick give the same jump kick in the air, and both are recorded as Kick in
    // lastAttackInput.
    if ((punch || kick) && !isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (!JumpKickData.isEmptySlot()) {
            doAttack(JumpKickData, JUMPKICK, InputAction::Kick);
            // Started after doAttack, which sets the JUMPKICK state and the lastAttack that the
            // routine works from.
            startRoutine("JumpKickInProgress", JumpKickInProgress());
        }
        return;
    }
    if (kick && s != KICK && s != PUNCH && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        combos_.startStep(KickCombo, continueKickCombo, KICK, InputAction::Kick);
        return;
    }
    if (kick && s == KICK && !continueKickCombo && isGrounded) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (attackNum < static_cast<int32_t>(KickCombo.size()) - 1)
            return combos_.queueStep(continueKickCombo);
    }
    // Releases stop here. The punch and kick tests above carry the press in their own flags, while
    // the tests below rely on this line.
    if (!pressed) return;
    if (action == InputAction::GrabCombo && isGrounded) return grabs_.openingGrab();
    // The state needs its UNITSTATE prefix: this class has a member called GRABCOMBO, the list of
    // steps, which hides the bare enumerator. The same goes for MAGICKICK below.
    if (action == InputAction::GRABCOMBO && s != UNITSTATE::GRABCOMBO && s != PUNCH && s != KICK &&
        isGrounded)
        return grabs_.grabComboStep();
    if (action == InputAction::GRABCOMBO && s == UNITSTATE::GRABCOMBO && !continueGRABCOMBO && isGrounded &&
        attackNum < static_cast<int32_t>(GRABCOMBO.size()) - 1)
        return combos_.queueStep(continueGRABCOMBO);
    if (action == InputAction::MAGICKICK && s != UNITSTATE::MAGICKICK && s != UNITSTATE::GRABCOMBO &&
        s != PUNCH && s != KICK && isGrounded)
        return specials_.magicKick();
    // These two actions give the running attacks without asking for the RUN state, unlike the
    // Punch and Kick buttons further up.
    if (action == InputAction::runpunch && isGrounded)
        return specials_.runningAttack(RunningPunch, InputAction::Punch);
    if (action == InputAction::runKick1 && isGrounded)
        return specials_.runningAttack(RunningKick, InputAction::Kick);
    if (action == InputAction::runkick && isGrounded) specials_.instantPowerKill();
}

// Starts one attack: plays its animation, sets the state and leaves in the last-attack fields what
// the hit frame will need. The record is changed in place, so the inflictor written here stays in
// it after the attack.
void PlayerCombat::doAttack(DamageObject& damageObject, UNITSTATE s, InputAction inputAction) {
    // The magic kick's animation moves the model itself. With root motion on, onAfterFrame can
    // carry the player along with it; this method does not turn it off again.
    if (damageObject.animTrigger == "MAGICKICK")
        if (UnitState* us = playerState.get())
            if (Animator* a = us->Player_Animator.get()) a->applyRootMotion = true;
    setTrigger(damageObject.animTrigger);
    setState(s);
    lastAttack = AttackRef(damageObject, *this);
    damageObject.inflictor = &object();
    lastAttackTime = now();
    lastAttackInput = inputAction;
    // Kept apart from currentDirection, which can be flipped a few lines down or by the stick
    // later; CheckForHit strikes towards this one.
    lastAttackDirection = currentDirection;
    if (damageObject.animTrigger == "GRABCOMBOHIT3KNOCK") Can_Get_Hit = true;
    TurnToDir(currentDirection);
    // On the ground the player stops before striking; in the air the velocity is left alone, so a
    // jump kick keeps its flight.
    if (isGrounded) SetVelocity(glm::vec3(0.0f));
    if (damageObject.forwardForce > 0.0f) {
        // The push goes the other way for this one attack: a forwardForce of 4 is added as -4.
        // Only afterwards is the facing flipped, so the body and lastAttackDirection keep the old
        // side. An attack without forward force leaves the flag waiting.
        if (is_DirectionChanged) {
            is_DirectionChanged = false;
            addForce(-damageObject.forwardForce);
            currentDirection = opposite(currentDirection);
        } else {
            addForce(damageObject.forwardForce);
        }
    }
    // A jump kick has no fixed length, so no Ready is scheduled for it; its routine runs for as
    // long as the state lasts.
    if (s == JUMPKICK) return;
    // Drops the Ready of an attack still running, or it would cut this one short. With a 0.8 s
    // attack begun at 10.0 and a 0.6 s one at 10.5, Ready comes at 11.1 and not at 10.8.
    cancelScheduled("Ready");
    schedule("Ready", damageObject.duration);
    // The wait gets the attack it was started for; the magic kick is left out of this timed
    // release.
    if (s != UNITSTATE::MAGICKICK)
        startRoutine("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time",
                     Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time(lastAttack));
}

// Comes from the call doAttack schedules and also from animationReady, so it can run more than
// once for a single attack.
void PlayerCombat::Ready() {
    combos_.ready();
}

// --- hit test ----------------------------------------------------------------------------------

void PlayerCombat::hitBox(const DamageObject& attack, DIRECTION facing, std::vector<Collider*>& out) const {
    // The box starts from the player's position, raised by collHeight and moved along x to the
    // side the attack faces.
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, attack.collHeight, 0.0f) +
                             glm::vec3(attack.collDistance * facingSign(facing), 0.0f, 0.0f);
    // overlapBox takes half sizes: a CollSize of 2 and a hitZRange of 3 give (1, 1, 1.5). The
    // depth along z is the player's own setting and is the same for each attack.
    const glm::vec3 half(attack.CollSize * 0.5f, attack.CollSize * 0.5f, hitZRange * 0.5f);
    out.clear();
    PhysicsWorld::of(world()).overlapBox(centre, half, out, HitLayerMask);
}

// Strikes what stands in the box at this one moment, using the direction the attack began with.
// Without a recorded attack it leaves before touching targetHit or the stick.
void PlayerCombat::CheckForHit() {
    DamageObject* attack = lastAttack.get();
    if (!attack) return;
    std::vector<Collider*> found;
    hitBox(*attack, lastAttackDirection, found);
    // The colliders are turned into Refs before the first blow: a Hit may destroy objects, and a
    // plain pointer to a later target would then dangle while its Ref reads null.
    std::vector<Ref<SceneObject>> targets;
    targets.reserve(found.size());
    for (Collider* c : found) targets.emplace_back(&c->object());
    for (auto& target : targets) {
        SceneObject* o = target.get();
        // Read again for each target, since a Hit can lead to code that clears or replaces the
        // attack.
        DamageObject* current = lastAttack.get();
        if (!o || !current) continue;
        if (auto* damagable = o->getInterface<IDamagable<DamageObject>>()) {
            damagable->Hit(*current);
            targetHit = true;
        }
    }
    // An empty box is a miss. The attack pointer from the top still serves here, because no Hit
    // has run in between.
    if (found.empty()) {
        releaseJoystick();
        targetHit = false;
        Can_Get_Hit = true;
        // A grab that caught nobody has no one to hold, so the player goes straight back to idle
        // instead of playing out the hold.
        if (attack->animTrigger == "GrabCombo" || attack->animTrigger == "GRABCOMBOGRAB") {
            setState(IDLE);
            setTrigger("idle_tovo");
        }
    }
    // The weapon hears of it once per hit test, however many targets were struck.
    if (lastAttackInput == InputAction::WeaponAttack && targetHit)
        if (Weapon* weapon = currentWeapon) weapon->onHitSomething();
}

// Tests the box on each frame of the kick instead of at one hit frame, since the player travels
// through the air. If the state ends within the opening delay, the loop never runs. The box
// follows currentDirection, not the direction at take-off.
Routine PlayerCombat::JumpKickInProgress() {
    setBool("JumpKickActive", true);
    co_await seconds(kJumpKickDelay);
    // Remembers objects across frames, so one that stays in the box for ten frames takes one blow
    // and not ten.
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
                // Noted before the interface is looked up, so an object that cannot be damaged is
                // not tried again either.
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

// Only the nearest enemy on the faced side, closer than GroundAttackDistance, decides. With a
// distance of 2, an enemy standing at 1 hides one lying at 1.5 and the answer is false. One that
// is still falling, in KNOCKDOWN, does not count as down.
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
    combos_.checkFrontEnemy();
}

// Switches off the close-up cameras of both sides, whichever is showing; MainCamera and
// SecondCamera are not touched.
void PlayerCombat::Disable_Cameras() {
    for (auto& cam : Second_Cams_Left)
        if (SceneObject* o = cam.get()) o->setActive(false);
    for (auto& cam : SecondCams_Right)
        if (SceneObject* o = cam.get()) o->setActive(false);
}

// --- animation events ---------------------------------------------------------------------------

void PlayerCombat::animationReady() {
    // During the grab combo the chain advances only on the scheduled "Ready".
    if (state() != UNITSTATE::GRABCOMBO) Ready();
}

void PlayerCombat::animationHitFrame() {
    CheckForHit();
}

void PlayerCombat::releaseProjectile() {
    weapons_.releaseProjectile();
}

void PlayerCombat::endMagicKick() {
    specials_.endMagicKick();
}

// Opens both gates of OnInputEvent: CanAttack for the one-button attack and CanAttackNext for the
// sword.
void PlayerCombat::allowNextAttack() {
    CanAttack = true;
    CanAttackNext = true;
}

// Picks a random camera from the list of the side the player faces. The action buttons are blocked
// first and stay so until endCloseUpView gives them back.
void PlayerCombat::showCloseUpCamera() {
    setButtonsTouchable(false);
    const std::vector<Ref<SceneObject>>* cams = currentDirection == DIRECTION::Right  ? &SecondCams_Right
                                                : currentDirection == DIRECTION::Left ? &Second_Cams_Left
                                                                                      : nullptr;
    if (!cams || cams->empty()) return;
    // The pick is used as an index, so with three cameras it has to be 0, 1 or 2; an empty list
    // has already been turned away.
    const int pick = Random::range(0, static_cast<int>(cams->size()));
    if (SceneObject* cam = (*cams)[static_cast<size_t>(pick)].get()) cam->setActive(true);
}

// Leaves the buttons blocked and the main camera as it is; endCloseUpView restores those.
void PlayerCombat::hideCloseUpCameras() {
    Disable_Cameras();
}

// Without a SecondCamera this does nothing at all, not even for the buttons.
void PlayerCombat::endCloseUpView() {
    if (!SecondCamera) return;
    Disable_Cameras();
    // The main camera comes on after the close-ups are off, so the two are not both switched on at
    // the end of the view.
    if (SceneObject* main = MainCamera.get()) main->setActive(true);
    setButtonsTouchable(true);
}

// --- defence, hits, knock-down, death ------------------------------------------------------------

void PlayerCombat::Defend(bool defend) {
    defence_.block(defend);
}

// The way in for blows: an attacker finds it through IDamagable, as CheckForHit does with its own
// targets.
void PlayerCombat::Hit(DamageObject& d) {
    defence_.hit(d);
}

// Shares its name with Defend(bool), which onFrame calls to raise or lower the block; this one
// takes a blow, and the argument's type chooses between them.
void PlayerCombat::Defend(DamageObject& d) {
    defence_.blockedHit(d);
}

void PlayerCombat::UpdateHitCounter() {
    defence_.countHit();
}

// Not the isGrounded field, which onFrame copies from the animator: this asks the defence part at
// the moment of the call.
bool PlayerCombat::IsGrounded() const {
    return defence_.onGround();
}

// Takes a Ref because the sequence can outlast the attacker, which may be gone before it ends.
Routine PlayerCombat::KnockDownSequence(Ref<SceneObject> inflictor) {
    return defence_.knockDown(std::move(inflictor));
}

void PlayerCombat::Death() {
    defence_.die();
}

Routine PlayerCombat::levelfail() {
    return defence_.loseAfterDelay();
}

void PlayerCombat::make_game_fail() {
    defence_.reportLoss();
}

// --- grabs and their releases ------------------------------------------------------------------------

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY() {
    // OnInputEvent calls this ahead of ground, jump and combo strikes and on Jump and Defend, so a
    // hold is given up before the next move begins.
    grabs_.releaseIfHolding();
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
    grabs_.releaseToIdle();
}

// The attack is passed by value, so the wait stays tied to the one that started it even when
// lastAttack has moved on to another.
Routine PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time(AttackRef started) {
    return grabs_.releaseAfterHold(started);
}

bool PlayerCombat::holdsAnEnemy() const {
    return grabs_.holdsAnEnemy();
}

Routine PlayerCombat::Make_Joystic_Enable() {
    return grabs_.freeAfterAStep();
}

// --- the special moves' operations ------------------------------------------------------------------

void PlayerCombat::Set_Enemy_Pose_For_Magic_Kick() {
    specials_.holdEnemyForMagicKick();
}

void PlayerCombat::Set_Enemy_POs_Magic_Kick() {
    specials_.hideMagicKickEffects();
}

void PlayerCombat::Call_DOAttack() {
    // The call returns at once; the kick itself is made by the routine, which runs on over the
    // following frame.
    startRoutine("Call_DOAttack", specials_.magicKickAfterAFrame());
}

void PlayerCombat::Make_Enemy_Idle_If_Not_Attacked() {
    specials_.readyEveryEnemy();
}

void PlayerCombat::Move_Enemy_Both_Sides() {
    specials_.slideCorneringEnemy();
}

// Hands the routine back without starting it, unlike Call_DOAttack above, so running it is up to
// the caller.
Routine PlayerCombat::Enable_Ai() {
    return specials_.enableSlidEnemy();
}

// --- weapons and pickups -----------------------------------------------------------------------------

void PlayerCombat::Switch_COntrols(Level_Type leveType) {
    weapons_.switchControls(leveType);
}

void PlayerCombat::equipWeapon(Weapon& weapon) {
    weapons_.equip(weapon);
}

// Fire comes here without a test for a weapon, so currentWeapon may be null; a punch comes here
// only with one in hand.
void PlayerCombat::useCurrentWeapon() {
    weapons_.use();
}

Routine PlayerCombat::destroyCurrentWeapon(float delay) {
    return weapons_.breakAfter(delay);
}

void PlayerCombat::interactWithItem() {
    weapons_.interactWithItem();
}

void PlayerCombat::pickupItem() {
    weapons_.pickupItem();
}

// An item in reach changes what a punch does: on the ground, with empty hands and not running,
// OnInputEvent picks it up instead of striking.
void PlayerCombat::ItemInRange(SceneObject* item) {
    weapons_.itemInRange(item);
}

void PlayerCombat::ItemOutOfRange(SceneObject* item) {
    weapons_.itemOutOfRange(item);
}

}  // namespace sb::fighters
