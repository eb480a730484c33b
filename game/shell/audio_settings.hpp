// The player's sound settings at work: the two shared volumes (GameManager1), the mute of each
// sound source (music_sound_on_off), the two looks of a mute toggle (sprite_switch) and the volume
// sliders (music_senstivity_value, sound_senstivity_value). The stored "Music" and "Sound" mute
// when they read "yes"; the stored "music_value" and "sound_value" are the volumes, 0..1.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace sb {
class PrefStore;
class SoundSource;
class Slider;
}  // namespace sb

namespace sb::shell {

// The volumes of the whole run. They start at 0.5, the value a fresh store is given, until the
// start-up scene or a GameManager1 copies the stored ones in.
class GameManager1 : public Component {
    REFLECT_TYPE(GameManager1, Component)
  public:
    static float music_volume();
    static float sound_volume();
    static float value();
    static void setMusicVolume(float volume);
    static void setSoundVolume(float volume);

    // Copies the stored volumes into the shared ones, writing 0.5 for a missing one.
    static void loadVolumes(PrefStore& store);

    void onCreate() override;
};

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

// Shows ON while the switch plays and OFF while it is muted.
class sprite_switch : public Component {
    REFLECT_TYPE(sprite_switch, Component)
  public:
    Ref<SceneObject> ON;
    Ref<SceneObject> OFF;
    bool isMusic = false;

    static void describe(TypeBuilder<sprite_switch>& t);

    void onFirstFrame() override;
    // By "Music" and by "Sound", whatever isMusic says.
    void sprite_swap();
    void sprite_swap2();

  private:
    void show(bool muted);
};

// The music volume slider; its value lands in the store and in GameManager1.music_volume.
class music_senstivity_value : public Component {
    REFLECT_TYPE(music_senstivity_value, Component)
  public:
    Ref<Slider> sen_slider;

    static void describe(TypeBuilder<music_senstivity_value>& t);

    void onFirstFrame() override { set_value(); }
    void on_slider_change(float sliderValue);
    void set_value();
};

// The sound volume slider; its value lands in the store and in GameManager1.sound_volume.
class sound_senstivity_value : public Component {
    REFLECT_TYPE(sound_senstivity_value, Component)
  public:
    Ref<Slider> sen_slider;

    static void describe(TypeBuilder<sound_senstivity_value>& t);

    void onFirstFrame() override { set_value(); }
    void on_slider_change(float sliderValue);
    void set_value();
};

}  // namespace sb::shell
