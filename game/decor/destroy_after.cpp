/*
 * Books the destruction once, on the first frame, with the delay in whole seconds.
 */
#include "game/decor/destroy_after.hpp"

#include "engine/core/world.hpp"

namespace sb::decor {

void destroy_after::describe(TypeBuilder<destroy_after>& t) {
    t.field("destroy_time", &destroy_after::destroy_time);
}

void destroy_after::onFirstFrame() {
    world().destroyAfter(object(), destroy_time);
}

}  // namespace sb::decor
