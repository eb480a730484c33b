// A data holder of the level set-up's start positions.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

#include "game/level/class_of_trans.hpp"

namespace sb::level {

class array_class_of_trans : public Component {
    REFLECT_TYPE(array_class_of_trans, Component)
  public:
    std::vector<Ref<class_of_trans>> items;
    static void describe(TypeBuilder<array_class_of_trans>& t);
};

}  // namespace sb::level
