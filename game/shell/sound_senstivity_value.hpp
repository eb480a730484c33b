// The sound volume slider.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {

class Slider;

}  // namespace sb

namespace sb::shell {

// The sound volume slider; its value lands in the store and in GameManager1.sound_volume.
class sound_senstivity_value : public Component {
    REFLECT_TYPE(sound_senstivity_value, Component)
  public:
    Ref<Slider> sen_slider;

    static void describe(TypeBuilder<sound_senstivity_value>& t);

    void onFirstFrame() override { set_value(); }
    void on_slider_change(float sliderValue);
    void set_value();
};

}  // namespace sb::shell
