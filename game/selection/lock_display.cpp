/*
 * Keeps the ownership flags behind the lock displays, where any value but 0 means owned.
 */
#include "game/selection/lock_display.hpp"

#include "engine/prefs/pref_store.hpp"

namespace sb::selection {

void fillOwnership(PrefStore& store, const std::string& key, int number) {
    // Only a missing key is written, so a purchase already stored is kept.
    if (!store.hasKey(key)) store.setInt(key, number == 1 ? 1 : 0);
}

void showOwnership(const PrefStore& store, const std::string& key, Ref<SceneObject>& locked,
                   Ref<SceneObject>& owned) {
    const bool isOwned = store.getInt(key) != 0;
    if (locked) locked->setActive(!isOwned);
    if (owned) owned->setActive(isOwned);
}

}  // namespace sb::selection
