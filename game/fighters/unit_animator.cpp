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
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/ui/graphic.hpp"

#include "game/fighters/camera_effects.hpp"
#include "game/fighters/enemy_actions.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/math_utilities.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/projectile.hpp"
#include "game/fighters/projectile_spawn_pos.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {
namespace {

constexpr float kHitEffectHeight = 1.6f;
constexpr float kDefendEffectHeight = 1.3f;
constexpr float kDefendEffectAhead = 1.3f;
constexpr float kDustHeight = 0.13f;
constexpr float kPushSpeedFactor = 8.0f;  // a push lasts 1/8 s of physics steps

void collectRenderers(SceneObject& o, std::vector<ShapeRenderer*>& out) {
    for (ShapeRenderer* r : o.getComponents<ShapeRenderer>()) out.push_back(r);
    for (size_t i = 0; i < o.childCount(); ++i) collectRenderers(o.child(i), out);
}

void setTouchable(SceneObject* button, bool touchable) {
    if (!button) return;
    if (auto* g = button->getComponent<Graphic>()) g->setRaycastTarget(touchable);
}

}  // namespace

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
    isplayer = parent && parent->tag() == tags::Player;
    currentDirection = DIRECTION::Right;
}

SceneObject& UnitAnimator::root() const {
    SceneObject* parent = object().parent();
    return parent ? *parent : object();
}

PlayerCombat* UnitAnimator::playerCombat() const {
    return object().getComponentInParent<PlayerCombat>();
}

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
    if (isplayer) {
        // During the grab combo the chain advances only on the scheduled "Ready".
        PlayerCombat* combat = root().getComponent<PlayerCombat>();
        if (combat && combat->state() != UNITSTATE::GRABCOMBO) combat->Ready();
        return;
    }
    if (auto* enemy = root().getComponent<EnemyActions>()) enemy->Ready();
}

void UnitAnimator::Check4Hit() {
    SceneObject& r = root();
    if (isplayer) {
        if (auto* combat = r.getComponent<PlayerCombat>())
            combat->CheckForHit();
        else
            Log::warning("FIGHTERS", "no player combat component found on gameObject '" + r.name() + "'.");
        return;
    }
    if (auto* enemy = r.getComponent<EnemyActions>())
        enemy->CheckForHit();
    else
        Log::warning("FIGHTERS", "no enemy AI component found on gameObject '" + r.name() + "'.");
}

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
    const DIRECTION d = currentDirection;
    Ref<PhysicsBody> body = root().getComponent<PhysicsBody>();
    float t = 0.0f;
    while (t < 1.0f) {
        co_await nextPhysicsStep();
        PhysicsBody* b = body.get();
        if (!b) co_return;
        const float L = glm::mix(force, b->velocity.y, MathUtilities::Sinerp(0.0f, 1.0f, t));
        b->velocity = glm::vec3(facingSign(d) * L, 0.0f, 0.0f);
        t += clock().physicsStep() * kPushSpeedFactor;
        co_await nextFrame();
    }
}

void UnitAnimator::CamShake(float intensity) {
    CameraEffects::shake(world(), intensity);
}

void UnitAnimator::SpawnProjectile(const std::string& /*name: the weapon decides*/) {
    PlayerCombat* combat = root().getComponent<PlayerCombat>();
    if (!combat) return;
    glm::vec3 spawn = combat->BulletSpawnPos ? combat->BulletSpawnPos->transform().position()
                                             : root().transform().position();
    if (SceneObject* bone = combat->weaponBone.get())
        if (auto* marker = bone->getComponentInChildren<ProjectileSpawnPos>())
            spawn = marker->transform().position();
    Weapon* weapon = combat->GetCurrentWeapon();
    if (!weapon) return;
    const char* templateName = weapon->weaponName == "Knife"  ? "ProjectileKnife"
                               : weapon->weaponName == "Rock" ? "ProjectileStone"
                               : weapon->weaponName == "Gun"  ? "ProjectileBullet"
                                                              : nullptr;
    if (!templateName) return;
    SceneObject* shot = world().instantiate(templateName, spawn);
    if (!shot) return;
    if (auto* projectile = shot->getComponent<Projectile>()) {
        projectile->direction = combat->currentDirection;
        projectile->SetDamage(weapon->damageObject, *combat);
    }
}

void UnitAnimator::Set_Enemy_Pose_For_Magic_Kick() {
    SceneObject* enemyObject = world().findWithTag(tags::Enemy);
    if (!enemyObject) return;
    auto* enemy = enemyObject->getComponent<EnemyActions>();
    if (!enemy || enemy->isDead) return;
    enemy->TurnToDir(currentDirection);
    if (UnitAnimator* model = enemy->animator.get()) model->SetAnimatorTrigger("Grabed");
}

void UnitAnimator::Reset_After_Magic_Kick() {
    SceneObject& r = root();
    if (auto* state = r.getComponent<UnitState>())
        if (Animator* a = state->Player_Animator.get()) a->applyRootMotion = false;
    PlayerCombat* combat = r.getComponent<PlayerCombat>();
    if (!combat) return;
    if (SceneObject* canvas = combat->ingame_gui_Script.get())
        if (auto* gui = canvas->getInterface<IIngameGui>()) gui->Make_Ui_Buttons_True();
    if (SceneObject* stick = combat->Joystick.get())
        if (auto* joystick = stick->getComponent<UIJoystick>()) {
            joystick->returnToStartPos = true;
            joystick->Stop_JoyStick_During_Grab = false;
        }
    combat->Can_Get_Hit = true;
}

void UnitAnimator::Allow_Attack() {
    if (PlayerCombat* combat = playerCombat()) {
        combat->CanAttack = true;
        combat->CanAttackNext = true;
    }
}

void UnitAnimator::Enable_Cameras() {
    PlayerCombat* combat = playerCombat();
    if (!combat) return;
    setTouchable(combat->dEFEND_bTN.get(), false);
    setTouchable(combat->Button_HIT.get(), false);
    const std::vector<Ref<SceneObject>>* cams =
        combat->currentDirection == DIRECTION::Right  ? &combat->SecondCams_Right
        : combat->currentDirection == DIRECTION::Left ? &combat->Second_Cams_Left
                                                      : nullptr;
    if (!cams || cams->empty()) return;
    const int pick = Random::range(0, static_cast<int>(cams->size()));
    if (SceneObject* cam = (*cams)[static_cast<size_t>(pick)].get()) cam->setActive(true);
}

void UnitAnimator::Disable_Cameras() {
    if (PlayerCombat* combat = playerCombat()) combat->Disable_Cameras();
}

void UnitAnimator::OFF_ScondCamera() {
    PlayerCombat* combat = playerCombat();
    if (!combat || !combat->SecondCamera) return;
    combat->Disable_Cameras();
    if (SceneObject* main = combat->MainCamera.get()) main->setActive(true);
    setTouchable(combat->dEFEND_bTN.get(), true);
    setTouchable(combat->Button_HIT.get(), true);
}

void UnitAnimator::SpawnSlashOnSword() {
    SceneObject* anchor = SlashPosition.get();
    if (SlashForSword.empty() || !anchor || currentDirection == DIRECTION::Left) return;
    const int pick = Random::range(0, static_cast<int>(SlashForSword.size()));
    const TemplateDef* tpl = SlashForSword[static_cast<size_t>(pick)].get();
    if (!tpl) return;
    SceneObject* slash = world().instantiate(*tpl, anchor->transform().position(), glm::quat(1, 0, 0, 0));
    if (!slash) return;
    slash->setParent(anchor);
    slash->transform().setLocalPosition(glm::vec3(0.0f));
    slash->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    slash->transform().setLocalScale(glm::vec3(1.0f));
}

Routine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    co_await seconds(delayBeforeStart);
    std::vector<ShapeRenderer*> found;
    collectRenderers(object(), found);
    std::vector<Ref<ShapeRenderer>> renderers(found.begin(), found.end());
    if (renderers.empty()) {
        world().destroy(root());
        co_return;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        const float frequency = glm::mix(15.0f, 35.0f, MathUtilities::Coserp(0.0f, 1.0f, t));
        const bool shown = std::sin(frequency * static_cast<float>(clock().gameTime)) > 0.0f;
        for (auto& r : renderers)
            if (ShapeRenderer* sr = r.get()) sr->setEnabled(shown);
        t += clock().frameTime * 0.5f;
        co_await nextFrame();
    }
    for (auto& r : renderers)
        if (ShapeRenderer* sr = r.get()) sr->setEnabled(false);
    world().destroy(root());
}

}  // namespace sb::fighters
