/*
 * Passes button and joystick input on through static events, so listeners need no link to the
 * relay itself.
 */
#include "game/fighters/input_manager.hpp"

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {

void InputManager::describe(TypeBuilder<InputManager>& t) {
    t.field("inputType", &InputManager::inputType);
}

// Overrides whatever inputType the scene data loaded.
void InputManager::onFirstFrame() {
    inputType = INPUTTYPE::TOUCHSCREEN;
}

void InputManager::OnTouchScreenInputEvent(InputAction action, BUTTONSTATE buttonState) {
    if (Trace::on())
        Trace::write("input", object().name(), enumName(action), std::string(enumName(buttonState)));
    onInputEvent.raise(action, buttonState);
    // Set after the event, so a listener asking isDefendKeyDown during a Defend press still reads
    // the previous value.
    if (action == InputAction::Defend) *defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(glm::vec2 joystickDir) {
    const float length = glm::length(joystickDir);
    // (3, 4) has length 5 and becomes (0.6, 0.8).
    DirectionEvent(length > 0.0f ? joystickDir / length : glm::vec2(0.0f), false);
}

void InputManager::DirectionEvent(glm::vec2 dir, bool doubleTapActive) {
    if (onDirectionInputEvent.hasSubscribers()) onDirectionInputEvent.raise(dir, doubleTapActive);
}

}  // namespace sb::fighters
