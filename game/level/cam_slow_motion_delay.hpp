// Slow motion on the main camera: a heavy hit slows the whole game for a moment of real time, then the
// game settings' time scale returns.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class CamSlowMotionDelay : public Component {
    REFLECT_TYPE(CamSlowMotionDelay, Component)
  public:
    float slowMotionTimeScale = 0.2f;

    static void describe(TypeBuilder<CamSlowMotionDelay>& t);

    // Slows the game to slowMotionTimeScale for `duration` real seconds, then restores the time scale
    // of the "GameSettings" record (1 without one). A later call replaces a running slow motion, so
    // the time counts from the later call. Nothing happens while the camera's object is inactive.
    void StartSlowMotionDelay(float duration);
    // Animation event: switches off the animation controller on this object.
    void End_Anim();

    bool isSlowMotionRunning() const;

    // A slow motion cut short by the object's deactivation (or destruction) restores the settings' time
    // scale, unless someone else has set the time scale since (the pause, say).
    void onDeactivate() override;

  private:
    Routine slowMotion(float duration);
};

}  // namespace sb::level
