// Blinks a few objects ever faster after a pause, then hides them and optionally removes itself: the
// warning that a dropped item or effect is about to go.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace sb::fighters {

class FlickerEffect : public Component {
    REFLECT_TYPE(FlickerEffect, Component)
  public:
    float pauzeBeforeStart = 1.3f;  // seconds before the blinking starts
    float flickerSpeedStart = 15.0f;
    float flickerSpeedEnd = 35.0f;
    float Duration = 2.0f;  // seconds of blinking
    bool DestroyOnFinish = false;
    std::vector<Ref<SceneObject>> GFX;  // the objects that blink

    static void describe(TypeBuilder<FlickerEffect>& t);
    void onFirstFrame() override;

  private:
    Routine flicker();
    void showAll(bool shown);
};

}  // namespace sb::fighters
