/*
 * Keeps the stored preferences, the shared volumes and the scene's widgets in step, with the store
 * as the source of truth. A slider change is clamped, stored, read back into the slider and then
 * copied to the shared volume. The mute switches are only read here: music_sound_on_off polls them
 * from its hooks, and sprite_switch reads them when it first shows and on each swap message.
 */
#include "game/shell/audio_settings.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/slider.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::shell {
namespace {

// Serves both as the shared volumes' initial value and as what a missing key is given, so loading
// from a fresh store changes nothing.
constexpr float kFreshVolume = 0.5f;

struct SharedVolumes {
    float music = kFreshVolume;
    float sound = kFreshVolume;
    float value = kFreshVolume;
};

ProcessWide<SharedVolumes>& volumes() {
    static ProcessWide<SharedVolumes> v;
    return v;
}

// Only the exact text "yes" switches off; "Yes" or "1" leaves the sound on.
bool switchedOff(World& world, std::string_view key) {
    return world.system<PrefStore>().getString(key) == "yes";
}

// The stored volume, 0.5 written first when it is missing.
float storedVolume(PrefStore& store, std::string_view key) {
    // Testing for the key rather than the value keeps a stored 0 as a real choice instead of
    // turning it back into 0.5.
    if (!store.hasKey(key)) store.setFloat(key, kFreshVolume);
    return store.getFloat(key);
}

// Stores the slider's value, clamped, under `key`.
void storeSliderValue(World& world, std::string_view key, float sliderValue) {
    world.system<PrefStore>().setFloat(key, std::clamp(sliderValue, 0.0f, 1.0f));
}

// Moves the slider to the stored value and answers it.
float showStoredValue(World& world, const Ref<Slider>& slider, std::string_view key, const Component& owner) {
    const float stored = storedVolume(world.system<PrefStore>(), key);
    if (slider)
        slider->setValueWithoutNotify(stored);
    else
        Log::warning("AUDIO", owner.object().path() + ": sen_slider is not set");
    return stored;
}

}  // namespace

float GameManager1::music_volume() {
    return volumes()->music;
}
float GameManager1::sound_volume() {
    return volumes()->sound;
}
float GameManager1::value() {
    return volumes()->value;
}
void GameManager1::setMusicVolume(float volume) {
    volumes()->music = volume;
}
void GameManager1::setSoundVolume(float volume) {
    volumes()->sound = volume;
}

// One stored number feeds both music and value, but setMusicVolume changes music alone. After
// loading 0.5 and moving the slider to 0.8, music_volume() gives 0.8 and value() still 0.5.
void GameManager1::loadVolumes(PrefStore& store) {
    volumes()->music = volumes()->value = storedVolume(store, progression::keys::music_value);
    volumes()->sound = storedVolume(store, progression::keys::sound_value);
}

void GameManager1::onCreate() {
    loadVolumes(world().system<PrefStore>());
}

void music_sound_on_off::describe(TypeBuilder<music_sound_on_off>& t) {
    t.field("isMusic", &music_sound_on_off::isMusic)
        .field("victory_sound", &music_sound_on_off::victory_sound)
        .op("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

// Called from every hook of the component, so a switch changed in the store takes effect on the
// next frame without anyone notifying the source. A missing source is passed over silently, as it
// may come later.
void music_sound_on_off::applyMute() {
    // The source may be added after this component; it is muted from the next hook on.
    if (auto* source = getComponent<SoundSource>())
        source->setMute(switchedOff(world(), isMusic ? progression::keys::Music : progression::keys::Sound));
}

// Effect sources ignore the message, so it can be sent to objects of both kinds and only the music
// one answers. The clip is added as a one-shot; nothing here stops what is already playing.
void music_sound_on_off::stop_ingame_play_vic() {
    if (!isMusic) return;
    if (auto* source = getComponent<SoundSource>())
        source->playOneShot(victory_sound);
    else
        Log::warning("AUDIO", object().path() + ": no SoundSource for the victory sound");
}

void sprite_switch::describe(TypeBuilder<sprite_switch>& t) {
    t.field("ON", &sprite_switch::ON)
        .field("OFF", &sprite_switch::OFF)
        .field("isMusic", &sprite_switch::isMusic)
        .op("sprite_swap", &sprite_switch::sprite_swap)
        .op("sprite_swap2", &sprite_switch::sprite_swap2);
}

void sprite_switch::show(bool muted) {
    if (ON) ON->setActive(!muted);
    if (OFF) OFF->setActive(muted);
}

void sprite_switch::onFirstFrame() {
    show(switchedOff(world(), isMusic ? progression::keys::Music : progression::keys::Sound));
}

// Shows what the store says rather than flipping the current look, so the new switch value must be
// stored before this message is sent. Repeated calls give the same result.
void sprite_switch::sprite_swap() {
    show(switchedOff(world(), progression::keys::Music));
}

void sprite_switch::sprite_swap2() {
    show(switchedOff(world(), progression::keys::Sound));
}

void music_senstivity_value::describe(TypeBuilder<music_senstivity_value>& t) {
    t.field("sen_slider", &music_senstivity_value::sen_slider)
        .op("on_slider_change", &music_senstivity_value::on_slider_change)
        .op("set_value", &music_senstivity_value::set_value);
}

// The store has to be written first, because set_value reads it back: a slider value of 1.3 is
// stored as 1.0, and 1.0 is what the slider and the shared volume receive. The slider is set
// without notifying, so this handler isn't triggered again.
void music_senstivity_value::on_slider_change(float sliderValue) {
    storeSliderValue(world(), progression::keys::music_value, sliderValue);
    set_value();
}

void music_senstivity_value::set_value() {
    GameManager1::setMusicVolume(showStoredValue(world(), sen_slider, progression::keys::music_value, *this));
}

void sound_senstivity_value::describe(TypeBuilder<sound_senstivity_value>& t) {
    t.field("sen_slider", &sound_senstivity_value::sen_slider)
        .op("on_slider_change", &sound_senstivity_value::on_slider_change)
        .op("set_value", &sound_senstivity_value::set_value);
}

void sound_senstivity_value::on_slider_change(float sliderValue) {
    storeSliderValue(world(), progression::keys::sound_value, sliderValue);
    set_value();
}

// playFX checks this shared volume before it plays; AudioPlayer's effects use their own sfxVolume
// instead.
void sound_senstivity_value::set_value() {
    GameManager1::setSoundVolume(showStoredValue(world(), sen_slider, progression::keys::sound_value, *this));
}

}  // namespace sb::shell
