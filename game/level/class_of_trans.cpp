/*
 * Exposes a list of object references to scene data, without behaviour.
 */
#include "game/level/class_of_trans.hpp"

#include "engine/core/world.hpp"

namespace sb::level {

void class_of_trans::describe(TypeBuilder<class_of_trans>& t) {
    t.field("trasn", &class_of_trans::trasn);
}

}  // namespace sb::level
