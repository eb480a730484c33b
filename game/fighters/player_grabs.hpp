// The player's grabs: the opening grab, the grab combo's steps that hold enemies still while the
// chain lasts, and every release that lets held enemies fight again (before most attacks, on "Jump"
// and "Defend", and 2 s of real time after a grab step nobody followed up). A plain helper owned by
// PlayerCombat (player_combat.hpp); its routines run on that component.
#pragma once

#include "engine/core/routine.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb::fighters {

class PlayerCombat;

class PlayerGrabs {
  public:
    explicit PlayerGrabs(PlayerCombat& fighter) : fighter_(fighter) {}
    PlayerGrabs(const PlayerGrabs&) = delete;
    PlayerGrabs& operator=(const PlayerGrabs&) = delete;

    // "GrabCombo": the grab that opens the chain.
    void openingGrab();
    // "GRABCOMBO" outside the chain: the step after the last one while its window is open, else the
    // first; makes the player unhittable and freezes the joystick for the chain.
    void grabComboStep();
    // Lets held enemies go when the last attack is a grab step that holds them.
    void releaseIfHolding();
    // The same after the opening grab too, and the player back to idle.
    void releaseToIdle();
    // Lets held enemies go 2 s of real time after the attack `started`, unless another attack
    // followed it or the next grab hit is queued.
    Routine releaseAfterHold(AttackRef started);
    // One physics step later: hittable again and the joystick released.
    Routine freeAfterAStep();
    // True while a grab-combo step plays, or while the last attack was a grab that still holds an
    // enemy.
    bool holdsAnEnemy() const;

  private:
    // Every held enemy (neither dead nor AI-enabled) back to idle with its AI on.
    void releaseHeldEnemies();

    PlayerCombat& fighter_;
};

}  // namespace sb::fighters
