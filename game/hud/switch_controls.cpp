/*
 * Swaps two sets of controls on one button press, with ControlIn_Use recording which is shown: 1
 * for Fight_Controls, 2 for BaseBallBat_Controls.
 */
#include "game/hud/switch_controls.hpp"

#include "engine/core/scene_object.hpp"

#include "game/level/set_active.hpp"

namespace sb::hud {

void SwitchControls::describe(TypeBuilder<SwitchControls>& t) {
    t.field("Fight_Controls", &SwitchControls::Fight_Controls)
        .field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls)
        .field("ControlIn_Use", &SwitchControls::ControlIn_Use)
        .op("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
}

// ControlIn_Use must match the set that is active at the start, since the panels themselves are
// not checked. With a value other than 1 or 2, a press does nothing.
void SwitchControls::Switch_Controls_BTN() {
    if (ControlIn_Use == 2) {
        level::setActive(BaseBallBat_Controls, false);
        level::setActive(Fight_Controls, true);
        ControlIn_Use = 1;
    } else if (ControlIn_Use == 1) {
        level::setActive(Fight_Controls, false);
        level::setActive(BaseBallBat_Controls, true);
        ControlIn_Use = 2;
    }
}

}  // namespace sb::hud
