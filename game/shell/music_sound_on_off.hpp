// The mute of a sound source: the stored "Music" and "Sound" mute when they read "yes".
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb::shell {

// Mutes the sound source on its object exactly while the matching stored switch reads "yes".
class music_sound_on_off : public Component {
    REFLECT_TYPE(music_sound_on_off, Component)
  public:
    bool isMusic = false;
    Asset<AudioClip> victory_sound;

    static void describe(TypeBuilder<music_sound_on_off>& t);

    void onCreate() override { applyMute(); }
    void onFirstFrame() override { applyMute(); }
    void onActivate() override { applyMute(); }
    void onFrame() override { applyMute(); }

    // The music source plays the victory sound once.
    void stop_ingame_play_vic();

    // Mutes or unmutes the source now, for code that sets isMusic after adding the component.
    void applyMute();
};

}  // namespace sb::shell
