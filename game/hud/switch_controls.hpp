// The swap between the two on-screen control sets, the fist-fight buttons and the baseball-bat
// buttons. Only the buttons change: the fighter is not told.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::hud {

class SwitchControls : public Component {
    REFLECT_TYPE(SwitchControls, Component)
  public:
    Ref<SceneObject> Fight_Controls;
    Ref<SceneObject> BaseBallBat_Controls;
    int32_t ControlIn_Use = 1;  // 1: the fight set is shown; 2: the baseball-bat set

    static void describe(TypeBuilder<SwitchControls>& t);
    // Bound to a button: shows the other set.
    void Switch_Controls_BTN();
};

}  // namespace sb::hud
