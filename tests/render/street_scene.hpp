// A street strip built from primitives (road, kerbs, sidewalks, building fronts with windows, lamps,
// parked cars) with a crowd of articulated capsule fighters and the level camera, for the window
// tests and the render benchmarks.
#pragma once

#include <glm/glm.hpp>

namespace sb {
class World;
class Camera;
class SceneObject;
}  // namespace sb

namespace sb::test {

struct StreetScene {
    Camera* camera = nullptr;
    int shapes = 0;  // shape renderers created
};

// The street runs along x around x = 0; fighters stand in rows across the road's depth.
StreetScene buildStreet(World& world, int fighters);
// One fighter of a dozen parts (torso, head, arms, legs, fists) with a blob shadow, at `at`.
SceneObject& buildFighter(World& world, const glm::vec3& at, const glm::vec4& shirt, int& shapes);

}  // namespace sb::test
