// The guard of the grab combo's button (the grab combo's blows): usable only while the player's grab holds
// an enemy or a grab-combo step plays, wherever he stands.
#pragma once

#include "game/level/allow_power_punch.hpp"

namespace sb::level {

class GrabComboButtonHandler : public Allow_Power_Punch {
    REFLECT_TYPE(GrabComboButtonHandler, Allow_Power_Punch)
  public:
    static void describe(TypeBuilder<GrabComboButtonHandler>& t);
    bool isPlayerHoldingAnEnemy() const;

  protected:
    bool usable() const override { return isPlayerHoldingAnEnemy(); }
};

}  // namespace sb::level
