// Triangle meshes of the unit primitive shapes, built once and shared by every instance. Triangles
// wind counter-clockwise seen from outside (right-handed), and normals point outwards.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/shape_renderer.hpp"

namespace sb {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // Capsules only: +1 for the upper cap, -1 for the lower; the renderer moves caps apart by the
    // capsule's straight length, so the ends stay round at any height.
    float capSide = 0.0f;
};

struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    size_t triangleCount() const { return indices.size() / 3; }
};

ShapeMesh makeShapeMesh(DrawShape shape);
// A disc of radius 1 in the xz plane facing +y (blob shadows), and a quad from -1 to 1 (particles).
ShapeMesh makeQuadMesh();

}  // namespace sb
