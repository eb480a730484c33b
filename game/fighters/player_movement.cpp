/*
 * Moves and turns the player from input events. The event handlers mostly record wishes
 * (inputDirection, currentDirection, JumpNextFixedUpdate, the RUN state), and onPhysicsStep()
 * carries them out by writing the body's velocity. Each step takes one path: turn only while
 * defending, take off, land, or ordinary ground or air movement followed by a turn. The shared
 * UnitState gates both sides through canMove(), and jumpInProgress links takeOff() to land().
 * Stick x and world x run in opposite directions, hence the minus signs on inputDirection.
 */
#include "game/fighters/player_movement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

#include "game/fighters/rotate_towards.hpp"
#include "game/fighters/sign_of.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/stands_on_ground.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

constexpr float kWallProbeLift = 0.1f;  // the wall probe's sphere floats this far above the ground
constexpr float kFallingBelow = 0.1f;   // vertical speed under which an airborne player is falling
constexpr float kDepthLimit = 2.5f;     // |z| beyond which a player without horizontal input stays put

}  // namespace

void PlayerMovement::describe(TypeBuilder<PlayerMovement>& t) {
    t.field("animator", &PlayerMovement::animator)
        .field("rb", &PlayerMovement::rb)
        .field("playerState", &PlayerMovement::playerState)
        .field("capsule", &PlayerMovement::capsule)
        .field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("runSpeed", &PlayerMovement::runSpeed)
        .field("ZSpeed", &PlayerMovement::ZSpeed)
        .field("JumpForce", &PlayerMovement::JumpForce)
        .field("AllowDepthJumping", &PlayerMovement::AllowDepthJumping)
        .field("AirAcceleration", &PlayerMovement::AirAcceleration)
        .field("AirMaxSpeed", &PlayerMovement::AirMaxSpeed)
        .field("rotationSpeed", &PlayerMovement::rotationSpeed)
        .field("jumpRotationSpeed", &PlayerMovement::jumpRotationSpeed)
        .field("lookAheadDistance", &PlayerMovement::lookAheadDistance)
        .field("landRecoveryTime", &PlayerMovement::landRecoveryTime)
        .field("landTime", &PlayerMovement::landTime)
        .field("CollisionLayer", &PlayerMovement::CollisionLayer)
        .field("jumpUpVoice", &PlayerMovement::jumpUpVoice)
        .field("jumpLandVoice", &PlayerMovement::jumpLandVoice)
        .field("inputDirection", &PlayerMovement::inputDirection)
        .field("jumpInProgress", &PlayerMovement::jumpInProgress)
        .field("isDead", &PlayerMovement::isDead)
        .field("JumpNextFixedUpdate", &PlayerMovement::JumpNextFixedUpdate)
        .field("jumpDownwardsForce", &PlayerMovement::jumpDownwardsForce)
        .field("Joystick", &PlayerMovement::Joystick)
        .op("CancelJump", &PlayerMovement::CancelJump)
        .op("Death", &PlayerMovement::Death);
}

// Paired with onDeactivate(), so an inactive player receives no input.
void PlayerMovement::onActivate() {
    InputManager::onInputEvent.subscribe(*this, &PlayerMovement::OnInputEvent);
    InputManager::onDirectionInputEvent.subscribe(*this, &PlayerMovement::OnDirectionInputEvent);
}

void PlayerMovement::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(*this);
    InputManager::onDirectionInputEvent.unsubscribe(*this);
}

void PlayerMovement::onFirstFrame() {
    // Each missing part is reported on its own, naming the object.
    const std::string where = " of \"" + object().path() + "\"";
    // References that are already set are kept; only empty ones are looked up.
    if (!animator) animator = object().getComponentInChildren<Animator>();
    if (!animator) Log::error("FIGHTERS", "PlayerMovement" + where + ": no animator found in its children");
    if (!rb) rb = getComponent<PhysicsBody>();
    if (!rb) Log::error("FIGHTERS", "PlayerMovement" + where + ": no physics body found");
    if (!playerState) playerState = getComponent<UnitState>();
    if (!playerState) Log::error("FIGHTERS", "PlayerMovement" + where + ": no UnitState found");
    if (!capsule) capsule = getComponent<CapsuleCollider>();
    if (!capsule) Log::error("FIGHTERS", "PlayerMovement" + where + ": no capsule collider found");
    if (CollisionLayer.value == 0)
        Log::warning("FIGHTERS",
                     "PlayerMovement" + where +
                         ": CollisionLayer names no layer, so the player never finds ground or walls");
    if (!Joystick)
        if (SceneObject* stick = world().findWithTag(tags::JoyStick))
            Joystick = stick->getComponent<UIJoystick>();
}

UNITSTATE PlayerMovement::state() const {
    const UnitState* s = playerState.get();
    return s ? s->currentState : UNITSTATE::IDLE;
}

void PlayerMovement::setState(UNITSTATE s) {
    if (UnitState* us = playerState.get()) us->SetState(s);
}

// Tests playerState itself because state() reports IDLE when there is none, which could pass for a
// state that allows movement.
bool PlayerMovement::canMove() const {
    return playerState && MovementStates.contains(state()) && !isDead;
}

void PlayerMovement::setBool(std::string_view name, bool value) {
    if (Animator* a = animator.get()) a->setBool(name, value);
}

void PlayerMovement::setFloat(std::string_view name, float value) {
    if (Animator* a = animator.get()) a->setFloat(name, value);
}

void PlayerMovement::toModel(const Message<>& message) {
    if (Animator* a = animator.get()) world().send(a->object(), message);
}

void PlayerMovement::toModel(const Message<int>& message, int arg) {
    if (Animator* a = animator.get()) world().send(a->object(), message, arg);
}

float PlayerMovement::step() const {
    return clock().physicsStep();
}

float PlayerMovement::gravityY() const {
    return PhysicsWorld::of(world()).gravity().y;
}

// The flag is raised by PlayerGrabs::grabComboStep(). It is consulted in groundMovement(), and a
// missing joystick counts as not frozen.
bool PlayerMovement::joystickFrozen() const {
    const UIJoystick* stick = Joystick.get();
    return stick && stick->Stop_JoyStick_During_Grab;
}

void PlayerMovement::OnInputEvent(InputAction action, BUTTONSTATE buttonState) {
    if (!canMove()) return;
    // The jump is only noted here and performed by the next physics step. The JUMPING check
    // refuses a second jump while the player is still close enough to the ground to count as
    // grounded.
    if (action == InputAction::Jump && buttonState == BUTTONSTATE::PRESS && IsGrounded() &&
        state() != UNITSTATE::JUMPING)
        JumpNextFixedUpdate = true;
    if (action == InputAction::Run) setState(UNITSTATE::RUN);
}

void PlayerMovement::OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive) {
    if (!canMove()) return;
    // The turn follows the vector of the previous report, so the first push after the stick rested
    // turns the player only with the report after it.
    if (inputDirection.x != 0.0f)
        SetDirection(static_cast<DIRECTION>(static_cast<int32_t>(std::round(signOf(-inputDirection.x)))));
    inputDirection = dir;
    if (doubleTapActive && IsGrounded() && dir.x != 0.0f) setState(UNITSTATE::RUN);
}

// Sets the goal and tells the model at once; the transform itself follows gradually in turn().
void PlayerMovement::SetDirection(DIRECTION dir) {
    currentDirection = dir;
    toModel(messages::SetDirection, static_cast<int>(dir));
}

void PlayerMovement::Death() {
    // Makes canMove() false, so later physics steps leave the body alone; its velocity is
    // therefore cleared here.
    isDead = true;
    if (PhysicsBody* body = rb.get()) body->velocity = glm::vec3(0.0f);
}

bool PlayerMovement::IsGrounded() const {
    const CapsuleCollider* c = capsule.get();
    return c && standsOnGround(world(), *c, transform().position(), CollisionLayer.value);
}

bool PlayerMovement::WallInFront() const {
    const CapsuleCollider* c = capsule.get();
    if (!c) return false;
    glm::vec3 a, b;
    float radius = 0.0f;
    c->worldSegment(a, b, radius);
    const glm::vec3 ahead = glm::vec3(inputDirection.x, 0.0f, inputDirection.y) * lookAheadDistance;
    // Ahead is subtracted because the player moves against the sign of the stick. With radius 0.5,
    // lookAheadDistance 0.2 and input (1, 0), the sphere's centre lies at x -0.2 and 0.6 up, its
    // lowest point 0.1 above the player's position so that level floor is not taken for a wall. A
    // half-pushed stick halves the distance.
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, radius + kWallProbeLift, 0.0f) - ahead;
    return PhysicsWorld::of(world()).checkSphere(centre, radius, CollisionLayer.value, QueryTriggers::Skip);
}

void PlayerMovement::onPhysicsStep() {
    PhysicsBody* body = rb.get();
    if (!body || !canMove()) return;
    if (state() == UNITSTATE::DEFEND) {
        turn();
        return;
    }
    // Taking off comes before the landing check and ends the step; otherwise the player, still
    // grounded, would land in the same step.
    if (JumpNextFixedUpdate) {
        takeOff();
        return;
    }
    if (jumpInProgress && IsGrounded()) {
        land();
        return;
    }
    // Landed at 12.0 with a landRecoveryTime of 0.1, the player becomes IDLE on the first step
    // past 12.1 and can walk in that same step.
    if (state() == UNITSTATE::LAND && clock().physicsTime - static_cast<double>(landTime) > landRecoveryTime)
        setState(UNITSTATE::IDLE);
    const bool grounded = IsGrounded();
    setBool("isGrounded", grounded);
    if (grounded) {
        setBool("Falling", false);
        groundMovement();
    } else {
        airMovement();
    }
    turn();
}

void PlayerMovement::takeOff() {
    setState(UNITSTATE::JUMPING);
    JumpNextFixedUpdate = false;
    jumpInProgress = true;
    // Takes off straight up, dropping any running speed; airMovement() builds sideways speed
    // again. The body needs no check here because onPhysicsStep() has made it.
    rb->velocity = glm::vec3(0.0f, JumpForce, 0.0f);
    setBool("JumpInProgress", true);
    setBool("Run", false);
    if (Animator* a = animator.get()) a->setTrigger("JumpUp");
    toModel(messages::ShowDustEffectJump);
    if (!jumpUpVoice.empty()) SoundEffects::PlaySFXAtPosition(jumpUpVoice, transform().position());
}

void PlayerMovement::land() {
    jumpInProgress = false;
    // While LAND lasts groundMovement() returns early, so the player stands still until the
    // recovery time is over.
    setState(UNITSTATE::LAND);
    rb->velocity = glm::vec3(0.0f);
    landTime = static_cast<float>(clock().physicsTime);
    setFloat("MovementSpeed", 0.0f);
    setBool("JumpInProgress", false);
    setBool("JumpKickActive", false);
    setBool("Falling", false);
    toModel(messages::ShowDustEffectLand);
    SoundEffects::PlaySFXAtPosition("FootStep", transform().position());
    if (!jumpLandVoice.empty()) SoundEffects::PlaySFXAtPosition(jumpLandVoice, transform().position());
}

void PlayerMovement::groundMovement() {
    if (state() == UNITSTATE::LAND || joystickFrozen()) return;
    PhysicsBody& body = *rb;
    // Keeps the current fall speed and adds one step of gravity, since the velocity is overwritten
    // as a whole below. At gravity -10 and a 0.02 step, 0 becomes -0.2.
    const float vy = body.velocity.y + gravityY() * step();
    if (inputDirection == glm::vec2(0.0f) || WallInFront()) {
        body.velocity = glm::vec3(0.0f, vy, 0.0f);
        setFloat("MovementSpeed", 0.0f);
        // This is what ends a run: RUN holds until the stick rests or a wall is ahead.
        setState(UNITSTATE::IDLE);
        setBool("Run", false);
        return;
    }
    // Cleared after the standstill test, so a purely vertical push passes that test but gives no
    // sideways speed. Without a new report, the next step treats it as a resting stick.
    inputDirection.y = 0.0f;  // depth is not steered on the ground
    const float speed = state() == UNITSTATE::RUN ? runSpeed : walkSpeed;
    const float z = transform().position().z;
    const bool heldAtDepth = (std::abs(z) >= kDepthLimit && inputDirection.x == 0.0f) || z == kDepthLimit;
    // When held, the velocity stays as it was: at z -2.6 a push without an x part changes nothing,
    // while one with x 0.5 still moves the player.
    if (!heldAtDepth) {
        body.velocity = glm::vec3(-speed * inputDirection.x, vy, 0.0f);
        setFloat("MovementSpeed", glm::length(body.velocity));
    }
    // Walking does not change the state: a walking player stays IDLE, a running one RUN.
    setBool("Run", state() == UNITSTATE::RUN);
}

void PlayerMovement::airMovement() {
    PhysicsBody& body = *rb;
    if (body.velocity.y < kFallingBelow && state() != UNITSTATE::KNOCKDOWN) setBool("Falling", true);
    // A wall ahead leaves the velocity untouched, so the extra downward pull is skipped as well.
    if (WallInFront()) return;
    // Rounding makes air steering all or nothing: a push of 0.4 counts as none, 0.5 as full.
    const float s = std::clamp(std::round(-inputDirection.x), -1.0f, 1.0f);
    // With AirMaxSpeed 3, AirAcceleration 10 and a 0.02 step, each step adds 0.6, so full speed
    // takes five steps from rest. Without input the sideways speed is kept.
    const float vx =
        std::clamp(body.velocity.x + AirMaxSpeed * s * step() * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
    // The extra pull applies once the player no longer rises. It is subtracted whole on each step,
    // not scaled by step time, so its effect depends on the physics rate.
    const float down = body.velocity.y > 0.0f ? 0.0f : jumpDownwardsForce;
    body.velocity =
        glm::vec3(vx, body.velocity.y - down, AllowDepthJumping ? -inputDirection.y * ZSpeed : 0.0f);
}

void PlayerMovement::turn() {
    if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
    // Left and right are turned towards opposite ends of the z axis, although the player travels
    // along x.
    const glm::vec3 target(0.0f, 0.0f, -facingSign(currentDirection));
    glm::vec3 forward = transform().forward();
    forward.y = 0.0f;
    // A forward vector pointing straight up or down has no length once flattened and cannot be
    // normalized, so the target stands in for it.
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : target;
    const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
    transform().lookAlong(rotateTowards(forward, target, rate * step()));
}

}  // namespace sb::fighters
