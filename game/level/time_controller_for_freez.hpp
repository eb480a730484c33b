// The cooldown counter of the "Hurricane" move (tag "Time_Controller", 7 s): once the HUD sends it
// "Start_Work" it shows the seconds left of the move's wait. It measures game time, so it stands still
// while paused.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace sb::level {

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

}  // namespace sb::level
