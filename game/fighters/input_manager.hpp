// The input relay between the on-screen controls and the fighters. Action buttons name one of the
// declared input actions and the joystick hands over its direction; the relay passes both on through two
// process-wide events to whoever subscribed (the player's movement and fighting components, a few
// menu buttons). Subscribers subscribe when they become live and unsubscribe when they stop, or they
// would still be called after their level is gone.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"

#include "game/fighters/input_action.hpp"

namespace sb::fighters {

enum class INPUTTYPE : int32_t {
    KEYBOARD = 0,
    JOYPAD = 5,
    TOUCHSCREEN = 10,  // the game always runs with this one
};

// Buttons raise only PRESS and RELEASE.
enum class BUTTONSTATE : int32_t {
    PRESS = 0,
    RELEASE = 5,
    HOLD = 10,
};

class InputManager : public Component {
    REFLECT_TYPE(InputManager, Component)
  public:
    // (action, buttonState): the action (Punch, Jump, ...) and what the button did.
    using InputEventHandler = Event<InputAction, BUTTONSTATE>;
    // (dir, doubleTapActive): x right and y up on screen, a unit vector or zero; the flag is always
    // false for touch input.
    using DirectionInputEventHandler = Event<glm::vec2, bool>;

    static inline InputEventHandler onInputEvent;
    static inline DirectionInputEventHandler onDirectionInputEvent;
    // True while the "Defend" button is held. It stays true when a press is never followed by a
    // release (the button hidden while held). False again whenever a World starts.
    static inline ProcessWide<bool> defendKeyDown;

    INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;

    static void describe(TypeBuilder<InputManager>& t);
    void onFirstFrame() override;

    // Raises onInputEvent(action, buttonState); a "Defend" sets defendKeyDown to (state == PRESS).
    void OnTouchScreenInputEvent(InputAction action, BUTTONSTATE buttonState);
    // Raises the direction event with the direction normalised (zero stays zero), no double tap.
    void OnTouchScreenJoystickEvent(glm::vec2 joystickDir);
    // Raises onDirectionInputEvent when anyone listens.
    static void DirectionEvent(glm::vec2 dir, bool doubleTapActive);

    static bool isDefendKeyDown() { return *defendKeyDown; }
};

}  // namespace sb::fighters

namespace sb {

template <>
struct EnumNames<fighters::INPUTTYPE> {
    static constexpr std::pair<std::string_view, fighters::INPUTTYPE> values[] = {
        {"KEYBOARD", fighters::INPUTTYPE::KEYBOARD},
        {"JOYPAD", fighters::INPUTTYPE::JOYPAD},
        {"TOUCHSCREEN", fighters::INPUTTYPE::TOUCHSCREEN},
    };
};

template <>
struct EnumNames<fighters::BUTTONSTATE> {
    static constexpr std::pair<std::string_view, fighters::BUTTONSTATE> values[] = {
        {"PRESS", fighters::BUTTONSTATE::PRESS},
        {"RELEASE", fighters::BUTTONSTATE::RELEASE},
        {"HOLD", fighters::BUTTONSTATE::HOLD},
    };
};

}  // namespace sb
