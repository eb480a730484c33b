// A pushing component: it looks for an enemy in reach when it touches the player.
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class Move_Enemy_On_Wall : public Component {
    REFLECT_TYPE(Move_Enemy_On_Wall, Component)
  public:
    float offset = 0.5f;

    static void describe(TypeBuilder<Move_Enemy_On_Wall>& t);
    void onCollisionEnter(const Contact& contact) override;

  private:
    // The first enemy within its attack range plus `offset`, or null.
    SceneObject* enemyInReach() const;
};

}  // namespace sb::level
