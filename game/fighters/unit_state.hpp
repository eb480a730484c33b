// The player's state holder: the player's current state and the points on and around the player that
// enemies and special moves use.
#pragma once

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb {

class SceneObject;

namespace fighters {

// The player's current state and the points on and around the player that enemies and special moves
// use. Enemies keep their own state.
class UnitState : public Component {
    REFLECT_TYPE(UnitState, Component)
  public:
    std::vector<Ref<SceneObject>> points_For_enemy;  // enemy spawn points, read by the wave system
    Ref<SceneObject> point_for_Grab;                 // where a grabbed enemy is held
    Ref<SceneObject> move_Position;                  // copied by each enemy on its first frame
    Ref<SceneObject> Pos_For_Enemy_Magic_Kick;       // where the magic kick places its victim
    // The player model's animation controller; its root-motion flag goes on for the magic kick.
    Ref<Animator> Player_Animator;
    Ref<SceneObject> Back_Wall_Pos;   // target when an enemy is pushed behind the player
    Ref<SceneObject> Front_Wall_Pos;  // target when an enemy is pushed in front of the player
    // Written directly by the fighting and movement components too; nobody is told of a change.
    UNITSTATE currentState = UNITSTATE::IDLE;

    static void describe(TypeBuilder<UnitState>& t);
    void SetState(UNITSTATE state) { currentState = state; }

  protected:
    // Writes each change of the state to the trace, however it was made, once per frame.
    void onAfterFrame() override;

  private:
    UNITSTATE tracedState_ = UNITSTATE::IDLE;
};

}  // namespace fighters

}  // namespace sb
