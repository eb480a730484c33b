// Bindings a panel calls each time it is shown (its object becomes active in the hierarchy), so
// scene data can start work that belongs to a panel's appearance — a results panel's rank check, a
// menu's refresh — without a component written for it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/ui_action.hpp"

namespace sb {

class ActivationEvents : public Component {
    REFLECT_TYPE(ActivationEvents, Component)
  public:
    static void describe(TypeBuilder<ActivationEvents>& t);

    UiAction onShown;

    void onActivate() override { onShown.invoke(); }
};

}  // namespace sb
