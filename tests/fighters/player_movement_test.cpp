/*
 * Drives a player built from JSON scenes through whole frames and checks how joystick reports,
 * button events and physics steps turn into velocity, unit state, animator parameters, sounds and
 * dust. Input enters through the scene's relay, the movement keeps what it was told, and its
 * physics step acts on it, so many checks wait two or more frames after an input. The fixture
 * registers layers, component types and animation sources first. A test then has to call load
 * before it uses an accessor, because the accessors look their objects up in the loaded scene.
 */
#include "game/fighters/player_movement.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/ui_joystick.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::BUTTONSTATE;
using fighters::DIRECTION;
using fighters::InputManager;
using fighters::PlayerMovement;
using fighters::UNITSTATE;

// SetUp gives these two layers the names that the scene's layer entries and its CollisionLayer
// list refer to; the numbers appear nowhere in the JSON.
constexpr int kEnvironmentLayer = 8;
constexpr int kPlayerLayer = 9;

// Every parameter the movement writes, on a controller with one looping state.
constexpr const char* kLocomotion = R"({
    "parameters": {"isGrounded": "bool", "Falling": "bool", "Run": "bool", "JumpInProgress": "bool",
                   "JumpKickActive": "bool", "MovementSpeed": "float", "JumpUp": "trigger"},
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "test/stand"}]
})";

// A street strip 40 units long (its top at y = 0), a wall whose near face is at x = -3, the player
// standing at the origin with the model child, the relay and a joystick tagged "JoyStick".
constexpr const char* kStreet = R"({"objects": [
    {"name": "Relay", "components": [{"type": "InputManager"}]},
    {"name": "Sounds", "components": [{"type": "SoundRecorder"}]},
    {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [40, 1, 4]}]},
    {"name": "Wall", "layer": "Environment", "position": [-3.25, 1.5, 0],
     "components": [{"type": "BoxCollider", "size": [0.5, 3, 4]}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stick", "tag": "JoyStick", "components": [{"type": "RectTransform"}, {"type": "UIJoystick"}]}]},
    {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
        {"type": "PhysicsBody", "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
        {"type": "UnitState"},
        {"type": "PlayerMovement", "CollisionLayer": ["Environment"], "jumpUpVoice": "hup"}],
     "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "test/locomotion"},
                                                   {"type": "ModelProbe"}]}]}
]})";

// The accessors search the world again at every call, so they hold no pointer that a scene load
// could leave behind. Those that return references let a test write state directly or clear a
// recording.
class Movement : public WorldTest {
  protected:
    // Layers and component types have to be known before a scene that names them is loaded: an
    // unknown layer name in CollisionLayer makes the load fail.
    void SetUp() override {
        Layers::define(kEnvironmentLayer, "Environment");
        Layers::define(kPlayerLayer, "Player");
        fighters::registerFighterTypes();
        registerInputTestTypes();
        world().resources().addSource("anim/test/locomotion.controller.json", kLocomotion);
        world().resources().addSource("anim/test/stand.clip.json", R"({"length": 1.0, "loop": true})");
    }
    // The text is registered under one fixed path, so a test can pass its own scene in place of
    // the street. The return type is void because ASSERT_TRUE requires it.
    void load(const std::string& scene = kStreet) {
        world().resources().addSource("scenes/street.json", scene);
        ASSERT_TRUE(world().scenes().loadSceneNow("street"));
        frames(10);  // settled on the floor
    }

    SceneObject& hero() { return *world().find("Hero"); }
    PlayerMovement& movement() { return *hero().getComponent<PlayerMovement>(); }
    UNITSTATE state() { return hero().getComponent<fighters::UnitState>()->currentState; }
    void setState(UNITSTATE s) { hero().getComponent<fighters::UnitState>()->currentState = s; }
    glm::vec3 position() { return hero().transform().position(); }
    glm::vec3 velocity() { return hero().getComponent<PhysicsBody>()->velocity; }
    Animator& anim() { return *world().find("Hero/Model")->getComponent<Animator>(); }
    std::vector<std::string>& model() {
        return world().find("Hero/Model")->getComponent<ModelProbe>()->heard;
    }
    std::vector<std::string>& sounds() {
        return world().find("Sounds")->getComponent<SoundRecorder>()->played;
    }
    InputManager& relay() { return *world().find("Relay")->getComponent<InputManager>(); }

    void stick(glm::vec2 dir) { relay().OnTouchScreenJoystickEvent(dir); }
    // Press and release follow each other with no frame between them, so what a press asks for has
    // to outlast the release until the next physics step.
    void action(fighters::InputAction name) {
        relay().OnTouchScreenInputEvent(name, BUTTONSTATE::PRESS);
        relay().OnTouchScreenInputEvent(name, BUTTONSTATE::RELEASE);
    }
    // Holds the stick at `dir` for `seconds`, reporting it every frame as a held joystick does.
    void hold(glm::vec2 dir, double seconds) {
        // The tiny subtraction keeps rounding in the summed clock from adding one more frame once
        // the time is up.
        const double end = world().clock().realTime + seconds - 1e-9;
        while (world().clock().realTime < end) {
            stick(dir);
            frames(1);
        }
    }
};

TEST_F(Movement, WalksRunsAndDropsBackToIdleWhenTheStickIsReleased) {
    load();
    EXPECT_TRUE(movement().IsGrounded());
    EXPECT_TRUE(anim().getBool("isGrounded"));
    hold({1.0f, 0.0f}, 0.5);
    EXPECT_NEAR(velocity().x, -3.0f, 1e-3f) << "joystick right walks towards decreasing x";
    // At 3 units a second, half a second covers 1.5 units; the other 0.3 allows for a late first
    // step. The wall face at x = -3 is not reached.
    EXPECT_LT(position().x, -1.2f);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "walking leaves the state alone";
    EXPECT_NEAR(anim().getFloat("MovementSpeed"), glm::length(velocity()), 0.5f);
    EXPECT_FALSE(anim().getBool("Run"));

    // The push is reversed before running because the run covers about 6 × 0.5 = 3 units, which
    // the wall would cut short on the other side.
    hold({-1.0f, 0.0f}, 0.2);
    action(fighters::InputAction::Run);
    EXPECT_EQ(state(), UNITSTATE::RUN);
    hold({-1.0f, 0.0f}, 0.5);
    EXPECT_NEAR(velocity().x, 6.0f, 1e-3f);
    EXPECT_TRUE(anim().getBool("Run"));

    stick({0.0f, 0.0f});
    frames(2);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_NEAR(velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(anim().getFloat("MovementSpeed"), 0.0f);
    EXPECT_FALSE(anim().getBool("Run"));
    hold({-1.0f, 0.0f}, 0.5);
    EXPECT_NEAR(velocity().x, 3.0f, 1e-3f) << "the next push walks until Run is pressed again";
}

TEST_F(Movement, AWallAheadStopsThePlayerThoughTheStickIsHeld) {
    load();
    action(fighters::InputAction::Run);
    // Two seconds would carry even a walking player 6 units, twice the distance to the wall, so
    // the stop has to come from the wall.
    hold({1.0f, 0.0f}, 2.0);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    EXPECT_NEAR(velocity().x, 0.0f, 1e-4f);
    EXPECT_GT(position().x, -3.0f + 0.0f) << "the player never enters the wall";
    EXPECT_TRUE(movement().WallInFront());
}

TEST_F(Movement, JumpsStraightUpControlsTheAirAndLands) {
    load();
    // Drops whatever was played while the player settled, since the check below compares the whole
    // list.
    sounds().clear();
    action(fighters::InputAction::Jump);
    // The press sets this flag and no more; the next physics step makes the jump, so state, voice
    // and dust are checked after the frames below.
    EXPECT_TRUE(movement().JumpNextFixedUpdate);
    frames(2);  // at least one physics step
    EXPECT_EQ(state(), UNITSTATE::JUMPING);
    EXPECT_TRUE(movement().jumpInProgress);
    EXPECT_TRUE(anim().getBool("JumpInProgress"));
    EXPECT_NEAR(velocity().x, 0.0f, 1e-6f) << "take-off is straight up";
    EXPECT_EQ(sounds(), std::vector<std::string>{"hup@"});
    EXPECT_EQ(model(), std::vector<std::string>{"jump dust"});

    // Pressing Jump again in the air asks for nothing.
    movement().JumpNextFixedUpdate = false;
    // The flag was cleared by hand just above, so if it were true after this, the second press
    // would have set it.
    action(fighters::InputAction::Jump);
    EXPECT_FALSE(movement().JumpNextFixedUpdate);

    // Air control: the horizontal speed grows towards, and never beyond, AirMaxSpeed.
    float peakHeight = 0.0f, lastVy = velocity().y;
    bool sawFalling = false;
    // The limit of 300 frames turns a player who never lands into failed checks instead of an
    // endless loop.
    for (int i = 0; i < 300 && movement().jumpInProgress; ++i) {
        stick({1.0f, 0.0f});
        frames(1);
        EXPECT_GE(velocity().x, -3.0f - 1e-4f);
        peakHeight = std::max(peakHeight, position().y);
        // Two downward frames in a row are required before the flag is read, which gives the
        // animator parameter time to follow the turn from rising to falling.
        if (velocity().y < 0.0f && lastVy < 0.0f) sawFalling = sawFalling || anim().getBool("Falling");
        lastVy = velocity().y;
    }
    EXPECT_GT(peakHeight, 2.0f);
    EXPECT_TRUE(sawFalling);
    EXPECT_FALSE(movement().jumpInProgress);
    EXPECT_EQ(state(), UNITSTATE::LAND);
    // The stick was still reported as held in the frame of the landing, so this zero comes from
    // the landing and not from a release.
    EXPECT_EQ(velocity().x, 0.0f) << "landing stops the player";
    EXPECT_FALSE(anim().getBool("JumpInProgress"));
    EXPECT_FALSE(anim().getBool("Falling"));
    EXPECT_EQ(sounds().back(), "FootStep@");
    EXPECT_EQ(model().back(), "land dust");
    stick({0.0f, 0.0f});
    frames(12);  // beyond landRecoveryTime
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(Movement, AirControlClampsAndFallingStepsPullDown) {
    load();
    action(fighters::InputAction::Jump);
    frames(3);
    // Step by step in the air: vx moves by AirMaxSpeed × step × AirAcceleration and is clamped;
    // each falling step takes a further jumpDownwardsForce off the vertical speed.
    auto& body = *hero().getComponent<PhysicsBody>();
    // Setting the speed and calling the physics step directly gives exact numbers. One step adds 3
    // × 0.02 × 3 = 0.18, and 2.95 + 0.18 = 3.13 is cut to 3.
    body.velocity.x = 2.95f;
    movement().inputDirection = {-1.0f, 0.0f};
    const float before = body.velocity.x;
    movement().onPhysicsStep();
    EXPECT_FLOAT_EQ(body.velocity.x, std::min(before + 3.0f * 0.02f * 3.0f, 3.0f));
    // A downward speed marks the step as falling: -1 becomes -1.3. Air control works in the same
    // step, so x goes from 0 to 0.18.
    body.velocity = {0.0f, -1.0f, 0.0f};
    movement().onPhysicsStep();
    EXPECT_FLOAT_EQ(body.velocity.y, -1.3f);
    EXPECT_NEAR(body.velocity.x, -3.0f * 0.02f * 3.0f * -1.0f, 1e-6f);
}

TEST_F(Movement, LandingFromAJumpKickClearsIt) {
    load();
    action(fighters::InputAction::Jump);
    frames(5);
    // This hero has no combat component, so the test puts the player into the jump kick by hand,
    // both in the state and in the animator.
    setState(UNITSTATE::JUMPKICK);
    anim().setBool("JumpKickActive", true);
    for (int i = 0; i < 300 && movement().jumpInProgress; ++i) frames(1);
    EXPECT_EQ(state(), UNITSTATE::LAND);
    EXPECT_FALSE(anim().getBool("JumpKickActive"));
}

TEST_F(Movement, TurnsWithTheReportAfterTheFirstPush) {
    load();
    model().clear();
    stick({1.0f, 0.0f});
    EXPECT_EQ(movement().getCurrentDirection(), DIRECTION{0}) << "the first push after rest does not turn";
    // Repeating the same report is what turns the player, because a turn is taken from the report
    // before the current one.
    stick({1.0f, 0.0f});
    EXPECT_EQ(movement().getCurrentDirection(), DIRECTION::Right);
    EXPECT_EQ(model(), std::vector<std::string>{"direction -1"});
    frames(30);
    // Facing d looks along (0, 0, -d).
    EXPECT_NEAR(hero().transform().forward().z, 1.0f, 1e-3f);
    stick({-1.0f, 0.0f});
    EXPECT_EQ(movement().getCurrentDirection(), DIRECTION::Right) << "the turn follows the previous report";
    stick({-1.0f, 0.0f});
    EXPECT_EQ(movement().getCurrentDirection(), DIRECTION::Left);
    // Turning is limited to rotationSpeed per step: half a turn at 15 rad/s takes more than 10 steps.
    frames(2);
    // One step turns at most 15 × 0.02 = 0.3 rad. Reaching z = -0.9 takes about 2.69 rad, or nine
    // steps, so two frames must leave the turn unfinished.
    EXPECT_GT(hero().transform().forward().z, -0.9f);
    frames(30);
    EXPECT_NEAR(hero().transform().forward().z, -1.0f, 1e-3f);
}

TEST_F(Movement, StatesOutsideTheMovementListsFreezeLocomotion) {
    load();
    struct Case {
        UNITSTATE state;
        bool moves;
    };
    const Case cases[] = {{UNITSTATE::PUNCH, false},
                          {UNITSTATE::KNOCKDOWN, false},
                          {UNITSTATE::DEFEND, false},
                          {UNITSTATE::IDLE, true}};
    // Walking for 0.3 s covers about 0.9 units, so 0.5 separates moving from frozen. The push
    // leads away from the wall, and the IDLE case shows that the same push does move a free
    // player.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.state)));
        stick({0.0f, 0.0f});
        frames(3);
        setState(c.state);
        const float x = position().x;
        hold({-1.0f, 0.0f}, 0.3);
        EXPECT_EQ(std::abs(position().x - x) > 0.5f, c.moves);
    }
    // Held by a grab: the stick does not move a player on the ground.
    setState(UNITSTATE::IDLE);
    stick({0.0f, 0.0f});
    frames(3);
    // The test sets the joystick's flag itself, with the state left at IDLE, so the flag alone has
    // to stop the player.
    world().find("HUD/Stick")->getComponent<fighters::UIJoystick>()->Stop_JoyStick_During_Grab = true;
    const float x = position().x;
    hold({-1.0f, 0.0f}, 0.3);
    EXPECT_NEAR(position().x, x, 0.05f);
}

TEST_F(Movement, DeathEndsMovementForGood) {
    load();
    hold({1.0f, 0.0f}, 0.3);
    world().send(hero(), "Death");
    EXPECT_EQ(velocity(), glm::vec3(0.0f));
    const float x = position().x;
    // Without the death this push would cover another 1.5 units, far beyond the tolerance of 0.05.
    hold({1.0f, 0.0f}, 0.5);
    action(fighters::InputAction::Jump);
    frames(10);
    EXPECT_NEAR(position().x, x, 0.05f);
    EXPECT_FALSE(movement().jumpInProgress);
}

TEST_F(Movement, MissingPartsAreEachReportedOnTheFirstFrame) {
    LogCapture log;
    // The capture exists before the load because load already runs ten frames, and the reports
    // come in the first of them.
    load(R"({"objects": [{"name": "Lonely", "components": [{"type": "PlayerMovement"}]}]})");
    for (const char* part : {"no animator found in its children", "no physics body found",
                             "no UnitState found", "no capsule collider found",
                             "CollisionLayer names no layer, so the player never finds ground or walls"})
        EXPECT_TRUE(log.contains(std::string("PlayerMovement of \"Lonely\": ") + part)) << part;
    // This scene has no relay, so the event is raised directly.
    fighters::InputManager::onInputEvent.raise(fighters::InputAction::Jump, BUTTONSTATE::PRESS);
    frames(2);  // nothing to move, nothing breaks
}

TEST_F(Movement, AnUnknownCollisionLayerFailsTheLoad) {
    LogCapture log;
    // The layer name is misspelt on purpose. The scene is loaded without the load helper, which
    // would assert success.
    world().resources().addSource("scenes/bad.json", R"({"objects": [{"name": "Hero", "components": [
        {"type": "PlayerMovement", "CollisionLayer": ["Enviroment"]}]}]})");
    EXPECT_FALSE(world().scenes().loadSceneNow("bad"));
    EXPECT_TRUE(log.containsFragment("no layer is called \"Enviroment\""));
}

}  // namespace
}  // namespace sb::test
