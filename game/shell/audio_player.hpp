// The level's named sound effects: AudioPlayer holds the list of effects (AudioItem) and plays them flat on
// its own source or at a place in the world on a short-lived object of their own, and the level's music by
// name. The fighters' requests arrive through SoundEffects. Effects stay silent while the stored "Sound"
// is "yes".
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

#include "game/fighters/sound_effects.hpp"
#include "game/shell/global_audio_player.hpp"

namespace sb {

class SoundSource;

}  // namespace sb

namespace sb::shell {

// One named effect; its clips are variants, one picked at random per play.
class AudioItem {
    REFLECT_RECORD(AudioItem)
  public:
    std::string name;
    float volume = 1.0f;              // carried; the player's sfxVolume is what applies
    float MinTimeBetweenCall = 0.0f;  // game seconds between two positioned plays
    bool loop = false;
    std::vector<Asset<AudioClip>> clip;
    // Game time of the last positioned play; far in the past until the first one, so an effect
    // with spacing can play at the very start of a level.
    float lastTimePlayed = std::numeric_limits<float>::lowest();

    static void describe(TypeBuilder<AudioItem>& t);
};

class AudioPlayer : public Component, public fighters::ISoundEffectPlayer {
    REFLECT_TYPE(AudioPlayer, Component)
  public:
    std::vector<AudioItem> AudioList;
    float musicVolume = 1.0f;  // from the "GameSettings" record when there is one
    float sfxVolume = 1.0f;

    static void describe(TypeBuilder<AudioPlayer>& t);

    // Becomes the shared player, takes the source on its object and the settings' volumes.
    void onCreate() override;

    SoundSource* source() const { return source_.get(); }

    void playSFX(std::string_view name);
    // On a new object named after the effect, child of `parent` (a root object when null).
    void playSFXAtPosition(std::string_view name, const glm::vec3& worldPosition, SceneObject* parent);
    // A looping source on a new object "Music"; the last item of that name gives the clip.
    SceneObject& playMusic(std::string_view name);

    // The fighters' requests; positioned ones go under this player's root object.
    void PlaySFX(std::string_view name) override { playSFX(name); }
    void PlaySFXAtPosition(std::string_view name, const glm::vec3& position) override;

  private:
    bool soundMuted() const;
    void notFound(std::string_view name) const;
    SceneObject* rootObject() const;

    Ref<SoundSource> source_;
};

}  // namespace sb::shell
