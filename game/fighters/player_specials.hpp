// The player's special moves: the magic kick and its pieces the scene data may bind, the running
// punch and kick, the instant power kill (a homing running kick that spends one stored item), and
// the slide that moves a cornering enemy to the player's front or back wall point. A plain helper
// owned by PlayerCombat (player_combat.hpp); its routines run on that component.
#pragma once

#include "engine/core/routine.hpp"

#include "game/fighters/fighter_types.hpp"
#include "game/fighters/input_action.hpp"

namespace sb {
class SceneObject;
}

namespace sb::fighters {

class PlayerCombat;

class PlayerSpecials {
  public:
    explicit PlayerSpecials(PlayerCombat& fighter) : fighter_(fighter) {}
    PlayerSpecials(const PlayerSpecials&) = delete;
    PlayerSpecials& operator=(const PlayerSpecials&) = delete;

    // "MAGICKICK": the magic kick.
    void magicKick();
    // The first enemy, unless dead, held at the player's magic-kick point facing the player's way.
    void holdEnemyForMagicKick();
    // Hides the magic kick's effects and hands its camera point back to the camera rig.
    void hideMagicKickEffects();
    // One frame later: the effects hidden and the magic kick started.
    Routine magicKickAfterAFrame();
    // The magic kick's end: root motion off, buttons shown, joystick released, hittable again.
    void endMagicKick();
    // Every enemy's action ends.
    void readyEveryEnemy();

    // A running punch or kick: the run ends and `record` starts unless it is empty.
    void runningAttack(DamageObject& record, InputAction input);
    // "runkick": the power kill, or the item shop when none is stored.
    void instantPowerKill();
    // The power kill's approach run, once per frame while IS_Allow_Move.
    void approachStep();

    // At the start of a hit on the player in HIT: the attacking enemy in reach slides away when
    // several enemies all face the player's way.
    void slideCorneringEnemy();
    // Picks Enemy_Near_Player and starts its slide; `onlyAttacking` limits it to an attacking enemy.
    void startWallSlide(bool onlyAttacking);
    // The wall slide of Enemy_Near_Player, once per frame.
    void wallSlideStep();
    // Shortly after the slide: the slid enemy fights again.
    Routine enableSlidEnemy();

  private:
    // Spends one stored power kill and starts the approach run to `target`'s running-kick point.
    void commitPowerKill(SceneObject& target);
    void turnAround();

    PlayerCombat& fighter_;
};

}  // namespace sb::fighters
