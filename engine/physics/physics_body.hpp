// A physics body: makes its object (and the colliders on it and its children) move under velocity,
// gravity and forces at the fixed physics step, and be pushed out of what it runs into. Rotation is
// turned only by the angular velocity; contacts do not spin bodies.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace sb {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass × acceleration, applied over the next step
    Impulse,         // mass × velocity change, at once
    VelocityChange,  // velocity change at once, whatever the mass
    Acceleration,    // acceleration over the next step, whatever the mass
};

class PhysicsBody : public Component {
    REFLECT_TYPE(PhysicsBody, Component)
  public:
    static void describe(TypeBuilder<PhysicsBody>& t);

    // Scene data.
    glm::vec3 velocity{0.0f};         // world units per second
    glm::vec3 angularVelocity{0.0f};  // radians per second about the world axes
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;      // moved only by its Transform; pushes other bodies, is never pushed
    bool detectCollisions = true;  // off: passes through everything and has no contacts or triggers
    bool freezeRotation = false;   // no turning about any axis
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    // No moving along a world axis, by its own velocity or by contacts (a side-on fighter held on its
    // street line).
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `origin` that falls off linearly to nothing at `radius`, measured from the
    // point of the body's colliders nearest the origin. `upwardsModifier` lifts the apparent origin
    // below the body, so the push also throws upwards.
    void addExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // The world position the body moves (its object's).
    glm::vec3 position() const;
    // Teleports the body; contacts see it at the next step.
    void movePosition(const glm::vec3& worldPosition);
    bool isDynamic() const { return !isKinematic; }
    bool isRegistered() const { return slot_ >= 0; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> colliders_;
    glm::vec3 pendingForce_{0.0f};  // accumulated Force and Acceleration × mass for the next step
    int32_t slot_ = -1;
};

}  // namespace sb
