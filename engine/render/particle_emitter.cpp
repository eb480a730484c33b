/*
 * Simulates particles on the CPU and answers what each one looks like now. Activation seeds the
 * generator and adds the emitter to the RenderScene; Play resets the stream and emits the burst,
 * and onFrame then ages and moves the particles before emitting what the stream owes. Position,
 * velocity, age and start size are stored per particle, while colour and current size are worked
 * out from the age when asked. Particles are stored in world or local space according to
 * worldSpace, which Emit and worldPosition must read alike.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace sb {

void ParticleColorKey::describe(TypeBuilder<ParticleColorKey>& t) {
    t.field("time", &ParticleColorKey::time).field("color", &ParticleColorKey::color);
}

void ParticleSizeKey::describe(TypeBuilder<ParticleSizeKey>& t) {
    t.field("time", &ParticleSizeKey::time).field("size", &ParticleSizeKey::size);
}

namespace {

// The value of a key list at life fraction t: held before the first key and after the last.
template <class Key, class Get>
auto sampleKeys(const std::vector<Key>& keys, float t, Get get) {
    // The list must not be empty; both callers check that. Keys must be in time order, which
    // onCreate ensures.
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        // Here t lies above the previous key and at or below this one. Sizes 1 at time 0 and 3 at
        // time 0.5 give f = 0.5 and size 2 at t = 0.25. Two keys at the same time make a hard step
        // between their values.
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return glm::mix(get(keys[i - 1]), get(keys[i]), f);
    }
    return get(keys.back());
}

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("burstCount", &ParticleEmitter::burstCount)
        .field("rate", &ParticleEmitter::rate)
        .field("duration", &ParticleEmitter::duration)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeVariation", &ParticleEmitter::lifetimeVariation)
        .field("speed", &ParticleEmitter::speed)
        .field("speedVariation", &ParticleEmitter::speedVariation)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("sizeVariation", &ParticleEmitter::sizeVariation)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("colorOverLife", &ParticleEmitter::colorOverLife)
        .field("sizeOverLife", &ParticleEmitter::sizeOverLife)
        .field("emitRadius", &ParticleEmitter::emitRadius)
        .field("emitBox", &ParticleEmitter::emitBox)
        .field("worldSpace", &ParticleEmitter::worldSpace)
        .field("additive", &ParticleEmitter::additive)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::onCreate() {
    // Keys out of order or beyond a life would make the ramp jump: report them by object and field,
    // and put them in order so the effect still plays.
    auto check = [this](auto& keys, const char* field) {
        bool ordered = true;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].time < 0.0f || keys[i].time > 1.0f || (i > 0 && keys[i].time < keys[i - 1].time))
                ordered = false;
        }
        if (ordered) return;
        Log::error("RENDER", "ParticleEmitter of \"" + object().path() + "\": the keys of " + field +
                                 " need times from 0 to 1 in rising order");
        // Clamping comes before sorting, so the order is decided by the times actually used. The
        // stable sort keeps keys that end up at equal times in their given order, which decides
        // the side of the step each one takes.
        for (auto& k : keys) k.time = std::clamp(k.time, 0.0f, 1.0f);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    };
    check(colorOverLife, "colorOverLife");
    check(sizeOverLife, "sizeOverLife");
}

void ParticleEmitter::onActivate() {
    // The effect's own generator keeps particles from drawing on the game's random sequence, so adding
    // an effect never changes how a fight plays out.
    if (randomState_ == 0) randomState_ = std::hash<std::string>{}(object().path()) | 1u;
    world().system<RenderScene>().add(*this);
}

void ParticleEmitter::onDeactivate() {
    // The scene system may be gone already, hence the lookup that can return null.
    if (auto* scene = world().findSystem<RenderScene>()) scene->remove(*this);
    particles_.clear();
    playing_ = false;
}

void ParticleEmitter::onFirstFrame() {
    if (playOnStart) Play();
}

void ParticleEmitter::Play() {
    // With no rate there is only the burst, and isFinished can turn true as soon as its particles
    // die. Particles from an earlier Play stay in flight, and still count against maxParticles.
    playing_ = rate > 0.0f;
    playTime_ = 0.0f;
    carry_ = 0.0f;
    Emit(burstCount);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

float ParticleEmitter::random01() {
    // xorshift64*
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    const uint64_t r = randomState_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleEmitter::randomDirection() {
    // A uniform direction in the cone of half angle spread/2 around +y, then turned onto `direction`.
    const float halfAngle = glm::radians(std::clamp(spread, 0.0f, 360.0f) * 0.5f);
    const float cosMin = std::cos(std::min(halfAngle, glm::pi<float>()));
    // Equal steps in height cover equal areas of a sphere, so picking the cosine evenly avoids
    // crowding at the axis. A spread of 60 gives a half angle of 30 degrees and z from 1 down to
    // about 0.866; 360 takes z towards -1, the whole sphere.
    const float z = 1.0f - random01() * (1.0f - cosMin);
    const float phi = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 local(r * std::cos(phi), z, r * std::sin(phi));
    const float len = glm::length(direction);
    const glm::vec3 axis = len > 1e-6f ? direction / len : glm::vec3(0, 1, 0);
    // Close to straight down, 1 + c nears zero and the division below would blow up. Negating the
    // vector turns the cone around +y into one around -y.
    if (axis.y < -0.9999f) return -local;
    // Rodrigues' rotation taking +y onto the axis.
    const glm::vec3 k = glm::cross(glm::vec3(0, 1, 0), axis);
    const float c = axis.y;
    return local * c + glm::cross(k, local) + k * (glm::dot(k, local) / (1.0f + c));
}

glm::vec3 ParticleEmitter::randomStartOffset() {
    // A box that is not zero takes precedence over the radius.
    if (emitBox != glm::vec3(0.0f))
        return emitBox *
               glm::vec3(random01() * 2.0f - 1.0f, random01() * 2.0f - 1.0f, random01() * 2.0f - 1.0f);
    if (emitRadius <= 0.0f) return glm::vec3(0.0f);
    // Uniform in the ball's volume, every way round: the flight cone says nothing about where a
    // particle starts (a narrow upward cone of flames still rises from the whole fire bed).
    const float z = random01() * 2.0f - 1.0f;
    const float phi = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // The cube root evens out the density: half the radius holds an eighth of the volume, and a
    // random value of 0.125 gives just that half.
    return glm::vec3(r * std::cos(phi), z, r * std::sin(phi)) * emitRadius * std::cbrt(random01());
}

void ParticleEmitter::Emit(int count) {
    // Particles beyond the limit are dropped, not owed: with 250 alive and a limit of 256, a call
    // for 20 emits 6. Zero and negative counts emit nothing.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    // Local particles keep the emitter's own axes and origin; worldPosition applies the transform
    // later, so they follow the emitter.
    const glm::quat rotation = worldSpace ? transform().rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = worldSpace ? transform().position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        const glm::vec3 dir = rotation * randomDirection();
        p.position = origin + rotation * randomStartOffset();
        p.velocity = dir * speed * (1.0f + speedVariation * (random01() * 2.0f - 1.0f));
        // The floor keeps the lifetime above zero, since colorOf and sizeOf divide by it.
        p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeVariation * (random01() * 2.0f - 1.0f)));
        p.size = std::max(0.0f, startSize * (1.0f + sizeVariation * (random01() * 2.0f - 1.0f)));
        particles_.push_back(p);
    }
}

void ParticleEmitter::onFrame() {
    const float dt = clock().frameTime;
    if (dt <= 0.0f) return;
    // Age and move what is in flight; the dead are swapped out in place.
    const glm::vec3 fall(0.0f, -gravity * dt, 0.0f);
    // Clamped at 0 so that strong drag or a long frame stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the free place and i stays put, so the moved one is still
            // updated this frame. The order of particles therefore changes as they die.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity * keep + fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    playTime_ += dt;
    // The fraction carries over between frames: at a rate of 10 and 0.016 s a frame, 0.16 is added
    // each time, so the seventh frame reaches 1.12, emits one and keeps 0.12.
    carry_ += rate * dt;
    const int due = static_cast<int>(carry_);
    carry_ -= static_cast<float>(due);
    Emit(due);
    // Checked after emitting, so the frame that reaches the duration still sends out its share.
    if (duration > 0.0f && playTime_ >= duration) playing_ = false;
}

glm::vec4 ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    if (!colorOverLife.empty())
        return sampleKeys(colorOverLife, t, [](const ParticleColorKey& k) { return k.color; });
    return glm::mix(startColor, endColor, t);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    if (!sizeOverLife.empty())
        return p.size * sampleKeys(sizeOverLife, t, [](const ParticleSizeKey& k) { return k.size; });
    // p.size already holds this particle's own variation, so only the ratio is applied. With
    // startSize 0.15, endSize 0.3 and p.size 0.18, half way through life the scale is 1.5 and the
    // size 0.27.
    const float scale = startSize > 0.0f ? glm::mix(1.0f, endSize / startSize, t) : 0.0f;
    return p.size * scale;
}

glm::vec3 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace sb
