// Sounds that are not the fighting's own: playFX on the main camera plays the interface clicks and
// calls (each only while the shared sound volume is above 0), and Sounds_Manager_NEW plays a
// background voice-over every 10 seconds of game time during a level.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"

namespace sb {
class SoundSource;
}

namespace sb::shell {

class playFX : public Component {
    REFLECT_TYPE(playFX, Component)
  public:
    Asset<AudioClip> click;
    Asset<AudioClip> back_btn_sound;
    Asset<AudioClip> buy_btn_sound;
    Asset<AudioClip> air_strike_sound;
    Asset<AudioClip> request_air_strike;
    Asset<AudioClip> open_fire;
    Asset<AudioClip> mission_accomplish;
    Asset<AudioClip> under_heavy_fire;
    std::vector<Asset<AudioClip>> player_killed;
    Asset<AudioClip> play_sound;

    static void describe(TypeBuilder<playFX>& t);

    void Click();  // also the named message "Click" every button handler sends
    void back_press();
    void buy_press();
    void play_btn_pressed();
    void play_air_strike_sound();
    void play_request_air_strike();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    void play_player_killed_sound();

  private:
    void playOnce(const Asset<AudioClip>& clip, float volumeScale);
};

class Sounds_Manager_NEW : public Component {
    REFLECT_TYPE(Sounds_Manager_NEW, Component)
  public:
    static constexpr float kInterval = 10.0f;  // game seconds between two voice-overs

    // Played from index 1 on, wrapping to 0; the last clip is never played.
    std::vector<Asset<AudioClip>> BG_VoiceOvers;
    int32_t counter = 1;

    static void describe(TypeBuilder<Sounds_Manager_NEW>& t);

    void onFirstFrame() override;
    void onDeactivate() override;

  private:
    Routine playNext();
    void playClip(size_t index);

    Ref<SoundSource> m_audioSource;
};

}  // namespace sb::shell
