/*
 * Plays a scripted run from flags and velocities. Collisions and triggers with tagged objects
 * raise or clear the flags, fire animator triggers and write the velocity of Player; onFrame then
 * acts on the flags that are set. Movement comes in two forms, the physics velocity of Player and
 * direct steps of this object's transform towards a wall or the end. The flags are independent of
 * each other, so more than one movement can act in the same frame.
 */
#include "game/level/cut_scene_controller.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

#include "game/level/set_active.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr float kSecondJumpUpSpeed = 10.0f;

// Written into the y of the velocity, so it acts as an upward speed rather than a height.
constexpr float kSecondJumpLeapHeight = 8.0f;

constexpr float kColForceDepthSpeed = 2.0f;

constexpr float kEndRunSeconds = 1.0f;  // real time

}  // namespace

void CutSceneController::describe(TypeBuilder<CutSceneController>& t) {
    t.field("End", &CutSceneController::End)
        .field("Fader", &CutSceneController::Fader)
        .field("FirstSidewall", &CutSceneController::FirstSidewall)
        .field("SecondSideWall", &CutSceneController::SecondSideWall)
        .field("IS_CutScene_Allowed", &CutSceneController::IS_CutScene_Allowed)
        .field("Player", &CutSceneController::Player)
        .field("Player_Animator", &CutSceneController::Player_Animator)
        .field("jumpForce", &CutSceneController::jumpForce)
        .field("runSpeed", &CutSceneController::runSpeed)
        .field("On_Ground", &CutSceneController::On_Ground)
        .field("MoveTowardsFirstLeftWall", &CutSceneController::MoveTowardsFirstLeftWall)
        .field("MoveTowardsRightWall", &CutSceneController::MoveTowardsRightWall)
        .field("ISEnd", &CutSceneController::ISEnd)
        .field("OnceSecondJump", &CutSceneController::OnceSecondJump)
        .op("Start_CutScene", &CutSceneController::Start_CutScene)
        .implements<fighters::ICutSceneRun>();
}

void CutSceneController::onCreate() {
    Start_CutScene();
}

void CutSceneController::Start_CutScene() {
    // Without permission or its parts the scene waits for its markers.
    if (!IS_CutScene_Allowed || !Player_Animator || !Player) return;
    trigger("FIrstJump");
    // Replaces the whole velocity, forward speed included: jumpForce 5 gives (0, 5, 0).
    setVelocity(glm::vec3(0.0f, 1.0f, 0.0f) * jumpForce);
}

void CutSceneController::trigger(const char* name) {
    if (Player_Animator) Player_Animator->setTrigger(name);
}

void CutSceneController::setVelocity(const glm::vec3& v) {
    if (Player) Player->velocity = v;
}

glm::vec3 CutSceneController::velocity() const {
    return Player ? Player->velocity : glm::vec3(0.0f);
}

// Raises the same flag as the NextJump marker; the moving itself happens in onFrame.
void CutSceneController::startRightWallRun() {
    MoveTowardsRightWall = true;
}

void CutSceneController::onCollisionEnter(const Contact& contact) {
    const Tag tag = contact.object().tag();
    if (tag == tags::ground) {
        On_Ground = true;
        trigger("Run");
    } else if (tag == tags::SideLeftJump) {
        // Gravity would pull the body down between the steps that onFrame takes towards the wall.
        if (auto* body = getComponent<PhysicsBody>()) body->useGravity = false;
        MoveTowardsFirstLeftWall = true;
        trigger("SecondJump");
    } else if (tag == tags::SideRightJump) {
        MoveTowardsFirstLeftWall = false;
        trigger("Run");
        setVelocity(glm::vec3(0.0f, 0.0f, 1.0f) * runSpeed);
    } else if (tag == tags::LastWall) {
        MoveTowardsFirstLeftWall = false;
        MoveTowardsRightWall = false;
        trigger("Run");
    }
}

void CutSceneController::onTriggerEnter(Collider& other) {
    const Tag tag = other.object().tag();
    if (tag == tags::ColForce) {
        const glm::vec3 v = velocity();
        // Only the depth speed changes; x and y are kept, so a jump in progress goes on rising or
        // falling.
        setVelocity(glm::vec3(v.x, v.y, kColForceDepthSpeed));
    } else if (tag == tags::SecondJumpPoint) {
        // Once the flag is set, touching the marker again gives no second leap.
        if (OnceSecondJump) return;
        OnceSecondJump = true;
        // Cleared for the leap, because onFrame would otherwise overwrite its velocity with the
        // ground run.
        On_Ground = false;
        trigger("SecondJump");
        setVelocity(glm::vec3(0.0f, 1.0f, 0.0f) * kSecondJumpUpSpeed);
        setVelocity(glm::vec3(velocity().x, kSecondJumpLeapHeight, runSpeed));
    } else if (tag == tags::NextJump) {
        trigger("FIrstJump");
        MoveTowardsRightWall = true;
    } else if (tag == tags::JumpToGamePlay) {
        trigger("SecondJump");
        ISEnd = true;
        startRoutine("endRun", endRun());
    }
}

Routine CutSceneController::endRun() {
    // ISEnd stays set during this wait, so the character keeps moving towards End until the fade
    // is shown.
    co_await realSeconds(kEndRunSeconds);
    ISEnd = false;
    setActive(Fader, true);
}

void CutSceneController::moveTowards(const SceneObject& target) {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target.transform().position();
    const float step = kWallRunSpeed * clock().frameTime;
    const float distance = glm::length(to - from);
    // Taking the target's position once it is within one step prevents overshooting, and it also
    // keeps a distance of zero away from the division. At 5 units per second a frame of 0.02 s
    // moves 0.1 units.
    transform().setPosition(distance <= step ? to : from + (to - from) / distance * step);
}

// Turns the first child alone, so this object's own rotation is left as it is.
void CutSceneController::rollFirstChild(float degrees) {
    if (object().childCount() == 0) return;
    Transform& model = object().child(0).transform();
    const glm::quat roll = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    // A share of the remaining turn: a frame of 0.02 s gives 0.04, and the clamp makes any frame
    // of 0.5 s or longer finish the turn without passing it.
    const float t = glm::clamp(2.0f * clock().frameTime, 0.0f, 1.0f);
    model.setLocalRotation(glm::slerp(model.localRotation(), roll, t));
}

void CutSceneController::onFrame() {
    // Sets all three axes on each grounded frame, which overrides a velocity that an event wrote
    // before.
    if (On_Ground) setVelocity(glm::vec3(0.0f, 0.0f, 1.0f) * runSpeed);
    if (MoveTowardsFirstLeftWall && FirstSidewall) {
        moveTowards(*FirstSidewall);
        rollFirstChild(-kWallRollDegrees);
    }
    if (MoveTowardsRightWall && SecondSideWall) {
        moveTowards(*SecondSideWall);
        rollFirstChild(kWallRollDegrees);
    }
    if (ISEnd && End) moveTowards(*End);
}

}  // namespace sb::level
