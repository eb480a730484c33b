/*
 * Plays the interface's one-shot sounds through the sound source on its own object. Button
 * handlers reach it with a message sent to the camera, and the other sounds are operations that
 * can be called by name. The public methods only choose a clip and a volume scale; playOnce holds
 * the volume check and the warning for a missing source.
 */
#include "game/shell/play_fx.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/shell/game_manager1.hpp"

namespace sb::shell {

// A camera that is passed in is used as it is, with no second lookup if it carries no playFX. When
// none is passed and no object has the tag, the click is dropped silently.
void askForTheClick(World& world, SceneObject* camera) {
    if (!camera) camera = world.findWithTag(tags::MainCamera);
    if (camera) world.send(*camera, messages::Click);
}

void playFX::describe(TypeBuilder<playFX>& t) {
    t.field("click", &playFX::click)
        .field("back_btn_sound", &playFX::back_btn_sound)
        .field("buy_btn_sound", &playFX::buy_btn_sound)
        .field("air_strike_sound", &playFX::air_strike_sound)
        .field("request_air_strike", &playFX::request_air_strike)
        .field("open_fire", &playFX::open_fire)
        .field("mission_accomplish", &playFX::mission_accomplish)
        .field("under_heavy_fire", &playFX::under_heavy_fire)
        .field("player_killed", &playFX::player_killed)
        .field("play_sound", &playFX::play_sound)
        .op("Click", &playFX::Click)
        .op("back_press", &playFX::back_press)
        .op("buy_press", &playFX::buy_press)
        .op("play_btn_pressed", &playFX::play_btn_pressed)
        .op("play_air_strike_sound", &playFX::play_air_strike_sound)
        .op("play_request_air_strike", &playFX::play_request_air_strike)
        .op("play_open_fire_sound", &playFX::play_open_fire_sound)
        .op("play_mission_accomplish_sound", &playFX::play_mission_accomplish_sound)
        .op("play_under_heavy_fire", &playFX::play_under_heavy_fire)
        .op("play_player_killed_sound", &playFX::play_player_killed_sound);
}

void playFX::playOnce(const Asset<AudioClip>& clip, float volumeScale) {
    // Checked before the source is looked up, so with the sound off a missing source gives no
    // warning.
    if (GameManager1::sound_volume() <= 0.0f) return;
    if (auto* source = getComponent<SoundSource>())
        source->playOneShot(clip, volumeScale);
    else
        Log::warning("AUDIO", object().path() + ": playFX has no SoundSource to play on");
}

// The shared volume is only a gate in playOnce and is not multiplied in: at volume 0.5 the click
// still goes out with scale 0.3.
void playFX::Click() {
    playOnce(click, 0.3f);
}
void playFX::back_press() {
    playOnce(back_btn_sound, 0.8f);
}
void playFX::buy_press() {
    playOnce(buy_btn_sound, 0.8f);
}
void playFX::play_btn_pressed() {
    playOnce(play_sound, 0.3f);
}
void playFX::play_air_strike_sound() {
    playOnce(air_strike_sound, 1.0f);
}
void playFX::play_request_air_strike() {
    playOnce(request_air_strike, 1.0f);
}
void playFX::play_open_fire_sound() {
    playOnce(open_fire, 1.0f);
}
void playFX::play_mission_accomplish_sound() {
    playOnce(mission_accomplish, 1.0f);
}
void playFX::play_under_heavy_fire() {
    playOnce(under_heavy_fire, 1.0f);
}
void playFX::play_player_killed_sound() {
    // Without this return the pick below would index an empty vector.
    if (player_killed.empty()) {
        Log::warning("AUDIO", object().path() + ": player_killed has no clips");
        return;
    }
    // With three clips this calls range(0, 3) and relies on the upper bound being left out, since
    // index 3 would lie past the end.
    playOnce(player_killed[static_cast<size_t>(Random::range(0, static_cast<int>(player_killed.size())))],
             1.0f);
}

}  // namespace sb::shell
