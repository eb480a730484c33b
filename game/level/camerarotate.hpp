// The pitch control of a first-person set-up.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

// Pitch from the "Mouse Y" axis of InputAxes, slower while "Aim" is held, within minimumY..maximumY
// degrees; the yaw is left as it is.
class camerarotate : public Component {
    REFLECT_TYPE(camerarotate, Component)
  public:
    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float rotationY = 0.0f;  // degrees, positive looks up
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;

    static void describe(TypeBuilder<camerarotate>& t);
    void onFrame() override;

    // Kicks the pitch up by frame time × recoil × 20 degrees (applied on the next frame).
    void dorecoil(float recoil);
};

}  // namespace sb::level
