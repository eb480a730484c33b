// Keys and gamepads on a small HUD: a key presses its control through the event system as a finger
// would (so a hidden, covered or disabled one does nothing), a list of controls gives the first one
// a finger could press, keys with nothing to press navigate, the direction keys, the d-pad and the
// left stick drag the joystick, the triggers act as buttons, and losing the focus lets go of all
// held controls and taps the focus control.
#include "engine/host/interface_input.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/ui_joystick.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/host/key_input_fixture.hpp"
#include "tests/support/hud_scene_data.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::InputManager;
using fighters::UIJoystick;

// What the HUD's buttons' clicks called, by the name they pass.
class ClickProbe : public Component {
    REFLECT_TYPE(ClickProbe, Component)
  public:
    std::vector<std::string> clicks;
    void clicked(std::string what) { clicks.push_back(std::move(what)); }
    static void describe(TypeBuilder<ClickProbe>& t) { t.op("clicked", &ClickProbe::clicked); }
};

// A button whose click tells the probe its name.
std::string clickButton(const std::string& name, float x, float y, float w = 80, float h = 80) {
    return R"({"name": ")" + name + R"(", "components": [)" + rect(x, y, w, h) + R"(, {"type": "Image"},
        {"type": "Button", "onClick": [{"object": "probe", "component": "ClickProbe", "op": "clicked", "arg": ")" +
           name + R"("}]}]})";
}

std::string hudScene() {
    return R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "Listener", "components": [{"type": "InputRecorder"}]},
        {"id": "probe", "name": "Probe", "components": [{"type": "ClickProbe"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Stick", "components": [)" +
           rect(200, 200, 200, 200) + R"(, {"type": "Image"}, {"type": "UIJoystick", "handle": "knob"}],
             "children": [{"id": "knob", "name": "Knob", "components": [
                 {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]},
            )" +
           actionButton("Punch", 1000, 150) + ",\n" + actionButton("Defend", 1000, 300) + ",\n" +
           clickButton("Pause", 1200, 650) + ",\n" + clickButton("MenuLeft", 400, 600) + ",\n" +
           clickButton("MenuRight", 600, 600) + R"(,
            {"name": "Cover", "active": false, "components": [)" +
           rect(1200, 650, 120, 120) + R"(, {"type": "Image"}]},
            {"name": "Panel", "active": false, "components": [)" +
           rect(640, 360, 1280, 720) + R"(, {"type": "Image"}], "children": [)" +
           clickButton("Back", 640, 360) +
           R"(]}
        ]}
    ]})";
}

constexpr const char* kBindings = R"({
    "keys": {"J": "Punch", "L": "Defend", "Escape": ["HUD/Panel/Back", "Pause"], "Enter": "HUD/Panel/Back",
             "P": ["Pause", "MenuLeft"]},
    "padButtons": {"West": "Punch", "RightTrigger": "Defend"},
    "joystick": {"control": "Stick", "reach": 0.9, "deadZone": 0.25,
                 "keys": {"Left": "left", "A": "left", "Right": "right", "D": "right",
                          "Up": "up", "W": "up", "Down": "down", "S": "down"},
                 "padButtons": {"DpadUp": "up", "DpadLeft": "left"}},
    "focusLost": "Pause"})";

class KeysOnTheHud : public KeyInputTest {
  protected:
    void SetUp() override {
        fighters::registerFighterTypes();
        registerInputTestTypes();
        typeOf<ClickProbe>();
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        world().resources().addSource("scenes/keys.json", hudScene());
        ASSERT_TRUE(world().scenes().loadSceneNow("keys"));
        std::vector<LoadError> errors;
        input_ = std::make_unique<InterfaceInput>(world(), ControlBindings::parse(kBindings, "keys", errors));
        ASSERT_TRUE(errors.empty()) << errors[0].text();
        frames(2);
    }

    InputRecorder& listener() { return *world().find("Listener")->getComponent<InputRecorder>(); }
    std::vector<std::string>& clicks() { return world().find("Probe")->getComponent<ClickProbe>()->clicks; }
    UIJoystick& stick() { return *world().find("HUD/Stick")->getComponent<UIJoystick>(); }
    SceneObject& object(const char* path) {
        SceneObject* o = world().activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(KeysOnTheHud, AKeyPressesItsButtonOnlyWhereAFingerCould) {
    keys({{Key::J, true}});
    keys({{Key::J, true}}, true);  // the system's repeat is not a second press
    EXPECT_EQ(listener().actions, std::vector<std::string>{"Punch PRESS"});
    keys({{Key::J, false}});
    EXPECT_EQ(listener().actions, (std::vector<std::string>{"Punch PRESS", "Punch RELEASE"}));

    keys({{Key::L, true}});
    EXPECT_TRUE(InputManager::isDefendKeyDown()) << "held as long as the key";
    frames(10);
    EXPECT_TRUE(InputManager::isDefendKeyDown());
    keys({{Key::L, false}});
    EXPECT_FALSE(InputManager::isDefendKeyDown());

    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    SceneObject& punch = object("HUD/Punch");
    SceneObject& panel = object("HUD/Panel");
    const Case cases[] = {
        {"hidden", [&] { punch.setActive(false); }, [&] { punch.setActive(true); }},
        {"covered by a panel", [&] { panel.setActive(true); }, [&] { panel.setActive(false); }},
        {"its touch handler switched off", [&] { punch.getComponent<EventTrigger>()->setEnabled(false); },
         [&] { punch.getComponent<EventTrigger>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener().actions.clear();
        c.block();
        tap(Key::J);
        EXPECT_TRUE(listener().actions.empty());
        c.unblock();
        tap(Key::J);
        EXPECT_EQ(listener().actions, (std::vector<std::string>{"Punch PRESS", "Punch RELEASE"}));
    }

    // A button that is not interactable takes no click from its key.
    object("HUD/Pause").getComponent<Button>()->interactable = false;
    tap(Key::Escape);
    EXPECT_TRUE(clicks().empty());
    object("HUD/Pause").getComponent<Button>()->interactable = true;
    tap(Key::Escape);
    EXPECT_EQ(clicks(), std::vector<std::string>{"Pause"});
}

TEST_F(KeysOnTheHud, AKeyTakesTheFirstOfItsControlsThatCanBePressedAndOtherwiseNavigates) {
    tap(Key::Escape);
    object("HUD/Panel").setActive(true);  // the panel covers the pause button; its back button shows
    tap(Key::Escape);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"Pause", "Back"}));

    // A control on screen but under something else is passed over like a hidden one.
    object("HUD/Panel").setActive(false);
    object("HUD/Cover").setActive(true);
    tap(Key::P);
    object("HUD/Cover").setActive(false);
    tap(Key::P);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"Pause", "Back", "MenuLeft", "Pause"}));

    // Enter's only control is hidden: Enter submits the selected element instead.
    clicks().clear();
    world().system<EventSystem>().setSelected(&object("HUD/MenuLeft"));
    tap(Key::Enter);
    EXPECT_EQ(clicks(), std::vector<std::string>{"MenuLeft"});

    // With the joystick off the screen the arrows move the selection, as in the menus.
    object("HUD/Stick").setActive(false);
    tap(Key::Right);
    EXPECT_EQ(world().system<EventSystem>().selected(), &object("HUD/MenuRight"));
    // So do the pad's d-pad and, with nothing of its own to press, its South button.
    clicks().clear();
    InputEvents pad;
    pad.gamepadButtons = {{0, GamepadButton::DpadLeft, true}};
    deliver(pad);
    EXPECT_EQ(world().system<EventSystem>().selected(), &object("HUD/MenuLeft"));
    pad.gamepadButtons = {{0, GamepadButton::DpadLeft, false}, {0, GamepadButton::South, true}};
    deliver(pad);
    EXPECT_EQ(clicks(), std::vector<std::string>{"MenuLeft"});
    object("HUD/Stick").setActive(true);
    frames(1);
    keys({{Key::Left, true}});
    ASSERT_FALSE(listener().directions.empty()) << "the arrows steer now";
    EXPECT_EQ(listener().directions.back(), glm::vec2(-1.0f, 0.0f));
}

TEST_F(KeysOnTheHud, DirectionKeysHoldADragOfTheJoystickUntilTheyAreLetGo) {
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* what;
        std::vector<Key> held;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {"right arrow", {Key::Right}, {1.0f, 0.0f}},
        {"A", {Key::A}, {-1.0f, 0.0f}},
        {"W and D", {Key::W, Key::D}, {diagonal, diagonal}},
        {"down and left arrows", {Key::Down, Key::Left}, {-diagonal, -diagonal}},
        {"left and right cancel", {Key::Left, Key::Right}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener().directions.clear();
        std::vector<std::pair<Key, bool>> down, up;
        for (Key k : c.held) {
            down.push_back({k, true});
            up.push_back({k, false});
        }
        keys(down);
        frames(30);  // held, with no new events: the knob stays out
        if (c.direction == glm::vec2(0.0f)) {
            for (glm::vec2 d : listener().directions) EXPECT_EQ(d, glm::vec2(0.0f));
        } else {
            ASSERT_FALSE(listener().directions.empty());
            EXPECT_NEAR(listener().directions.back().x, c.direction.x, 1e-4f);
            EXPECT_NEAR(listener().directions.back().y, c.direction.y, 1e-4f);
            EXPECT_NEAR(glm::length(stick().knobOffset()), stick().radius, 1e-3f) << "a key is a full push";
        }
        keys(up);
        EXPECT_TRUE(listener().directions.empty() || listener().directions.back() == glm::vec2(0.0f));
        // Pressed again at once, while the knob still springs back: the drag holds it out again.
        if (c.direction == glm::vec2(0.0f)) continue;
        keys(down);
        frames(30);
        EXPECT_NEAR(listener().directions.back().x, c.direction.x, 1e-4f);
        keys(up);
        frames(1);
        EXPECT_EQ(listener().directions.back(), glm::vec2(0.0f));
    }

    // Turning while held: right, then right and up, then up alone.
    keys({{Key::Right, true}});
    keys({{Key::Up, true}});
    EXPECT_NEAR(listener().directions.back().x, diagonal, 1e-4f);
    EXPECT_NEAR(listener().directions.back().y, diagonal, 1e-4f);
    keys({{Key::Right, false}});
    EXPECT_NEAR(listener().directions.back().x, 0.0f, 1e-4f);
    EXPECT_NEAR(listener().directions.back().y, 1.0f, 1e-4f);
    keys({{Key::Up, false}});
    EXPECT_EQ(input_->heldDirection(), glm::vec2(0.0f));
    EXPECT_EQ(world().system<EventSystem>().pointer(InterfaceInput::kJoystickPointer), nullptr);

    // Held through a scene load (the restart of a level): the new scene's joystick takes it up.
    keys({{Key::Left, true}});
    ASSERT_TRUE(world().scenes().loadSceneNow("keys"));
    deliver({});
    deliver({});
    ASSERT_FALSE(listener().directions.empty()) << "the new scene's joystick";
    EXPECT_EQ(listener().directions.back(), glm::vec2(-1.0f, 0.0f));
}

TEST_F(KeysOnTheHud, PadSticksButtonsAndTriggersWorkLikeKeys) {
    InputEvents in;
    in.gamepads.push_back({0, {0.1f, 0.1f}, {}, 0.0f, 0.0f});  // inside the dead zone
    deliver(in);
    EXPECT_TRUE(listener().directions.empty());

    in.gamepads[0].leftStick = {-0.6f, 0.0f};
    in.gamepadButtons.push_back({0, GamepadButton::West, true});
    deliver(in);
    ASSERT_FALSE(listener().directions.empty());
    EXPECT_EQ(listener().directions.back(), glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(listener().actions, std::vector<std::string>{"Punch PRESS"});

    // The d-pad wins over the stick while it is held.
    in.gamepadButtons = {{0, GamepadButton::DpadUp, true}};
    deliver(in);
    EXPECT_EQ(listener().directions.back(), glm::vec2(0.0f, 1.0f));
    in.gamepadButtons = {{0, GamepadButton::DpadUp, false}, {0, GamepadButton::West, false}};
    in.gamepads[0].leftStick = glm::vec2(0.0f);
    deliver(in);
    in.gamepadButtons.clear();

    // A trigger presses past half way and lets go below a lower mark, so a resting one does not chatter.
    const std::pair<float, bool> pulls[] = {{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}};
    for (auto [pull, defending] : pulls) {
        in.gamepads[0].rightTrigger = pull;
        deliver(in);
        EXPECT_EQ(InputManager::isDefendKeyDown(), defending) << pull;
    }
}

TEST_F(KeysOnTheHud, LosingTheFocusLetsGoOfHeldControlsAndTapsTheFocusControlOnce) {
    keys({{Key::L, true}, {Key::Right, true}});
    ASSERT_TRUE(InputManager::isDefendKeyDown());
    InputEvents lost;
    lost.focusLost = true;
    deliver(lost);
    EXPECT_FALSE(InputManager::isDefendKeyDown()) << "the defend button was let go";
    EXPECT_EQ(input_->heldDirection(), glm::vec2(0.0f));
    EXPECT_EQ(listener().directions.back(), glm::vec2(0.0f));
    EXPECT_EQ(clicks(), std::vector<std::string>{"Pause"});
    // The releases that arrive once the focus is back change nothing.
    listener().actions.clear();
    keys({{Key::L, false}, {Key::Right, false}});
    EXPECT_TRUE(listener().actions.empty());

    input_->tapOnFocusLoss = false;
    deliver(lost);
    EXPECT_EQ(clicks(), std::vector<std::string>{"Pause"});
}

}  // namespace
}  // namespace sb::test
