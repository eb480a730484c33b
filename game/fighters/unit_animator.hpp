// The bridge between a fighter's logic and its animation, on the model child of every fighter. The
// fighting code drives the controller only through it (triggers, bools, floats), and the clips call
// it back by name at fixed frames: ready again, test for a hit, show a dust puff, push the unit,
// release a projectile. The events of the fighting logic go to the root's IAnimatedFighter
// (animated_fighter.hpp: PlayerCombat for the player, EnemyActions for an enemy); the rest are
// handled here (effects, pushes, the flicker before a dead body disappears, the magic-kick pose).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

class IAnimatedFighter;

class UnitAnimator : public Component {
    REFLECT_TYPE(UnitAnimator, Component)
  public:
    DIRECTION currentDirection = DIRECTION::Right;  // the facing the events use (pushes, slashes)
    Asset<TemplateDef> DustEffectLand;
    Asset<TemplateDef> DustEffectJump;
    Asset<TemplateDef> HitEffect;
    Asset<TemplateDef> DefendEffect;
    Ref<Animator> animator;  // the controller on this object when the scene data leaves it empty
    bool isplayer = false;   // the root is tagged "Player"; names what a missing fighter should have been
    Ref<SceneObject> Pos_For_Running_Kick;  // on an enemy: where the player's running kick starts
    Ref<SceneObject> SlashPosition;
    std::vector<Asset<TemplateDef>> SlashForSword;

    static void describe(TypeBuilder<UnitAnimator>& t);
    void onCreate() override;

    // Animation events.
    void Ready();
    void Check4Hit();
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    void PlaySFX(const std::string& sfxName);
    void AddForce(float force);
    void CamShake(float intensity);
    void SpawnProjectile(const std::string& name);
    void Set_Enemy_Pose_For_Magic_Kick();
    void Reset_After_Magic_Kick();
    void Allow_Attack();
    void Enable_Cameras();
    void Disable_Cameras();
    void OFF_ScondCamera();
    void SpawnSlashOnSword();
    void HideShoulder_BaseBallBat() {}  // the baseball-bat clips call these; nothing to do
    void ShowShoulder_BaseBallBat() {}

    // Called by the fighting code.
    void SetAnimatorTrigger(std::string_view triggerName);
    void SetAnimatorBool(std::string_view name, bool state);
    void SetAnimatorFloat(std::string_view name, float value);
    void SetDirection(DIRECTION dir) { currentDirection = dir; }
    // The flicker before a dead fighter disappears, for the caller to start; ends by destroying the
    // root object.
    Routine FlickerCoroutine(float delayBeforeStart);

    // The root object of the fighter (the parent of this model, or this object without one).
    SceneObject& root() const;

  private:
    // The fighting logic on the root, or null.
    IAnimatedFighter* fighter() const;
    void spawnAt(const Asset<TemplateDef>& effect, const glm::vec3& position);
    void setDirectionOp(int dir) { SetDirection(static_cast<DIRECTION>(dir)); }
    Routine push(float force);
};

}  // namespace sb::fighters
