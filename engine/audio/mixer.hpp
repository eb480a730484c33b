// The audio engine system: keeps the voices that sound sources play, applies the master and group
// volumes, ends voices when their clip has played out (in real time, so sound runs on while the game
// is paused) and passes everything to a backend: the host's sound output (the AudioBackend service,
// engine/host/host_services.hpp), or the recording backend when the host provides none (headless
// runs, tests).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/world.hpp"

namespace sb {

class RecordingAudioBackend;
class SoundSource;

class Mixer : public WorldSystem {
  public:
    explicit Mixer(World& world);
    ~Mixer() override;

    // Replaces the backend (tests, a device that comes or goes); voices that play go on in the new one.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the recording one, else null.
    RecordingAudioBackend* recording() { return recording_; }

    // Where positioned voices are heard from (the main camera's place); kept across backend changes.
    void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // Volume of an output group (1 until set); "" is the default group.
    void setGroupVolume(const std::string& group, float volume);
    float groupVolume(const std::string& group) const;

    // Voices of sound sources (used by SoundSource).
    VoiceId start(SoundSource& owner, std::shared_ptr<const AudioClip> clip, float scale, bool loop);
    void stop(VoiceId voice);
    void stopAll(const SoundSource& owner);
    bool isPlaying(VoiceId voice) const;
    void setLoop(VoiceId voice, bool loop);
    // Re-applies the owner's volume and mute to its voices.
    void refresh(const SoundSource& owner);
    size_t playingCount() const { return voices_.size(); }

    void endFrame() override;

  private:
    struct Voice {
        VoiceId id = 0;
        SoundSource* owner = nullptr;  // a source stops its voices before it goes away
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;
        bool loop = false;
        double elapsed = 0.0;  // real seconds
        float volume = 0.0f;
        bool muted = false;
        glm::vec3 position{0.0f};
    };
    float effectiveVolume(const SoundSource& owner, float scale) const;
    void apply(Voice& v);
    Voice* find(VoiceId voice);

    World& world_;
    std::shared_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    float master_ = 1.0f;
    glm::vec3 listenerPosition_{0.0f}, listenerForward_{0.0f, 0.0f, -1.0f}, listenerUp_{0.0f, 1.0f, 0.0f};
    std::map<std::string, float> groups_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace sb
