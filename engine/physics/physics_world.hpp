// The physics world: the engine system that holds every live body and collider, steps them at the
// fixed step, answers overlap and ray queries through the broadphase, and delivers trigger and
// contact hooks. Settings (gravity, the 2D gravity value nothing simulates, layer pairs that ignore
// each other) come from content/settings/physics.json when it exists:
//   {"gravity": [0, -9.81, 0], "gravity2D": [0, -9.81], "ignoreLayerCollisions": [["FireLayer",
//   "FireLayer"]]}
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/layers.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/broadphase.hpp"
#include "engine/physics/shape.hpp"

namespace sb {

class Collider;
class PhysicsBody;

// Whether a query reports trigger volumes.
enum class QueryTriggers { Include, Skip };

struct RayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray's origin
    float distance = 0.0f;
};

class PhysicsWorld : public WorldSystem {
  public:
    static constexpr float kContactSkin = 0.01f;  // surfaces this close count as touching

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    static PhysicsWorld& of(World& world) { return world.system<PhysicsWorld>(); }

    // ---- settings
    const glm::vec3& gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g) { gravity_ = g; }
    // Kept for interface code that asks for it; nothing simulates in 2D.
    const glm::vec2& gravity2D() const { return gravity2D_; }
    void setGravity2D(const glm::vec2& g) { gravity2D_ = g; }
    // Bodies and triggers on the two layers pass through each other (a layer may ignore itself).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // ---- queries. Each fills `out` (cleared first; keep the vector to avoid allocating) in collider
    // registration order and returns the count. Colliders are seen where the last physics step (or
    // their activation, or syncTransforms) left them.
    size_t overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                      std::vector<Collider*>& out, uint32_t layerMask = Layers::kAll,
                      QueryTriggers triggers = QueryTriggers::Include) const;
    size_t overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& out,
                      uint32_t layerMask = Layers::kAll,
                      QueryTriggers triggers = QueryTriggers::Include) const;
    size_t overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                         uint32_t layerMask = Layers::kAll,
                         QueryTriggers triggers = QueryTriggers::Include) const;
    size_t overlapCapsule(const glm::vec3& pointA, const glm::vec3& pointB, float radius,
                          std::vector<Collider*>& out, uint32_t layerMask = Layers::kAll,
                          QueryTriggers triggers = QueryTriggers::Include) const;
    size_t overlap(const Shape& shape, std::vector<Collider*>& out, uint32_t layerMask = Layers::kAll,
                   QueryTriggers triggers = QueryTriggers::Include) const;
    // True when anything on the mask touches the shape; stops at the first.
    bool checkBox(const glm::vec3& center, const glm::vec3& halfExtents,
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0), uint32_t layerMask = Layers::kAll,
                  QueryTriggers triggers = QueryTriggers::Include) const;
    bool checkSphere(const glm::vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                     QueryTriggers triggers = QueryTriggers::Include) const;
    // A capsule between two cap centres.
    bool checkCapsule(const glm::vec3& pointA, const glm::vec3& pointB, float radius,
                      uint32_t layerMask = Layers::kAll,
                      QueryTriggers triggers = QueryTriggers::Include) const;
    bool check(const Shape& shape, uint32_t layerMask = Layers::kAll,
               QueryTriggers triggers = QueryTriggers::Include) const;
    // The nearest hit along `direction` (need not be unit) within maxDistance. A ray starting inside a
    // collider does not hit that collider.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
                 uint32_t layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Include) const;
    // Every hit, nearest first.
    size_t raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::vector<RayHit>& out, uint32_t layerMask = Layers::kAll,
                      QueryTriggers triggers = QueryTriggers::Include) const;

    // Re-reads every collider's Transform now (the step does it first thing anyway).
    void syncTransforms();

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Pairs of colliders the last step considered in contact (touching or about to).
    size_t contactCount() const { return contacts_.size(); }

    // ---- frame loop
    void stepPhysics(float step) override;
    void deliverPhysicsEvents() override;

    // ---- used by the components as they become live and stop being live
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refileCollider(Collider& collider);  // after its bounds changed outside a step
    void addBody(PhysicsBody& body);
    void removeBody(PhysicsBody& body);

  private:
    struct ContactConstraint {
        Collider* a;  // on a dynamic body
        Collider* b;
        int32_t slotA;     // body slot of a
        int32_t slotB;     // body slot of b, or -1 unless b moves with a dynamic body
        glm::vec3 normal;  // from b towards a
        glm::vec3 point;
        glm::vec3 relativeVelocity;  // b's velocity minus a's, before solving
        float gap;
        glm::vec3 invMassA, invMassB;  // per axis: 0 along the axes a body's position is frozen on
        float friction;
        float normalImpulse;
    };
    struct PairRecord {
        uint64_t key;
        Ref<Collider> a, b;
        glm::vec3 point, normal, relativeVelocity;
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, ContactEnter };
    struct PendingEvent {
        EventKind kind;
        PairRecord pair;
    };

    static uint64_t pairKey(const Collider& a, const Collider& b);
    void loadSettings(World& world);
    void attachToNearestBody(Collider& collider);
    void detachFromBody(Collider& collider);
    bool solidPairAllowed(const Collider& a, const Collider& b) const;
    bool triggerPairAllowed(const Collider& a, const Collider& b) const;
    void gatherContacts();
    void solveVelocities(float step);
    void integratePositions(float step);
    void correctPositions();
    void moveBody(PhysicsBody& body, const glm::vec3& delta);
    void updateTriggers();
    void updateTouching();
    void deliver(const PendingEvent& event, bool leavingSideToo = true);

    World& world_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    glm::vec2 gravity2D_{0.0f, -9.81f};
    std::array<uint32_t, Layers::kCount> collisionMatrix_;  // bit j of row i: layers i and j collide
    std::vector<Collider*> colliders_;
    std::vector<PhysicsBody*> bodies_;
    Broadphase broadphase_;
    uint32_t nextId_ = 1;

    // Per-step scratch, kept so the steady state allocates nothing.
    std::vector<ContactConstraint> contacts_;
    std::vector<glm::vec3> bodyDelta_;   // by body slot: how far the step moved it
    std::vector<float> bodySweep_;       // by body slot: how far it can reach this step
    std::vector<glm::vec3> velocities_;  // by body slot, while solving; one extra still slot
    std::vector<PairRecord> triggerPairs_, newTriggerPairs_;
    std::vector<PairRecord> touchingPairs_, newTouchingPairs_;
    std::vector<PendingEvent> events_, delivering_;
};

}  // namespace sb
