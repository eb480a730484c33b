/*
 * Checks two independent gates afresh on each call; either one is enough to hide the object.
 */
#include "game/promotion/can_enable.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/promotion/country_gate.hpp"
#include "game/promotion/read_date.hpp"

namespace sb::promotion {

void can_enable::describe(TypeBuilder<can_enable>& t) {
    t.field("can_show_without_date", &can_enable::can_show_without_date);
}

void can_enable::applyGates() {
    if (!can_show_without_date && !*read_date::dev_release) object().setActive(false);
    // can_show_without_date does not lift this gate.
    if (countryGateApplies(world().system<PrefStore>())) object().setActive(false);
}

}  // namespace sb::promotion
