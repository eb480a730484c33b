/*
 * Tracks the tutorial's progress in the stored "tut" value: 0 becomes 1 at the first frame,
 * shoot_tut writes 4 and complete_tut writes 5. A process-wide flag is raised when the tutorial
 * starts and lowered when it completes.
 */
#include "game/hud/tutorial.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::hud {

namespace keys = progression::keys;

void tutorial::describe(TypeBuilder<tutorial>& t) {
    t.field("move_tut_panel", &tutorial::move_tut_panel)
        .field("shoot_tut_panel", &tutorial::shoot_tut_panel)
        .op("move_tut", &tutorial::move_tut)
        .op("shoot_tut", &tutorial::shoot_tut)
        .op("complete_tut", &tutorial::complete_tut);
}

void tutorial::onFirstFrame() {
    PrefStore& store = world().system<PrefStore>();
    if (store.getInt(keys::tut) != 0) return;  // the panels keep their scene state
    if (move_tut_panel) move_tut_panel->setActive(true);
    // Stored at once, not on completion, so a later level start returns at the check above even if
    // the player left halfway.
    store.setInt(keys::tut, 1);
    *is_tut_running = true;
}

void tutorial::move_tut() {}

void tutorial::shoot_tut() {
    world().system<PrefStore>().setInt(keys::tut, 4);
}

void tutorial::complete_tut() {
    world().system<PrefStore>().setInt(keys::tut, 5);
    if (shoot_tut_panel) shoot_tut_panel->setActive(false);
    *is_tut_running = false;
    object().setActive(false);
}

}  // namespace sb::hud
