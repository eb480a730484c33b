/*
 * Runs the country lookup as a named routine, at creation and again on scene loads that still find
 * the gated country stored.
 */
#include "game/promotion/geo_data.hpp"

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/promotion/country_gate.hpp"
#include "game/promotion/country_lookup.hpp"

namespace sb::promotion {

void GeoData::describe(TypeBuilder<GeoData>&) {}

void GeoData::onCreate() {
    startRoutine("country", lookUpCountry(world()));
    SceneManager::onSceneLoaded.subscribe(*this, &GeoData::sceneLoaded);
}

void GeoData::onDestroy() {
    SceneManager::onSceneLoaded.unsubscribe(*this);
}

void GeoData::sceneLoaded(const std::string&) {
    if (world().system<PrefStore>().getString(progression::keys::which_country) != kGatedCountry) return;
    // The name lets a lookup still waiting for its answer be recognised, so quick scene loads do
    // not start a second one beside it.
    if (!isRoutineRunning("country")) startRoutine("country", lookUpCountry(world()));
}

}  // namespace sb::promotion
