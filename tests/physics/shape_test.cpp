// Closest features of capsules and boxes, checked against a dense walk along the capsule's segment.
#include "engine/physics/shape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace sb {
namespace {

// Signed distance from a point to the box's surface, by the closed form of a zero-radius sphere.
float pointToBox(const glm::vec3& p, const Shape& box) {
    return proximity(Shape::sphere(p, 0.0f), box).distance;
}

// The capsule's distance to the box as the smallest distance of points along its segment.
float walkedDistance(const Shape& capsule, const Shape& box) {
    constexpr int kSteps = 4000;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        best = std::min(best, pointToBox(capsule.a + (capsule.b - capsule.a) * t, box));
    }
    return best - capsule.radius;
}

struct Scene {
    Shape capsule, box;
};

Scene randomScene(std::mt19937& rng) {
    auto unit = [&] { return static_cast<float>(rng() % 20001) / 10000.0f - 1.0f; };  // -1..1
    const glm::vec3 boxCentre(unit() * 3.0f, unit() * 3.0f, unit() * 3.0f);
    const glm::vec3 half(0.2f + std::abs(unit()) * 3.0f, 0.2f + std::abs(unit()),
                         0.2f + std::abs(unit()) * 2.0f);
    const glm::quat turn = rng() % 3 == 0 ? glm::quat(1, 0, 0, 0)
                                          : glm::normalize(glm::quat(unit(), unit(), unit(), unit() + 1.5f));
    const glm::vec3 mid(unit() * 5.0f, unit() * 5.0f, unit() * 5.0f);
    glm::vec3 axis = rng() % 3 == 0 ? glm::vec3(0, 1, 0) : glm::vec3(unit(), unit(), unit());
    if (glm::dot(axis, axis) < 1e-4f) axis = glm::vec3(0, 1, 0);
    const glm::vec3 reach = glm::normalize(axis) * (0.1f + std::abs(unit()) * 1.5f);
    return {Shape::capsule(mid - reach, mid + reach, 0.1f + std::abs(unit()) * 0.5f),
            Shape::box(boxCentre, half, turn)};
}

TEST(ShapeProximity, CapsuleAndBoxAgreeWithAWalkAlongTheSegment) {
    std::mt19937 rng(20261223u);
    int separated = 0, overlapping = 0;
    for (int i = 0; i < 400; ++i) {
        const Scene s = randomScene(rng);
        const float walked = walkedDistance(s.capsule, s.box);
        const ShapeProximity ab = proximity(s.capsule, s.box);
        const ShapeProximity ba = proximity(s.box, s.capsule);
        if (walked > 0.01f) {
            ++separated;
            EXPECT_NEAR(ab.distance, walked, 2e-3f) << "scene " << i;
            EXPECT_NEAR(ba.distance, walked, 2e-3f) << "scene " << i;
            // The normal points from B to A and the points lie on the two surfaces, `distance` apart.
            EXPECT_NEAR(glm::length(ab.pointOnA - ab.pointOnB), ab.distance, 2e-3f) << "scene " << i;
            EXPECT_GT(glm::dot(ab.normal, ab.pointOnA - ab.pointOnB), 0.0f) << "scene " << i;
            EXPECT_FALSE(overlaps(s.capsule, s.box)) << "scene " << i;
        } else if (walked < -0.01f) {
            ++overlapping;
            EXPECT_LT(ab.distance, 0.0f) << "scene " << i;
            EXPECT_LT(ba.distance, 0.0f) << "scene " << i;
            EXPECT_TRUE(overlaps(s.capsule, s.box)) << "scene " << i;
        }
    }
    // The random scenes cover both cases well.
    EXPECT_GT(separated, 100);
    EXPECT_GT(overlapping, 10);
}

TEST(ShapeProximity, UprightCapsuleStandingOnAFloor) {
    const Shape floor = Shape::box(glm::vec3(0, -0.5f, 0), glm::vec3(300, 0.5f, 3));
    struct Case {
        float feet;  // height of the capsule's lowest point
        float distance;
    };
    for (const Case c : {Case{0.25f, 0.25f}, Case{0.0f, 0.0f}, Case{-0.1f, -0.1f}}) {
        const float r = 0.4f;
        const Shape capsule =
            Shape::capsule(glm::vec3(120, c.feet + r, 1), glm::vec3(120, c.feet + 1.8f - r, 1), r);
        const ShapeProximity p = proximity(capsule, floor);
        EXPECT_NEAR(p.distance, c.distance, 1e-4f) << "feet at " << c.feet;
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "feet at " << c.feet;
    }
}

}  // namespace
}  // namespace sb
