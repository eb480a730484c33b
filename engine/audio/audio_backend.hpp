// What the mixer asks of a sound output: start, change and stop voices. The recording backend
// (headless runs, tests) keeps a list of what happened; the device backend comes with the desktop
// presentation (OpenAL, engine_audio_openal). Voices end when the mixer says so, so every backend agrees on
// what is playing.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace sb {

using VoiceId = uint32_t;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // source volume x one-shot scale x group x master, 0..1
    bool muted = false;   // plays on silently
    bool loop = false;
    float spatialBlend = 0.0f;  // 0: flat, 1: fully positioned
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    glm::vec3 position{0.0f};
    std::string source;  // path of the object that plays it
    std::string group;   // output group
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void start(VoiceId voice, const VoiceStart& start) = 0;
    virtual void setVolume(VoiceId voice, float volume, bool muted) = 0;
    virtual void setPosition(VoiceId voice, const glm::vec3& position) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Where the ears are, for positioned voices; backends that place nothing ignore it.
    virtual void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
        (void)position, (void)forward, (void)up;
    }
};

}  // namespace sb
