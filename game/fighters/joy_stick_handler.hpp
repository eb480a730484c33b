// The floating-joystick visuals, which move the whole joystick to where the thumb lands and fade it while
// unused.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::fighters {

// Floating-joystick visuals. The engine reports the mouse as touch 0, so mouse and fingers take the
// same path: the first touch that begins moves Joy_Stick_Outer to it (kept whole inside this object's
// area, so it never spills over the fight) and lights the joystick up, the end of that touch fades it.
// `speed` and `startDrag` belong to a pointer that is not a touch, which this engine does not have; they are
// kept for scene data.
class Joy_Stick_Handler : public Component {
    REFLECT_TYPE(Joy_Stick_Handler, Component)
  public:
    float activeAlpha = 1.0f;          // under the thumb
    float idleAlpha = 30.0f / 255.0f;  // after the thumb has let go
    float speed = 0.0f;
    Ref<SceneObject> Joy_Stick_Outer;  // carries UIJoystick and an image; its first child is the knob image
    Ref<SceneObject> Joy_Stick_Inner;
    bool Can_Use_Joystick = false;  // set by the scene and by pause and resume
    bool startDrag = false;

    static void describe(TypeBuilder<Joy_Stick_Handler>& t);
    void onFrame() override;

  private:
    void setAlpha(float alpha);
    void placeUnder(SceneObject& outer, const glm::vec2& screen);
    Routine showInnerNextFrame();

    int followedPointer_ = -1;  // the touch that started on the joystick's area, while it lasts
};

}  // namespace sb::fighters
