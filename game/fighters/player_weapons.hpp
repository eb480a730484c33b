// The player's weapon and pick-ups: the weapon the level type hands out (the gun is a Weapon, swords
// and bats are shown in the hand and swing through the combos), using and wearing the carried weapon
// until it breaks, the projectile a throw or a shot releases, and picking up an item in range. A plain
// helper owned by PlayerCombat (player_combat.hpp); its routines run on that component.
#pragma once

#include "engine/core/routine.hpp"

#include "game/fighters/level_type.hpp"

namespace sb {
class SceneObject;
}

namespace sb::fighters {

class PlayerCombat;
class Weapon;

class PlayerWeapons {
  public:
    explicit PlayerWeapons(PlayerCombat& fighter) : fighter_(fighter) {}
    PlayerWeapons(const PlayerWeapons&) = delete;
    PlayerWeapons& operator=(const PlayerWeapons&) = delete;

    // The weapon and the hand models of a level of type `levelType`.
    void switchControls(Level_Type levelType);
    // Carries `weapon` from now on, its hand model under the weapon bone.
    void equip(Weapon& weapon);
    // One use of the carried weapon (nothing without one); the last use breaks it at its end.
    void use();
    // After `delay` seconds the carried weapon breaks and is gone.
    Routine breakAfter(float delay);
    // The pick-up animation, and the item taken a little later.
    void interactWithItem();
    // Sends "OnPickup" to the item still in range.
    void pickupItem();
    void itemInRange(SceneObject* item);
    // Forgets the item in range if it is `item`.
    void itemOutOfRange(SceneObject* item);
    // The carried weapon's projectile ("Knife", "Rock", "Gun"), from the weapon's spawn marker or
    // the player's spawn point, flying the way the player faces.
    void releaseProjectile();

  private:
    PlayerCombat& fighter_;
};

}  // namespace sb::fighters
