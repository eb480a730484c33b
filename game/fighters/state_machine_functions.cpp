/*
 * Sends Ready whenever a flagged state is left, so a transition that cuts the state short sends it
 * as well as one that follows its end.
 */
#include "game/fighters/state_machine_functions.hpp"

#include <numbers>

#include "engine/core/world.hpp"

#include "game/names/messages.hpp"

namespace sb::fighters {

void StateMachineFunctions::describe(TypeBuilder<StateMachineFunctions>& t) {
    t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
}

void StateMachineFunctions::onStateExit(Animator& animator) const {
    if (NotifyAnimatorOnFinish) send(animator.object(), messages::Ready);
}

}  // namespace sb::fighters
