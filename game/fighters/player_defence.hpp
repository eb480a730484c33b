// The receiving side of the player's fight: blocking while "Defend" is held, the reaction to an
// attack that reaches the player (blocked, an ordinary hit, or a knock-down with its launch, fall,
// slide and stand-up), and the death that loses the level after a fixed delay. A plain helper owned
// by PlayerCombat (player_combat.hpp); its routines run on that component.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb {
class SceneObject;
}

namespace sb::fighters {

class PlayerCombat;

class PlayerDefence {
  public:
    explicit PlayerDefence(PlayerCombat& fighter) : fighter_(fighter) {}
    PlayerDefence(const PlayerDefence&) = delete;
    PlayerDefence& operator=(const PlayerDefence&) = delete;

    // Every frame with the relay's defend key: blocks, standing still, or stops blocking.
    void block(bool defend);
    // An attack reaching the player.
    void hit(DamageObject& d);
    // A blocked hit: a spark, a sound and a push back, no health lost.
    void blockedHit(DamageObject& d);
    // Counts a hit towards a knock-down; the count starts again after a quiet spell.
    void countHit();
    // Ground right under the capsule, on the "Environment" layer.
    bool onGround() const;
    // Thrown away from `inflictor`, down, a slide, and up again.
    Routine knockDown(Ref<SceneObject> inflictor);
    // The "Death" message; only the first counts.
    void die();
    // After a delay the level is lost.
    Routine loseAfterDelay();
    // Tells the level outcome that the level is lost.
    void reportLoss();

  private:
    glm::vec3 bodyVelocity() const;  // zero without a body

    PlayerCombat& fighter_;
    bool deathHandled_ = false;
};

}  // namespace sb::fighters
