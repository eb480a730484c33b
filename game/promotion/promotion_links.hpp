// What the promotion displays open and when they show: the store page of a package identifier (the
// settings "store_page_address" and "ios_store_address"), the link table's privacy and more-games pages,
// whether the device is offline (the platform's reachability), and the more-games address that a
// downloaded more-games file sets for the run.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/process_state.hpp"

namespace sb {
class World;
}

namespace sb::promotion {

// The address of the last more-games file that arrived ("" until one does); it replaces the link
// table's configured more-games address.
inline ProcessWide<std::string> downloaded_more_games_link;

bool deviceOffline(World& world);
bool isDevelopmentBuild(World& world);

// The store page of `packageIdentifier` (the iOS store's on iOS); "" (logged) when the identifier is
// not one: letters, digits, "." and "_" only.
std::string storePageFor(World& world, std::string_view packageIdentifier);
std::string privacyPage(World& world);
// The link table's second more-games page, or the downloaded more-games address once one arrived.
std::string moreGamesAddress(World& world);
std::string runningPackage(World& world);

// Opens the address with the platform's opener; an empty one opens nothing.
void openPromotionAddress(World& world, const std::string& address);

}  // namespace sb::promotion
