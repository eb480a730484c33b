// A looping sound that fades in and out towards a target volume.
#pragma once

#include "engine/audio/sound_source.hpp"

namespace sb::level {

// Fades a looping sound towards a target volume.
struct LoopingSound {
    Ref<SoundSource> source;
    float startTime = 0.0f;  // fade-in seconds
    float stopTime = 0.0f;   // fade-out seconds
    float targetVolume = 1.0f;
    float currentFade = 0.0f;

    void play();
    void stop(float fadeSeconds);
    void update(float frameTime);
};

}  // namespace sb::level
