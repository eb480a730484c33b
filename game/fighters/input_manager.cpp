#include "game/fighters/input_manager.hpp"

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {

void InputManager::describe(TypeBuilder<InputManager>& t) {
    t.field("inputType", &InputManager::inputType);
}

void InputManager::onFirstFrame() {
    inputType = INPUTTYPE::TOUCHSCREEN;
}

void InputManager::OnTouchScreenInputEvent(InputAction action, BUTTONSTATE buttonState) {
    if (Trace::on())
        Trace::write("input", object().name(), enumName(action), std::string(enumName(buttonState)));
    onInputEvent.raise(action, buttonState);
    if (action == InputAction::Defend) *defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(glm::vec2 joystickDir) {
    const float length = glm::length(joystickDir);
    DirectionEvent(length > 0.0f ? joystickDir / length : glm::vec2(0.0f), false);
}

void InputManager::DirectionEvent(glm::vec2 dir, bool doubleTapActive) {
    if (onDirectionInputEvent.hasSubscribers()) onDirectionInputEvent.raise(dir, doubleTapActive);
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("actionDown", &UIButton::actionDown)
        .field("actionUp", &UIButton::actionUp)
        .field("inputmanager", &UIButton::inputmanager)
        .op("OnPointerDown", &UIButton::OnPointerDown)
        .op("OnPointerUp", &UIButton::OnPointerUp);
}

InputManager* UIButton::relay() {
    if (!inputmanager) inputmanager = world().findObjectOfType<InputManager>();
    return inputmanager.get();
}

void UIButton::OnPointerDown() {
    if (actionDown == InputAction::None) return;
    if (InputManager* r = relay()) r->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::OnPointerUp() {
    if (actionUp == InputAction::None) return;
    if (InputManager* r = relay()) r->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
}

}  // namespace sb::fighters
