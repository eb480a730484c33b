// What the player did during one frame, collected by a windowed host from its devices: pointers
// (the mouse is one touch, the web host's fingers are several), keys, gamepads and the window's
// focus. The application hands this to InterfaceInput each frame (see interface_input.hpp), which
// turns it into the interface's pointer and navigation events; nothing here depends on a window
// library.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/pointer_event.hpp"  // PointerPhase, shared with the interface's event system

namespace sb {

struct PointerInput {
    int id = 0;  // the mouse is pointer 0
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};  // framebuffer pixels, y down from the top-left corner
};

// The keys the game can bind; others arrive as Unknown and are dropped.
enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = true;  // false: released
    bool repeat = false;  // held down long enough for the system to repeat it
};

// Buttons named by position, as GLFW's and the browser's standard gamepad mappings do.
enum class GamepadButton {
    South,
    East,
    West,
    North,  // A, B, X, Y on an Xbox pad
    LeftBumper,
    RightBumper,
    Back,
    Start,
    Guide,
    LeftThumb,
    RightThumb,
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
    // The analog triggers as buttons: hosts report their axes in GamepadState, and InterfaceInput
    // presses these once a trigger is pulled past half way.
    LeftTrigger,
    RightTrigger,
};
inline constexpr int kGamepadButtonCount = 17;

struct GamepadButtonEvent {
    int pad = 0;
    GamepadButton button = GamepadButton::South;
    bool pressed = true;
};

struct GamepadState {
    int pad = 0;
    glm::vec2 leftStick{0.0f};  // -1..1, x right, y up
    glm::vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;  // 0..1
    float rightTrigger = 0.0f;
};

struct InputEvents {
    std::vector<PointerInput> pointers;
    std::vector<KeyEvent> keys;
    std::vector<GamepadButtonEvent> gamepadButtons;
    std::vector<GamepadState> gamepads;  // every connected pad's sticks this frame
    glm::ivec2 screenSize{0};            // framebuffer pixels
    // The window lost the keyboard focus during this frame: keys held now will never report their
    // release, and the player has turned to something else.
    bool focusLost = false;

    void clear() {
        pointers.clear();
        keys.clear();
        gamepadButtons.clear();
        gamepads.clear();
        focusLost = false;
    }
    bool empty() const { return pointers.empty() && keys.empty() && gamepadButtons.empty() && !focusLost; }
};

}  // namespace sb
