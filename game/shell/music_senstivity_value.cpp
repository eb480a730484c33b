/*
 * Carries a music slider change into the store first and from there into GameManager1, the same
 * route the first frame takes to show and apply the saved volume.
 */
#include "game/shell/music_senstivity_value.hpp"

#include "engine/ui/slider.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

void music_senstivity_value::describe(TypeBuilder<music_senstivity_value>& t) {
    t.field("sen_slider", &music_senstivity_value::sen_slider)
        .op("on_slider_change", &music_senstivity_value::on_slider_change)
        .op("set_value", &music_senstivity_value::set_value);
}

// The store is written before set_value, which takes no argument and works from the stored key.
void music_senstivity_value::on_slider_change(float sliderValue) {
    storeSliderValue(world(), progression::keys::music_value, sliderValue);
    set_value();
}

void music_senstivity_value::set_value() {
    GameManager1::setMusicVolume(showStoredValue(world(), sen_slider, progression::keys::music_value, *this));
    // applyVolumes is handed only the world, so the new volume must already be set.
    GameManager1::applyVolumes(world());
}

}  // namespace sb::shell
