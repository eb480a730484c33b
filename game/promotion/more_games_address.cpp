/*
 * Builds the path of a remote text file, then downloads it in a routine that publishes its content
 * in downloaded_more_games_link. The prefix made by the first function is the accountString of the
 * second, and an empty one ends the fetch before any request. A failed or refused file leaves the
 * shared address as it was.
 */
#include "game/promotion/more_games_address.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/platform/platform.hpp"

#include "game/promotion/promotion_accounts.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

std::string moreGamesFilePrefix(World& world, bool global, int account) {
    const std::optional<std::string> code =
        accountCode(world, global ? "more_games_global_accounts" : "more_games_regional_accounts", account);
    if (!code) return {};
    return serverBase(world, global) + "/" + *code + "/" + *code + "_";
}

// The routine uses serverUrl and failed after its wait, so their owner must outlive it;
// accountString is a copy that the routine owns.
Routine fetchMoreGamesAddress(World& world, std::string accountString, std::string& serverUrl, bool& failed) {
    if (world.system<Platform>().kind() != PlatformKind::Android || accountString.empty()) co_return;
    // The upper bound is left out. With code "ab" and a draw of 2, the request goes to base +
    // "/ab/ab_2.html".
    serverUrl = accountString + std::to_string(Random::range(1, 4)) + ".html";
    const HttpTextResult file = co_await world.system<HttpClient>().getText(serverUrl);
    if (!file.ok()) {
        Log::info("PROMOTION", "the more-games address did not arrive: " + file.error);
        // Set here and cleared nowhere in the routine, so a later success leaves an earlier true
        // in place. A refused text does not set it.
        failed = true;
        co_return;
    }
    // The whole text is the address, a trailing line break included; the opener refuses what is not
    // a web address, and so is such a text refused here.
    if (const std::string why = whyAddressIsRefused(file.text); !why.empty()) {
        Log::warning("PROMOTION", "the more-games file " + serverUrl + " holds no address to open: " + why);
        co_return;
    }
    *downloaded_more_games_link = file.text;
}

}  // namespace sb::promotion
