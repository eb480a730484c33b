/*
 * Registers the list of start positions under its field name.
 */
#include "game/level/array_class_of_trans.hpp"

namespace sb::level {

void array_class_of_trans::describe(TypeBuilder<array_class_of_trans>& t) {
    t.field("items", &array_class_of_trans::items);
}

}  // namespace sb::level
