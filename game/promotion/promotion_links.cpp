/*
 * Small queries and one action shared by the promotion components, answered from the platform, the
 * settings and the link record. An address that cannot be given is an empty string, which
 * openPromotionAddress accepts and logs, so callers can pass a result straight on without checking
 * it.
 */
#include "game/promotion/promotion_links.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/settings.hpp"

#include "game/promotion/menu_links.hpp"

namespace sb::promotion {

bool deviceOffline(World& world) {
    return !world.system<Platform>().networkReachable();
}

bool isDevelopmentBuild(World& world) {
    return world.system<Platform>().isDevelopmentBuild();
}

std::string storePageFor(World& world, std::string_view packageIdentifier) {
    // The test for empty is needed because all_of is true for an empty range. The allowed
    // characters leave out "/", "?" and "&", which could change the meaning of the address:
    // "com.example.game" passes, "a/b" does not.
    const bool identifier = !packageIdentifier.empty() && packageIdentifier.size() <= 255 &&
                            std::all_of(packageIdentifier.begin(), packageIdentifier.end(), [](char c) {
                                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                       (c >= '0' && c <= '9') || c == '.' || c == '_';
                            });
    if (!identifier) {
        Log::warning("PROMOTION", "\"" + std::string(packageIdentifier) +
                                      "\" is not a package identifier; no store page opened");
        return {};
    }
    // Only an iPhone takes the iOS setting; a desktop gets the general store page. The identifier
    // is appended directly, so each setting must end exactly where the identifier begins.
    const bool ios = world.system<Platform>().kind() == PlatformKind::IPhone;
    return world.system<Settings>().text(ios ? "ios_store_address" : "store_page_address") +
           std::string(packageIdentifier);
}

// Reads the record anew on each call and keeps no copy here.
std::string privacyPage(World& world) {
    return MenuLinks::of(world.resources()).privacy_link;
}

std::string moreGamesAddress(World& world) {
    return MenuLinks::of(world.resources()).more_games_link1;
}

std::string runningPackage(World& world) {
    return world.system<Platform>().packageIdentifier();
}

void openPromotionAddress(World& world, const std::string& address) {
    if (address.empty()) {
        Log::info("PROMOTION", "an empty promotion link opens nothing");
        return;
    }
    world.system<Platform>().openAddress(address);
}

}  // namespace sb::promotion
