#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace sb {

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
        .field("emitRadius", &ParticleEmitter::emitRadius)
        .field("worldSpace", &ParticleEmitter::worldSpace)
        .field("additive", &ParticleEmitter::additive)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::onActivate() {
    // The effect's own generator keeps particles from drawing on the game's random sequence, so adding
    // an effect never changes how a fight plays out.
    if (randomState_ == 0) randomState_ = std::hash<std::string>{}(object().path()) | 1u;
    world().system<RenderScene>().add(*this);
}

void ParticleEmitter::onDeactivate() {
    if (auto* scene = world().findSystem<RenderScene>()) scene->remove(*this);
    particles_.clear();
    playing_ = false;
}

void ParticleEmitter::onFirstFrame() {
    if (playOnStart) Play();
}

void ParticleEmitter::Play() {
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
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleEmitter::randomDirection() {
    // A uniform direction in the cone of half angle spread/2 around +y, then turned onto `direction`.
    const float halfAngle = glm::radians(std::clamp(spread, 0.0f, 360.0f) * 0.5f);
    const float cosMin = std::cos(std::min(halfAngle, glm::pi<float>()));
    const float z = 1.0f - random01() * (1.0f - cosMin);
    const float phi = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 local(r * std::cos(phi), z, r * std::sin(phi));
    const float len = glm::length(direction);
    const glm::vec3 axis = len > 1e-6f ? direction / len : glm::vec3(0, 1, 0);
    if (axis.y < -0.9999f) return -local;
    // Rodrigues' rotation taking +y onto the axis.
    const glm::vec3 k = glm::cross(glm::vec3(0, 1, 0), axis);
    const float c = axis.y;
    return local * c + glm::cross(k, local) + k * (glm::dot(k, local) / (1.0f + c));
}

void ParticleEmitter::Emit(int count) {
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const glm::quat rotation = worldSpace ? transform().rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = worldSpace ? transform().position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        const glm::vec3 dir = rotation * randomDirection();
        p.position = origin + (emitRadius > 0.0f ? rotation * randomDirection() * emitRadius * random01()
                                                 : glm::vec3(0.0f));
        p.velocity = dir * speed * (1.0f + speedVariation * (random01() * 2.0f - 1.0f));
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
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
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
    carry_ += rate * dt;
    const int due = static_cast<int>(carry_);
    carry_ -= static_cast<float>(due);
    Emit(due);
    if (duration > 0.0f && playTime_ >= duration) playing_ = false;
}

glm::vec4 ParticleEmitter::colorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float scale = startSize > 0.0f ? glm::mix(1.0f, endSize / startSize, t) : 0.0f;
    return p.size * scale;
}

glm::vec3 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace sb
