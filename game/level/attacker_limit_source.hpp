// How the older wave component answers the enemy registry's question for the attacker limit.
#pragma once

#include "game/fighters/enemy_manager.hpp"

namespace sb::level {

// The registry asks for the attacker limit as MaxAttackers(), which is also the name of the older
// wave component's field: the answer goes through attackerLimit() so both names can stay.
class AttackerLimitSource : public fighters::IEnemyAttackerLimit {
  public:
    int MaxAttackers() const final { return attackerLimit(); }

  protected:
    virtual int attackerLimit() const = 0;
};

}  // namespace sb::level
