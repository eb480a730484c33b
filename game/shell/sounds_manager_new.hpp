// The level's background voice-over, played every 10 seconds of game time.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class SoundSource;

}  // namespace sb

namespace sb::shell {

class Sounds_Manager_NEW : public Component {
    REFLECT_TYPE(Sounds_Manager_NEW, Component)
  public:
    static constexpr float kInterval = 10.0f;  // game seconds between two voice-overs

    // Played from index 1 on, wrapping to 0; the last clip is never played.
    std::vector<Asset<AudioClip>> BG_VoiceOvers;
    int32_t counter = 1;

    static void describe(TypeBuilder<Sounds_Manager_NEW>& t);

    void onFirstFrame() override;
    void onDeactivate() override;

  private:
    Routine playNext();
    void playClip(size_t index);

    Ref<SoundSource> m_audioSource;
};

}  // namespace sb::shell
