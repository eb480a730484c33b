// A trigger volume below or beside the street that removes whatever falls into it. When the player
// (or, if so set, an enemy) falls in, the screen fades out through the menu manager's fader and the
// level starts again by reloading the active scene.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class KillBox : public Component {
    REFLECT_TYPE(KillBox, Component)
  public:
    static constexpr float kRestartFadeSeconds = 0.7f;

    bool RestartOnPlayerKill = false;
    bool RestartOnEnemyKill = false;

    static void describe(TypeBuilder<KillBox>& t);
    void onTriggerEnter(Collider& other) override;

    bool isRestarting() const;

  private:
    Routine restartLevel();
};

}  // namespace sb::level
