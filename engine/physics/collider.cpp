/*
 * Turns collider fields and the object's Transform into a world-space Shape and its bounding box.
 * On activation the scene data is mended first, then the collider joins the physics world. Each
 * subclass supplies buildShape, and rebuildShape calls it and derives the bounds from the result.
 * Queries here read that cached shape, so a moved object shows its old place until a rebuild.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace sb {
namespace {

// The first three columns are the object's axes in world space, so their lengths are the scale.
// Lengths are never negative: a scale of -2 gives 2, and the mirroring stays in the column's
// direction.
glm::vec3 columnLengths(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Divides the scale out of each axis. An axis squashed to nothing becomes a zero vector rather
// than a division by almost zero.
glm::mat3 rotationOf(const glm::mat4& m, const glm::vec3& scale) {
    glm::mat3 r;
    for (int i = 0; i < 3; ++i) r[i] = scale[i] > 1e-12f ? glm::vec3(m[i]) / scale[i] : glm::vec3(0.0f);
    return r;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("friction", &Collider::friction);
}

Bounds Collider::bounds() const {
    return {aabb_.center(), aabb_.extents()};
}

// A sphere of radius 0 stands in for the point, so the general shape-to-shape proximity routine
// can answer.
glm::vec3 Collider::closestPoint(const glm::vec3& p) const {
    if (shape_.contains(p)) return p;
    return proximity(shape_, Shape::sphere(p, 0.0f)).pointOnA;
}

void Collider::rebuildShape() {
    buildShape(shape_);
    aabb_ = shape_.bounds();
}

// Refiling follows the rebuild so that the physics world sees the new bounds. Outside a world only
// the cached shape changes.
void Collider::refreshShape() {
    rebuildShape();
    if (world_) world_->refileCollider(*this);
}

void Collider::onActivate() {
    // Written as a negated comparison because NaN fails every comparison and would slip past
    // `friction < 0`.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        warn("friction must be 0 or more, got " + std::to_string(friction) + "; using 0");
        friction = 0.0f;
    }
    // Runs before registration, so the world never receives fields that checkData would have
    // replaced.
    checkData();
    PhysicsWorld::of(world()).addCollider(*this);
}

void Collider::warn(const std::string& what) const {
    Log::warning("PHYS", object().path() + ": " + std::string(type().name()) + " " + what);
}

void Collider::onDeactivate() {
    if (world_) world_->removeCollider(*this);
}

// ---- box ------------------------------------------------------------------------------------------

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void BoxCollider::checkData() {
    // Tested before the signs, since NaN is not less than zero and would pass the check below.
    if (!finite(size) || !finite(center)) {
        warn("size and center must be finite numbers; using a unit box at the origin");
        size = glm::vec3(1.0f);
        center = glm::vec3(0.0f);
    } else if (size.x < 0 || size.y < 0 || size.z < 0) {
        warn("size must not be negative; using its absolute value");
        size = glm::abs(size);
    }
}

void BoxCollider::buildShape(Shape& out) {
    const glm::mat4 m = transform().localToWorld();
    const glm::vec3 scale = columnLengths(m);
    out.kind = ShapeKind::Box;
    out.center = glm::vec3(m * glm::vec4(center, 1.0f));
    out.a = out.b = out.center;
    out.axes = rotationOf(m, scale);
    // Half extents in world units: a size of 2 under a scale of 3 gives 3. The absolute value
    // covers a negative size assigned after activation, when checkData no longer runs.
    out.half = glm::abs(size * scale) * 0.5f;
}

// ---- sphere ---------------------------------------------------------------------------------------

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

void SphereCollider::checkData() {
    if (!std::isfinite(radius) || !finite(center)) {
        warn("radius and center must be finite numbers; using 0.5 at the origin");
        radius = 0.5f;
        center = glm::vec3(0.0f);
    } else if (radius < 0) {
        warn("radius must not be negative; using its absolute value");
        radius = -radius;
    }
}

void SphereCollider::buildShape(Shape& out) {
    const glm::mat4 m = transform().localToWorld();
    const glm::vec3 scale = columnLengths(m);
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    // The largest axis scale wins, because the shape has to stay a sphere: radius 0.5 under scale
    // (1, 2, 3) becomes 1.5.
    out = Shape::sphere(c, std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

// ---- capsule --------------------------------------------------------------------------------------

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

// The caps scale with the wider of the two cross axes, the length with the capsule's own axis.
// With radius 0.5, height 2, direction 1 and scale (1, 3, 1), the radius stays 0.5 and halfLine is
// 3 - 0.5 = 2.5, so the capsule is 6 tall. When the height is no more than the diameter, halfLine
// is 0 and both ends meet, leaving a sphere.
void CapsuleCollider::worldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    const glm::mat4 m = transform().localToWorld();
    const glm::vec3 scale = columnLengths(m);
    // Guards the column index again, since direction is a public field that can change after
    // checkData.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    worldRadius = std::abs(radius) * std::max(scale[o1], scale[o2]);
    const float halfLine = std::max(std::abs(height) * scale[axis] * 0.5f - worldRadius, 0.0f);
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    const glm::vec3 dir = scale[axis] > 1e-12f ? glm::vec3(m[axis]) / scale[axis] : glm::vec3(0, 1, 0);
    a = c - dir * halfLine;
    b = c + dir * halfLine;
}

void CapsuleCollider::checkData() {
    if (direction < 0 || direction > 2) {
        warn("direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction) + "; using 1");
        direction = 1;
    }
    // A separate chain from the direction check, so one activation can mend and report both.
    if (!std::isfinite(radius) || !std::isfinite(height) || !finite(center)) {
        warn("radius, height and center must be finite numbers; using radius 0.5, height 2 at the origin");
        radius = 0.5f;
        height = 2.0f;
        center = glm::vec3(0.0f);
    } else if (radius < 0 || height < 0) {
        warn("radius and height must not be negative; using their absolute values");
        radius = std::abs(radius);
        height = std::abs(height);
    }
}

void CapsuleCollider::buildShape(Shape& out) {
    glm::vec3 a, b;
    float r;
    worldSegment(a, b, r);
    out = Shape::capsule(a, b, r);
}

// ---- convex hull ----------------------------------------------------------------------------------

void ConvexCollider::describe(TypeBuilder<ConvexCollider>& t) {
    t.field("points", &ConvexCollider::points);
}

void ConvexCollider::setPoints(std::vector<glm::vec3> localPoints) {
    points = std::move(localPoints);
    // buildShape only compares point counts, so replacing 8 points with 8 others would keep the
    // old hull. This impossible count forces a recompute.
    hullSourceSize_ = static_cast<size_t>(-1);
    if (isRegistered()) refreshShape();
}

void ConvexCollider::onActivate() {
    // Points may have been edited in place while the collider was inactive, which the count alone
    // would not reveal.
    hullSourceSize_ = static_cast<size_t>(-1);
    Collider::onActivate();
}

// Filters and caps the points, then finds the face planes in local space. The work grows with the
// fourth power of the point count, so buildShape repeats it only when the count changes.
void ConvexCollider::computeHull() {
    hullPoints_.clear();
    for (const glm::vec3& p : points)
        if (finite(p)) hullPoints_.push_back(p);
    if (hullPoints_.size() != points.size()) warn("points must be finite numbers; the others are dropped");
    if (hullPoints_.size() > kMaxPoints) {
        warn("has " + std::to_string(hullPoints_.size()) + " points; only the first " +
             std::to_string(kMaxPoints) + " are used");
        hullPoints_.resize(kMaxPoints);
    }
    if (hullPoints_.size() < 4) {
        // An empty list is the normal way to ask for the cube, so it gives no warning.
        if (!points.empty()) warn("needs at least 4 points; using the unit cube");
        hullPoints_.clear();
        // Bits 0, 1 and 2 of i choose the sign of x, y and z; i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            hullPoints_.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    // Faces by brute force: a plane through three points with all the others behind it. Hulls are small.
    localPlanes_.clear();
    float extent = 0.0f;
    for (const glm::vec3& p : hullPoints_)
        extent = std::max({extent, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    // The tolerance grows with the coordinates, as float rounding does: 1.5e-5 for the unit cube,
    // 1e-3 for an extent of 99.
    const float eps = 1e-5f * (1.0f + extent);
    const size_t n = hullPoints_.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                glm::vec3 normal =
                    glm::cross(hullPoints_[j] - hullPoints_[i], hullPoints_[k] - hullPoints_[i]);
                const float len = glm::length(normal);
                // The cross product of three points in a line, or of repeated points, has almost
                // no length and gives no usable normal.
                if (len < eps * eps) continue;
                normal /= len;
                float w = glm::dot(normal, hullPoints_[i]);
                bool front = false, back = false;
                for (const glm::vec3& p : hullPoints_) {
                    const float d = glm::dot(normal, p) - w;
                    front |= d > eps;
                    back |= d < -eps;
                }
                // Points on both sides mean the plane cuts through the hull and is not a face.
                if (front && back) continue;
                // All the other points lie in front, so the plane is flipped to make its normal
                // point outwards.
                if (front) {
                    normal = -normal;
                    w = -w;
                }
                const glm::vec4 plane(normal, w);
                // Several triples can share a face: each square side of a cube yields four, and
                // only the first is stored.
                const bool known =
                    std::any_of(localPlanes_.begin(), localPlanes_.end(), [&](const glm::vec4& q) {
                        return glm::dot(glm::vec3(q), normal) > 1.0f - 1e-5f && std::abs(q.w - w) < eps;
                    });
                if (!known) localPlanes_.push_back(plane);
            }
    if (localPlanes_.size() < 4) {  // flat or degenerate: fall back to the unit cube
        warn("points are flat; using the unit cube");
        // This overwrites the scene's points. With the list empty, the nested call takes the cube
        // branch, finds its six faces and cannot recurse again; it also sizes the world arrays,
        // hence the return.
        points.clear();
        hullSourceSize_ = static_cast<size_t>(-1);
        computeHull();
        return;
    }
    worldPoints_.resize(hullPoints_.size());
    worldPlanes_.resize(localPlanes_.size());
    hullSourceSize_ = points.size();
}

void ConvexCollider::buildShape(Shape& out) {
    if (hullSourceSize_ != points.size()) computeHull();
    const glm::mat4 m = transform().localToWorld();
    const glm::mat3 linear(m);
    // Under uneven scale, normals transformed like points would no longer be perpendicular to
    // their faces; the inverse transpose keeps them so.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glm::vec3 centroid(0.0f);
    for (size_t i = 0; i < hullPoints_.size(); ++i) {
        worldPoints_[i] = glm::vec3(m * glm::vec4(hullPoints_[i], 1.0f));
        centroid += worldPoints_[i];
    }
    for (size_t i = 0; i < localPlanes_.size(); ++i) {
        const glm::vec3 n(localPlanes_[i]);
        // The normal times w is a point on the local plane. Carrying it to the world gives the new
        // offset: the face x = 0.5 under scale 2 and a shift of 3 passes through x = 4.
        const glm::vec3 onPlane(m * glm::vec4(n * localPlanes_[i].w, 1.0f));
        const glm::vec3 wn = glm::normalize(normalMatrix * n);
        worldPlanes_[i] = glm::vec4(wn, glm::dot(wn, onPlane));
    }
    out = Shape{};
    out.kind = ShapeKind::Convex;
    // The average of the points, not the centre of volume. computeHull leaves at least four
    // points, so the divisor is never zero.
    out.center = out.a = out.b = centroid / static_cast<float>(hullPoints_.size());
    // The shape borrows these arrays from the collider, so it must not be used after the collider
    // is gone or after its arrays are resized.
    out.points = worldPoints_.data();
    out.pointCount = static_cast<uint32_t>(worldPoints_.size());
    out.planes = worldPlanes_.data();
    out.planeCount = static_cast<uint32_t>(worldPlanes_.size());
}

}  // namespace sb
