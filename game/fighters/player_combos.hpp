// The player's combos: the punch and kick combos (and the grab combo's chain) that "Ready" carries
// on, the one-button attack that is a punch or a kick by chance, and the sword and bat swings of
// those levels. A plain helper owned by PlayerCombat (player_combat.hpp); it reads and writes the
// component's records, step number, continue flags and last attack, and starts attacks through it.
#pragma once

#include <vector>

#include "game/fighters/fighter_types.hpp"
#include "game/fighters/input_action.hpp"

namespace sb::fighters {

class PlayerCombat;

class PlayerCombos {
  public:
    explicit PlayerCombos(PlayerCombat& fighter) : fighter_(fighter) {}
    PlayerCombos(const PlayerCombos&) = delete;
    PlayerCombos& operator=(const PlayerCombos&) = delete;

    // Starts a record of `swings` drawn at random and blocks the next sword swing until the
    // animation allows it; false (nothing started) when the list is empty or the record is.
    bool swing(std::vector<DamageObject>& swings, UNITSTATE state);
    // The one-button attack: checks the enemy in front, switches the close-up cameras off and draws
    // the action it stands for, "Punch" or "Kick" with equal chance.
    InputAction oneButton();
    // Makes the hit and defend buttons ignore touches while an engaged enemy in front stands just
    // out of reach.
    void checkFrontEnemy();
    // Starts the next step of `combo` while the last attack's window is open and nothing is queued,
    // else its first step; an empty slot starts nothing.
    void startStep(std::vector<DamageObject>& combo, bool continueFlag, UNITSTATE state, InputAction input);
    // Queues one further step of the combo `flag` belongs to; the other combos' queued steps go.
    void queueStep(bool& flag);
    // The end of an attack: the queued step starts, or the player is idle again.
    void ready();

  private:
    // Starts the step after attackNum of a queued combo, wrapping round after the last.
    void continueCombo(std::vector<DamageObject>& combo, UNITSTATE state, InputAction input);

    PlayerCombat& fighter_;
};

}  // namespace sb::fighters
