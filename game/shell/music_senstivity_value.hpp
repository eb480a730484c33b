// The music volume slider.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {

class Slider;

}  // namespace sb

namespace sb::shell {

// The music volume slider; its value lands in the store and in GameManager1.music_volume.
class music_senstivity_value : public Component {
    REFLECT_TYPE(music_senstivity_value, Component)
  public:
    Ref<Slider> sen_slider;

    static void describe(TypeBuilder<music_senstivity_value>& t);

    void onFirstFrame() override { set_value(); }
    void on_slider_change(float sliderValue);
    void set_value();
};

}  // namespace sb::shell
