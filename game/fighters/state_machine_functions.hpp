// The hook that tells a fighter its animation state has finished.
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/anim/state_behaviour.hpp"

namespace sb::fighters {

// A behaviour carried by states of an animation controller. When a state that carries it is left and
// NotifyAnimatorOnFinish is set, the controller's object is sent "Ready" (no receiver required); there
// UnitAnimator passes it on to the fighter, which ends its attack or reaction. Controller files name
// it in a state's behaviours: {"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true}.
class StateMachineFunctions : public StateBehaviour {
    REFLECT_RECORD(StateMachineFunctions)
  public:
    bool NotifyAnimatorOnFinish = false;

    void onStateExit(Animator& animator) const override;

    static void describe(TypeBuilder<StateMachineFunctions>& t);
};

}  // namespace sb::fighters
