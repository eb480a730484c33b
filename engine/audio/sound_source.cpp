/*
 * Lets a scene object play sound by handing clips to the world's Mixer, which returns a voice id.
 * Only the voice begun by play() has its id kept, in main_; one-shots are reached later through
 * the source itself, by stopAll and refresh. Setters write the field first and then tell the
 * mixer, if there is one. Deactivation and destruction both end in stop(). Registration also tells
 * the resource store how to load a clip by name.
 */
#include "engine/audio/sound_source.hpp"

#include <algorithm>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

namespace {

// A voice keeps its clip alive even if the source's asset is replaced while it plays.
std::shared_ptr<const AudioClip> shareClip(const Asset<AudioClip>& asset) {
    auto holder = std::make_shared<Asset<AudioClip>>(asset);
    // The aliasing constructor makes a pointer to the clip that shares ownership of the holder, so
    // the copied Asset lives until the last such pointer is gone.
    return std::shared_ptr<const AudioClip>(holder, holder->get());
}

}  // namespace

void SoundSource::describe(TypeBuilder<SoundSource>& t) {
    // The strings are the names looked up when a record is read from JSON, so changing one breaks
    // scene data that uses it.
    t.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("mute", &SoundSource::mute)
        .field("playOnActivate", &SoundSource::playOnActivate)
        .field("spatialBlend", &SoundSource::spatialBlend)
        .field("minDistance", &SoundSource::minDistance)
        .field("maxDistance", &SoundSource::maxDistance)
        .field("group", &SoundSource::group)
        .op("Play", &SoundSource::play)
        .op("Stop", &SoundSource::stop)
        .op("PlayOnce", &SoundSource::playOnce)
        .op("SetVolume", &SoundSource::setVolume)
        .op("SetMute", &SoundSource::setMute);
}

void SoundSource::play() {
    if (!clip || !isLive()) return;
    Mixer& mixer = world().system<Mixer>();
    // The old voice has to stop before main_ is overwritten, since its id is kept nowhere else
    // here and a second play() would otherwise overlap the first.
    if (main_) mixer.stop(main_);
    main_ = mixer.start(*this, shareClip(clip), 1.0f, loop);
}

void SoundSource::stop() {
    if (Mixer* mixer = world().findSystem<Mixer>()) mixer->stopAll(*this);
    // Zero means no main voice: isPlaying() then returns false and setLoop() leaves the mixer
    // alone.
    main_ = 0;
}

void SoundSource::playOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("AUDIO", "\"" + object().path() + "\": play once without a clip");
        return;
    }
    playOneShot(shareClip(oneShot), volumeScale);
}

// The clip is checked before isLive(), so a missing clip is logged even on a source that is
// switched off. The new voice's id is dropped, so main_ and isPlaying() are unaffected.
void SoundSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("AUDIO", "\"" + object().path() + "\": play once without a clip");
        return;
    }
    if (!isLive()) return;
    world().system<Mixer>().start(*this, std::move(oneShot), volumeScale, false);
}

bool SoundSource::isPlaying() const {
    const Mixer* mixer = world().findSystem<Mixer>();
    return main_ && mixer && mixer->isPlaying(main_);
}

void SoundSource::setVolume(float v) {
    // Out-of-range input is limited, so 1.5 becomes 1. The field must be set before refresh(),
    // which is given only the source and no volume.
    volume = std::clamp(v, 0.0f, 1.0f);
    if (Mixer* mixer = world().findSystem<Mixer>()) mixer->refresh(*this);
}

void SoundSource::setMute(bool m) {
    mute = m;
    if (Mixer* mixer = world().findSystem<Mixer>()) mixer->refresh(*this);
}

void SoundSource::setLoop(bool l) {
    loop = l;
    // Only the main voice follows; one-shots are started with looping off.
    if (Mixer* mixer = world().findSystem<Mixer>(); mixer && main_) mixer->setLoop(main_, l);
}

void SoundSource::onActivate() {
    if (playOnActivate) play();
}

void SoundSource::onDeactivate() {
    stop();
}

void SoundSource::onDestroy() {
    // A repeated stop() does no harm to main_, which simply stays 0.
    stop();
}

SoundSource* SoundSource::playClipAtPoint(World& world, std::shared_ptr<const AudioClip> clip,
                                          const glm::vec3& position, float volume) {
    if (!clip) {
        Log::warning("AUDIO", "play at a position without a clip");
        return nullptr;
    }
    SceneObject& o = world.createObject("One shot audio");
    // Position, volume and blend are set before playback so that the voice starts with them.
    o.transform().setPosition(position);
    auto* source = o.addComponent<SoundSource>();
    source->volume = std::clamp(volume, 0.0f, 1.0f);
    source->spatialBlend = 1.0f;
    // Passes a copy rather than moving, because clip->length() is still needed below.
    source->playOneShot(clip);
    // Destroying the object takes the returned component with it, so callers must not hold the
    // pointer beyond the clip's length.
    world.destroyAfter(o, clip->length());
    return source;
}

void registerAudioTypes() {
    // The static initialiser runs once, so repeated calls register the loader a single time.
    static const bool kinds = [] {
        Resources::registerKind<AudioClip>(
            "sounds", ".wav",
            [](Resources& store, const std::string& name, const std::string& file,
               std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
                auto bytes = store.readText(file);
                // Synthesised sounds are a fallback: a file of the same name takes precedence. If
                // both are missing, the error is recorded and null returned.
                if (!bytes) bytes = readGeneratedSound(name);
                if (!bytes) {
                    errors.push_back({file, "",
                                      "no such file (no sound named \"" + name +
                                          "\" in content/sounds nor among the synthesised sounds)"});
                    return nullptr;
                }
                return readWav(name, file, *bytes, errors);
            });
        return true;
    }();
    (void)kinds;
    typeOf<SoundSource>();
    typeOf<AudioListener>();
}

}  // namespace sb
