/*
 * Seeds one fighter's ownership flag in the preference store, then shows the locked or the owned
 * object from it. Both steps build the key from this_character_no, so that number must be set
 * before onCreate runs.
 */
#include "game/selection/characters_lock_unlock.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/selection/lock_display.hpp"

namespace sb::selection {

void characters_lock_unlock::describe(TypeBuilder<characters_lock_unlock>& t) {
    t.field("this_character_no", &characters_lock_unlock::this_character_no)
        .field("locked_obj", &characters_lock_unlock::locked_obj)
        .field("unlocked_obj", &characters_lock_unlock::unlocked_obj)
        .field("max_upgrade_limit", &characters_lock_unlock::max_upgrade_limit)
        .field("character_string", &characters_lock_unlock::character_string)
        .op("activate_lock_unlock", &characters_lock_unlock::activate_lock_unlock);
}

// The flag is filled here so that it exists by the time activate_lock_unlock reads it.
// character_string is only the number as text; the key comes from the number itself.
void characters_lock_unlock::onCreate() {
    character_string = std::to_string(this_character_no);
    fillOwnership(world().system<PrefStore>(), progression::charactersUnlockedKey(this_character_no),
                  this_character_no);
}

void characters_lock_unlock::activate_lock_unlock() {
    showOwnership(world().system<PrefStore>(), progression::charactersUnlockedKey(this_character_no),
                  locked_obj, unlocked_obj);
}

}  // namespace sb::selection
