// The instant power kill's fire effect. FireBaseScript runs an effect through starting, burning and
// stopping; when it stops it strikes every enemy present and is destroyed StopTime + 2 s later.
#pragma once

#include <vector>

#include "engine/audio/sound_source.hpp"
#include "engine/core/component.hpp"
#include "engine/render/particle_emitter.hpp"

namespace sb::level {

class FireBaseScript : public Component {
    REFLECT_TYPE(FireBaseScript, Component)
  public:
    Ref<SoundSource> AudioSource;
    float StartTime = 1.0f;  // seconds of the start phase
    float StopTime = 3.0f;   // seconds of the stop phase
    float Duration = 2.0f;   // seconds of life, counted from creation, before it stops by itself
    float ForceAmount = 0.0f;
    float ForceRadius = 0.0f;
    bool IsProjectile = false;
    std::vector<Ref<ParticleEmitter>> ManualParticleSystems;  // started by someone else
    float startTimeMultiplier = 0.0f;
    float startTimeIncrement = 0.0f;
    float stopTimeMultiplier = 0.0f;
    float stopTimeIncrement = 0.0f;
    bool Starting = false;
    float StartPercent = 0.0f;
    bool Stopping = false;
    float StopPercent = 0.0f;

    static void describe(TypeBuilder<FireBaseScript>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // Only the first call counts: the particles stop and the clean-up starts.
    virtual void Stop();

  private:
    bool isManual(const ParticleEmitter& emitter) const;
    void pushBodiesAway();
    Routine cleanUp();
};

}  // namespace sb::level
