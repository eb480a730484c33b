/*
 * Plays effects and music from AudioList by name. onCreate registers the player for global and
 * fighter requests, then fills in the source and the volumes. Flat effects share that source,
 * while positioned ones and music each get a new object with its own source and a
 * music_sound_on_off that follows the stored switch. Item names need not be unique: the methods
 * walk the list and handle the matches in turn. Only positioned plays read and write an item's
 * lastTimePlayed.
 */
#include "game/shell/audio_player.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/level/game_settings.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/music_sound_on_off.hpp"
#include "game/shell/stored_sound_settings.hpp"

namespace sb::shell {

namespace {

constexpr float kPositionedMinDistance = 4.0f;

// One of the item's clips with equal chances; null for an item without clips.
const Asset<AudioClip>* pickClip(const AudioItem& item) {
    if (item.clip.empty()) return nullptr;
    // The upper bound is exclusive: three clips give index 0, 1 or 2. The pointer leads into the
    // item's own list, so it holds only while that list is unchanged.
    return &item.clip[static_cast<size_t>(Random::range(0, static_cast<int>(item.clip.size())))];
}

void warnNoClips(const AudioItem& item) {
    Log::warning("AUDIO", "sfx \"" + item.name + "\" has no clips");
}

}  // namespace

void AudioItem::describe(TypeBuilder<AudioItem>& t) {
    t.field("name", &AudioItem::name)
        .field("volume", &AudioItem::volume)
        .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall)
        .field("loop", &AudioItem::loop)
        .field("clip", &AudioItem::clip);
}

void AudioPlayer::describe(TypeBuilder<AudioPlayer>& t) {
    t.field("AudioList", &AudioPlayer::AudioList)
        .field("musicVolume", &AudioPlayer::musicVolume)
        .field("sfxVolume", &AudioPlayer::sfxVolume)
        .op("playMusic", &AudioPlayer::playMusic);  // the level initialiser asks by message
}

void AudioPlayer::onCreate() {
    GlobalAudioPlayer::setAudioPlayer(*this);
    fighters::SoundEffects::setPlayer(*this, *this);
    source_ = Ref<SoundSource>(getComponent<SoundSource>());
    if (!source_) Log::warning("AUDIO", "AudioPlayer on \"" + object().path() + "\" has no SoundSource");
    // A settings record overrides the volumes set on the component; without one they stay as they
    // were.
    if (auto settings = level::GameSettings::load(world().resources())) {
        musicVolume = settings->MusicVolume;
        sfxVolume = settings->SFXVolume;
    }
}

bool AudioPlayer::soundMuted() const {
    // Read from the store on each call, so a changed switch counts from the next request.
    return world().system<PrefStore>().getString(progression::keys::Sound) == "yes";
}

void AudioPlayer::notFound(std::string_view name) const {
    Log::warning("AUDIO", "no sfx found with name: " + std::string(name));
}

SceneObject* AudioPlayer::rootObject() const {
    // A player without a parent is its own root.
    SceneObject* o = &object();
    while (o->parent()) o = o->parent();
    return o;
}

void AudioPlayer::playSFX(std::string_view name) {
    if (soundMuted()) return;
    bool played = false;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        const Asset<AudioClip>* clip = pickClip(item);
        if (!clip) {
            warnNoClips(item);
            continue;
        }
        // Returning here leaves out the not-found warning, since the name did match.
        if (!source_) {
            Log::warning("AUDIO", "sfx \"" + item.name + "\" not played: the AudioPlayer has no SoundSource");
            return;
        }
        source_->playOneShot(*clip);
        source_->setVolume(sfxVolume);
        source_->setLoop(item.loop);
        played = true;
    }
    if (!played) notFound(name);
}

void AudioPlayer::playSFXAtPosition(std::string_view name, const glm::vec3& worldPosition,
                                    SceneObject* parent) {
    if (soundMuted()) {
        notFound(name);
        return;
    }
    const float now = static_cast<float>(world().clock().gameTime);
    bool played = false;
    for (AudioItem& item : AudioList) {
        if (item.name != name) continue;
        // A request that comes too soon after the last one is dropped whole.
        if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        // Stamped before the clip check, so an item without clips starts its interval too. With a
        // spacing of 0.5, a play at 10.0 blocks a request at 10.3 and lets one at 10.6 through.
        item.lastTimePlayed = now;
        const Asset<AudioClip>* clip = pickClip(item);
        // Both the missing entry and the empty asset are ruled out here, because the clip's length
        // is read below.
        if (!clip || !*clip) {
            warnNoClips(item);
            continue;
        }
        SceneObject& o = world().createObject(item.name, parent);
        o.transform().setPosition(worldPosition);
        auto* s = o.addComponent<SoundSource>();
        s->clip = *clip;
        s->spatialBlend = 1.0f;
        s->minDistance = kPositionedMinDistance;
        s->volume = sfxVolume;
        if (source_) s->group = source_->group;
        s->loop = item.loop;
        // An effect still sounding when the player switches sound off goes quiet with the rest.
        o.addComponent<music_sound_on_off>()->isMusic = false;
        s->play();
        // A looping effect gets no end time, so its object stays until other code or the scene
        // removes it.
        if (!item.loop) world().destroyAfter(o, (*clip)->length());
        played = true;
    }
    if (!played) notFound(name);
}

void AudioPlayer::PlaySFXAtPosition(std::string_view name, const glm::vec3& position) {
    playSFXAtPosition(name, position, rootObject());
}

SceneObject& AudioPlayer::playMusic(std::string_view name) {
    SceneObject& o = world().createObject("Music");
    auto* s = o.addComponent<SoundSource>();
    s->group = std::string(kMusicGroup);  // the music volume sets how loud it plays
    // The music switch mutes it, from the start when it is already off.
    auto* mute = o.addComponent<music_sound_on_off>();
    mute->isMusic = true;
    mute->applyMute();
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        if (item.clip.empty()) {
            warnNoClips(item);
            continue;
        }
        // Music takes the first clip, not a random one.
        s->setClip(item.clip.front());
        s->setLoop(true);
        s->setVolume(musicVolume);
        s->play();
    }
    // An unknown name still returns the object, with nothing playing on it.
    return o;
}

}  // namespace sb::shell
