// The audio backend of headless runs and tests: plays nothing and records every start, change and
// stop with the frame and the times it happened, the volume and whether it was muted.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace sb {

struct Clock;

struct AudioRecord {
    enum class Kind { Start, Change, Stop };
    Kind kind = Kind::Start;
    VoiceId voice = 0;
    uint64_t frame = 0;
    double gameTime = 0.0, realTime = 0.0;
    std::string clip;    // resource name
    std::string source;  // object path
    std::string group;
    float volume = 0.0f;
    bool muted = false;
    bool loop = false;
    float spatialBlend = 0.0f;
    glm::vec3 position{0.0f};
};

class RecordingAudioBackend : public AudioBackend {
  public:
    explicit RecordingAudioBackend(const Clock& clock) : clock_(clock) {}

    void start(VoiceId voice, const VoiceStart& start) override;
    void setVolume(VoiceId voice, float volume, bool muted) override;
    void setPosition(VoiceId voice, const glm::vec3& position) override;
    void stop(VoiceId voice) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    // Where a positioned voice is now (its start position until it moved).
    glm::vec3 positionOf(VoiceId voice) const;
    // The starts only, in order; optionally of one clip.
    std::vector<AudioRecord> starts(std::string_view clip = {}) const;
    void clear() { records_.clear(); }

  private:
    const AudioRecord* lastOf(VoiceId voice) const;
    AudioRecord stamped(AudioRecord::Kind kind, VoiceId voice) const;

    const Clock& clock_;
    std::vector<AudioRecord> records_;
    std::vector<std::pair<VoiceId, glm::vec3>> moved_;  // latest position of voices that moved
};

}  // namespace sb
