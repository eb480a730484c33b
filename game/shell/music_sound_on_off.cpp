/*
 * Mutes or unmutes the sound source on its own object from a stored switch. The switch is read
 * again on every frame, so a changed setting takes effect without a notification.
 */
#include "game/shell/music_sound_on_off.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

void music_sound_on_off::describe(TypeBuilder<music_sound_on_off>& t) {
    t.field("isMusic", &music_sound_on_off::isMusic)
        .field("victory_sound", &music_sound_on_off::victory_sound)
        .op("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

// isMusic picks the key: Music when true, Sound when false. onCreate may already have run with the
// default false, so code that sets isMusic later calls this again.
void music_sound_on_off::applyMute() {
    // The source may be added after this component; it is muted from the next hook on.
    if (auto* source = getComponent<SoundSource>())
        source->setMute(switchedOff(world(), isMusic ? progression::keys::Music : progression::keys::Sound));
}

void music_sound_on_off::stop_ingame_play_vic() {
    // Components on effect sources ignore the call.
    if (!isMusic) return;
    if (auto* source = getComponent<SoundSource>())
        source->playOneShot(victory_sound);
    else
        Log::warning("AUDIO", object().path() + ": no SoundSource for the victory sound");
}

}  // namespace sb::shell
