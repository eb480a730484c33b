#include "game/fighters/joy_stick_handler.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/fighters/ui_joystick.hpp"

namespace sb::fighters {

void Joy_Stick_Handler::describe(TypeBuilder<Joy_Stick_Handler>& t) {
    t.field("speed", &Joy_Stick_Handler::speed)
        .field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer)
        .field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner)
        .field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick)
        .field("startDrag", &Joy_Stick_Handler::startDrag)
        .field("activeAlpha", &Joy_Stick_Handler::activeAlpha)
        .field("idleAlpha", &Joy_Stick_Handler::idleAlpha);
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
            followedPointer_ = touch.pointerId;
            // A touch on the joystick itself is already under the thumb and drives it from there.
            auto* stickArea = outer ? outer->getComponent<RectTransform>() : nullptr;
            if (outer && !(stickArea && stickArea->containsScreenPoint(touch.position)))
                placeUnder(*outer, touch.position);
            setAlpha(activeAlpha);
        }
        if (touch.pointerId == followedPointer_ &&
            (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
            followedPointer_ = -1;
            setAlpha(idleAlpha);
        }
    }
}

void Joy_Stick_Handler::placeUnder(SceneObject& outer, const glm::vec2& screen) {
    glm::vec3 point;
    auto* parentArea = outer.parent() ? outer.parent()->getComponent<RectTransform>() : nullptr;
    glm::vec2 centre = screen;
    if (auto* stickArea = outer.getComponent<RectTransform>(); parentArea && stickArea) {
        const UiRect area = parentArea->screenRect();
        const glm::vec2 half = glm::min(stickArea->screenRect().size, area.size) * 0.5f;
        centre = glm::clamp(screen, area.min + half, area.max() - half);
    }
    if (parentArea && parentArea->screenToWorldPoint(centre, point))
        outer.transform().setPosition(point);
    else if (!parentArea)
        outer.transform().setPosition(glm::vec3(screen, outer.transform().position().z));
    if (SceneObject* inner = Joy_Stick_Inner.get()) {
        // Hidden for one frame, so the knob does not flash at its old place.
        inner->setActive(false);
        startRoutine("showInnerNextFrame", showInnerNextFrame());
    }
    if (auto* stick = outer.getComponent<UIJoystick>()) stick->returnToStartPos = false;
}

}  // namespace sb::fighters
