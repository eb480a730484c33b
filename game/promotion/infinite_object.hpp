// infinite_object: keeps the first object that carries it for the whole run; a later copy (its scene
// loaded again) destroys itself.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"

namespace sb::promotion {

class infinite_object : public Component {
    REFLECT_TYPE(infinite_object, Component)
  public:
    static inline ProcessWide<bool> objCreated;

    static void describe(TypeBuilder<infinite_object>&) {}
    void onCreate() override;
};

}  // namespace sb::promotion
