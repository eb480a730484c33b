// Physics from content: component fields in scene data, the settings file, and clear messages for
// settings and collider data that make no sense.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/register_types.hpp"

#include "tests/physics/physics_fixture.hpp"

namespace sb::test {
namespace {

// Feeds JSON text to a world as if it came from content files, then checks what physics makes of
// it. Scene and template data name their components by type, which is why SetUp registers the
// physics types first; the test of bad settings builds no components and does without this
// fixture. Sources are added before the load, instantiate or first PhysicsWorld::of call that uses
// them.
class PhysicsContentTest : public PhysicsTest {
  protected:
    void SetUp() override { registerPhysicsTypes(); }
};

// The ground is a unit box scaled to 40 by 1 by 6 and centred at -0.5, so its top is at height 0.
// The fighter's capsule is centred 0.9 above the object with a half height of 0.9, which puts its
// feet at the object's own position.
TEST_F(PhysicsContentTest, SceneDataBuildsBodiesAndCollidersThatSimulate) {
    world().resources().addSource("scenes/yard.json", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 6],
         "components": [{"type": "BoxCollider", "size": [1, 1, 1], "friction": 0.5}]},
        {"name": "Zone", "position": [0, 1, 0],
         "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true}]},
        {"name": "Fighter", "position": [0, 4, 0], "components": [
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1},
            {"type": "PhysicsBody", "mass": 70, "freezeRotation": true, "velocity": [0, 2, 0]}]},
        {"name": "Item", "position": [2, 3, 0], "components": [
            {"type": "ConvexCollider", "points": [[0,0,0],[0.2,0,0],[0,0.2,0],[0,0,0.2]]},
            {"type": "PhysicsBody", "useGravity": true}]}
    ]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("yard"));
    SceneObject* fighter = world().find("Fighter");
    ASSERT_NE(fighter, nullptr);
    auto* body = fighter->getComponent<PhysicsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 70.0f);
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_EQ(physics().colliderCount(), 4u);
    // Starting at 4 with an upward speed of 2, the fighter takes a little over a second to land at
    // 9.81 of gravity; the rest is time to settle. It falls through Zone, which would hold it up
    // if it were solid.
    runFor(3.0);
    EXPECT_NEAR(fighter->transform().position().y, 0.0f, 0.01f);  // the capsule's feet on the ground
    EXPECT_NEAR(world().find("Item")->transform().position().y, 0.0f, 0.01f);
    std::vector<Collider*> inZone;
    physics().overlapSphere({0, 1, 0}, 0.1f, inZone, Layers::kAll, QueryTriggers::Include);
    ASSERT_FALSE(inZone.empty());
    // The probe also lies within the standing fighter's capsule, so finding the trigger in front
    // relies on Zone being listed before Fighter in the scene.
    EXPECT_TRUE(inZone.front()->isTrigger);
}

TEST_F(PhysicsContentTest, SettingsFileSetsGravityAndIgnoredLayers) {
    // The layer has to exist before the settings name it, since an unknown layer name is reported
    // as an error.
    Layers::define(13, "FireLayer");
    world().resources().addSource("settings/physics.json", R"({
        // fire does not collide with fire
        "gravity": [0, -20, 0], "gravity2D": [0, 0], "ignoreLayerCollisions": [["FireLayer", "FireLayer"]]
    })");
    EXPECT_EQ(physics().gravity(), glm::vec3(0, -20, 0));
    EXPECT_EQ(physics().gravity2D(), glm::vec2(0, 0));
    EXPECT_FALSE(physics().layersCollide(13, 13));
    EXPECT_TRUE(physics().layersCollide(13, 0));
    // A body falls by the set gravity.
    PhysicsBody& body = capsuleBody("Stone", {0, 100, 0});
    steps(1);
    // One step of 0.02 s gives -20 * 0.02 = -0.4.
    EXPECT_NEAR(body.velocity.y, -20.0f * Clock::kPhysicsStep, 1e-5f);
}

TEST(PhysicsSettings, BadSettingsAreReportedByFileAndKey) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"gravity": [0, "down", 0]})",
         R"(settings/physics.json: "gravity" must be 3 numbers, like [0, -9.81, 0])"},
        {R"({"gravity2D": 3})", R"(settings/physics.json: "gravity2D" must be 2 numbers, like [0, -9.81])"},
        {R"({"ignoreLayerCollisions": [["Default", "Nowhere"]]})",
         R"(settings/physics.json: ignoreLayerCollisions[0]: no layer is named "Nowhere")"},
        {R"({"ignoreLayerCollisions": [["Default"]]})",
         "settings/physics.json: ignoreLayerCollisions[0]: expected two layer names"},
        {R"({"gravty": [0, -1, 0]})", R"(settings/physics.json: unknown setting "gravty")"},
        {R"([1, 2])", "settings/physics.json: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Capturing starts before the world exists, so messages from its setup are seen too.
        LogCapture log;
        // A new world for each case starts from the default gravity, which the last check relies
        // on.
        World fresh(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
        fresh.resources().addSource("settings/physics.json", c.text);
        PhysicsWorld& physics = PhysicsWorld::of(fresh);
        EXPECT_TRUE(log.contains(c.message))
            << (log.lines().empty() ? "nothing logged" : log.lines().back().text);
        EXPECT_EQ(physics.gravity().y, -9.81f);  // bad values leave the defaults
    }
}

// Bad fields are replaced rather than refused: the object is still built, direction 5 becomes 1
// and mass -3 becomes 1.
TEST_F(PhysicsContentTest, NonsenseColliderDataIsMendedWithAWarning) {
    world().resources().addSource("templates/Odd.json", R"({"name": "Odd", "components": [
        {"type": "CapsuleCollider", "direction": 5, "radius": -0.5},
        {"type": "PhysicsBody", "mass": -3}]})");
    LogCapture log;
    SceneObject* odd = world().instantiate("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(
        log.containsFragment("Odd: CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), got 5; using 1"));
    EXPECT_TRUE(log.containsFragment("Odd: CapsuleCollider radius and height must not be negative"));
    EXPECT_TRUE(log.containsFragment("Odd: PhysicsBody mass must be above 0"));
    EXPECT_EQ(odd->getComponent<CapsuleCollider>()->direction, 1);
    EXPECT_EQ(odd->getComponent<PhysicsBody>()->mass, 1.0f);
}

}  // namespace
}  // namespace sb::test
