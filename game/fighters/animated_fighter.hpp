// What a fighter's animation clips call back on the fighter itself. The clips' events reach the
// model's UnitAnimator (unit_animator.hpp), which hands those that belong to the fighting logic to
// the component implementing this interface on the fighter's root object: PlayerCombat for the
// player, EnemyActions for an enemy. The bridge never asks which kind of fighter it serves.
#pragma once

namespace sb::fighters {

class IAnimatedFighter {
  public:
    virtual ~IAnimatedFighter() = default;

    // "Ready": the action the clip played is over.
    virtual void animationReady() = 0;
    // "Check4Hit": the clip's hit frame, where the attack in progress tests for targets.
    virtual void animationHitFrame() = 0;

    // The events below only the player's clips raise; an enemy ignores them.

    // "SpawnProjectile": the carried weapon's projectile leaves the hand.
    virtual void releaseProjectile() {}
    // "Reset_After_Magic_Kick": control comes back after the magic kick.
    virtual void endMagicKick() {}
    // "Allow_Attack": the one-button attack and the next sword swing may start again.
    virtual void allowNextAttack() {}
    // "Enable_Cameras": one close-up camera on the side the fighter faces comes on.
    virtual void showCloseUpCamera() {}
    // "Disable_Cameras": every close-up camera goes off.
    virtual void hideCloseUpCameras() {}
    // "OFF_ScondCamera": the close-up view ends and the main camera takes over.
    virtual void endCloseUpView() {}
};

}  // namespace sb::fighters
