/*
 * Answers the push_level_complete_data message by logging the level number under an event name
 * prefixed with the server script's account_name_is; the script is looked up on the first frame
 * and again on demand.
 */
#include "game/services/level_complete_analytics.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"

#include "game/names/messages.hpp"
#include "game/promotion/get_data_from_server.hpp"

namespace sb::services {

void level_complete_analytics::describe(TypeBuilder<level_complete_analytics>& t) {
    t.op(messages::push_level_complete_data.name().text(),
         &level_complete_analytics::push_level_complete_data);
}

void level_complete_analytics::onFirstFrame() {
    server_script = promotion::Get_Data_From_Server::find(world());
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    // The first-frame lookup may have found nothing, so the search is repeated while the reference
    // is empty.
    if (!server_script) server_script = promotion::Get_Data_From_Server::find(world());
    if (!server_script) return;
    world().system<Analytics>().logEvent(server_script->account_name_is + "_Level_Complete",
                                         {{"level_number", level_no}});
}

}  // namespace sb::services
