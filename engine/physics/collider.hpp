// Colliders: the shapes a scene object occupies for contacts, trigger volumes and queries, and the
// contact record handed to onCollisionEnter. A collider belongs to the physics body on its object or
// nearest parent; with no body it is static. Sizes are in the object's local space and follow its
// world scale; positions follow its Transform.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/bounds.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/shape.hpp"

namespace sb {

class PhysicsBody;
class PhysicsWorld;

class Collider : public Component {
    REFLECT_TYPE(Collider, Component)
  public:
    static void describe(TypeBuilder<Collider>& t);

    // Scene data.
    bool isTrigger = false;  // a volume that reports enter and exit instead of blocking
    float friction = 0.0f;   // Coulomb coefficient against what it rests or slides on (the two are averaged)

    // The body that moves this collider, or null for a static one.
    PhysicsBody* attachedBody() const { return body_; }
    // World-space axis-aligned bounds, as of the last physics step or the collider's activation.
    Bounds bounds() const;
    const Shape& worldShape() const { return shape_; }
    const Aabb& aabb() const { return aabb_; }
    // Live in a physics world (enabled, on an active object).
    bool isRegistered() const { return slot_ >= 0; }
    // Order of registration; breaks ties so results never depend on memory layout.
    uint32_t id() const { return id_; }
    // The point of the collider closest to `p` (p itself when inside).
    glm::vec3 closestPoint(const glm::vec3& p) const;

    // Re-reads the Transform and the fields now, so queries see a change before the next step
    // (which re-reads every collider anyway).
    void refreshShape();

    void onActivate() override;
    void onDeactivate() override;

  protected:
    // Builds the world-space shape from the object's Transform.
    virtual void buildShape(Shape& out) = 0;
    // Logs and mends scene data that makes no sense (negative sizes, a fourth axis), once per activation.
    virtual void checkData() {}
    // "PHYS" warning naming the object: `what` is the rest of the sentence.
    void warn(const std::string& what) const;

  private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    void rebuildShape();  // shape and bounds only; the broadphase catches up when told

    PhysicsBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Shape shape_;
    Aabb aabb_;
    int32_t slot_ = -1;
    uint32_t id_ = 0;
};

// What onCollisionEnter receives: the other collider, seen from the receiving object.
struct Contact {
    Collider* collider = nullptr;      // the other object's collider
    Collider* thisCollider = nullptr;  // the receiving object's collider
    glm::vec3 point{0.0f};             // world point between the two surfaces
    glm::vec3 normal{0.0f};            // unit, pointing from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus this one's, at first touch

    SceneObject& object() const { return collider->object(); }
    PhysicsBody* body() const { return collider->attachedBody(); }
};

class BoxCollider : public Collider {
    REFLECT_TYPE(BoxCollider, Collider)
  public:
    static void describe(TypeBuilder<BoxCollider>& t);
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

  protected:
    void buildShape(Shape& out) override;
    void checkData() override;
};

class SphereCollider : public Collider {
    REFLECT_TYPE(SphereCollider, Collider)
  public:
    static void describe(TypeBuilder<SphereCollider>& t);
    glm::vec3 center{0.0f};
    float radius = 0.5f;

  protected:
    void buildShape(Shape& out) override;
    void checkData() override;
};

// A capsule along one of the object's axes: 0 x, 1 y, 2 z. `height` includes both caps.
class CapsuleCollider : public Collider {
    REFLECT_TYPE(CapsuleCollider, Collider)
  public:
    static void describe(TypeBuilder<CapsuleCollider>& t);
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // The segment between the cap centres and the radius, in world space.
    void worldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;

  protected:
    void buildShape(Shape& out) override;
    void checkData() override;
};

// The convex hull of a few local points (at most kMaxPoints); with none it is the unit cube.
class ConvexCollider : public Collider {
    REFLECT_TYPE(ConvexCollider, Collider)
  public:
    static constexpr size_t kMaxPoints = 32;
    static void describe(TypeBuilder<ConvexCollider>& t);
    std::vector<glm::vec3> points;

    // Replaces the points; takes effect at once.
    void setPoints(std::vector<glm::vec3> localPoints);
    size_t faceCount() const { return localPlanes_.size(); }

    void onActivate() override;

  protected:
    void buildShape(Shape& out) override;

  private:
    void computeHull();

    std::vector<glm::vec3> hullPoints_;   // the points in use (defaulted, capped)
    std::vector<glm::vec4> localPlanes_;  // outward face planes in local space
    std::vector<glm::vec3> worldPoints_;
    std::vector<glm::vec4> worldPlanes_;
    size_t hullSourceSize_ = static_cast<size_t>(-1);
};

}  // namespace sb
