// The cooldown counter of the sword move (tag "Time_Controller_sword", 12 s): the Hurricane counter with
// the sword's wait.
#pragma once

#include "game/level/time_controller_for_freez.hpp"

namespace sb::level {

class TimeControllerSwordAttack : public time_controller_for_freez {
    REFLECT_TYPE(TimeControllerSwordAttack, time_controller_for_freez)
  public:
    TimeControllerSwordAttack() { total_time = 12.0f; }
    static void describe(TypeBuilder<TimeControllerSwordAttack>& t);

  protected:
    float workSeconds() const override { return 12.0f; }
};

}  // namespace sb::level
