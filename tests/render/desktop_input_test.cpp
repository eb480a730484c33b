/*
 * Checks how desktop input becomes the game's own input, without opening a window: positions and
 * key codes are passed in directly. MouseTouch turns the left button into a single touch pointer
 * and appends its phases to an InputEvents list. It remembers between calls whether the button is
 * down, while the list holds one frame's events until it is cleared. The key test is a plain
 * lookup from GLFW codes to Key values.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "engine/host/desktop_host.hpp"
#include "engine/host/mouse_touch.hpp"

namespace sb {
namespace {

TEST(MouseTouch, TheLeftButtonIsOneFingerThatDragsAndLifts) {
    MouseTouch mouse;
    InputEvents events;
    mouse.move({5, 5}, events);  // hovering is not touching
    EXPECT_TRUE(events.pointers.empty());

    mouse.press({10, 20}, events);
    mouse.move({12, 20}, events);
    mouse.move({15, 22}, events);   // moves within a frame collapse into the latest, the release's too
    mouse.press({15, 22}, events);  // a second press while down changes nothing
    mouse.release({16, 22}, events);
    // Six calls become three events. The moves to (12, 20) and (15, 22) and the release at (16,
    // 22) fold into one Move at the last position, so the finger is already there when it lifts.
    const std::vector<PointerInput> expected = {{0, PointerPhase::Down, {10, 20}},
                                                {0, PointerPhase::Move, {16, 22}},
                                                {0, PointerPhase::Up, {16, 22}}};
    ASSERT_EQ(events.pointers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events.pointers[i].phase, expected[i].phase) << i;
        EXPECT_EQ(events.pointers[i].position, expected[i].position) << i;
        EXPECT_EQ(events.pointers[i].id, MouseTouch::kPointerId);
    }
    EXPECT_FALSE(mouse.down());

    events.clear();
    mouse.release({0, 0}, events);  // a release without a press (it began outside the window)
    mouse.cancel(events);
    EXPECT_TRUE(events.pointers.empty());
    mouse.press({1, 1}, events);
    mouse.cancel(events);  // focus lost with the button held
    // With the button held, cancel ends the touch with Cancel instead of Up. The earlier cancel,
    // with nothing down, added no event.
    ASSERT_EQ(events.pointers.size(), 2u);
    EXPECT_EQ(events.pointers[1].phase, PointerPhase::Cancel);
    EXPECT_FALSE(mouse.down());
}

TEST(DesktopKeys, GlfwKeysMapToTheGameKeys) {
    // Samples both ends of the letters, digits and function keys. Keypad Enter shares Key::Enter,
    // and a key the game has no name for gives Unknown.
    const std::pair<int, Key> cases[] = {
        {GLFW_KEY_A, Key::A},
        {GLFW_KEY_J, Key::J},
        {GLFW_KEY_Z, Key::Z},
        {GLFW_KEY_0, Key::Num0},
        {GLFW_KEY_9, Key::Num9},
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_LEFT, Key::Left},
        {GLFW_KEY_DOWN, Key::Down},
        {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_F1, Key::F1},
        {GLFW_KEY_F12, Key::F12},
        {GLFW_KEY_PRINT_SCREEN, Key::Unknown},
        {GLFW_KEY_UNKNOWN, Key::Unknown},
    };
    for (const auto& [glfw, key] : cases) EXPECT_EQ(keyFromGlfw(glfw), key) << glfw;
}

}  // namespace
}  // namespace sb
