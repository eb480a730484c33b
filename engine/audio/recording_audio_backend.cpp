/*
 * Turns each start, volume change and stop of a voice into one entry of a growing log, stamped
 * with the clock's frame and times. A new entry begins as a copy of the voice's latest one, so
 * changes and stops still carry the clip, source and group given at the start. Position updates
 * bypass the log and overwrite one slot per voice, which lasts until the voice stops.
 */
#include "engine/audio/recording_audio_backend.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"

namespace sb {

AudioRecord RecordingAudioBackend::stamped(AudioRecord::Kind kind, VoiceId voice) const {
    AudioRecord r;
    // A voice started with "jump" at 0.8 and then set to 0.4 gets a Change entry that still names
    // "jump". Without an earlier entry the defaults stay.
    if (const AudioRecord* last = lastOf(voice)) r = *last;
    r.kind = kind;
    r.voice = voice;
    r.frame = clock_.frameCount;
    r.gameTime = clock_.gameTime;
    r.realTime = clock_.realTime;
    return r;
}

// Searches backwards, so the newest entry wins. The pointer goes into records_ and must be used
// before the next push_back or clear().
const AudioRecord* RecordingAudioBackend::lastOf(VoiceId voice) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

void RecordingAudioBackend::start(VoiceId voice, const VoiceStart& s) {
    AudioRecord r = stamped(AudioRecord::Kind::Start, voice);
    // Overwrites all that stamped() may have copied, so a reused voice id inherits nothing from
    // its earlier start.
    r.clip = s.clip ? s.clip->name : std::string();
    r.source = s.source;
    r.group = s.group;
    r.volume = s.volume;
    r.muted = s.muted;
    r.loop = s.loop;
    r.spatialBlend = s.spatialBlend;
    r.position = s.position;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume, bool muted) {
    AudioRecord r = stamped(AudioRecord::Kind::Change, voice);
    r.volume = volume;
    r.muted = muted;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::setPosition(VoiceId voice, const glm::vec3& position) {
    // Positions follow their objects every frame; only the latest is kept, not a record each.
    for (auto& [id, p] : moved_) {
        if (id == voice) {
            p = position;
            return;
        }
    }
    moved_.emplace_back(voice, position);
}

// Looks in moved_ first because setPosition writes no entry; a voice with neither gives the zero
// vector.
glm::vec3 RecordingAudioBackend::positionOf(VoiceId voice) const {
    for (const auto& [id, p] : moved_)
        if (id == voice) return p;
    const AudioRecord* last = lastOf(voice);
    return last ? last->position : glm::vec3(0.0f);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    records_.push_back(stamped(AudioRecord::Kind::Stop, voice));
    moved_.erase(
        std::remove_if(moved_.begin(), moved_.end(), [&](const auto& m) { return m.first == voice; }),
        moved_.end());
}

std::vector<AudioRecord> RecordingAudioBackend::starts(std::string_view clip) const {
    std::vector<AudioRecord> out;
    for (const auto& r : records_)
        if (r.kind == AudioRecord::Kind::Start && (clip.empty() || r.clip == clip)) out.push_back(r);
    return out;
}

}  // namespace sb
