/*
 * Shows, for the mission chosen in the menu, which level buttons are open and which are locked.
 * Each activation reads the stored unlock count and the menu's shared mission number again, so
 * progress made since the last visit shows up.
 */
#include "game/shell/level_selection_locking.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/main_menu_1.hpp"
#include "game/shell/play_fx.hpp"

namespace sb::shell {

void level_selection_locking::describe(TypeBuilder<level_selection_locking>& t) {
    t.field("mission_selected", &level_selection_locking::mission_selected)
        .field("levels_unlocked", &level_selection_locking::levels_unlocked)
        .field("unlocked_levels", &level_selection_locking::unlocked_levels)
        .field("locked_levels", &level_selection_locking::locked_levels);
}

// With 10 levels to a mission, 23 unlocked gives newest mission 2: it opens 3, mission 3 opens 0,
// and mission 1 returns 23, which is past its last button and so opens all ten.
int level_selection_locking::openInMission(int levelsUnlocked, int mission) {
    const int newestMission = levelsUnlocked / kLevelsInMission;
    if (mission == newestMission) return levelsUnlocked % kLevelsInMission;
    return mission > newestMission ? 0 : levelsUnlocked;
}

void level_selection_locking::onActivate() {
    levels_unlocked = world().system<PrefStore>().getInt(progression::keys::levels_unlocked);
    mission_selected = *main_menu_1::mission_no;
    const int open = openInMission(levels_unlocked, mission_selected);
    // Buttons count from 1, so entry 0 of both lists is left alone; short lists and unset entries
    // are skipped.
    for (int i = 1; i <= kLevelsInMission; ++i) {
        const auto index = static_cast<size_t>(i);
        if (index < unlocked_levels.size() && unlocked_levels[index])
            unlocked_levels[index]->setActive(i <= open);
        if (index < locked_levels.size() && locked_levels[index]) locked_levels[index]->setActive(i > open);
    }
    askForTheClick(world());
}

}  // namespace sb::shell
