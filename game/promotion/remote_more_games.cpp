/*
 * Fetches the address for one regional account and uses scene loads as the moments to try again.
 * The routine writes serverUrl and can_fetch_url in this component, and sceneLoaded asks again
 * only while that flag is true.
 */
#include "game/promotion/remote_more_games.hpp"

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/more_games_address.hpp"

namespace sb::promotion {

void remote_more_games::describe(TypeBuilder<remote_more_games>& t) {
    t.field("account_name_is", &remote_more_games::account_name_is)
        .field("serverUrl", &remote_more_games::serverUrl)
        .field("account_string", &remote_more_games::account_string)
        .field("can_fetch_url", &remote_more_games::can_fetch_url)
        .op("fetch_new_url", &remote_more_games::fetch_new_url);
}

void remote_more_games::onCreate() {
    // The subscription lasts from creation to onDestroy, which must remove it so that no event
    // reaches a destroyed component.
    SceneManager::onSceneLoaded.subscribe(*this, &remote_more_games::sceneLoaded);
}

void remote_more_games::onDestroy() {
    SceneManager::onSceneLoaded.unsubscribe(*this);
}

void remote_more_games::onFirstFrame() {
    // A missing or malformed account gives an empty prefix; the fetch then ends without a request
    // and without setting can_fetch_url.
    account_string = moreGamesFilePrefix(world(), false, account_name_is);
    fetch_new_url();
}

void remote_more_games::fetch_new_url() {
    startRoutine("fetch", fetchMoreGamesAddress(world(), account_string, serverUrl, can_fetch_url));
}

void remote_more_games::sceneLoaded(const std::string&) {
    if (can_fetch_url) fetch_new_url();
}

}  // namespace sb::promotion
