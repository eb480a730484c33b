/*
 * Ties the player's state fields to the scene data and, once per frame, compares the current state
 * with the last one seen, so a change is traced even when another component wrote the field
 * directly.
 */
#include "game/fighters/unit_state.hpp"

#include <numbers>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb::fighters {

void UnitState::describe(TypeBuilder<UnitState>& t) {
    t.field("points_For_enemy", &UnitState::points_For_enemy)
        .field("point_for_Grab", &UnitState::point_for_Grab)
        .field("move_Position", &UnitState::move_Position)
        .field("Pos_For_Enemy_Magic_Kick", &UnitState::Pos_For_Enemy_Magic_Kick)
        .field("Player_Animator", &UnitState::Player_Animator)
        .field("Back_Wall_Pos", &UnitState::Back_Wall_Pos)
        .field("Front_Wall_Pos", &UnitState::Front_Wall_Pos)
        .field("currentState", &UnitState::currentState);
}

void UnitState::onAfterFrame() {
    if (currentState == tracedState_) return;
    // Updated even with tracing off, so switching it on later does not report an old change.
    tracedState_ = currentState;
    if (Trace::on()) Trace::write("state", object().name(), enumName(currentState));
}

}  // namespace sb::fighters
