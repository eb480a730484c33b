/*
 * Toggles between two control sets, with ControlIn_Use as the record of which one is shown.
 */
#include "game/fighters/switch_controls.hpp"

#include "engine/core/scene_object.hpp"

namespace sb::fighters {
namespace {
// A set that is not assigned is skipped, and the switch still goes on.
void show(const Ref<SceneObject>& set, bool on) {
    if (SceneObject* o = set.get()) o->setActive(on);
}
}  // namespace

void SwitchControls::describe(TypeBuilder<SwitchControls>& t) {
    t.field("Fight_Controls", &SwitchControls::Fight_Controls)
        .field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls)
        .field("ControlIn_Use", &SwitchControls::ControlIn_Use)
        .op("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
}

void SwitchControls::Switch_Controls_BTN() {
    // The branches exclude each other, so a 2 just turned into 1 is not switched back in the same
    // press. Other values change nothing.
    if (ControlIn_Use == 2) {
        show(BaseBallBat_Controls, false);
        show(Fight_Controls, true);
        ControlIn_Use = 1;
    } else if (ControlIn_Use == 1) {
        show(Fight_Controls, false);
        show(BaseBallBat_Controls, true);
        ControlIn_Use = 2;
    }
}

}  // namespace sb::fighters
