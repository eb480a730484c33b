/*
 * Fills and shows a full-screen promotion from the catalogue's downloaded interstitials. A request
 * to show picks an entry number, copies that entry's link and image into this component's own
 * lists if they qualify, and activates the object that holds inst_bg. The number is kept in
 * random_number_for_links, so open_game() opens the link of the entry on display. Opening the game
 * hides the promotion, while opening the privacy page leaves it up.
 */
#include "game/promotion/custom_interstitial.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/catalogue_text.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void Custom_Interstitial::describe(TypeBuilder<Custom_Interstitial>& t) {
    t.field("inst_bg", &Custom_Interstitial::inst_bg)
        .field("inst_images", &Custom_Interstitial::inst_images)
        .field("links", &Custom_Interstitial::links)
        .field("random_number_for_links", &Custom_Interstitial::random_number_for_links)
        .op("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
        .op("open_game", &Custom_Interstitial::open_game)
        .op("open_privacy", &Custom_Interstitial::open_privacy)
        .op("close_btn", &Custom_Interstitial::close_btn);
}

void Custom_Interstitial::onFirstFrame() {
    random_number_for_links = *Get_Data_From_Server::inst_random_no;
    hide();
    server_obj = Get_Data_From_Server::find(world());
}

void Custom_Interstitial::onActivate() {
    server_obj = Get_Data_From_Server::find(world());
    listening_.listen(world(), AdEvent::ShowCustomInterstitial, [this] { Show_Custom_Interstitial(); });
}

void Custom_Interstitial::onDeactivate() {
    listening_.stop(world());
}

void Custom_Interstitial::hide() {
    if (inst_bg) inst_bg->object().setActive(false);
}

void Custom_Interstitial::Show_Custom_Interstitial() {
    if (deviceOffline(world())) {
        hide();
        return;
    }
    if (!server_obj) server_obj = Get_Data_From_Server::find(world());
    // The counter rises by one with each stored image, so it is also the number of the newest:
    // after three images, entry 3 is shown. At 0 the catalogue returns nothing and the scene's own
    // element 0 is used.
    int k = *Get_Data_From_Server::inst_counter;
    // The upper bound is exclusive, so a count of 5 turns into a draw from 1 to 4.
    if (k == 5) k = Random::range(1, 5);
    random_number_for_links = k;
    const size_t slot = static_cast<size_t>(std::max(k, 0));
    // Both lists must reach the slot before they are indexed below; for k = 3 they grow to at
    // least 4 elements, the added ones empty.
    if (links.size() <= slot) links.resize(slot + 1);
    if (inst_images.size() <= slot) inst_images.resize(slot + 1);
    if (server_obj) {
        const std::string link = server_obj->get_inst_link(k);
        const Asset<Sprite> image = server_obj->get_inst_image(k);
        // Link and image are replaced together or not at all, so a picture is not paired with
        // another entry's link. If the test fails, the slot keeps what it held.
        if (image && !link.empty() && namesAnotherGame(link, runningPackage(world()))) {
            links[slot] = link;
            inst_images[slot] = image;
        }
    }
    if (!inst_bg) {
        Log::warning("PROMOTION", object().path() + ": Custom_Interstitial has no inst_bg to show");
        return;
    }
    inst_bg->object().setActive(true);
    inst_bg->sprite = inst_images[slot];
    Log::info("PROMOTION", "the game's own interstitial shows entry " + std::to_string(k) +
                               (inst_images[slot] ? " (" + inst_images[slot].name() + ")" : ""));
}

void Custom_Interstitial::open_game() {
    const size_t slot = static_cast<size_t>(std::max(random_number_for_links, 0));
    openPromotionAddress(world(), slot < links.size() ? links[slot] : std::string());
    hide();
}

void Custom_Interstitial::open_privacy() {
    openPromotionAddress(world(), privacyPage(world()));
}

void Custom_Interstitial::close_btn() {
    hide();
}

}  // namespace sb::promotion
