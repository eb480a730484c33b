// A helper that scene data puts on objects: destroying the object after a delay.
#pragma once

#include "engine/core/component.hpp"

namespace sb::decor {

// Destroys its object `destroy_time` seconds after its first frame.
class destroy_after : public Component {
    REFLECT_TYPE(destroy_after, Component)
  public:
    static void describe(TypeBuilder<destroy_after>& t);

    int destroy_time = 2;

  protected:
    void onFirstFrame() override;
};

}  // namespace sb::decor
