// A pop-up transition that scales its object up.
#pragma once

#include "game/decor/popup_transition.hpp"

namespace sb::decor {

// Pops the object up from a uniform `initial_scale_factor` to `final_scale_factor`, then shows the
// follow-up objects. Sound-driven, the first run lasts as long as `hit_sound`, plays it at the start
// and again at 30 %, spawns `sound_end_effect` there and then falls back to `speed` for good.
class popup_scaling : public PopupTransition {
    REFLECT_TYPE(popup_scaling, PopupTransition)
  public:
    static void describe(TypeBuilder<popup_scaling>& t);

    float instantiate_z_pos = -22.0f;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
