#include "game/fighters/state_machine_functions.hpp"

#include <numbers>

#include "engine/core/world.hpp"

namespace sb::fighters {

void StateMachineFunctions::describe(TypeBuilder<StateMachineFunctions>& t) {
    t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
}

void StateMachineFunctions::onStateExit(Animator& animator) const {
    static const Name kReady("Ready");
    if (NotifyAnimatorOnFinish) send(animator.object(), kReady, {}, SendMode::NoReceiverRequired);
}

}  // namespace sb::fighters
