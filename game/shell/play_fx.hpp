// The interface's own sounds: playFX on the main camera plays the interface clicks and calls, each only
// while the shared sound volume is above 0.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb::shell {

// What every button handler does for its click: the named message "Click" to `camera`, else to the
// object tagged "MainCamera", whose playFX plays it.
void askForTheClick(World& world, SceneObject* camera = nullptr);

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

}  // namespace sb::shell
