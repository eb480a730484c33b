/*
 * Asks the ad service for the given provider's interstitial, but returns without a request when
 * promotion::gatesAreOpen says no.
 */
#include "game/shell/gated_interstitial.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"

#include "game/promotion/read_date.hpp"

namespace sb::shell {

void showGatedInterstitial(World& world, std::string_view provider) {
    if (!promotion::gatesAreOpen(world)) return;
    world.system<Advertising>().service().showInterstitial(provider);
}

}  // namespace sb::shell
