#include "game/shell/gated_interstitial.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/shell/country_gate.hpp"

namespace sb::shell {

void showGatedInterstitial(World& world, std::string_view logModule) {
    if (countryGateApplies(world.system<PrefStore>())) return;
    Log::info(
        logModule,
        "the release-date check comes with the promotion catalogue; the gated interstitial is not shown");
}

}  // namespace sb::shell
