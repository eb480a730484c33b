/*
 * Clears the object's parent on its first frame; passing true keeps it where it stands.
 */
#include "game/decor/disbale_parent.hpp"

#include "engine/core/world.hpp"

namespace sb::decor {

void disbale_parent::describe(TypeBuilder<disbale_parent>&) {}

void disbale_parent::onFirstFrame() {
    object().setParent(nullptr, true);
}

}  // namespace sb::decor
