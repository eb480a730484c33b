/*
 * Drives touches at small HUD scenes, written as JSON text, and checks what reaches the listeners
 * of the input relay. A touch goes from the TouchDriver through the event system to a button or
 * joystick, then to InputManager, whose events the InputRecorder writes down in order. Tests
 * compare those recorded lists, or read the control's own state such as knob offset, colour or
 * visibility. The fixture has to register the component types before a scene naming them is
 * loaded, and hidden state moves on only when a test runs frames. The glow tests at the end need
 * no recorder: they check the refusal of bad scene data and the alpha an image shows.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/joy_stick_handler.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/hud/switch_controls.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/support/hud_scene_data.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::BUTTONSTATE;
using fighters::InputManager;
using fighters::UIJoystick;

// The pause button's handler.
class PauseProbe : public Component {
    REFLECT_TYPE(PauseProbe, Component)
  public:
    int pauses = 0;
    void game_pause() { ++pauses; }
    // The scene text names its click handler by string, so game_pause has to be published here
    // under the same spelling as the "op" in the pause button's onClick.
    static void describe(TypeBuilder<PauseProbe>& t) { t.op("game_pause", &PauseProbe::game_pause); }
};

// The relay, a listener, and a HUD with a joystick at (200, 200), three action buttons and a pause
// button whose click calls game_pause.
std::string hudScene(bool withRelay = true) {
    // The relay's entry brings its own trailing comma, so the object list stays valid JSON whether
    // the relay is put in or left out.
    std::string relay = withRelay ? R"({"name": "Relay", "components": [{"type": "InputManager"}]},)" : "";
    return R"({"objects": [)" + relay + R"(
        {"name": "Listener", "components": [{"type": "InputRecorder"}]},
        {"id": "pauser", "name": "Pauser", "components": [{"type": "PauseProbe"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Stick", "tag": "JoyStick", "components": [)" +
           rect(200, 200, 200, 200) + R"(, {"type": "Image"}, {"type": "UIJoystick", "handle": "knob"}],
             "children": [{"id": "knob", "name": "Knob", "components": [
                 {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]},
            )" +
           actionButton("Punch", 1000, 150, "Punch", "Punch") + ",\n" +
           actionButton("RunUp", 1150, 150, "", "Run") + ",\n" +
           actionButton("Defend", 1000, 300, "Defend", "Defend") + R"(,
            {"name": "Pause", "components": [)" +
           rect(1200, 650, 80, 80) + R"(, {"type": "Image"},
                {"type": "Button", "onClick": [{"object": "pauser", "component": "PauseProbe", "op": "game_pause"}]}]}
        ]}
    ]})";
}

// Holds the steps shared by the control tests. The accessors look objects up afresh on each call,
// so they follow whichever scene was loaded last.
class InputControls : public WorldTest {
  protected:
    // Scene data refers to components by type name, so each type used in the JSON is registered
    // here, ahead of any load.
    void SetUp() override {
        fighters::registerFighterTypes();
        typeOf<hud::SwitchControls>();
        registerInputTestTypes();
        typeOf<PauseProbe>();
        // Fixes the screen at 1280 by 720, so that the positions in the scenes and the touch
        // points in the tests share one known space.
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }
    // Files the text under scenes/controls.json, which is the path the scene name "controls"
    // resolves to, then runs two frames so the controls are live before the first touch.
    void load(const std::string& scene) {
        world().resources().addSource("scenes/controls.json", scene);
        ASSERT_TRUE(world().scenes().loadSceneNow("controls"));
        frames(2);
    }
    // Needs a scene with an object called Listener that carries an InputRecorder; the floating
    // joystick and glow scenes have none, so their tests stay away from this accessor.
    InputRecorder& listener() { return *world().find("Listener")->getComponent<InputRecorder>(); }
    UIJoystick& stick() { return *world().find("HUD/Stick")->getComponent<UIJoystick>(); }
    // The knob's displacement from its resting place, so zero means home and its length is how far
    // the thumb has pulled it.
    glm::vec2 knob() { return stick().knobOffset(); }
};

TEST_F(InputControls, ButtonsRaiseTheirActionsThroughTheRelay) {
    load(hudScene());
    struct Case {
        const char* button;
        // Both lists are running totals for one case: the recorder is not cleared between press
        // and release, so afterUp repeats whatever afterDown held.
        std::vector<std::string> afterDown, afterUp;
        bool defendWhileHeld;
    };
    const Case cases[] = {
        {"HUD/Punch", {"Punch PRESS"}, {"Punch PRESS", "Punch RELEASE"}, false},
        {"HUD/RunUp", {}, {"Run RELEASE"}, false},  // an empty actionDown raises nothing on press
        {"HUD/Defend", {"Defend PRESS"}, {"Defend PRESS", "Defend RELEASE"}, true},
    };
    TouchDriver touch(world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this, the second case would still see the "Punch PRESS" and "Punch RELEASE" of
        // the first.
        listener().actions.clear();
        ASSERT_TRUE(touch.touchDown(c.button));
        EXPECT_EQ(listener().actions, c.afterDown);
        // Only the Defend button may set the held state; pressing Punch or RunUp has to leave it
        // false.
        EXPECT_EQ(InputManager::isDefendKeyDown(), c.defendWhileHeld);
        touch.release();
        EXPECT_EQ(listener().actions, c.afterUp);
        EXPECT_FALSE(InputManager::isDefendKeyDown());
    }
}

TEST_F(InputControls, WithoutARelayButtonsRaiseNothing) {
    load(hudScene(false));
    TouchDriver touch(world());
    // The press itself still lands on a button, which is asserted so that the empty list below
    // means a missing relay and not a missed touch.
    ASSERT_TRUE(touch.press("HUD/Punch"));
    ASSERT_TRUE(touch.press("HUD/Defend"));
    EXPECT_TRUE(listener().actions.empty());
    // The defend state is asked of the class and not of an object, so the question can be put, and
    // must be answered with false, in a world that has no relay.
    EXPECT_FALSE(InputManager::isDefendKeyDown());
}

TEST_F(InputControls, DefendStaysDownWhenItsButtonIsHiddenWhileHeld) {
    load(hudScene());
    TouchDriver touch(world());
    ASSERT_TRUE(touch.touchDown("HUD/Defend"));
    // The button goes inactive between touch and lift, so the lift that follows no longer reaches
    // it and no "Defend RELEASE" is raised.
    world().find("HUD/Defend")->setActive(false);
    touch.release();
    EXPECT_EQ(listener().actions, std::vector<std::string>{"Defend PRESS"});
    // Hiding the button does not clear the held state by itself: the state follows the release
    // action, and none came.
    EXPECT_TRUE(InputManager::isDefendKeyDown());
}

TEST_F(InputControls, JoystickSendsUnitVectorsWhileHeldAndZeroWhileSpringingBack) {
    load(hudScene());
    TouchDriver touch(world());
    // The touch is 10 units right of the centre at (200, 200); the offset (10, 0) is normalised to
    // (1, 0) and not scaled by distance.
    touch.touchDownAt({210.0f, 200.0f});  // a touch near the centre still gives a full direction
    ASSERT_EQ(listener().directions.size(), 1u);
    EXPECT_EQ(listener().directions[0], glm::vec2(1.0f, 0.0f));
    // The offset from the centre is (300, 100), about 316 long, so the knob is held at 70 in that
    // direction while the reported vector keeps length 1.
    touch.dragTo({500.0f, 300.0f});  // far outside the joystick
    EXPECT_NEAR(glm::length(knob()), 70.0f, 1e-3f) << "the knob stops at the radius";
    // The touch down gave one report, so the drag has to have added at least three more.
    EXPECT_GT(listener().directions.size(), 3u);
    for (glm::vec2 d : listener().directions) EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    EXPECT_FALSE(stick().returnToStartPos);

    // Drops the unit vectors of the drag, so the last check of this test can demand that
    // everything recorded after the release is zero.
    listener().directions.clear();
    touch.release();
    EXPECT_TRUE(stick().returnToStartPos);
    frames(30);
    const size_t whileReturning = listener().directions.size();
    // The bound is a minimum because the release may report a zero of its own on top of the thirty
    // frames.
    EXPECT_GE(whileReturning, 30u) << "a zero every frame until the knob has settled";
    // Five percent of 70 is 3.5 units: after thirty frames the knob is nearly home, though it may
    // still be moving.
    EXPECT_LT(glm::length(knob()), 70.0f * 0.05f);
    // Thirty seconds is far more than the return takes, so the flag has dropped and the reports
    // have stopped by the time they are counted.
    runFor(30.0);
    EXPECT_FALSE(stick().returnToStartPos);
    const size_t settled = listener().directions.size();
    frames(10);
    EXPECT_EQ(listener().directions.size(), settled) << "a settled knob sends nothing";
    // The knob's way home must never be read as a direction, or a fighter would keep walking after
    // the thumb has left.
    for (glm::vec2 d : listener().directions) EXPECT_EQ(d, glm::vec2(0.0f));
}

TEST_F(InputControls, FrozenJoystickIgnoresTouchesButKeepsSpringingBack) {
    load(hudScene());
    TouchDriver touch(world());
    // The freeze is set before the finger lands, so touch, drag and release are all ignored and
    // the knob does not leave zero.
    stick().Stop_JoyStick_During_Grab = true;
    touch.touchDownAt({260.0f, 200.0f});
    touch.dragTo({200.0f, 290.0f});
    touch.release();
    EXPECT_TRUE(listener().directions.empty());
    EXPECT_EQ(knob(), glm::vec2(0.0f));

    // A knob let go just before the freeze goes on returning, and on reporting zero.
    stick().Stop_JoyStick_During_Grab = false;
    touch.touchDownAt({250.0f, 200.0f});
    touch.release();
    // Cleared after the release, so a zero reported by the release itself does not upset the exact
    // count of five below.
    listener().directions.clear();
    stick().Stop_JoyStick_During_Grab = true;
    frames(5);
    // Exactly one zero for each of the five frames: the return runs with the frames and not with
    // touches, which is why the freeze does not halt it.
    EXPECT_EQ(listener().directions, std::vector<glm::vec2>(5, glm::vec2(0.0f)));
    // The touch at x = 250 put the knob 50 units out, so any smaller value shows that it has moved
    // back under the freeze.
    EXPECT_LT(knob().x, 50.0f);

    // A release while frozen does not start the return: the knob stays where the thumb left it.
    stick().Stop_JoyStick_During_Grab = false;
    // Lets the knob come fully home with the freeze lifted, so the third part starts from zero.
    runFor(30.0);
    touch.touchDownAt({240.0f, 200.0f});
    touch.dragTo({260.0f, 200.0f});
    // Frozen between drag and release: the drag has already put the knob at 260 - 200 = 60, inside
    // the 70 limit, and the ignored release leaves it there.
    stick().Stop_JoyStick_During_Grab = true;
    touch.release();
    frames(5);
    EXPECT_FALSE(stick().returnToStartPos);
    EXPECT_NEAR(knob().x, 60.0f, 1e-3f);
}

TEST_F(InputControls, SwitchingControlSetsTwiceReturnsToTheFightSet) {
    // The two sets share one place on the screen and only Fight starts active. References inside
    // the scene, such as "fight" and "panel", go by id, while the lookups in the test go by name,
    // which is why the object with id "panel" is found as HUD/Swap.
    load(R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "Listener", "components": [{"type": "InputRecorder"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"id": "fight", "name": "Fight", "children": [)" +
         actionButton("Punch", 1000, 150, "Punch", "Punch") + R"(]},
            {"id": "bat", "name": "Bat", "active": false, "children": [)" +
         actionButton("Swing", 1000, 150, "AllinOne_BaseBallBat", "") + R"(]},
            {"id": "panel", "name": "Swap", "components": [)" +
         rect(640, 650, 80, 80) + R"(, {"type": "Image"},
                {"type": "SwitchControls", "Fight_Controls": "fight", "BaseBallBat_Controls": "bat"},
                {"type": "Button", "onClick": [{"object": "panel", "component": "SwitchControls",
                                                "op": "Switch_Controls_BTN"}]}]}]}]})");
    TouchDriver touch(world());
    auto& swap = *world().find("HUD/Swap")->getComponent<hud::SwitchControls>();
    // A lookup by path passes over inactive objects, so a null result here means that the set is
    // hidden.
    auto shown = [&](const char* set) { return world().find(std::string("HUD/") + set) != nullptr; };
    ASSERT_TRUE(touch.press("HUD/Swap"));
    // The value 2 stands for the bat set and 1 for the fight set, as the visibility checks beside
    // each show.
    EXPECT_EQ(swap.ControlIn_Use, 2);
    EXPECT_FALSE(shown("Fight"));
    EXPECT_TRUE(shown("Bat"));
    ASSERT_TRUE(touch.press("HUD/Swap"));
    EXPECT_EQ(swap.ControlIn_Use, 1);
    EXPECT_TRUE(shown("Fight"));
    EXPECT_FALSE(shown("Bat"));
    EXPECT_TRUE(listener().actions.empty()) << "the fighter is not told about the switch";
    EXPECT_TRUE(listener().directions.empty());
}

TEST_F(InputControls, FloatingJoystickMovesToTheFirstTouchAndFadesWhenItEnds) {
    // The handler sits on the canvas object itself, so a touch well outside the joystick's own
    // square can still call the joystick over.
    load(R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "HUD", "components": [{"type": "Canvas"},
            {"type": "Joy_Stick_Handler", "Joy_Stick_Outer": "outer", "Joy_Stick_Inner": "inner",
             "Can_Use_Joystick": true}], "children": [
            {"id": "outer", "name": "Outer", "components": [)" +
         rect(200, 200, 200, 200) + R"(, {"type": "Image"}, {"type": "UIJoystick", "handle": "inner"}],
             "children": [{"id": "inner", "name": "Inner", "components": [
                 {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]}]}]})");
    TouchDriver touch(world());
    SceneObject& outer = *world().find("HUD/Outer");
    SceneObject& inner = outer.child(0);
    // The joystick covers 100 to 300 both ways, so this point misses it, and the whole joystick
    // has to jump for its centre to land under the finger.
    touch.touchDownAt({360.0f, 330.0f});
    EXPECT_EQ(glm::vec2(outer.transform().position()), glm::vec2(360.0f, 330.0f));
    EXPECT_FALSE(inner.activeSelf()) << "the knob is hidden for the frame the joystick jumps";
    EXPECT_FALSE(outer.getComponent<UIJoystick>()->returnToStartPos);
    EXPECT_EQ(outer.getComponent<Image>()->color, glm::vec4(1.0f));
    // The knob comes back on the frame after the jump, already at full brightness.
    frames(1);
    EXPECT_TRUE(inner.activeSelf());
    EXPECT_EQ(inner.getComponent<Image>()->color, glm::vec4(1.0f));
    touch.release();
    // At rest both images keep their white tint and drop to an alpha of 30/255, about 0.12.
    EXPECT_EQ(outer.getComponent<Image>()->color, glm::vec4(1.0f, 1.0f, 1.0f, 30.0f / 255.0f));
    EXPECT_EQ(inner.getComponent<Image>()->color, glm::vec4(1.0f, 1.0f, 1.0f, 30.0f / 255.0f));
}

TEST_F(InputControls, OnlyATouchStartingOnTheJoysticksAreaBesideItMovesIt) {
    load(R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Area", "components": [)" +
         rect(250, 250, 400, 400) + R"(, {"type": "Joy_Stick_Handler", "Joy_Stick_Outer": "outer",
             "Joy_Stick_Inner": "inner", "Can_Use_Joystick": true}], "children": [
                {"id": "outer", "name": "Outer", "components": [
                    {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
                    {"type": "UIJoystick", "handle": "inner"}],
                 "children": [{"id": "inner", "name": "Inner", "components": [
                     {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]}]}]}]})");
    TouchDriver touch(world());
    SceneObject& outer = *world().find("HUD/Area/Outer");
    // Taken before any touch, as the position the joystick must keep while the first finger is
    // down elsewhere.
    const glm::vec2 home(outer.transform().position());
    const glm::vec4 idle(1.0f, 1.0f, 1.0f, 30.0f / 255.0f);

    // A thumb on the far side of the screen (a punch button) leaves the joystick where it is.
    touch.touchDownAt({1000.0f, 200.0f}, 0);
    frames(1);
    EXPECT_EQ(glm::vec2(outer.transform().position()), home);
    // The other thumb, on the joystick's area while the first is still down, brings it under itself,
    // as far as the whole joystick stays on the area (50..450 both ways): a thumb near its corner
    // does not push it over the fight.
    touch.touchDownAt({400.0f, 100.0f}, 1);
    // The area reaches from 50 to 450 and the joystick is 200 wide, so its centre may lie from 150
    // to 350. The thumb at (400, 100) is therefore held to (350, 150).
    EXPECT_EQ(glm::vec2(outer.transform().position()), glm::vec2(350.0f, 150.0f));
    EXPECT_EQ(outer.getComponent<Image>()->color, glm::vec4(1.0f));
    // Lifting the button thumb does not fade the joystick; lifting its own thumb does.
    touch.release(0);
    // The handler goes by the finger that woke the joystick, here finger 1, so the end of finger 0
    // means nothing to it.
    EXPECT_EQ(outer.getComponent<Image>()->color, glm::vec4(1.0f));
    touch.release(1);
    EXPECT_EQ(outer.getComponent<Image>()->color, idle);
    // A touch on the joystick itself drives it where it stands.
    touch.touchDownAt({430.0f, 120.0f}, 2);
    EXPECT_EQ(glm::vec2(outer.transform().position()), glm::vec2(350.0f, 150.0f));
    EXPECT_EQ(outer.getComponent<Image>()->color, glm::vec4(1.0f));
}

// A control's glow names the alphas it shows and needs the image it lights; scene data that gets
// either wrong is refused with the file, the path and what was expected.
struct GlowMistake {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    // Pasted in straight after the RectTransform and its comma, so the fragment must not begin
    // with a comma of its own.
    const char* components;
    const char* reported;
};

// Borrows the fixture's type registration and screen, and runs its one test body once for each
// listed mistake.
class ControlGlowData : public InputControls, public ::testing::WithParamInterface<GlowMistake> {};

TEST_P(ControlGlowData, AMistakeFailsTheLoadNamingWhereAndWhat) {
    const GlowMistake c = GetParam();
    // Goes to the scene loader directly, because the fixture's load() asserts success and this
    // scene has to be refused.
    world().resources().addSource("scenes/glow.json", std::string(R"({"objects": [
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, )") +
                                                          c.components + "]}]}]}");
    // Must exist before the load, since it is the load that writes the lines being examined.
    LogCapture log;
    EXPECT_FALSE(world().scenes().loadSceneNow("glow"));
    // The lines are joined so that the file name and the complaint may stand on different lines,
    // and so that a failure prints the whole log.
    std::string said;
    for (const LogLine& line : log.lines()) said += line.text + "\n";
    EXPECT_NE(said.find("scenes/glow.json"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reported), std::string::npos) << said;
}

// The alphas miss the range on either side, 1.5 above and -0.2 below. The last case gives no
// alphas at all, so the absent Image is the only thing left to complain about.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ControlGlowData,
    ::testing::Values(GlowMistake{"alpha_above_one",
                                  R"({"type": "Image"}, {"type": "ControlGlow", "pressedAlpha": 1.5})",
                                  "/pressedAlpha: an alpha from 0 to 1"},
                      GlowMistake{"negative_alpha",
                                  R"({"type": "Image"}, {"type": "ControlGlow", "restAlpha": -0.2})",
                                  "/restAlpha: an alpha from 0 to 1"},
                      GlowMistake{"no_image", R"({"type": "ControlGlow"})", "an Image on the same object"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputControls, AGlowingControlIsFaintAtRestAndBrightOnlyWhileTouched) {
    load(R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Button", "components": [)" +
         rect(200, 200, 100, 100) + R"(, {"type": "Image", "color": [1, 0.5, 0.2, 1]},
             {"type": "ControlGlow", "restAlpha": 0.3, "pressedAlpha": 0.9}]}]}]})");
    SceneObject& button = *world().find("HUD/Button");
    // A reference to the live component, so each later check reads the alpha as it is at that
    // moment.
    const Image& image = *button.getComponent<Image>();
    // The scene asks for an alpha of 1, but restAlpha takes its place on load while red, green and
    // blue stay as written.
    EXPECT_EQ(image.color, glm::vec4(1.0f, 0.5f, 0.2f, 0.3f)) << "faint from the start, its tint kept";
    TouchDriver touch(world());
    touch.touchDownAt({200.0f, 200.0f});
    EXPECT_FLOAT_EQ(image.color.a, 0.9f);
    touch.release();
    EXPECT_FLOAT_EQ(image.color.a, 0.3f);
    // Switched off under the finger, it comes back at rest.
    touch.touchDownAt({200.0f, 200.0f});
    // The finger is still down here, so the return to 0.3 has to come from the switching off and
    // on, not from a release.
    button.setActive(false);
    button.setActive(true);
    EXPECT_FLOAT_EQ(image.color.a, 0.3f);
    touch.release();
}

}  // namespace
}  // namespace sb::test
