/*
 * Leaves the wait to the world's delayed destruction, reading LifeTime once, on the first frame.
 */
#include "game/fighters/time_to_live.hpp"

#include "engine/core/world.hpp"

namespace sb::fighters {

void TimeToLive::describe(TypeBuilder<TimeToLive>& t) {
    t.field("LifeTime", &TimeToLive::LifeTime);
}

void TimeToLive::onFirstFrame() {
    world().destroyAfter(object(), LifeTime);
}

}  // namespace sb::fighters
