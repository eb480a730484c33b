// Visibility to a camera: axis-aligned bounds, the six planes of a view frustum and the test between
// them. Pure math, so the game logic asks the same question in every host, with or without a GPU.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/bounds.hpp"

namespace sb {

class Frustum {
  public:
    // The planes of a clip-space volume: from a projection times view matrix (OpenGL depth -1..1).
    static Frustum fromViewProjection(const glm::mat4& viewProjection);

    // False only when the box lies entirely outside one of the planes (a conservative test: a box
    // near a corner of the frustum may count as visible).
    bool intersects(const Bounds& box) const;
    bool contains(const glm::vec3& point) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // inward normals: dot(n, p) + d >= 0 inside
};

}  // namespace sb
