// A data holder of the level set-up's start positions.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace sb::level {

class class_of_trans : public Component {
    REFLECT_TYPE(class_of_trans, Component)
  public:
    std::vector<Ref<SceneObject>> trasn;
    static void describe(TypeBuilder<class_of_trans>& t);
};

}  // namespace sb::level
