/*
 * Opens or locks the mission tiles on activation, from the stored count of open levels.
 */
#include "game/selection/mission_sel_locking.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"

namespace sb::selection {

void mission_sel_locking::describe(TypeBuilder<mission_sel_locking>& t) {
    t.field("levels_unlocked", &mission_sel_locking::levels_unlocked)
        .field("mission_locked", &mission_sel_locking::mission_locked)
        .field("mission_unlocked", &mission_sel_locking::mission_unlocked);
}

// Whole division drops the remainder: 23 levels give mission 0, 24 give 1 and 50 give 2.
int mission_sel_locking::lastOpenMission(int levelsUnlocked) {
    return levelsUnlocked / levels_in_mission;
}

void mission_sel_locking::onActivate() {
    levels_unlocked = world().system<PrefStore>().getInt(progression::keys::levels_unlocked);
    const int done = lastOpenMission(levels_unlocked);
    // The loop stops at the last tile, so a larger result, such as 72 / 24 = 3, simply opens them
    // all. A short list or an empty entry is passed over.
    for (int m = 0; m < kMissions; ++m) {
        const auto i = static_cast<size_t>(m);
        if (i < mission_unlocked.size() && mission_unlocked[i]) mission_unlocked[i]->setActive(m <= done);
        if (i < mission_locked.size() && mission_locked[i]) mission_locked[i]->setActive(m > done);
    }
}

}  // namespace sb::selection
