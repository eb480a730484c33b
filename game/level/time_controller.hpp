// The level clock and the two special-move cooldown counters. The clock feeds the HUD's `time_remain`
// and has the HUD redraw it each frame while the level runs; the counters show the seconds left of the
// "Hurricane" move (tag "Time_Controller", 7 s) and the sword move (tag "Time_Controller_sword", 12 s)
// once the HUD sends them "Start_Work". All of them measure game time, so they stand still while paused.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace sb::level {

// What the level clock needs of the HUD canvas, which lives in a library above the level flow: the
// canvas takes the seconds since the level loaded (its `time_remain`) and redraws its clock text.
class ILevelClockDisplay {
  public:
    virtual ~ILevelClockDisplay() = default;
    virtual void showLevelTime(float secondsSinceLoad) = 0;

  protected:
    ILevelClockDisplay() = default;
    ILevelClockDisplay(const ILevelClockDisplay&) = default;
    ILevelClockDisplay& operator=(const ILevelClockDisplay&) = default;
};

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

// A cooldown counter: its text shows the whole seconds left of a special move's wait.
class time_controller_for_freez : public Component {
    REFLECT_TYPE(time_controller_for_freez, Component)
  public:
    float total_time = 10.0f;  // seconds left while counting
    float init_time = 0.0f;
    float end_time = 0.0f;  // game time at which the wait is over
    float time_change_at = 0.0f;
    float temp_time = 0.0f;  // the full wait, restarted on activation
    Ref<Text> Hurricane_Time;
    bool do_it = false;

    static void describe(TypeBuilder<time_controller_for_freez>& t);
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void Start_Work();
    void time_finished();

  protected:
    // The wait that "Start_Work" starts.
    virtual float workSeconds() const { return 7.0f; }

  private:
    float now() const;
    void showText(const std::string& text);
};

class TimeControllerSwordAttack : public time_controller_for_freez {
    REFLECT_TYPE(TimeControllerSwordAttack, time_controller_for_freez)
  public:
    TimeControllerSwordAttack() { total_time = 12.0f; }
    static void describe(TypeBuilder<TimeControllerSwordAttack>& t);

  protected:
    float workSeconds() const override { return 12.0f; }
};

}  // namespace sb::level
