/*
 * A press opens a random catalogue link, or the more-games address when no fitting link is found.
 * The catalogue is looked up on the first frame and again at a press while none is held.
 */
#include "game/promotion/top_new_games.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/catalogue_text.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void Top_new_games::describe(TypeBuilder<Top_new_games>& t) {
    t.op("open_top_new_game", &Top_new_games::open_top_new_game);
}

void Top_new_games::onFirstFrame() {
    // Checked once; a connection lost later does not hide the button.
    if (deviceOffline(world())) object().setActive(false);
    server_script = Get_Data_From_Server::find(world());
}

void Top_new_games::open_top_new_game() {
    if (!server_script) server_script = Get_Data_From_Server::find(world());
    // Draws a single time: if the link names the running game, the more-games address opens
    // instead of a second draw.
    const std::string link = server_script ? server_script->get_me_random_inst_link() : std::string();
    if (!link.empty() && namesAnotherGame(link, runningPackage(world()))) {
        openPromotionAddress(world(), link);
        return;
    }
    openPromotionAddress(world(), moreGamesAddress(world()));
}

}  // namespace sb::promotion
