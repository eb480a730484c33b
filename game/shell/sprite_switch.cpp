/*
 * Shows one of two objects according to a stored mute switch. No state is kept here: each refresh
 * reads the store again, so the new value has to be stored before a swap is called.
 */
#include "game/shell/sprite_switch.hpp"

#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

void sprite_switch::describe(TypeBuilder<sprite_switch>& t) {
    t.field("ON", &sprite_switch::ON)
        .field("OFF", &sprite_switch::OFF)
        .field("isMusic", &sprite_switch::isMusic)
        .op("sprite_swap", &sprite_switch::sprite_swap)
        .op("sprite_swap2", &sprite_switch::sprite_swap2);
}

void sprite_switch::show(bool muted) {
    // Either object may be unset; the other one still follows the switch.
    if (ON) ON->setActive(!muted);
    if (OFF) OFF->setActive(muted);
}

void sprite_switch::onFirstFrame() {
    show(switchedOff(world(), isMusic ? progression::keys::Music : progression::keys::Sound));
}

void sprite_switch::sprite_swap() {
    show(switchedOff(world(), progression::keys::Music));
}

void sprite_switch::sprite_swap2() {
    show(switchedOff(world(), progression::keys::Sound));
}

}  // namespace sb::shell
