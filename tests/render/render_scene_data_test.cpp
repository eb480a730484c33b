/*
 * Checks the path from template JSON to live render components, and from those to the scene's list
 * of shapes. Tests register template text as in-memory resources, instantiate it by name and read
 * the components back, or create objects directly and watch the list follow their state.
 * Registration in `SetUp` comes first, since the templates name their components by type. Load
 * errors and unresolved paints are observed through a `LogCapture`, which has to be alive while
 * the template is instantiated.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shape_palette.hpp"
#include "engine/render/shape_renderer.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class RenderSceneData : public WorldTest {
  protected:
    void SetUp() override { registerRenderTypes(); }
};

TEST_F(RenderSceneData, CamerasShapesAndEffectsComeFromTemplates) {
    world().resources().addSource("templates/LevelCamera.json", R"({
      "name": "Main Camera",
      "components": [{"type": "Camera", "fieldOfView": 45, "farClip": 200, "clear": "SolidColor",
                      "backgroundColor": [0.1, 0.2, 0.3, 1], "fog": false, "depth": 2}]
    })");
    world().resources().addSource("templates/Crate.json", R"({
      "name": "Crate",
      "components": [{"type": "ShapeRenderer", "shape": "Cylinder", "color": [0.5, 0.25, 0, 1],
                      "size": [1, 2, 1], "offset": [0, 1, 0], "castShadow": true, "shadowSize": 1.5}]
    })");
    world().resources().addSource("templates/HitSpark.json", R"({
      "name": "HitSpark",
      "components": [{"type": "ParticleEmitter", "burstCount": 12, "lifetime": 0.3, "gravity": 9.8,
                      "startColor": [1, 0.2, 0.1, 1], "additive": true}]
    })");

    SceneObject* cameraObject = world().instantiate("LevelCamera");
    SceneObject* crate = world().instantiate("Crate", {4, 0, 0});
    SceneObject* spark = world().instantiate("HitSpark", {0, 1, 0});
    // A failed load gives null, so stop here before the pointers are used.
    ASSERT_TRUE(cameraObject && crate && spark);

    const Camera* camera = cameraObject->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->clear, CameraClear::SolidColor);
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(Camera::main(world()), camera);

    const ShapeRenderer* shape = crate->getComponent<ShapeRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape, DrawShape::Cylinder);
    EXPECT_TRUE(shape->castShadow);
    // The crate stands at y = 0, so the centre's height is just the offset of 1.
    EXPECT_NEAR(shape->bounds().center.y, 1.0f, 1e-5f);
    // A unit cylinder reaches 1 up and down from its middle; the size of 2 along y doubles that to
    // 2.
    EXPECT_NEAR(shape->bounds().extents.y, 2.0f, 1e-5f);

    // Instantiating alone is not relied on to emit; the burst of 12 is checked after one frame.
    frames(1);
    const ParticleEmitter* effect = spark->getComponent<ParticleEmitter>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->particles().size(), 12u) << "plays on start";
    EXPECT_TRUE(effect->additive);
}

TEST_F(RenderSceneData, AnUnknownShapeNameFailsTheLoadWithWhereAndWhat) {
    world().resources().addSource("templates/Blob.json", R"({
      "name": "Blob", "components": [{"type": "ShapeRenderer", "shape": "Donut"}]
    })");
    // Created before the load so that it catches the message.
    LogCapture log;
    EXPECT_EQ(world().instantiate("Blob"), nullptr);
    EXPECT_TRUE(log.containsFragment("templates/Blob.json"));
    EXPECT_TRUE(log.containsFragment("expected one of Box, Sphere, Capsule, Cylinder, Plane"));
}

TEST_F(RenderSceneData, TheSceneListsExactlyTheLiveShapesAsTheyComeAndGo) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 5; ++i) {
        SceneObject& o = world().createObject("Shape" + std::to_string(i));
        o.addComponent<ShapeRenderer>();
        objects.push_back(&o);
    }
    const RenderScene& scene = world().system<RenderScene>();
    // Compares names as a multiset: the order of the list is free, but a shape listed twice would
    // show up as a duplicate. `scene` is a reference, so each call reads the list as it stands.
    const auto listed = [&] {
        std::multiset<std::string> names;
        for (const ShapeRenderer* s : scene.shapes()) names.insert(s->object().name());
        return names;
    };
    // Shapes leave from the middle, the end and the front of the list, in that order, so a removal
    // that disturbs its neighbours would lose or repeat a name.
    objects[1]->setActive(false);
    objects[4]->getComponent<ShapeRenderer>()->setEnabled(false);  // the last one, as a flicker does
    objects[0]->setActive(false);
    EXPECT_EQ(listed(), (std::multiset<std::string>{"Shape2", "Shape3"}));
    objects[1]->setActive(true);
    objects[4]->getComponent<ShapeRenderer>()->setEnabled(true);
    // A frame runs before the check, so the test does not demand that a destroyed shape vanishes
    // at once. Shape0 is still inactive and stays out.
    world().destroy(*objects[2]);
    frames(1);
    EXPECT_EQ(listed(), (std::multiset<std::string>{"Shape1", "Shape3", "Shape4"}));
}

TEST_F(RenderSceneData, AModelIsDressedPerInstanceByOverridingItsPalette) {
    // Three situations in one model: Body and Head take their paint from the root's palette, Star
    // has a closer palette on Badge that also defines "shirt", and Hat names a paint that neither
    // palette has.
    world().resources().addSource("templates/Doll.json", R"({
      "name": "Doll",
      "components": [{"type": "ShapePalette", "colors": [{"name": "skin", "color": [1, 0.8, 0.6, 1]},
                                                        {"name": "shirt", "color": [0, 0, 1, 1]}]}],
      "children": [
        {"name": "Body", "components": [{"type": "ShapeRenderer", "paint": "shirt"}],
         "children": [{"name": "Head", "components": [{"type": "ShapeRenderer", "paint": "skin"}]}]},
        {"name": "Badge",
         "components": [{"type": "ShapePalette", "colors": [{"name": "shirt", "color": [1, 1, 0, 1]}]}],
         "children": [{"name": "Star", "components": [{"type": "ShapeRenderer", "paint": "shirt"}]}]},
        {"name": "Hat", "components": [{"type": "ShapeRenderer", "paint": "hat", "color": [0.5, 0.5, 0.5, 1]}]}
      ]
    })");
    // Builds on Doll and replaces the colours of the root's palette. Badge's own palette is not
    // mentioned, so it keeps its yellow.
    world().resources().addSource("templates/RedDoll.json", R"({
      "template": "Doll",
      "components": [{"type": "ShapePalette", "colors": [{"name": "skin", "color": [0.4, 0.3, 0.2, 1]},
                                                        {"name": "shirt", "color": [1, 0, 0, 1]}]}]
    })");
    struct Case {
        const char* templateName;
        glm::vec4 shirt, skin;
    };
    const Case cases[] = {{"Doll", {0, 0, 1, 1}, {1, 0.8f, 0.6f, 1}},
                          {"RedDoll", {1, 0, 0, 1}, {0.4f, 0.3f, 0.2f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        // A fresh capture for each case, so the warning of the first doll cannot satisfy the check
        // for the second.
        LogCapture log;
        SceneObject* doll = world().instantiate(c.templateName);
        ASSERT_NE(doll, nullptr);
        // Paths are relative to the doll's root, and the object found must exist and carry a
        // `ShapeRenderer`.
        const auto colorOf = [&](const char* path) {
            return doll->findChild(path)->getComponent<ShapeRenderer>()->color;
        };
        EXPECT_EQ(colorOf("Body"), c.shirt);
        EXPECT_EQ(colorOf("Body/Head"), c.skin);
        EXPECT_EQ(colorOf("Badge/Star"), glm::vec4(1, 1, 0, 1)) << "the nearest palette wins";
        // A paint no palette has is reported with the shape's path, and the shape keeps its colour.
        EXPECT_EQ(colorOf("Hat"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
        // The path starts with "Doll" for both cases, because RedDoll sets no name and takes the
        // one from its base template.
        EXPECT_TRUE(
            log.containsFragment("ShapeRenderer of \"Doll/Hat\": paint \"hat\" is in no ShapePalette"));
    }
}

}  // namespace
}  // namespace sb::test
