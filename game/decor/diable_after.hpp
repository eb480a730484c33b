// A helper that scene data puts on objects: switching the object off after a delay.
#pragma once

#include "engine/core/component.hpp"

namespace sb::decor {

// Switches its object off `disable_after` scaled seconds after each activation.
class diable_after : public Component {
    REFLECT_TYPE(diable_after, Component)
  public:
    static void describe(TypeBuilder<diable_after>& t);

    float disable_after = 1.5f;

    void disable();

  protected:
    void onActivate() override;
};

}  // namespace sb::decor
