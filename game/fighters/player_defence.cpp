/*
 * Turns the defend key and incoming DamageObjects into state changes, animator triggers, velocity
 * and sound on the owning PlayerCombat, which holds nearly all the data used here. hit() is the
 * gate: it ignores the attack, passes it to blockedHit(), starts the knockDown() routine, or plays
 * a short stagger that a scheduled "Ready" ends. knockDown() moves through its phases by polling
 * onGround() and bodyVelocity(). die() stops what is running before it starts the routine that
 * ends in reportLoss().
 */
#include "game/fighters/player_defence.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/player_movement.hpp"
#include "game/fighters/unit_animator.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

using enum UNITSTATE;

constexpr float kHitPush = 1.5f;           // backward push of an ordinary hit
constexpr float kGroundProbeExtra = 0.1f;  // ground this far below the capsule still counts
constexpr float kLevelFailDelay = 2.5f;

}  // namespace

// Releasing the key returns to IDLE solely from DEFEND, so repeated calls with false do not break
// off another state.
void PlayerDefence::block(bool defend) {
    PlayerCombat& f = fighter_;
    if (!f.DefendStates.contains(f.state())) return;
    f.setBool("Defend", defend);
    if (defend) {
        f.TurnToDir(f.currentDirection);
        f.SetVelocity(glm::vec3(0.0f));
        f.setState(DEFEND);
        f.setBool("Run", false);
    } else if (f.state() == DEFEND) {
        f.setState(IDLE);
    }
}

void PlayerDefence::hit(DamageObject& d) {
    PlayerCombat& f = fighter_;
    if (!f.Can_Get_Hit) return;
    // These calls come before the remaining checks, so a hit ignored during GRABCOMBO or within
    // hitThreshold still gives the buttons back and switches the cameras off.
    f.Move_Enemy_Both_Sides();
    f.setButtonsTouchable(true);
    f.Disable_Cameras();
    if (f.state() == UNITSTATE::GRABCOMBO) return;
    if (f.now() < f.LastHitTime + f.hitThreshold || !f.HitableStates.contains(f.state())) return;

    // Drops a "Ready" pending from an earlier hit, which would otherwise cut the new stagger
    // short.
    f.cancelScheduled();
    CameraEffects::shake(f.world(), 0.1f);
    SceneObject* inflictor = d.inflictor.get();
    const bool facingAttacker = inflictor && f.isFacingTarget(*inflictor);
    if (Trace::on()) Trace::write("hit", f.object().name(), d.animTrigger, d.damage);
    // A blocked hit returns before LastHitTime and the count change, so it neither starts the
    // hitThreshold pause nor counts towards a knock-down.
    if (f.state() == DEFEND && !d.DefenceOverride && (facingAttacker || f.blockAttacksFromBehind)) {
        blockedHit(d);
        return;
    }
    f.setBool("Defend", false);
    // Must run before LastHitTime is set below: countHit() measures the gap since the previous
    // hit, which would otherwise be zero.
    countHit();
    f.LastHitTime = f.now();
    if (UnitAnimator* a = f.animator.get()) a->ShowHitEffect();

    if (auto* health = f.getComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        if (health->CurrentHp == 0) return;
    }
    const glm::vec3 voiceAt = f.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    if ((f.hitKnockDownCount >= f.knockdownHitCount || !onGround() || d.knockDown) &&
        f.state() != KNOCKDOWN) {
        f.hitKnockDownCount = 0;
        CameraEffects::startKnockdownShake(f.world());
        f.stopRoutine("KnockDownSequence");
        f.startRoutine("KnockDownSequence", knockDown(d.inflictor));
        f.playAt(d.hitSFX, voiceAt);
        f.playAt(f.knockdownVoiceSFX, voiceAt);
        return;
    }
    f.setTrigger(Random::range(0, 2) == 0 ? "Hit1" : "Hit2");
    f.SetVelocity(glm::vec3(0.0f));
    f.setState(HIT);
    // The attacker in front gives -1.5; one behind, or none at all, gives 1.5. The velocity is
    // zeroed first so earlier movement does not mix with the push.
    f.addForce(facingAttacker ? -kHitPush : kHitPush);
    f.playAt(d.hitSFX, voiceAt);
    f.playAt(f.hitVoiceSFX, voiceAt);
    f.schedule("Ready", f.hitRecoveryTime);
}

void PlayerDefence::blockedHit(DamageObject& d) {
    PlayerCombat& f = fighter_;
    if (UnitAnimator* a = f.animator.get()) a->ShowDefendEffect();
    f.playAt(f.defenceHitSFX, f.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    SceneObject* inflictor = d.inflictor.get();
    f.addForce(inflictor && f.isFacingTarget(*inflictor) ? -f.hitKnockBackForce : f.hitKnockBackForce);
}

void PlayerDefence::countHit() {
    PlayerCombat& f = fighter_;
    // With hitKnockDownResetTime at 2, hits at 10.0 and 11.5 count 1 and 2, and one at 14.0 starts
    // again at 1.
    if (f.now() - f.LastHitTime < static_cast<float>(f.hitKnockDownResetTime))
        f.hitKnockDownCount += 1;
    else
        f.hitKnockDownCount = 1;
    f.LastHitTime = f.now();
}

bool PlayerDefence::onGround() const {
    const PlayerCombat& f = fighter_;
    const auto* capsule = f.getComponent<CapsuleCollider>();
    // The layer is tested before it is used as a shift count below. A false result here makes
    // hit() treat the player as airborne, so it knocks down.
    if (!capsule || f.EnvironmentLayer < 0) return false;
    const glm::vec3 origin = f.transform().position() + capsule->center;
    RayHit hit;
    return PhysicsWorld::of(f.world()).raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f),
                                               capsule->height * 0.5f + kGroundProbeExtra, hit,
                                               1u << f.EnvironmentLayer, QueryTriggers::Skip);
}

glm::vec3 PlayerDefence::bodyVelocity() const {
    const PhysicsBody* body = fighter_.rb.get();
    return body ? body->velocity : glm::vec3(0.0f);
}

Routine PlayerDefence::knockDown(Ref<SceneObject> inflictor) {
    PlayerCombat& f = fighter_;
    f.setState(KNOCKDOWN);
    if (UnitAnimator* a = f.animator.get()) a->stopAllRoutines();
    co_await nextPhysicsStep();

    const SceneObject* from = inflictor.get();
    // An attacker at x 5 and a player at x 3 give dirSign 1 and a launch towards negative x, away
    // from the attacker. Without an inflictor dirSign is -1 and the launch goes towards positive
    // x.
    const float dirSign = from && from->transform().position().x > f.transform().position().x ? 1.0f : -1.0f;
    const DIRECTION dir = dirSign > 0.0f ? DIRECTION::Left : DIRECTION::Right;
    f.currentDirection = dir;
    f.TurnToDir(dir);
    if (auto* movement = f.getComponent<PlayerMovement>()) {
        movement->CancelJump();
        movement->SetDirection(dir);
    }
    f.setTrigger("KnockDown_Up");
    // The launch velocity is set again each physics step until the ground probe, which reaches 0.1
    // below the capsule, loses contact.
    while (onGround()) {
        f.SetVelocity(glm::vec3(-dirSign * f.KnockbackForce, f.KnockdownUpForce, 0.0f));
        co_await nextPhysicsStep();
    }
    while (f.rb && bodyVelocity().y >= 0.0f) co_await nextPhysicsStep();
    f.setTrigger("KnockDown_Down");
    while (!onGround()) co_await nextPhysicsStep();

    f.setTrigger("KnockDown_End");
    CameraEffects::shake(f.world(), 0.3f);
    if (UnitAnimator* a = f.animator.get()) a->ShowDustEffectLand();
    f.playAt(f.dropSFX, f.transform().position());
    // The slide lasts about half a second, as t grows at twice the frame time. Sideways speed
    // fades from its landing value, so 4 becomes 3 at t 0.25, while vertical speed is read afresh
    // each frame and gets a shrinking share of one gravity step.
    const glm::vec3 u = bodyVelocity();
    const float gravityStep = PhysicsWorld::of(f.world()).gravity().y * f.clock().physicsStep();
    for (float t = 0.0f; t < 1.0f; t += f.clock().frameTime * 2.0f) {
        const float vy = bodyVelocity().y;
        f.SetVelocity(glm::mix(glm::vec3(u.x, vy + gravityStep, u.z), glm::vec3(0.0f, vy, 0.0f), t));
        co_await nextFrame();
    }
    f.SetVelocity(glm::vec3(0.0f));
    co_await seconds(f.KnockdownTimeout);
    f.setTrigger("StandUp");
    f.setState(STANDUP);
    co_await seconds(f.KnockdownStandUpTime);
    f.setState(IDLE);
}

void PlayerDefence::die() {
    if (deathHandled_) return;
    deathHandled_ = true;
    PlayerCombat& f = fighter_;
    f.isDead = true;
    // Comes before "levelfail" is started at the end, since stopping all routines later would stop
    // that one too.
    f.stopAllRoutines();
    if (UnitAnimator* a = f.animator.get()) a->stopAllRoutines();
    f.cancelScheduled();
    f.SetVelocity(glm::vec3(0.0f));
    f.playAt(f.deathVoiceSFX, f.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    f.setBool("Death", true);
    EnemyManager::PlayerHasDied();
    EnemyManager::DisableAllEnemyAIs();
    f.startRoutine("levelfail", loseAfterDelay());
}

Routine PlayerDefence::loseAfterDelay() {
    co_await seconds(kLevelFailDelay);
    reportLoss();
}

void PlayerDefence::reportLoss() {
    PlayerCombat& f = fighter_;
    SceneObject* outcome = f.game_manager_script.get();
    // The tagged object is looked up only when no game manager is set; with neither, nothing is
    // sent.
    if (!outcome) outcome = f.world().findWithTag(tags::ingamegui);
    if (outcome) f.world().send(*outcome, messages::game_lost_called);
}

}  // namespace sb::fighters
