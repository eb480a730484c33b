// A pushing component on the player: it sends the first of two enemies that crowd the player from the same
// side past him, towards the wall point in front of or behind him, and wakes its AI again once it is
// there.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace sb::level {

class MakeEnemy_MoveOther_Side : public Component {
    REFLECT_TYPE(MakeEnemy_MoveOther_Side, Component)
  public:
    static constexpr float kArrivedDistance = 0.2f;
    static constexpr float kWakeDelaySeconds = 0.3f;  // real time

    bool Move_Towards_Front = false;
    bool Move_Towards_Back = false;
    float speed = 0.2f;   // units per second
    float offset = 0.5f;  // kept for scene data
    std::vector<Ref<SceneObject>> Enemies_On_Scrren;
    Ref<SceneObject> Player;

    static void describe(TypeBuilder<MakeEnemy_MoveOther_Side>& t);
    void onFirstFrame() override;

    void Check_For_Move();
    void Move();

  private:
    void moveFirstEnemyTo(const Ref<SceneObject>& wallPoint, bool& flag);
    Routine wakeAfterDelay(Ref<SceneObject> enemy);
};

}  // namespace sb::level
