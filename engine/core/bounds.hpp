// Axis-aligned world-space bounds as a centre and half sizes: what a collider occupies, what a renderer
// draws, what a camera can see.
#pragma once

#include <glm/glm.hpp>

namespace sb {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    // The box that holds this one after a transform (rotation, scale, translation).
    Bounds transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) e[row] += glm::abs(m[col][row]) * extents[col];
        return {c, e};
    }
    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace sb
