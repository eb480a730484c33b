// A sound source on a scene object: its clip played flat or at the object's position, looping or
// not, at a volume, muted or not, plus one-shots that overlap it. Volume and mute apply at once to
// everything the source plays; switching the object off stops it.
#pragma once

#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class SoundSource : public Component {
    REFLECT_TYPE(SoundSource, Component)

  public:
    static void describe(TypeBuilder<SoundSource>& t);

    // Scene data. Change volume, mute and loop through the setters so playing voices follow.
    Asset<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnActivate = false;
    float spatialBlend = 0.0f;  // 0: flat, 1: fully positioned
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::string group;  // output group

    // (Re)starts the clip; one-shots go on. Nothing happens without a clip.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    // Plays a clip once over whatever plays, at volume x scale; a missing clip is logged.
    void playOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f);
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // The clip started by play() is still sounding (muted counts as sounding).
    bool isPlaying() const;
    void setVolume(float v);
    void setMute(bool m);
    void setLoop(bool l);
    void setClip(Asset<AudioClip> c) { clip = std::move(c); }

    // Plays a clip once at a world position on a temporary object that goes away when it ends.
    static SoundSource* playClipAtPoint(World& world, std::shared_ptr<const AudioClip> clip,
                                        const glm::vec3& position, float volume = 1.0f);

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

  private:
    void playOnce() { playOneShot(clip); }
    friend class Mixer;
    VoiceId main_ = 0;
};

void registerAudioTypes();

}  // namespace sb
