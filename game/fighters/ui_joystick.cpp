/*
 * Turns touches on a UI knob into a direction for the InputManager, and moves and fades the whole
 * joystick to suit the touch. Pointer down and drag place the knob and send its offset at once;
 * pointer up only raises returnToStartPos, and onFrame then eases the knob home while sending
 * zero. Joy_Stick_Handler reads the touch list itself and follows one touch at a time. The two
 * classes meet in returnToStartPos, which the handler clears when it moves the joystick to a new
 * touch.
 */
#include "game/fighters/ui_joystick.hpp"

#include <limits>

#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"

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
    // The clamp in placeKnob and the direction sent both use the knob's local position, so the
    // knob has to be a direct child of the joystick for zero to mean its centre.
    if (RectTransform* knob = handle.get(); knob && knob->object().parent() != &object())
        knob->object().setParent(&object());
    parentRect = getComponent<RectTransform>();
}

void UIJoystick::onFirstFrame() {
    Palyer_obj = world().findWithTag("Player");
}

// The first successful search is cached in inputmanager. While none is found, the search is
// repeated on each call and callers get null, so they skip sending.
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
    // The world position is set first so that the transform converts it into the joystick's local
    // space, where radius is measured; the flattened and clamped value is then written back.
    t.setPosition(point);
    glm::vec3 offset = t.localPosition();
    offset.z = 0.0f;  // the knob stays on the joystick's plane
    // With radius 70, an offset of (120, 90) has length 150 and becomes (56, 42). An offset inside
    // the circle keeps its length, so a small thumb movement sends a small vector.
    if (glm::length(offset) > radius) offset = glm::normalize(offset) * radius;
    t.setLocalPosition(offset);
    return true;
}

void UIJoystick::sendDirection() {
    if (InputManager* r = relay()) r->OnTouchScreenJoystickEvent(knobOffset());
}

void UIJoystick::onPointerDown(PointerEvent& event) {
    if (Stop_JoyStick_During_Grab) return;
    if (placeKnob(event.position)) sendDirection();
}

void UIJoystick::onDrag(PointerEvent& event) {
    if (Stop_JoyStick_During_Grab) return;
    // The drag takes the knob over from the spring-back. With the flag still raised, onFrame would
    // go on pulling the knob to the centre and sending zero between drag events.
    returnToStartPos = false;
    if (placeKnob(event.position)) sendDirection();
}

void UIJoystick::onPointerUp(PointerEvent&) {
    if (Stop_JoyStick_During_Grab) return;
    returnToStartPos = true;
}

void UIJoystick::onFrame() {
    // The result is not needed here; the call fills the cache before the first touch needs it.
    relay();
    if (!returnToStartPos) return;
    RectTransform* knob = handle.get();
    const glm::vec2 offset = knobOffset();
    // The return ends when the offset's length is practically zero, not merely small. Until then
    // zero is sent every frame; the frame that ends the return sends nothing.
    if (!knob || glm::length(offset) <= std::numeric_limits<float>::denorm_min()) {
        returnToStartPos = false;
        return;
    }
    // An exponential spring-back: each frame closes the same share of the remaining distance.
    Transform& t = knob->object().transform();
    // With speed 8 and a frame of 1/60 s the step is 8/60 of the offset, so a knob at 70 moves to
    // about 60.7, then to about 52.6.
    const glm::vec2 next = offset - offset * autoReturnSpeed * clock().frameTime;
    t.setLocalPosition(glm::vec3(next, t.localPosition().z));
    // The knob's travel back is only visual, so zero is sent instead of its remaining offset.
    if (InputManager* r = relay()) r->OnTouchScreenJoystickEvent(glm::vec2(0.0f));
}

void Joy_Stick_Handler::describe(TypeBuilder<Joy_Stick_Handler>& t) {
    t.field("speed", &Joy_Stick_Handler::speed)
        .field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer)
        .field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner)
        .field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick)
        .field("startDrag", &Joy_Stick_Handler::startDrag);
}

void Joy_Stick_Handler::setAlpha(float alpha) {
    SceneObject* outer = Joy_Stick_Outer.get();
    if (!outer) return;
    // Only the alpha changes; the colour is always white.
    if (auto* image = outer->getComponent<Image>()) image->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
    if (outer->childCount() > 0)
        if (auto* knob = outer->child(0).getComponent<Image>())
            knob->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

// Started by placeUnder after it hides the inner object. The reference is read after the wait,
// since the object may be gone by then.
Routine Joy_Stick_Handler::showInnerNextFrame() {
    co_await nextFrame();
    if (SceneObject* inner = Joy_Stick_Inner.get()) inner->setActive(true);
}

void Joy_Stick_Handler::onFrame() {
    if (!Can_Use_Joystick) return;
    SceneObject* outer = Joy_Stick_Outer.get();
    auto* ownArea = getComponent<RectTransform>();
    for (const Touch& touch : world().system<EventSystem>().touches()) {
        // Only a touch that starts on the joystick's own area moves it: a thumb pressing a button on
        // the other side of the screen must not pull the joystick away from under the other thumb.
        if (touch.beganThisFrame && followedPointer_ < 0 &&
            (!ownArea || ownArea->containsScreenPoint(touch.position))) {
            // The id stays claimed until this touch ends or is cancelled, so a second finger
            // landing on the area meanwhile is ignored.
            followedPointer_ = touch.pointerId;
            // A touch on the joystick itself is already under the thumb and drives it from there.
            auto* stickArea = outer ? outer->getComponent<RectTransform>() : nullptr;
            // An outer object without a RectTransform counts as not touched, so it is moved as
            // well.
            if (outer && !(stickArea && stickArea->containsScreenPoint(touch.position)))
                placeUnder(*outer, touch.position);
            setAlpha(kActiveAlpha);
        }
        if (touch.pointerId == followedPointer_ &&
            (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
            followedPointer_ = -1;
            setAlpha(kIdleAlpha);
        }
    }
}

void Joy_Stick_Handler::placeUnder(SceneObject& outer, const glm::vec2& screen) {
    glm::vec3 point;
    // With a parent rectangle the screen point is projected onto it, and a failed projection
    // leaves the joystick where it is. Without one, the screen coordinates serve directly as world
    // x and y, and the old depth is kept.
    auto* parentArea = outer.parent() ? outer.parent()->getComponent<RectTransform>() : nullptr;
    if (parentArea && parentArea->screenToWorldPoint(screen, point))
        outer.transform().setPosition(point);
    else if (!parentArea)
        outer.transform().setPosition(glm::vec3(screen, outer.transform().position().z));
    if (SceneObject* inner = Joy_Stick_Inner.get()) {
        // Hidden for one frame, so the knob does not flash at its old place.
        inner->setActive(false);
        startRoutine("showInnerNextFrame", showInnerNextFrame());
    }
    // A spring-back left over from the previous touch would otherwise keep drawing the knob to the
    // centre under the new thumb.
    if (auto* stick = outer.getComponent<UIJoystick>()) stick->returnToStartPos = false;
}

}  // namespace sb::fighters
