// World-space collision shapes and the geometry between them: closest features, overlap, ray casts.
// Spheres and capsules are a point or a segment grown by a radius; boxes are oriented; convex hulls
// are point sets with their face planes. Everything here is pure and allocation-free.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sb {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb expanded(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
    Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Convex };

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};  // sphere and box centre, capsule mid-point, hull centroid
    glm::vec3 a{0.0f};       // capsule segment ends; both equal the centre for a sphere
    glm::vec3 b{0.0f};
    float radius = 0.0f;   // sphere and capsule only
    glm::mat3 axes{1.0f};  // box orientation: columns are the box's own x, y and z in world space
    glm::vec3 half{0.0f};  // box half-extents
    // Hull vertices and face planes (xyz outward normal, w offset: inside when dot(n, p) <= w), owned
    // by the collider that built the shape.
    glm::vec3* points = nullptr;
    uint32_t pointCount = 0;
    glm::vec4* planes = nullptr;
    uint32_t planeCount = 0;

    static Shape sphere(const glm::vec3& c, float r);
    static Shape capsule(const glm::vec3& p, const glm::vec3& q, float r);
    static Shape box(const glm::vec3& c, const glm::vec3& halfExtents,
                     const glm::quat& rotation = glm::quat(1, 0, 0, 0));

    Aabb bounds() const;
    // Moves the shape (and the hull points it refers to).
    void translate(const glm::vec3& delta);
    // The point of the shape's core (without the radius) farthest along a direction.
    glm::vec3 coreSupport(const glm::vec3& dir) const;
    bool contains(const glm::vec3& p) const;
};

// The closest features of two shapes. `distance` is negative when they overlap (then it is minus the
// depth); `normal` points from B towards A; the points lie on the surfaces of A and B.
struct ShapeProximity {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 pointOnA{0.0f};
    glm::vec3 pointOnB{0.0f};
};

ShapeProximity proximity(const Shape& a, const Shape& b);

// Shapes that touch (within a hair) count as overlapping.
constexpr float kTouchTolerance = 1e-4f;
bool overlaps(const Shape& a, const Shape& b);

struct RayShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// A ray from `origin` along the unit `dir` up to `maxDistance`. A ray that starts inside a shape does
// not hit it.
bool raycast(const Shape& shape, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
             RayShapeHit& hit);

}  // namespace sb
