// The camera's second, canned shake that knock-downs switch on: enabling it is all the game does with it,
// and it switches itself off again when the shake is over.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class CameraShakeEffect : public Component {
    REFLECT_TYPE(CameraShakeEffect, Component)
  public:
    float amplitude = 0.15f;  // world units at the start of the shake
    float duration = 0.4f;    // real seconds

    static void describe(TypeBuilder<CameraShakeEffect>& t);

    // Off from the start: scene data cannot author a component switched off, and the game switches
    // it on for each shake.
    void onCreate() override;
    // Switched on: shakes the Camera on this object and switches off once the shake is over.
    void onActivate() override;

  private:
    Routine switchOffAfterShake();
};

}  // namespace sb::level
