// A helper that scene data puts on objects: lifting the object out of its parent.
#pragma once

#include "engine/core/component.hpp"

namespace sb::decor {

// Moves its object to the top level of the scene on its first frame, where it stands.
class disbale_parent : public Component {
    REFLECT_TYPE(disbale_parent, Component)
  public:
    static void describe(TypeBuilder<disbale_parent>& t);

  protected:
    void onFirstFrame() override;
};

}  // namespace sb::decor
