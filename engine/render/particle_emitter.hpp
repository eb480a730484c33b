// Billboard particles: an emitter sends out bursts or a steady stream of small camera-facing quads
// that fly, fall under gravity, change colour and size and die after their lifetime. Hit sparks,
// dust, block sparks and fire are emitters with different settings (object templates in content).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace sb {

// A colour a particle has at a point of its life (0 at birth, 1 at death); between keys it blends.
struct ParticleColorKey {
    REFLECT_RECORD(ParticleColorKey)
  public:
    float time = 0.0f;
    glm::vec4 color{1.0f};

    static void describe(TypeBuilder<ParticleColorKey>& t);
};

// A size, as a factor of the particle's start size, at a point of its life.
struct ParticleSizeKey {
    REFLECT_RECORD(ParticleSizeKey)
  public:
    float time = 0.0f;
    float size = 1.0f;

    static void describe(TypeBuilder<ParticleSizeKey>& t);
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;  // start size, scaled over the particle's life
};

class ParticleEmitter : public Component {
    REFLECT_TYPE(ParticleEmitter, Component)
  public:
    int burstCount = 0;     // particles emitted at once by Play (and on start when playOnStart)
    float rate = 0.0f;      // particles per second while playing
    float duration = 0.0f;  // seconds the stream lasts after Play; 0: until Stop
    bool playOnStart = true;
    float lifetime = 0.6f;                  // seconds
    float lifetimeVariation = 0.2f;         // each particle lives lifetime × (1 ± this)
    float speed = 3.0f;                     // initial speed, world units per second
    float speedVariation = 0.5f;            // fraction of the speed, ±
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // main direction of flight, in the object's axes
    float spread = 180.0f;                  // cone angle around the direction, degrees (180: every way)
    float gravity = 0.0f;                   // downward acceleration, world units per s² (negative rises)
    float drag = 0.0f;                      // fraction of velocity lost per second
    float startSize = 0.15f;
    float endSize = 0.0f;
    float sizeVariation = 0.3f;  // fraction of the start size, ±
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    // A colour ramp over life (keys in time order, times 0..1); when given it replaces the blend
    // from startColor to endColor, so sparks can go white-hot, yellow, red and out.
    std::vector<ParticleColorKey> colorOverLife;
    // Size factors over life (keys in time order); when given they replace the blend to endSize.
    std::vector<ParticleSizeKey> sizeOverLife;
    float emitRadius = 0.0f;  // particles start anywhere in a sphere of this radius
    glm::vec3 emitBox{0.0f};  // or, when not zero, in a box of these half extents (object axes)
    bool worldSpace = true;   // particles stay where they were emitted when the emitter moves
    bool additive = false;    // blend by adding light (sparks, fire) instead of covering (dust)
    int maxParticles = 256;

    static void describe(TypeBuilder<ParticleEmitter>& t);

    // Emits the burst and starts the stream.
    void Play();
    // Stops the stream; particles in flight live out their lifetime.
    void Stop();
    // Emits `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Live particles and no stream: the effect is over.
    bool isFinished() const { return !playing_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    glm::vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    // The world position of a particle (the emitter moves local ones).
    glm::vec3 worldPosition(const Particle& p) const;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDeactivate() override;

  private:
    float random01();
    glm::vec3 randomDirection();    // within the cone of `spread` around `direction`
    glm::vec3 randomStartOffset();  // within the emission sphere or box

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float carry_ = 0.0f;  // fractional particles owed by the stream
    uint64_t randomState_ = 0;
};

}  // namespace sb
