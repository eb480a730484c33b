/*
 * Carries calls both ways between a fighter's model and the logic on its parent object. Events
 * arrive through the ops registered in describe; those that concern the fight look up the root's
 * IAnimatedFighter on each call and do nothing without one, except that Check4Hit logs a warning.
 * Effects, sounds and pushes are handled here. currentDirection is shared: SetDirection and its
 * message op write it, while pushes, the magic-kick pose and the sword slash read it. The push and
 * flicker routines span many frames, so they hold Refs and test them again after waiting.
 */
#include "game/fighters/unit_animator.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/fighters/animated_fighter.hpp"
#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/math_utilities.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

constexpr float kHitEffectHeight = 1.6f;
constexpr float kDefendEffectHeight = 1.3f;
constexpr float kDefendEffectAhead = 1.3f;
constexpr float kDustHeight = 0.13f;
constexpr float kPushSpeedFactor = 8.0f;  // a push lasts 1/8 s of physics steps

// Walks the object and all its descendants, parents before children. The result holds plain
// pointers, so a routine must turn them into Refs before it waits.
void collectRenderers(SceneObject& o, std::vector<ShapeRenderer*>& out) {
    for (ShapeRenderer* r : o.getComponents<ShapeRenderer>()) out.push_back(r);
    for (size_t i = 0; i < o.childCount(); ++i) collectRenderers(o.child(i), out);
}

}  // namespace

// The op names are the strings by which clips and messages reach these methods, so a renamed op
// must be renamed in the content too.
void UnitAnimator::describe(TypeBuilder<UnitAnimator>& t) {
    t.field("currentDirection", &UnitAnimator::currentDirection)
        .field("DustEffectLand", &UnitAnimator::DustEffectLand)
        .field("DustEffectJump", &UnitAnimator::DustEffectJump)
        .field("HitEffect", &UnitAnimator::HitEffect)
        .field("DefendEffect", &UnitAnimator::DefendEffect)
        .field("animator", &UnitAnimator::animator)
        .field("isplayer", &UnitAnimator::isplayer)
        .field("Pos_For_Running_Kick", &UnitAnimator::Pos_For_Running_Kick)
        .field("SlashPosition", &UnitAnimator::SlashPosition)
        .field("SlashForSword", &UnitAnimator::SlashForSword)
        .op("Ready", &UnitAnimator::Ready)
        .op("Check4Hit", &UnitAnimator::Check4Hit)
        .op("ShowHitEffect", &UnitAnimator::ShowHitEffect)
        .op("ShowDefendEffect", &UnitAnimator::ShowDefendEffect)
        .op("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
        .op("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
        .op("PlaySFX", &UnitAnimator::PlaySFX)
        .op("AddForce", &UnitAnimator::AddForce)
        .op("CamShake", &UnitAnimator::CamShake)
        .op("SpawnProjectile", &UnitAnimator::SpawnProjectile)
        .op("Set_Enemy_Pose_For_Magic_Kick", &UnitAnimator::Set_Enemy_Pose_For_Magic_Kick)
        .op("Reset_After_Magic_Kick", &UnitAnimator::Reset_After_Magic_Kick)
        .op("Allow_Attack", &UnitAnimator::Allow_Attack)
        .op("Enable_Cameras", &UnitAnimator::Enable_Cameras)
        .op("Disable_Cameras", &UnitAnimator::Disable_Cameras)
        .op("OFF_ScondCamera", &UnitAnimator::OFF_ScondCamera)
        .op("SpawnSlashOnSword", &UnitAnimator::SpawnSlashOnSword)
        .op("HideShoulder_BaseBallBat", &UnitAnimator::HideShoulder_BaseBallBat)
        .op("ShowShoulder_BaseBallBat", &UnitAnimator::ShowShoulder_BaseBallBat)
        // The player's movement hands its facing over by message, as an int.
        .op("SetDirection", &UnitAnimator::setDirectionOp);
}

void UnitAnimator::onCreate() {
    if (!animator) animator = getComponent<Animator>();
    const SceneObject* parent = object().parent();
    // Only the direct parent's tag counts; a model without a parent is not treated as the
    // player's.
    isplayer = parent && parent->tag() == tags::Player;
    currentDirection = DIRECTION::Right;
}

// Goes up one level only, so the fighting logic and the physics body must sit on the model's
// direct parent.
SceneObject& UnitAnimator::root() const {
    SceneObject* parent = object().parent();
    return parent ? *parent : object();
}

IAnimatedFighter* UnitAnimator::fighter() const {
    return root().getInterface<IAnimatedFighter>();
}

// This and the two setters below do nothing while there is no controller, so callers need not test
// for one.
void UnitAnimator::SetAnimatorTrigger(std::string_view triggerName) {
    if (Animator* a = animator.get()) a->setTrigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(std::string_view name, bool state) {
    if (Animator* a = animator.get()) a->setBool(name, state);
}

void UnitAnimator::SetAnimatorFloat(std::string_view name, float value) {
    if (Animator* a = animator.get()) a->setFloat(name, value);
}

void UnitAnimator::Ready() {
    if (IAnimatedFighter* f = fighter()) f->animationReady();
}

void UnitAnimator::Check4Hit() {
    if (IAnimatedFighter* f = fighter()) {
        f->animationHitFrame();
        return;
    }
    const std::string missing = isplayer ? "player combat" : "enemy AI";
    Log::warning("FIGHTERS", "no " + missing + " component found on gameObject '" + root().name() + "'.");
}

// An unassigned effect spawns nothing, which lets a fighter leave out effects it does not use. The
// rotation is the identity, so effects do not turn with the fighter.
void UnitAnimator::spawnAt(const Asset<TemplateDef>& effect, const glm::vec3& position) {
    if (const TemplateDef* tpl = effect.get()) world().instantiate(*tpl, position, glm::quat(1, 0, 0, 0));
}

void UnitAnimator::ShowHitEffect() {
    spawnAt(HitEffect, transform().position() + glm::vec3(0.0f, kHitEffectHeight, 0.0f));
}

void UnitAnimator::ShowDefendEffect() {
    spawnAt(DefendEffect, transform().position() + glm::vec3(0.0f, kDefendEffectHeight, 0.0f) +
                              glm::vec3(0.0f, 0.0f, kDefendEffectAhead));
}

void UnitAnimator::ShowDustEffectLand() {
    spawnAt(DustEffectLand, transform().position() + glm::vec3(0.0f, kDustHeight, 0.0f));
}

void UnitAnimator::ShowDustEffectJump() {
    spawnAt(DustEffectJump, transform().position() + glm::vec3(0.0f, kDustHeight, 0.0f));
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    SoundEffects::PlaySFXAtPosition(sfxName, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
}

void UnitAnimator::AddForce(float force) {
    startRoutine(push(force));
}

Routine UnitAnimator::push(float force) {
    // Taken once at the start, so a fighter that turns during the push is still carried the way it
    // first faced.
    const DIRECTION d = currentDirection;
    Ref<PhysicsBody> body = root().getComponent<PhysicsBody>();
    float t = 0.0f;
    while (t < 1.0f) {
        // Waiting for a physics step and then for a frame means the velocity is written at most
        // once per frame, even when a frame holds several steps.
        co_await nextPhysicsStep();
        PhysicsBody* b = body.get();
        // The body can be destroyed during the wait, so it is fetched from the Ref on each pass
        // and the push ends when it is gone.
        if (!b) co_return;
        const float L = glm::mix(force, b->velocity.y, MathUtilities::Sinerp(0.0f, 1.0f, t));
        // Replaces the whole velocity: motion along y and z is cleared on each pass, and only x
        // carries the push.
        b->velocity = glm::vec3(facingSign(d) * L, 0.0f, 0.0f);
        // With a physics step of 0.02 s, t grows by 0.16 a pass, so the loop runs seven times, the
        // last at t = 0.96.
        t += clock().physicsStep() * kPushSpeedFactor;
        co_await nextFrame();
    }
}

void UnitAnimator::CamShake(float intensity) {
    CameraEffects::shake(world(), intensity);
}

void UnitAnimator::SpawnProjectile(const std::string& /*name: the weapon decides*/) {
    if (IAnimatedFighter* f = fighter()) f->releaseProjectile();
}

void UnitAnimator::Set_Enemy_Pose_For_Magic_Kick() {
    // Acts on the one object the tag search returns; if that one is dead or has no EnemyActions,
    // no other enemy is tried.
    SceneObject* enemyObject = world().findWithTag(tags::Enemy);
    if (!enemyObject) return;
    auto* enemy = enemyObject->getComponent<EnemyActions>();
    if (!enemy || enemy->isDead) return;
    enemy->TurnToDir(currentDirection);
    // Goes through the enemy's own UnitAnimator. The trigger's spelling has to match the parameter
    // in the enemy's controller.
    if (UnitAnimator* model = enemy->animator.get()) model->SetAnimatorTrigger("Grabed");
}

void UnitAnimator::Reset_After_Magic_Kick() {
    if (IAnimatedFighter* f = fighter()) f->endMagicKick();
}

void UnitAnimator::Allow_Attack() {
    if (IAnimatedFighter* f = fighter()) f->allowNextAttack();
}

void UnitAnimator::Enable_Cameras() {
    if (IAnimatedFighter* f = fighter()) f->showCloseUpCamera();
}

void UnitAnimator::Disable_Cameras() {
    if (IAnimatedFighter* f = fighter()) f->hideCloseUpCameras();
}

void UnitAnimator::OFF_ScondCamera() {
    if (IAnimatedFighter* f = fighter()) f->endCloseUpView();
}

void UnitAnimator::SpawnSlashOnSword() {
    SceneObject* anchor = SlashPosition.get();
    // The empty list must be ruled out before an index is drawn from it. Facing left also spawns
    // no slash.
    if (SlashForSword.empty() || !anchor || currentDirection == DIRECTION::Left) return;
    // The list size is the upper bound and has to be exclusive: three entries allow the indices 0,
    // 1 and 2.
    const int pick = Random::range(0, static_cast<int>(SlashForSword.size()));
    const TemplateDef* tpl = SlashForSword[static_cast<size_t>(pick)].get();
    if (!tpl) return;
    SceneObject* slash = world().instantiate(*tpl, anchor->transform().position(), glm::quat(1, 0, 0, 0));
    if (!slash) return;
    slash->setParent(anchor);
    // Reset only after parenting, when local values are relative to the anchor; the slash then
    // sits exactly on it and follows the sword point.
    slash->transform().setLocalPosition(glm::vec3(0.0f));
    slash->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    slash->transform().setLocalScale(glm::vec3(1.0f));
}

Routine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    co_await seconds(delayBeforeStart);
    // Collected after the delay, so renderers added or removed in the meantime are accounted for.
    std::vector<ShapeRenderer*> found;
    collectRenderers(object(), found);
    std::vector<Ref<ShapeRenderer>> renderers(found.begin(), found.end());
    // With nothing to flicker, the fighter is removed as soon as the delay is over.
    if (renderers.empty()) {
        world().destroy(root());
        co_return;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        const float frequency = glm::mix(15.0f, 35.0f, MathUtilities::Coserp(0.0f, 1.0f, t));
        // One value for all renderers, so the parts of the model blink together; a sine of zero or
        // below hides them.
        const bool shown = std::sin(frequency * static_cast<float>(clock().gameTime)) > 0.0f;
        for (auto& r : renderers)
            if (ShapeRenderer* sr = r.get()) sr->setEnabled(shown);
        // Half of each frame's time is added, so t goes from 0 to 1 in two seconds.
        t += clock().frameTime * 0.5f;
        co_await nextFrame();
    }
    // The last pass may have left the model visible, so it is hidden before the root is destroyed.
    for (auto& r : renderers)
        if (ShapeRenderer* sr = r.get()) sr->setEnabled(false);
    // The root includes this model, so nothing that uses this component may come after this call.
    world().destroy(root());
}

}  // namespace sb::fighters
