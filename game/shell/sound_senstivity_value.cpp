/*
 * Does for the sound volume what the music slider does for music, with its own key and setter:
 * store, read back, apply.
 */
#include "game/shell/sound_senstivity_value.hpp"

#include "engine/ui/slider.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

void sound_senstivity_value::describe(TypeBuilder<sound_senstivity_value>& t) {
    t.field("sen_slider", &sound_senstivity_value::sen_slider)
        .op("on_slider_change", &sound_senstivity_value::on_slider_change)
        .op("set_value", &sound_senstivity_value::set_value);
}

// Storing comes first because set_value does not receive the slider's number.
void sound_senstivity_value::on_slider_change(float sliderValue) {
    storeSliderValue(world(), progression::keys::sound_value, sliderValue);
    set_value();
}

void sound_senstivity_value::set_value() {
    // The first frame also comes through here, so a saved volume is applied before the player
    // touches the slider.
    GameManager1::setSoundVolume(showStoredValue(world(), sen_slider, progression::keys::sound_value, *this));
    GameManager1::applyVolumes(world());
}

}  // namespace sb::shell
