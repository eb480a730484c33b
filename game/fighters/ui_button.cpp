/*
 * Turns pointer presses and releases into input actions for an InputManager. Both handlers test
 * for None first, so an unassigned side never searches the world.
 */
#include "game/fighters/ui_button.hpp"

#include "engine/core/world.hpp"

namespace sb::fighters {

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("actionDown", &UIButton::actionDown)
        .field("actionUp", &UIButton::actionUp)
        .field("inputmanager", &UIButton::inputmanager)
        .op("OnPointerDown", &UIButton::OnPointerDown)
        .op("OnPointerUp", &UIButton::OnPointerUp);
}

// Keeps what it finds; while there is no InputManager it returns null, the event is dropped and
// the next one searches again.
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
