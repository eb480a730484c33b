// The sound-device backend: plays the mixer's voices through OpenAL (OpenAL Soft on the desktop,
// emscripten's OpenAL on the web). One OpenAL source per voice from a fixed pool, one buffer per
// clip shared by every voice of it; positioned voices are placed in 3D around the listener.
// Depends on engine_audio and OpenAL; headless builds and runs never need it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace sb {

class OpenAlAudioBackend : public AudioBackend {
  public:
    // At most this many voices sound at once; a new one-shot beyond it takes the oldest one-shot's place.
    static constexpr size_t kMaxVoices = 64;
    // Clip buffers nobody plays are released once all buffers together pass this size.
    static constexpr size_t kIdleBufferBytes = 32u * 1024u * 1024u;

    // Opens the system's default output device; null, with "no sound device found" in `whyNot`, when
    // there is none that works. ALSA's and OpenAL Soft's own complaints about a missing device are
    // kept off stderr meanwhile (a log level the user set for OpenAL Soft is kept).
    static std::unique_ptr<OpenAlAudioBackend> open(std::string& whyNot);
    // A device that mixes only when renderLoopback is called (tests, offline rendering): 16-bit
    // stereo at `sampleRate`. Null, with the reason, when OpenAL lacks the loopback extension.
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(int sampleRate, std::string& whyNot);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void start(VoiceId voice, const VoiceStart& start) override;
    void setVolume(VoiceId voice, float volume, bool muted) override;
    void setPosition(VoiceId voice, const glm::vec3& position) override;
    void stop(VoiceId voice) override;
    void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;

    // Mixes the next `frames` stereo frames into `out` (2 x frames samples); loopback devices only.
    void renderLoopback(int16_t* out, int frames);
    // The name of the device sound goes to.
    const std::string& deviceName() const { return deviceName_; }
    // Voices holding an OpenAL source now.
    size_t voiceCount() const { return voices_.size(); }
    // Clip buffers held (playing or cached).
    size_t bufferCount() const { return buffers_.size(); }

  private:
    struct Voice {
        VoiceId id = 0;
        unsigned source = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool positioned = false;
        uint64_t order = 0;  // start order, for taking the oldest one-shot's place
    };
    struct ClipBuffer {
        unsigned buffer = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive while the buffer exists
        size_t bytes = 0;
        int users = 0;
        uint64_t lastUse = 0;
    };

    // Device and context are OpenAL's ALCdevice and ALCcontext, kept opaque so this header needs no
    // OpenAL include.
    OpenAlAudioBackend(void* device, void* context, bool loopback);
    void bind() const;
    // The buffer of a clip, made on first use; 0 when the clip cannot be played.
    unsigned bufferOf(const std::shared_ptr<const AudioClip>& clip);
    void releaseIdleBuffers();
    unsigned takeSource();
    Voice* find(VoiceId voice);
    void release(std::vector<Voice>::iterator it);
    // Logs OpenAL's error after an operation, once per kind of operation.
    void check(const char* what);

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    std::string deviceName_;
    std::vector<unsigned> freeSources_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, ClipBuffer> buffers_;
    size_t bufferBytes_ = 0;
    uint64_t counter_ = 0;
    std::vector<std::string> reported_;
};

// The sound-device backend for a host's services, or null when the machine has no usable sound
// device: then one warning says so ("AUDIO: no sound device found; playing without sound") and the
// mixer keeps the recording backend, so the game runs on silently.
std::unique_ptr<OpenAlAudioBackend> openDeviceAudio();

}  // namespace sb
