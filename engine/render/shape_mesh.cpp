#include "engine/render/shape_mesh.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sb {

namespace {

constexpr int kSegments = 12;  // around the y axis
constexpr int kRings = 6;      // pole to pole of a sphere (even, so a capsule splits at the equator)

void addTriangle(ShapeMesh& m, size_t a, size_t b, size_t c) {
    m.indices.push_back(static_cast<uint16_t>(a));
    m.indices.push_back(static_cast<uint16_t>(b));
    m.indices.push_back(static_cast<uint16_t>(c));
}

// A quad a-b-c-d given counter-clockwise as seen from outside.
void addQuad(ShapeMesh& m, size_t a, size_t b, size_t c, size_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

glm::vec3 around(int segment, float radius, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

ShapeMesh box() {
    ShapeMesh m;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // Two axes spanning the face, ordered so that u × v = n.
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            if (side < 0.0f) std::swap(u, v);
            const size_t first = m.vertices.size();
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                m.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n, 0.0f});
            addQuad(m, first, first + 1, first + 2, first + 3);
        }
    }
    return m;
}

// A sphere of radius 0.5; with `capsule` the upper half is marked as the upper cap and the equator
// is doubled so the straight part between the caps gets its own band.
ShapeMesh sphere(bool capsule) {
    ShapeMesh m;
    std::vector<int> ringStart;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / kRings;  // 0 at the top
        const int copies = capsule && ring == kRings / 2 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            ringStart.push_back(static_cast<int>(m.vertices.size()));
            const float side = !capsule                                                   ? 0.0f
                               : (ring < kRings / 2 || (ring == kRings / 2 && copy == 0)) ? 1.0f
                                                                                          : -1.0f;
            for (int s = 0; s <= kSegments; ++s) {
                const glm::vec3 n = around(s, std::sin(theta), std::cos(theta));
                m.vertices.push_back({0.5f * n, n, side});
            }
        }
    }
    for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const size_t a = static_cast<size_t>(ringStart[r] + s), b = a + 1;
            const size_t c = static_cast<size_t>(ringStart[r + 1] + s), d = c + 1;
            // Going down a ring and around (counter-clockwise from above) faces outwards.
            if (r == 0)
                addTriangle(m, a, c, d);
            else if (r + 2 == ringStart.size())
                addTriangle(m, a, c, b);
            else
                addQuad(m, a, c, d, b);
        }
    }
    return m;
}

ShapeMesh cylinder() {
    ShapeMesh m;
    // The side: two rings with outward normals.
    const size_t side = m.vertices.size();
    for (int s = 0; s <= kSegments; ++s) {
        const glm::vec3 n = around(s, 1.0f, 0.0f);
        m.vertices.push_back({around(s, 0.5f, 1.0f), n, 0.0f});
        m.vertices.push_back({around(s, 0.5f, -1.0f), n, 0.0f});
    }
    for (int s = 0; s < kSegments; ++s) {
        const size_t top = side + static_cast<size_t>(2 * s), bottom = top + 1;
        addQuad(m, top, bottom, bottom + 2, top + 2);
    }
    // The caps: fans around their centres.
    for (float y : {1.0f, -1.0f}) {
        const glm::vec3 n(0.0f, y, 0.0f);
        const size_t centre = m.vertices.size();
        m.vertices.push_back({{0.0f, y, 0.0f}, n, 0.0f});
        for (int s = 0; s <= kSegments; ++s) m.vertices.push_back({around(s, 0.5f, y), n, 0.0f});
        for (int s = 0; s < kSegments; ++s) {
            const size_t a = centre + 1 + static_cast<size_t>(s);
            if (y > 0.0f)
                addTriangle(m, centre, a, a + 1);
            else
                addTriangle(m, centre, a + 1, a);
        }
    }
    return m;
}

ShapeMesh plane() {
    ShapeMesh m;
    const glm::vec3 n(0, 1, 0);
    for (glm::vec2 c :
         {glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, -0.5f)})
        m.vertices.push_back({{c.x, 0.0f, c.y}, n, 0.0f});
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace

ShapeMesh makeShapeMesh(DrawShape shape) {
    switch (shape) {
        case DrawShape::Box:
            return box();
        case DrawShape::Sphere:
            return sphere(false);
        case DrawShape::Capsule:
            return sphere(true);
        case DrawShape::Cylinder:
            return cylinder();
        case DrawShape::Plane:
            return plane();
    }
    return box();
}

ShapeMesh makeQuadMesh() {
    ShapeMesh m;
    const glm::vec3 n(0, 1, 0);
    for (glm::vec2 c : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
        m.vertices.push_back({{c.x, 0.0f, c.y}, n, 0.0f});
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace sb
