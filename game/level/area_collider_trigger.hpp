// The trigger volume of a wave's area.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"

namespace sb::level {

class EnemyWave_System;

// An area's trigger volume: the player walking in starts the next wave's first group, once.
class AreaColliderTrigger : public Component {
    REFLECT_TYPE(AreaColliderTrigger, Component)
  public:
    Ref<SceneObject> EnemyWaveSystem;  // the older variant's object, set by it
    Ref<BoxCollider> Next_Colliser;    // kept for scene data
    Ref<EnemyWave_System> Wave_System;

    static void describe(TypeBuilder<AreaColliderTrigger>& t);
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

  private:
    bool fired_ = false;
};

}  // namespace sb::level
