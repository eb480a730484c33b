/*
 * On the first frame, compares the current level with a stored counter and logs a start event only
 * when they match, then advances the counter.
 */
#include "game/services/level_start_analytics.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/promotion/get_data_from_server.hpp"

namespace sb::services {

void level_Start_analytics::onFirstFrame() {
    PrefStore& store = world().system<PrefStore>();
    if (!store.hasKey(progression::keys::level_start_count))
        store.setInt(progression::keys::level_start_count, 1);
    server_script = promotion::Get_Data_From_Server::find(world());
    const int n = std::max(progression::game_data::Instance()->level_no, 1);
    const int c = store.getInt(progression::keys::level_start_count);
    // With the counter at 3, level 3 is sent and the counter becomes 4; replaying 3 or jumping to
    // 5 then stops here.
    if (!server_script || n != c) return;
    world().system<Analytics>().logEvent(server_script->account_name_is + "_Level_Start",
                                         {{"level_number", c}});
    store.setInt(progression::keys::level_start_count, c + 1);
}

}  // namespace sb::services
