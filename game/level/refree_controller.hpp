// The referee's countdown before a fight: three, two, one, go, one real-time second per sign after a
// second's pause, so it runs the same whatever the time scale. At "go" the player may move, the HUD
// and joystick come back and the enemy created last starts fighting.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace sb::level {

class RefreeController : public Component {
    REFLECT_TYPE(RefreeController, Component)
  public:
    static constexpr float kSignSeconds = 1.0f;  // real seconds: the pause before "3" and each sign

    Ref<SceneObject> _GameStarter;     // carries game_starter
    Ref<SceneObject> EnemyWaveSystem;  // carries EnemyWave_System
    Ref<SceneObject> _3;
    Ref<SceneObject> _2;
    Ref<SceneObject> _1;
    Ref<SceneObject> _Go;

    static void describe(TypeBuilder<RefreeController>& t);

    // Called by the referee's animation after the trigger "_123"; takes 5 real seconds.
    void Call321();

  private:
    Routine countdown();
    void letTheFightBegin();
};

}  // namespace sb::level
