/*
 * Keeps the list of sounding voices and mirrors each change to it into a replaceable backend. A
 * voice enters through start, is adjusted when volumes, mute or position change, and leaves
 * through stop, stopAll or the end-of-frame pass. The mixer times voices itself, so the backend
 * never decides when one has finished. Voices hold a raw pointer to their owner that is
 * dereferenced on later calls, so an owner must stop its voices before it is destroyed.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

Mixer::Mixer(World& world)
    : world_(world), backend_(world.serviceOr<AudioBackend>([&] {
          return std::make_shared<RecordingAudioBackend>(world.clock());
      })) {
    // Null unless the backend is the recording one; it must be derived again whenever backend_
    // changes.
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend_.get());
    backend_->setListener(listenerPosition_, listenerForward_, listenerUp_);
}

Mixer::~Mixer() = default;

void Mixer::setBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) return;
    // The old backend is silenced while it is still held; the voices stay listed and are started
    // again below under the same ids, so ids held by callers remain valid.
    for (const Voice& v : voices_) backend_->stop(v.id);
    backend_ = std::move(backend);
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend_.get());
    // The new backend gets the stored listener before any voice starts, so positioned voices are
    // placed correctly from the outset.
    backend_->setListener(listenerPosition_, listenerForward_, listenerUp_);
    for (Voice& v : voices_) {
        VoiceStart s;
        s.clip = v.clip;
        s.volume = v.volume;
        s.muted = v.muted;
        s.loop = v.loop;
        s.spatialBlend = v.owner->spatialBlend;
        s.minDistance = v.owner->minDistance;
        s.maxDistance = v.owner->maxDistance;
        s.position = v.position;
        s.source = v.owner->object().path();
        s.group = v.owner->group;
        backend_->start(v.id, s);
    }
}

void Mixer::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
    backend_->setListener(position, forward, up);
}

void Mixer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& v : voices_) apply(v);
}

void Mixer::setGroupVolume(const std::string& group, float volume) {
    groups_[group] = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& v : voices_) apply(v);
}

float Mixer::groupVolume(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

float Mixer::effectiveVolume(const SoundSource& owner, float scale) const {
    // Source volume and scale are limited together before group and master apply: volume 0.5 with
    // scale 3 gives 1.5, cut to 1; group 0.5 and master 0.8 then make 0.4.
    return std::clamp(std::clamp(owner.volume, 0.0f, 1.0f) * std::max(scale, 0.0f), 0.0f, 1.0f) *
           groupVolume(owner.group) * master_;
}

Mixer::Voice* Mixer::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

VoiceId Mixer::start(SoundSource& owner, std::shared_ptr<const AudioClip> clip, float scale, bool loop) {
    Voice v;
    // Ids count upwards and are not reused when a voice ends, so an old id simply matches nothing.
    v.id = next_++;
    v.owner = &owner;
    v.clip = std::move(clip);
    v.scale = scale;
    v.loop = loop;
    v.volume = effectiveVolume(owner, scale);
    v.muted = owner.mute;
    v.position = owner.transform().position();
    VoiceStart s;
    s.clip = v.clip;
    s.volume = v.volume;
    s.muted = v.muted;
    s.loop = loop;
    s.spatialBlend = std::clamp(owner.spatialBlend, 0.0f, 1.0f);
    s.minDistance = owner.minDistance;
    s.maxDistance = owner.maxDistance;
    s.position = v.position;
    s.source = owner.object().path();
    s.group = owner.group;
    voices_.push_back(v);
    backend_->start(v.id, s);
    return v.id;
}

void Mixer::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    // An unknown or already ended id is ignored, and the backend is not called.
    if (it == voices_.end()) return;
    voices_.erase(it);
    backend_->stop(voice);
}

void Mixer::stopAll(const SoundSource& owner) {
    for (size_t i = 0; i < voices_.size();) {
        if (voices_[i].owner == &owner) {
            // The id is copied before the erase, which shifts the next voice into slot i; i
            // therefore advances only when nothing was removed.
            const VoiceId id = voices_[i].id;
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            backend_->stop(id);
        } else {
            ++i;
        }
    }
}

bool Mixer::isPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    // Elapsed time keeps counting while looping, so a 2 s clip that has looped for 5 s ends at the
    // next endFrame once its loop is turned off.
    if (Voice* v = find(voice)) v->loop = loop;
}

void Mixer::apply(Voice& v) {
    const float volume = effectiveVolume(*v.owner, v.scale);
    const bool muted = v.owner->mute;
    // Unchanged values send nothing, which makes it cheap to call this for each voice every frame.
    if (volume == v.volume && muted == v.muted) return;
    v.volume = volume;
    v.muted = muted;
    backend_->setVolume(v.id, volume, muted);
}

void Mixer::refresh(const SoundSource& owner) {
    for (Voice& v : voices_)
        if (v.owner == &owner) apply(v);
}

void Mixer::endFrame() {
    const double dt = world_.clock().realFrameTime;
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        v.elapsed += dt;
        // A voice without a clip has length 0, so unless it loops it ends at the first endFrame
        // after its start.
        const double length = v.clip ? v.clip->length() : 0.0;
        if (!v.loop && v.elapsed >= length) {
            const VoiceId id = v.id;
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            backend_->stop(id);
            continue;
        }
        // Fields written directly (not through the setters) take effect here.
        apply(v);
        // Flat voices keep their last position; if the blend is raised later, the next pass
        // catches up with the owner.
        if (v.owner->spatialBlend > 0.0f) {
            const glm::vec3 p = v.owner->transform().position();
            if (p != v.position) {
                v.position = p;
                backend_->setPosition(v.id, p);
            }
        }
        ++i;
    }
}

}  // namespace sb
