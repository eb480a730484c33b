/*
 * Adapts the base effect to burn on with a fading loop, wrapping each base step with the matching
 * call on LoopingAudioSource.
 */
#include "game/level/fire_constant_base_script.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/physics/physics_world.hpp"

namespace sb::level {

void FireConstantBaseScript::describe(TypeBuilder<FireConstantBaseScript>&) {}

void FireConstantBaseScript::onCreate() {
    FireBaseScript::onCreate();
    LoopingAudioSource.source = AudioSource;
    if (AudioSource) {
        AudioSource->setLoop(true);
        AudioSource->setVolume(0.0f);
        AudioSource->stop();
    }
    LoopingAudioSource.startTime = StartTime;
    LoopingAudioSource.stopTime = StopTime;
    LoopingAudioSource.targetVolume = 1.0f;
    // Floats of this size lie 64 apart, so subtracting a frame's time changes nothing and the base
    // never stops the fire by itself.
    Duration = kNeverEnds;
}

void FireConstantBaseScript::onFirstFrame() {
    // The looping sound fades in instead of the base's one plain start.
    Ref<SoundSource> sound = AudioSource;
    // Hidden during the base call, whose null test then skips its play(), and put back right
    // after.
    AudioSource = nullptr;
    FireBaseScript::onFirstFrame();
    AudioSource = sound;
    LoopingAudioSource.play();
}

void FireConstantBaseScript::onFrame() {
    FireBaseScript::onFrame();
    LoopingAudioSource.update(clock().frameTime);
}

void FireConstantBaseScript::Stop() {
    LoopingAudioSource.stop(LoopingAudioSource.stopTime);
    FireBaseScript::Stop();
}

}  // namespace sb::level
