/*
 * Fades a sound in and out: play and stop set a target volume and a fade time, and update closes
 * part of the remaining gap on each call.
 */
#include "game/level/looping_sound.hpp"

#include <algorithm>

namespace sb::level {

void LoopingSound::play() {
    if (!source) return;
    source->setVolume(0.0f);
    targetVolume = 1.0f;
    currentFade = startTime;
    source->play();
}

void LoopingSound::stop(float fadeSeconds) {
    targetVolume = 0.0f;
    currentFade = fadeSeconds;
}

void LoopingSound::update(float frameTime) {
    if (!source || !source->isPlaying()) return;
    const float blend = currentFade > 0.0f ? std::min(1.0f, frameTime / currentFade) : 1.0f;
    const float volume = source->volume + (targetVolume - source->volume) * blend;
    source->setVolume(volume);
    // A partial blend only nears zero, so 0.001 counts as silence.
    if (targetVolume == 0.0f && volume <= 0.001f) {
        source->setVolume(0.0f);
        source->stop();
    }
}

}  // namespace sb::level
