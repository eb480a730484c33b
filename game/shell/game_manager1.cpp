/*
 * Keeps the run's music and sound volumes in one process-wide record behind static accessors.
 * onCreate copies the stored volumes into the record and then passes them to the mixer groups; the
 * setters change the record alone, so applyVolumes must follow for the mixer to get a new value.
 */
#include "game/shell/game_manager1.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

namespace {

struct SharedVolumes {
    float music = kFreshVolume;
    float sound = kFreshVolume;
    float value = kFreshVolume;
};

ProcessWide<SharedVolumes>& volumes() {
    // Built on first use, so it is ready whenever a caller asks.
    static ProcessWide<SharedVolumes> v;
    return v;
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

void GameManager1::loadVolumes(PrefStore& store) {
    // value takes the music volume here; setMusicVolume does not update it later.
    volumes()->music = volumes()->value = storedVolume(store, progression::keys::music_value);
    volumes()->sound = storedVolume(store, progression::keys::sound_value);
}

void GameManager1::applyVolumes(World& world) {
    Mixer& mixer = world.system<Mixer>();
    mixer.setGroupVolume(std::string(kMusicGroup), volumes()->music);
    mixer.setGroupVolume(std::string(kEffectsGroup), volumes()->sound);
}

void GameManager1::onCreate() {
    // Loading comes first, or the mixer would get the earlier volumes.
    loadVolumes(world().system<PrefStore>());
    applyVolumes(world());
}

}  // namespace sb::shell
