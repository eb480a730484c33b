// The HUD pointer that tells the player to walk on to the next wave.
#pragma once

#include <string>

#include "engine/anim/curve.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace sb::level {

// A HUD pointer telling the player to walk on: while shown it repeats its sound cue every 1/speed s.
class HandPointer : public Component {
    REFLECT_TYPE(HandPointer, Component)
  public:
    Ref<Image> sprite;
    float speed = 1.0f;
    float delayBeforeStart = 0.0f;  // game seconds before the first cue
    std::string sfx;                // sound effect of the cue; empty for none
    Curve alphaCurve;               // kept for scene data; the pointer's fade is animation
    bool HandActive = false;
    float t = 0.0f;
    float startTime = 0.0f;

    static void describe(TypeBuilder<HandPointer>& t);
    void onCreate() override;
    void onFrame() override;

    void ActivateHandPointer();
    void DeActivateHandPointer();

  private:
    void showParts(bool shown);
};

}  // namespace sb::level
