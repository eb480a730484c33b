/*
 * Turns a camera matrix into six inward-facing planes, then tests boxes and points by signed
 * distance, stopping at the first plane that excludes them.
 */
#include "engine/render/visibility.hpp"

#include <cmath>

namespace sb {

Frustum Frustum::fromViewProjection(const glm::mat4& vp) {
    // Rows of the matrix combine into the planes (Gribb and Hartmann).
    const glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
    const glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
    const glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
    const glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    Frustum f;
    // Clip space keeps -w <= x <= w, so x + w >= 0 gives r3 + r0 and w - x >= 0 gives r3 - r0; y
    // and z follow alike.
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        // The box's half-size along the normal: n = (0.6, 0.8, 0) with extents (1, 2, 3) gives 0.6
        // + 1.6 = 2.2.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::contains(const glm::vec3& point) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

}  // namespace sb
