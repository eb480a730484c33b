// The on-screen joystick: a knob that follows the thumb inside a round area and hands the direction to the
// input relay, springing back to the centre when let go.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/fighters/input_manager.hpp"

namespace sb::fighters {

class UIJoystick : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
    REFLECT_TYPE(UIJoystick, Component)
  public:
    Ref<RectTransform> handle;  // the knob; parented to the joystick when it becomes live
    float radius = 70.0f;       // largest knob offset, in the joystick's local units
    float autoReturnSpeed = 8.0f;
    bool returnToStartPos = true;   // the released knob is springing back to the centre
    Ref<RectTransform> parentRect;  // the joystick area: its own rectangle
    Ref<InputManager> inputmanager;
    Ref<SceneObject> Palyer_obj;  // the object tagged "Player", found on the first frame
    // Set and cleared by grabs and special moves: touches neither move the knob nor send directions,
    // but a knob already springing back goes on sending zero.
    bool Stop_JoyStick_During_Grab = false;

    static void describe(TypeBuilder<UIJoystick>& t);
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

    // The knob's offset from the centre in local units (the joystick's value before normalising).
    glm::vec2 knobOffset() const;

  private:
    // Puts the knob under the pointer, at most `radius` from the centre; false when the point does
    // not reach the joystick's plane.
    bool placeKnob(const glm::vec2& screen);
    void sendDirection();
    InputManager* relay();
};

}  // namespace sb::fighters
