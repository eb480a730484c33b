#include "engine/render/shape_mesh.hpp"

#include <gtest/gtest.h>

namespace sb {
namespace {

struct MeshCase {
    DrawShape shape;
    glm::vec3 halfSize;  // of the unit shape
};

// Every triangle must face the way its normals point (so back-face culling keeps the outside), the
// normals must point away from the middle, and every vertex must lie within the shape's bounds.
TEST(ShapeMesh, EveryShapeIsWoundOutwardsWithOutwardNormalsInsideItsBounds) {
    const MeshCase cases[] = {{DrawShape::Box, {0.5f, 0.5f, 0.5f}},
                              {DrawShape::Sphere, {0.5f, 0.5f, 0.5f}},
                              {DrawShape::Capsule, {0.5f, 0.5f, 0.5f}},  // before the caps move apart
                              {DrawShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                              {DrawShape::Plane, {0.5f, 0.0f, 0.5f}}};
    for (const auto& c : cases) {
        const ShapeMesh mesh = makeShapeMesh(c.shape);
        const char* name = enumName(c.shape).data();
        ASSERT_GT(mesh.triangleCount(), 0u) << name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v.position), c.halfSize + 1e-5f))) << name;
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
        }
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices.at(mesh.indices[t]);
            const MeshVertex& b = mesh.vertices.at(mesh.indices[t + 1]);
            const MeshVertex& cc = mesh.vertices.at(mesh.indices[t + 2]);
            const glm::vec3 faceNormal = glm::cross(b.position - a.position, cc.position - a.position);
            if (glm::length(faceNormal) < 1e-7f) continue;  // a sliver at a pole
            const glm::vec3 normal = a.normal + b.normal + cc.normal;
            EXPECT_GT(glm::dot(faceNormal, normal), 0.0f) << name << " triangle " << t / 3;
            const glm::vec3 centroid = (a.position + b.position + cc.position) / 3.0f;
            if (c.shape != DrawShape::Plane) {
                EXPECT_GT(glm::dot(centroid, normal), 0.0f) << name << " triangle " << t / 3;
            }
        }
    }
}

TEST(ShapeMesh, CapsuleCapsAreMarkedSoTheStraightPartCanStretch) {
    const ShapeMesh mesh = makeShapeMesh(DrawShape::Capsule);
    for (const MeshVertex& v : mesh.vertices) {
        if (v.position.y > 1e-4f) {
            EXPECT_EQ(v.capSide, 1.0f);
        } else if (v.position.y < -1e-4f) {
            EXPECT_EQ(v.capSide, -1.0f);
        }
        EXPECT_NE(v.capSide, 0.0f);
    }
    // Stretched apart, the capsule's side stays a closed band: both caps own an equator ring.
    int upperEquator = 0, lowerEquator = 0;
    for (const MeshVertex& v : mesh.vertices) {
        if (std::abs(v.position.y) > 1e-4f) continue;
        (v.capSide > 0 ? upperEquator : lowerEquator)++;
    }
    EXPECT_GT(upperEquator, 0);
    EXPECT_EQ(upperEquator, lowerEquator);
}

}  // namespace
}  // namespace sb
