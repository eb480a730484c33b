/*
 * Decides once, on the first frame, whether the language button stays, from the stored preferences
 * and the switch that overrides the country gate.
 */
#include "game/localisation/lang_button_on_off.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/shell/country_gate.hpp"
#include "game/shell/preloadingscene.hpp"

namespace sb::localisation {

void lang_button_on_off::onFirstFrame() {
    if (shell::countryGateApplies(world().system<PrefStore>()) && !*shell::preloadingscene::ignore_country)
        object().setActive(false);
}

}  // namespace sb::localisation
