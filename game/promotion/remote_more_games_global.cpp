/*
 * Fetches the address for one global account on the first frame and at scene loads, whatever an
 * earlier request brought. The scene subscription is held only between activation and
 * deactivation.
 */
#include "game/promotion/remote_more_games_global.hpp"

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/more_games_address.hpp"

namespace sb::promotion {

void remote_more_games_global::describe(TypeBuilder<remote_more_games_global>& t) {
    t.field("account_name_is", &remote_more_games_global::account_name_is)
        .field("serverUrl", &remote_more_games_global::serverUrl)
        .field("account_string", &remote_more_games_global::account_string);
}

void remote_more_games_global::onActivate() {
    // The handler captures this, so it must not outlive the component; the component is also the
    // key by which onDeactivate removes it.
    SceneManager::onSceneLoaded.subscribe(*this, [this](const std::string&) { fetch(); });
}

void remote_more_games_global::onDeactivate() {
    SceneManager::onSceneLoaded.unsubscribe(*this);
}

void remote_more_games_global::fetch() {
    // Without a valid account, account_string keeps its earlier value, which may come from
    // content, and the fetch uses that.
    if (const std::string prefix = moreGamesFilePrefix(world(), true, account_name_is); !prefix.empty())
        account_string = prefix;
    startRoutine("fetch", fetchMoreGamesAddress(world(), account_string, serverUrl, failed_));
}

}  // namespace sb::promotion
