// The instant power kill's fire effect. FireBaseScript runs an effect through starting, burning and
// stopping; when it stops it strikes every enemy present and is destroyed StopTime + 2 s later.
// FireConstantBaseScript burns until told to stop and fades a looping sound in and out.
// FireCollisionForwardScript sits on a collider child: what it touches it passes on to the effect (when
// the effect handles collisions), and an enemy it touches stops colliding and hangs until struck.
#pragma once

#include <vector>

#include "engine/audio/sound_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/particle_emitter.hpp"

namespace sb {
struct Contact;
}

namespace sb::level {

// Damage that empties any enemy's health.
inline constexpr int kFireDamage = 600000;

// An effect with a projectile part hears what its collider child touches.
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void HandleCollision(SceneObject& obj, const Contact& c) = 0;

  protected:
    ICollisionHandler() = default;
    ICollisionHandler(const ICollisionHandler&) = default;
    ICollisionHandler& operator=(const ICollisionHandler&) = default;
};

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

class FireConstantBaseScript : public FireBaseScript {
    REFLECT_TYPE(FireConstantBaseScript, FireBaseScript)
  public:
    static constexpr float kNeverEnds = 1000000000.0f;

    LoopingSound LoopingAudioSource;

    static void describe(TypeBuilder<FireConstantBaseScript>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void Stop() override;
};

class FireCollisionForwardScript : public Component {
    REFLECT_TYPE(FireCollisionForwardScript, Component)
  public:
    ICollisionHandler* CollisionHandler = nullptr;  // the effect's, set by it on its first frame

    static void describe(TypeBuilder<FireCollisionForwardScript>& t);
    void onCollisionEnter(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

  private:
    void strike(SceneObject& other);
};

}  // namespace sb::level
