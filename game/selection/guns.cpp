/*
 * Seeds one weapon's ownership flag in the preference store and switches its locked and owned
 * objects to match. this_weapon_no picks the key in both steps, so it must be set before onCreate.
 */
#include "game/selection/guns.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/selection/lock_display.hpp"

namespace sb::selection {

void guns::describe(TypeBuilder<guns>& t) {
    t.field("this_weapon_no", &guns::this_weapon_no)
        .field("locked_obj", &guns::locked_obj)
        .field("unlocked_obj", &guns::unlocked_obj)
        .field("max_upgrade_limit", &guns::max_upgrade_limit)
        .field("weapon_string", &guns::weapon_string)
        .op("activate_lock_unlock", &guns::activate_lock_unlock);
}

void guns::onCreate() {
    weapon_string = std::to_string(this_weapon_no);
    fillOwnership(world().system<PrefStore>(), progression::weaponsUnlockedKey(this_weapon_no),
                  this_weapon_no);
}

// Reads the store afresh on each call, so calling it again after the flag changes brings the
// display up to date.
void guns::activate_lock_unlock() {
    showOwnership(world().system<PrefStore>(), progression::weaponsUnlockedKey(this_weapon_no), locked_obj,
                  unlocked_obj);
}

}  // namespace sb::selection
