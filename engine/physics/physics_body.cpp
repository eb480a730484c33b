/*
 * Turns pushes on a body into velocity, and keeps the body registered with its world's physics
 * while it is active. Impulse and VelocityChange alter velocity at once, while Force and
 * Acceleration gather in pendingForce_, which the next PhysicsWorld step spends and clears. An
 * explosion comes down to a single addForce call.
 */
#include "engine/physics/physics_body.hpp"

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace sb {

void PhysicsBody::describe(TypeBuilder<PhysicsBody>& t) {
    t.field("velocity", &PhysicsBody::velocity)
        .field("angularVelocity", &PhysicsBody::angularVelocity)
        .field("mass", &PhysicsBody::mass)
        .field("useGravity", &PhysicsBody::useGravity)
        .field("isKinematic", &PhysicsBody::isKinematic)
        .field("detectCollisions", &PhysicsBody::detectCollisions)
        .field("freezeRotation", &PhysicsBody::freezeRotation)
        .field("freezeRotationX", &PhysicsBody::freezeRotationX)
        .field("freezeRotationY", &PhysicsBody::freezeRotationY)
        .field("freezeRotationZ", &PhysicsBody::freezeRotationZ)
        .field("freezePositionX", &PhysicsBody::freezePositionX)
        .field("freezePositionY", &PhysicsBody::freezePositionY)
        .field("freezePositionZ", &PhysicsBody::freezePositionZ);
}

void PhysicsBody::addForce(const glm::vec3& force, ForceMode mode) {
    // One NaN or infinite component would spread through velocity into the position, so the whole
    // push is dropped.
    if (isKinematic || !std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // The step divides by mass, so it is multiplied in here: acceleration 5 at mass 2 is
            // stored as 10 and comes out as 5.
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void PhysicsBody::addExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                    ForceMode mode) {
    const glm::vec3 centre = position();
    float distance = glm::length(centre - origin);
    // The nearest collider decides the distance; the centre counts only when there are no
    // colliders.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const float d = glm::length(colliders_[i]->closestPoint(origin) - origin);
        distance = i == 0 ? d : std::min(distance, d);
    }
    float scale = 1.0f;
    if (radius > 0.0f) {
        if (distance > radius) return;
        // At radius 10, a distance of 4 leaves 0.6 of the force.
        scale = 1.0f - distance / radius;
    }
    glm::vec3 dir = centre - (origin - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(dir);
    // A body centred on the origin has no direction to normalise, so it goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(dir * (force * scale), mode);
}

glm::vec3 PhysicsBody::position() const {
    return transform().position();
}

void PhysicsBody::movePosition(const glm::vec3& worldPosition) {
    transform().setPosition(worldPosition);
}

void PhysicsBody::onActivate() {
    // Written as a negation so that NaN fails too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::warning("PHYS", object().path() + ": PhysicsBody mass must be above 0, got " +
                                 std::to_string(mass) + "; using 1");
        mass = 1.0f;
    }
    PhysicsWorld::of(world()).addBody(*this);
}

void PhysicsBody::onDeactivate() {
    // Force left over must not act after a later activation.
    pendingForce_ = glm::vec3(0.0f);
    // world_ is null if the physics world was destroyed first.
    if (world_) world_->removeBody(*this);
}

}  // namespace sb
