/*
 * Turns touches on the joystick into a knob offset and passes that offset to the InputManager.
 * Press and drag place the knob and send its offset at once; release only sets returnToStartPos,
 * and onFrame then moves the knob back over many frames while sending zero. The knob's local
 * position is the only store of the offset, so whatever moves the knob also changes the value.
 */
#include "game/fighters/ui_joystick.hpp"

#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/ui/event_system.hpp"

#include "game/names/tags.hpp"

namespace sb::fighters {

void UIJoystick::describe(TypeBuilder<UIJoystick>& t) {
    t.field("handle", &UIJoystick::handle)
        .field("radius", &UIJoystick::radius)
        .field("autoReturnSpeed", &UIJoystick::autoReturnSpeed)
        .field("returnToStartPos", &UIJoystick::returnToStartPos)
        .field("parentRect", &UIJoystick::parentRect)
        .field("inputmanager", &UIJoystick::inputmanager)
        .field("Palyer_obj", &UIJoystick::Palyer_obj)
        .field("Stop_JoyStick_During_Grab", &UIJoystick::Stop_JoyStick_During_Grab)
        .implements<IPointerDownHandler>()
        .implements<IDragHandler>()
        .implements<IPointerUpHandler>();
}

void UIJoystick::onActivate() {
    returnToStartPos = true;
    // The knob must be a direct child, because its local position is read as the offset from the
    // joystick's centre.
    if (RectTransform* knob = handle.get(); knob && knob->object().parent() != &object())
        knob->object().setParent(&object());
    parentRect = getComponent<RectTransform>();
}

void UIJoystick::onFirstFrame() {
    Palyer_obj = world().findWithTag(tags::Player);
}

InputManager* UIJoystick::relay() {
    if (!inputmanager) inputmanager = world().findObjectOfType<InputManager>();
    return inputmanager.get();
}

glm::vec2 UIJoystick::knobOffset() const {
    const RectTransform* knob = handle.get();
    return knob ? glm::vec2(knob->object().transform().localPosition()) : glm::vec2(0.0f);
}

bool UIJoystick::placeKnob(const glm::vec2& screen) {
    RectTransform* knob = handle.get();
    RectTransform* area = parentRect.get();
    glm::vec3 point;
    if (!knob || !area || !area->screenToWorldPoint(screen, point)) return false;
    Transform& t = knob->object().transform();
    // Set in world space first, then read back as a local position, which leaves the conversion
    // into the joystick's units to the transform.
    t.setPosition(point);
    glm::vec3 offset = t.localPosition();
    offset.z = 0.0f;  // the knob stays on the joystick's plane
    // With radius 70, an offset of (80, 60) has length 100 and becomes (56, 42): same direction,
    // cut to the edge.
    if (glm::length(offset) > radius) offset = glm::normalize(offset) * radius;
    t.setLocalPosition(offset);
    return true;
}

// Sends the offset in local units, up to radius long, not a unit vector.
void UIJoystick::sendDirection() {
    if (InputManager* r = relay()) r->OnTouchScreenJoystickEvent(knobOffset());
}

void UIJoystick::onPointerDown(PointerEvent& event) {
    if (Stop_JoyStick_During_Grab) return;
    if (placeKnob(event.position)) sendDirection();
}

void UIJoystick::onDrag(PointerEvent& event) {
    if (Stop_JoyStick_During_Grab) return;
    // Stops the spring-back, which would otherwise pull the knob from under the thumb and send
    // zero between drags.
    returnToStartPos = false;
    if (placeKnob(event.position)) sendDirection();
}

void UIJoystick::onPointerUp(PointerEvent&) {
    if (Stop_JoyStick_During_Grab) return;
    returnToStartPos = true;
}

void UIJoystick::onFrame() {
    relay();
    if (!returnToStartPos) return;
    RectTransform* knob = handle.get();
    const glm::vec2 offset = knobOffset();
    // The limit is the smallest positive float, so the spring runs until the length comes out as
    // zero, well after the knob looks centred.
    if (!knob || glm::length(offset) <= std::numeric_limits<float>::denorm_min()) {
        returnToStartPos = false;
        return;
    }
    // An exponential spring-back: each frame closes the same share of the remaining distance.
    Transform& t = knob->object().transform();
    // At speed 8 and a frame of 1/60 s the share is about 0.13, so an offset of 70 becomes about
    // 60.7. The share reaches 1 at a frame of 0.125 s, which lands on the centre in one go.
    const glm::vec2 next = offset - offset * autoReturnSpeed * clock().frameTime;
    t.setLocalPosition(glm::vec3(next, t.localPosition().z));
    // Sends zero rather than the knob's offset, so the direction ends as soon as the spring starts
    // and not when the knob arrives.
    if (InputManager* r = relay()) r->OnTouchScreenJoystickEvent(glm::vec2(0.0f));
}

}  // namespace sb::fighters
