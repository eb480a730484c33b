// A pop-up transition that scales its object up, with a sound-driven run that spawns its effect at a
// fixed place.
#pragma once

#include "game/decor/popup_transition.hpp"

namespace sb::decor {

// As popup_scaling, but the follow-up objects appear at half way, and a sound-driven run spawns
// its effect at a fixed place, stays sound-driven and never shows the follow-up objects.
class popup_scaling_disable : public PopupTransition {
    REFLECT_TYPE(popup_scaling_disable, PopupTransition)
  public:
    static void describe(TypeBuilder<popup_scaling_disable>& t);

    float instantiate_x_pos = -22.0f;
    float instantiate_y_pos = -22.0f;
    float instantiate_z_pos = -22.0f;

  protected:
    void setUp(bool firstRun) override;
    void onFrame() override;
};

}  // namespace sb::decor
