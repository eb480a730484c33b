// A struck fighter's body flashes: a hit that costs health draws every shape of the body in the flash
// colour from the frame of the hit for the flash's seconds of game time, then in its own colours
// again; the shapes outside the body, heals and blows that cost nothing leave the colours alone.
#include "game/fighters/hit_flash.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/register_fighter_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::HealthSystem;
using fighters::HitFlash;

// A fighter whose body (red chest, blue head) flashes white at 0.8 for 0.1 s, and a green ring on the
// street round its feet that is not part of the body.
constexpr const char* kFlashScene = R"({"objects": [
    {"name": "Fighter", "tag": "Enemy", "components": [{"type": "HealthSystem", "MaxHp": 100, "CurrentHp": 100}],
     "children": [
       {"name": "Model", "components": [{"type": "HitFlash", "color": [1, 1, 1, 0.8], "seconds": 0.1}],
        "children": [
          {"name": "Chest", "position": [0, 1, 0], "components": [
             {"type": "ShapeRenderer", "shape": "Box", "color": [1, 0, 0, 1]}]},
          {"name": "Head", "position": [0, 2, 0], "components": [
             {"type": "ShapeRenderer", "shape": "Sphere", "color": [0, 0, 1, 1]}]}]},
       {"name": "Ring", "components": [{"type": "ShapeRenderer", "shape": "Plane", "color": [0, 1, 0, 1]}]}]}
]})";

const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
// Each channel moves 0.8 of the way to white while the shape's own alpha stays: red's green
// channel goes 0 + 0.8 * (1 - 0) = 0.8, and its red channel is already 1.
const glm::vec4 kLitRed{1, 0.8f, 0.8f, 1}, kLitBlue{0.8f, 0.8f, 1, 1};

// Loads the fighter, adds a camera and compares the colours in a freshly built render queue. The
// tests thus check what would be drawn and not what a component has stored.
class HitFlashTest : public WorldTest {
  protected:
    void SetUp() override {
        registerRenderTypes();
        fighters::registerFighterTypes();
        world().resources().addSource("scenes/flash.json", kFlashScene);
        ASSERT_TRUE(world().scenes().loadSceneNow("flash"));
        SceneObject& eye = world().createObject("Main Camera");
        eye.transform().setPosition({0, 1, 10});
        // glm::quat takes w first, so this is a half turn about the y axis.
        eye.transform().setRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
        camera_ = eye.addComponent<Camera>();
        // Lets the scene's components start before a test strikes the first blow.
        frames(1);
    }

    HealthSystem& health() { return *world().find("Fighter")->getComponent<HealthSystem>(); }
    // The colours the renderer is handed this frame, in draw order (boxes, spheres, ..., planes).
    std::vector<glm::vec4> drawn() {
        // Built anew on each call, so the result reflects the colours at that moment and nothing
        // is left from an earlier frame.
        RenderQueue queue;
        queue.build(world().system<RenderScene>(), *camera_);
        std::vector<glm::vec4> colours;
        for (const ShapeInstance& s : queue.shapes()) colours.push_back(s.color);
        return colours;
    }
    std::vector<glm::vec4> unlit() const { return {kRed, kBlue, kGreen}; }
    // The order follows the draw order: chest box, head sphere, ring plane. The ring is green in
    // both lists because it hangs beside Model, not under it, and so lies outside the flashing
    // body.
    std::vector<glm::vec4> lit() const { return {kLitRed, kLitBlue, kGreen}; }

    static void expectColours(const std::vector<glm::vec4>& got, const std::vector<glm::vec4>& want,
                              const std::string& when) {
        // The sizes must match before the loop indexes both lists. A missing shape ends the
        // comparison here.
        ASSERT_EQ(got.size(), want.size()) << when;
        for (size_t i = 0; i < got.size(); ++i)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[i][c], want[i][c], 1e-5f) << when << ", shape " << i;
    }

    // Set in SetUp and dereferenced by drawn(); the camera object in the world holds the
    // component.
    Camera* camera_ = nullptr;
};

TEST_F(HitFlashTest, AHitLightsTheBodyForItsSecondsOfGameTimeThenItsColoursComeBack) {
    expectColours(drawn(), unlit(), "before the hit");
    health().SubstractHealth(5);
    frames(1);
    expectColours(drawn(), lit(), "the frame after the hit");
    // The frame before this took about 0.01 s, so the total is 0.08 s, inside the 0.1 s flash. The
    // next 0.04 s brings it to 0.12 s, past the end.
    runFor(0.07);
    expectColours(drawn(), lit(), "0.08 s after the hit");
    runFor(0.04);
    expectColours(drawn(), unlit(), "0.12 s after the hit");
    EXPECT_FALSE(world().find("Fighter/Model")->getComponent<HitFlash>()->isFlashing());
}

TEST_F(HitFlashTest, AHitDuringTheFlashLightsTheBodyForItsSecondsFromTheNewHit) {
    health().SubstractHealth(5);
    runFor(0.07);
    // The first flash would end at 0.10 s. This hit at 0.07 s restarts the count, so the body is
    // still lit at 0.14 s and goes dark after 0.17 s.
    health().SubstractHealth(5);
    runFor(0.07);
    expectColours(drawn(), lit(), "0.14 s after the first hit, 0.07 s after the second");
    runFor(0.05);
    expectColours(drawn(), unlit(), "0.12 s after the second hit");
}

TEST_F(HitFlashTest, OnlyHitsThatCostHealthFlash) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*act)(HealthSystem&);
        bool flashes;
    };
    // The cases share one fighter and its health carries over: 100, 99, still 99 when
    // invulnerable, 0 after the fatal blow, 0 again, then 10 after the heal. What decides the
    // flash is a blow of more than 0, even when no points are lost.
    const Case cases[] = {
        {"a blow", [](HealthSystem& h) { h.SubstractHealth(1); }, true},
        {"a blow on an invulnerable fighter still shows",
         [](HealthSystem& h) {
             h.invulnerable = true;
             h.SubstractHealth(4);
         },
         true},
        {"the blow that kills", [](HealthSystem& h) { h.SubstractHealth(500); }, true},
        {"a blow of no damage", [](HealthSystem& h) { h.SubstractHealth(0); }, false},
        {"a heal", [](HealthSystem& h) { h.AddHealth(10); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five times the flash's length, so light left from the previous case cannot be taken for
        // this one's.
        runFor(0.5);
        // An earlier case switches this on for the same fighter, so it is reset before each act.
        health().invulnerable = false;
        c.act(health());
        frames(1);
        expectColours(drawn(), c.flashes ? lit() : unlit(), c.what);
    }
}

TEST_F(HitFlashTest, ABodyThatGoesOffMidFlashComesBackInItsOwnColours) {
    health().SubstractHealth(5);
    frames(1);
    expectColours(drawn(), lit(), "flashing");
    SceneObject* model = world().find("Fighter/Model");
    // Only the model goes off; the health component sits on its parent and stays active.
    model->setActive(false);
    frames(1);
    model->setActive(true);
    frames(1);
    // Only about three frames, some 0.03 s, have passed since the hit. The flash has not run out
    // by itself, so its own colours here mean that going inactive ended it.
    expectColours(drawn(), unlit(), "shown again within the flash's seconds");
}

TEST_F(HitFlashTest, BadTuningsAreReportedAndLeaveTheBodyUnlit) {
    // Has to exist before the load to catch reports made at that point or in the first frame.
    LogCapture log;
    world().resources().addSource("scenes/bad_flash.json", R"({"objects": [
        {"name": "Bad", "components": [{"type": "HitFlash", "color": [1, 1, 1, 3], "seconds": -1}]}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("bad_flash"));
    frames(1);
    EXPECT_TRUE(log.containsFragment("HitFlash of \"Bad\": seconds must not be below 0"));
    EXPECT_TRUE(log.containsFragment("HitFlash of \"Bad\": the colour's alpha 3"));
    HitFlash* bad = world().find("Bad")->getComponent<HitFlash>();
    ASSERT_NE(bad, nullptr);
    // Asks for a flash directly, with no health system involved, to show that the rejected tuning
    // leaves the component unable to start one.
    bad->flash();
    EXPECT_FALSE(bad->isFlashing());
}

}  // namespace
}  // namespace sb::test
