/*
 * Builds a two-button menu from JSON, feeds it game input actions and reads back which button is
 * selected and which sounds were recorded. Input goes straight into the InputManager on "Relay";
 * the results come from the event system's selection and from the recorder on "Sounds". Each test
 * must call load first, because the helpers look objects up by name and use the result unchecked.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/register_fighter_types.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using fighters::BUTTONSTATE;
using fighters::InputManager;

// Both anchors sit at the parent's origin, so the position is a plain offset, with x 640 being
// half the 1280 screen width. A larger y is higher up: Play at 500 lies above Shop at 350, which
// is why Down leads from Play to Shop.
std::string menuButton(const char* name, float y, bool selectOnStart) {
    return R"({"name": ")" + std::string(name) +
           R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [640, )" +
           std::to_string(y) + R"(], "sizeDelta": [300, 80]}, {"type": "Image"}, {"type": "Button"},
        {"type": "UIButtonEvents", "SFXOnButtonSelect": "select", "SFXOnButtonPress": "press",
         "selectOnStart": )" +
           (selectOnStart ? "true" : "false") + "}]}";
}

class MenuButtons : public WorldTest {
  protected:
    void SetUp() override {
        fighters::registerFighterTypes();
        registerInputTestTypes();
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }
    // Without a sound player the "Sounds" object is absent, and played() must not be called. The
    // comma belongs to the optional text, so the JSON array stays valid either way.
    void load(bool withSoundPlayer) {
        const std::string sounds =
            withSoundPlayer ? R"({"name": "Sounds", "components": [{"type": "SoundRecorder"}]},)" : "";
        world().resources().addSource("scenes/menu.json", R"({"objects": [)" + sounds + R"(
            {"name": "Relay", "components": [{"type": "InputManager"}]},
            {"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
                                                              menuButton("Play", 500, true) + "," +
                                                              menuButton("Shop", 350, false) + "]}]}");
        ASSERT_TRUE(world().scenes().loadSceneNow("menu"));
        frames(2);
    }
    // Gives a word instead of null, so a lost selection fails the comparison with a readable
    // message.
    std::string selected() {
        SceneObject* s = world().system<EventSystem>().selected();
        return s ? s->name() : "nothing";
    }
    void raise(fighters::InputAction action, BUTTONSTATE state) {
        world().find("Relay")->getComponent<InputManager>()->OnTouchScreenInputEvent(action, state);
        frames(2);
    }
    std::vector<std::string>& played() {
        return world().find("Sounds")->getComponent<SoundRecorder>()->played;
    }
};

TEST_F(MenuButtons, DirectionActionsMoveTheSelectionFromTheSelectedButtonOnly) {
    load(true);
    EXPECT_EQ(selected(), "Play");
    EXPECT_TRUE(played().empty()) << "selection at activation is silent";
    raise(fighters::InputAction::Down, BUTTONSTATE::RELEASE);
    EXPECT_EQ(selected(), "Play");
    raise(fighters::InputAction::Punch, BUTTONSTATE::PRESS);
    EXPECT_EQ(selected(), "Play");
    raise(fighters::InputAction::Down, BUTTONSTATE::PRESS);
    EXPECT_EQ(selected(), "Shop") << "one press moves one step, though both buttons listen";
    EXPECT_EQ(played(), std::vector<std::string>{"select"});
    raise(fighters::InputAction::Down, BUTTONSTATE::PRESS);  // nothing below
    EXPECT_EQ(selected(), "Shop");
    raise(fighters::InputAction::Up, BUTTONSTATE::PRESS);
    EXPECT_EQ(selected(), "Play");
    // Drops the "select" sounds of the moves above. The search below asks only that "press" is
    // among the new sounds, whatever else the touch plays.
    played().clear();
    TouchDriver touch(world());
    ASSERT_TRUE(touch.press("Menu/Shop"));
    EXPECT_NE(std::find(played().begin(), played().end(), "press"), played().end());
}

TEST_F(MenuButtons, SoundsWithoutAPlayerAreLoggedNotPlayed) {
    load(false);
    runFor(0.2);  // past the quiet moment after activation
    LogCapture log;
    raise(fighters::InputAction::Down, BUTTONSTATE::PRESS);
    EXPECT_EQ(selected(), "Shop");
    EXPECT_TRUE(log.contains("no sound-effect player: \"select\" not played"));
}

}  // namespace
}  // namespace sb::test
