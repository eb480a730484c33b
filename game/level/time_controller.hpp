// The level clock. It feeds the HUD's `time_remain` and has the HUD redraw it each frame while the level
// runs; it measures game time, so it stands still while paused.
#pragma once

#include "engine/core/component.hpp"

#include "game/level/level_clock_display.hpp"

namespace sb::level {

// The running level clock: shows its time on the clock display of the object tagged "ingamegui".
class time_controller : public Component {
    REFLECT_TYPE(time_controller, Component)
  public:
    float init_time = 0.0f;  // seconds since the level was loaded
    Ref<Component> gui_script;

    static void describe(TypeBuilder<time_controller>& t);
    void onFirstFrame() override;
    void onFrame() override;

  private:
    ILevelClockDisplay* display() const;
    Component* findHudClock() const;
    bool warnedNoHud_ = false;
};

}  // namespace sb::level
