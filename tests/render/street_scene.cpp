/*
 * Builds a repeatable stage for rendering: a street under one parent object, the requested number
 * of figures and a camera that looks at them. Whatever is visible goes through part(), which
 * creates a child object, gives it a ShapeRenderer and adds one to a count passed along by
 * reference. buildStreet lays out the street, then the fighters, then the camera, and returns the
 * camera with the total. The loops fix the placement, so a given fighter count gives the same
 * scene: 235 shapes for the street and 14 for a fighter.
 */
#include "tests/render/street_scene.hpp"

#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb::test {

namespace {

// Position and scale are relative to the parent, so moving a fighter's root moves the whole body.
// The returned reference lets a caller set what the parameters leave out, such as the torso's
// shadow or a wheel's rotation.
ShapeRenderer& part(World& world, SceneObject* parent, const std::string& name, DrawShape shape,
                    const glm::vec3& at, const glm::vec3& scale, const glm::vec4& color, int& shapes) {
    SceneObject& o = world.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    auto* r = o.addComponent<ShapeRenderer>();
    r->shape = shape;
    r->color = color;
    ++shapes;
    return *r;
}

}  // namespace

// `at` is a point on the ground: the shoes are centred 0.05 up and 0.1 high, so the soles rest at
// the root's y.
SceneObject& buildFighter(World& world, const glm::vec3& at, const glm::vec4& shirt, int& shapes) {
    SceneObject& root = world.createObject("Fighter");
    root.transform().setPosition(at);
    const glm::vec4 skin{0.93f, 0.76f, 0.62f, 1}, trousers{0.18f, 0.22f, 0.35f, 1};
    ShapeRenderer& torso =
        part(world, &root, "Torso", DrawShape::Capsule, {0, 1.25f, 0}, {0.5f, 0.35f, 0.32f}, shirt, shapes);
    torso.castShadow = true;
    torso.shadowSize = 0.9f;
    part(world, &root, "Head", DrawShape::Sphere, {0, 1.82f, 0}, glm::vec3(0.3f), skin, shapes);
    for (float side : {-1.0f, 1.0f}) {
        part(world, &root, "UpperArm", DrawShape::Capsule, {0.33f * side, 1.38f, 0}, {0.14f, 0.16f, 0.14f},
             shirt, shapes);
        part(world, &root, "LowerArm", DrawShape::Capsule, {0.36f * side, 1.05f, 0.05f},
             {0.12f, 0.15f, 0.12f}, skin, shapes);
        part(world, &root, "Fist", DrawShape::Sphere, {0.37f * side, 0.85f, 0.08f}, glm::vec3(0.13f), skin,
             shapes);
        part(world, &root, "UpperLeg", DrawShape::Capsule, {0.13f * side, 0.72f, 0}, {0.18f, 0.2f, 0.18f},
             trousers, shapes);
        part(world, &root, "LowerLeg", DrawShape::Capsule, {0.13f * side, 0.3f, 0}, {0.15f, 0.2f, 0.15f},
             trousers, shapes);
        part(world, &root, "Shoe", DrawShape::Box, {0.13f * side, 0.05f, 0.06f}, {0.14f, 0.1f, 0.26f},
             {0.1f, 0.1f, 0.1f, 1}, shapes);
    }
    return root;
}

StreetScene buildStreet(World& world, int fighters) {
    StreetScene scene;
    // An alias of the returned field, so the parts buildFighter counts land in the same total.
    int& n = scene.shapes;
    SceneObject& street = world.createObject("Street");
    const glm::vec4 asphalt{0.27f, 0.28f, 0.31f, 1}, kerb{0.62f, 0.62f, 0.6f, 1},
        pavement{0.72f, 0.68f, 0.6f, 1};
    // The road runs from the far kerb to under the camera, so the bottom of the view is street too.
    part(world, &street, "Road", DrawShape::Box, {0, -0.1f, 4}, {120, 0.2f, 16}, asphalt, n);
    // The markings lie 0.005 above the road's top at y = 0, so the two surfaces do not compete for
    // the same depth.
    for (int i = -30; i <= 30; ++i)
        part(world, &street, "Marking", DrawShape::Plane, {i * 4.0f, 0.005f, 0}, {2, 1, 0.15f},
             {0.93f, 0.9f, 0.75f, 1}, n);
    part(world, &street, "Kerb", DrawShape::Box, {0, 0.06f, -4.1f}, {120, 0.12f, 0.2f}, kerb, n);
    part(world, &street, "Sidewalk", DrawShape::Box, {0, 0.06f, -6}, {120, 0.12f, 3.6f}, pavement, n);
    const glm::vec4 walls[] = {
        {0.78f, 0.45f, 0.36f, 1}, {0.55f, 0.63f, 0.72f, 1}, {0.86f, 0.77f, 0.55f, 1}, {0.6f, 0.7f, 0.52f, 1}};
    for (int b = -6; b <= 6; ++b) {
        // Adding 6 keeps the remainder from going negative and the palette index in range. Heights
        // cycle through 5, 7 and 9.
        const float x = b * 9.0f, height = 5.0f + static_cast<float>((b + 6) % 3) * 2.0f;
        part(world, &street, "Building", DrawShape::Box, {x, height * 0.5f, -10}, {8.6f, height, 4},
             walls[(b + 6) % 4], n);
        // Truncation gives two rows for heights 5 and 7 and three for 9 (9 / 2.5 = 3.6), so the
        // top windows end below the roof.
        for (int row = 0; row < static_cast<int>(height / 2.5f); ++row)
            for (int col = -1; col <= 1; ++col)
                part(world, &street, "Window", DrawShape::Box, {x + col * 2.6f, 1.6f + row * 2.5f, -7.98f},
                     {1.2f, 1.3f, 0.05f}, {0.25f, 0.36f, 0.5f, 1}, n);
        part(world, &street, "LampPost", DrawShape::Cylinder, {x + 4.5f, 2, -4.6f}, {0.12f, 2, 0.12f},
             {0.2f, 0.22f, 0.24f, 1}, n);
        part(world, &street, "Lamp", DrawShape::Sphere, {x + 4.5f, 4.1f, -4.6f}, glm::vec3(0.4f),
             {1, 0.95f, 0.75f, 1}, n);
        if (b % 2 == 0) {
            // Takes the next wall colour, darkened, so a car differs from the front behind it: at
            // b = -6 the wall uses entry 0 and the car entry 1.
            const glm::vec4 paint = walls[(b + 7) % 4] * glm::vec4(0.8f, 0.8f, 0.8f, 1);
            part(world, &street, "CarBody", DrawShape::Box, {x + 1.5f, 0.55f, -3.1f}, {3.8f, 0.7f, 1.7f},
                 paint, n);
            part(world, &street, "CarTop", DrawShape::Box, {x + 1.3f, 1.15f, -3.1f}, {2.0f, 0.55f, 1.5f},
                 paint, n);
            for (float wx : {-1.2f, 1.2f})
                for (float wz : {-0.8f, 0.8f}) {
                    ShapeRenderer& wheel =
                        part(world, &street, "Wheel", DrawShape::Cylinder, {x + 1.5f + wx, 0.3f, -3.1f + wz},
                             {0.6f, 0.1f, 0.6f}, {0.08f, 0.08f, 0.08f, 1}, n);
                    // A quarter turn about x points the cylinder's axis along z, across the car,
                    // so that the wheel stands upright on the road.
                    wheel.object().transform().setLocalEulerAngles({90, 0, 0});
                }
        }
    }

    const glm::vec4 shirts[] = {{0.85f, 0.2f, 0.2f, 1},
                                {0.2f, 0.45f, 0.85f, 1},
                                {0.95f, 0.75f, 0.2f, 1},
                                {0.3f, 0.7f, 0.35f, 1},
                                {0.6f, 0.3f, 0.7f, 1}};
    for (int i = 0; i < fighters; ++i) {
        // Fills columns of four. With 7 fighters, number 5 takes row 1 of column 1: x = (1 - 0.5)
        // * 1.1 = 0.55 and z = -1.8 + 1.2 = -0.6.
        const int row = i % 4, column = i / 4;
        const float x = (static_cast<float>(column) - static_cast<float>(fighters / 4) * 0.5f) * 1.1f;
        buildFighter(world, {x, 0, -1.8f + row * 1.2f}, shirts[i % 5], n);
    }

    // The level camera: ten units out, looking back along -z, tilted down a little.
    SceneObject& rig = world.createObject("Main Camera");
    rig.transform().setPosition({0, 2.5f, 10});
    // Half a turn about an axis close to y. It takes +z to about (0, -0.067, -0.998), which is
    // nearly 4 degrees downward; the raw components are slightly longer than 1, hence the
    // normalize.
    rig.transform().setRotation(glm::normalize(glm::quat(0.0f, 0.0f, 1.0f, -6.0f / 180.0f)));
    scene.camera = rig.addComponent<Camera>();
    scene.camera->fogStart = 30.0f;
    scene.camera->fogEnd = 110.0f;
    return scene;
}

}  // namespace sb::test
