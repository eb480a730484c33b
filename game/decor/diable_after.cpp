#include "game/decor/diable_after.hpp"

#include "engine/core/world.hpp"

namespace sb::decor {

void diable_after::describe(TypeBuilder<diable_after>& t) {
    t.field("disable_after", &diable_after::disable_after).op("disable", &diable_after::disable);
}

void diable_after::onActivate() {
    // A call left from an earlier showing would cut this one short.
    cancelScheduled("disable");
    schedule("disable", disable_after);
}

void diable_after::disable() {
    object().setActive(false);
}

}  // namespace sb::decor
