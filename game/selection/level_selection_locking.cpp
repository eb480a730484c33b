/*
 * Sets up the level buttons of the chosen mission and passes their presses on. On activation it
 * reads the stored count of open levels and the mission picked in the main menu, turns them into a
 * number of open buttons, and switches each button's two looks by it. It then gives each open-look
 * button its level number. What a press or a step back leads to is left to the events
 * on_level_chosen and on_back.
 */
#include "game/selection/level_selection_locking.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/selection/set_level_no.hpp"
#include "game/shell/main_menu_1.hpp"
#include "game/shell/play_fx.hpp"

namespace sb::selection {

void level_selection_locking::describe(TypeBuilder<level_selection_locking>& t) {
    t.field("mission_selected", &level_selection_locking::mission_selected)
        .field("levels_unlocked", &level_selection_locking::levels_unlocked)
        .field("unlocked_levels", &level_selection_locking::unlocked_levels)
        .field("locked_levels", &level_selection_locking::locked_levels)
        .field("on_level_chosen", &level_selection_locking::on_level_chosen)
        .field("on_back", &level_selection_locking::on_back)
        .op("level_btn_pressed", &level_selection_locking::level_btn_pressed)
        .op("back_pressed", &level_selection_locking::back_pressed);
}

// With 30 levels open the newest mission is 30 / 24 = 1, which has 30 % 24 = 6 open buttons.
// Mission 2 has none, and mission 0 gets the full 30, which is past its 24 buttons and so opens
// them all. At exactly 24, mission 1 is the newest but still has no open button.
int level_selection_locking::openInMission(int levelsUnlocked, int mission) {
    const int newestMission = levelsUnlocked / kLevelsInMission;
    if (mission == newestMission) return levelsUnlocked % kLevelsInMission;
    return mission > newestMission ? 0 : levelsUnlocked;
}

void level_selection_locking::onActivate() {
    levels_unlocked = world().system<PrefStore>().getInt(progression::keys::levels_unlocked);
    mission_selected = *shell::main_menu_1::mission_no;
    const int open = openInMission(levels_unlocked, mission_selected);
    for (int i = 1; i <= kLevelsInMission; ++i) {
        const auto index = static_cast<size_t>(i);
        if (index < unlocked_levels.size() && unlocked_levels[index]) {
            unlocked_levels[index]->setActive(i <= open);
            // The newest open level's button shows that it is the one to play next.
            if (i <= open && i == levels_unlocked)
                if (auto* look = unlocked_levels[index]->getComponent<Animator>())
                    look->setBool("unlocked", true);
        }
        // The exact opposite of the test for the open look, so one button never shows both. Each
        // list is checked on its own because their lengths may differ.
        if (index < locked_levels.size() && locked_levels[index]) locked_levels[index]->setActive(i > open);
    }
    shell::askForTheClick(world());
    // Covers the whole list whatever look is showing, so a button's number always equals its
    // index.
    for (size_t i = 1; i < unlocked_levels.size(); ++i)
        if (unlocked_levels[i])
            if (auto* number = unlocked_levels[i]->getComponent<SetLevelNo>())
                number->SetMyLevelNum(static_cast<int>(i));
}

}  // namespace sb::selection

namespace sb::selection {

void level_selection_locking::level_btn_pressed(int level_no_pressed) {
    // Numbers start at 1, so a lower one names no level; it is logged and the event is not raised.
    if (level_no_pressed < 1) {
        Log::warning("LEVELS", "level_selection_locking on \"" + object().name() + "\": no level " +
                                   std::to_string(level_no_pressed) + "; no level started");
        return;
    }
    on_level_chosen.invoke(Value(level_no_pressed));
}

}  // namespace sb::selection
