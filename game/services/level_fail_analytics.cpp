/*
 * Logs a fail event on each activation, joining the account name from the server script with the
 * level number from game_data.
 */
#include "game/services/level_fail_analytics.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"

#include "game/progression/game_data.hpp"
#include "game/promotion/get_data_from_server.hpp"

namespace sb::services {

void level_fail_analytics::onFirstFrame() {
    server_script = promotion::Get_Data_From_Server::find(world());
}

void level_fail_analytics::onActivate() {
    // Looked up afresh each time, so activation does not depend on onFirstFrame having run.
    server_script = promotion::Get_Data_From_Server::find(world());
    if (!server_script) return;
    world().system<Analytics>().logEvent(server_script->account_name_is + "_Level_Fail",
                                         {{"level_number", progression::game_data::Instance()->level_no}});
}

}  // namespace sb::services
