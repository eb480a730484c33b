/*
 * Shows a picture and a name from parallel lists and opens the link at the same index. Each
 * activation refreshes the lists from the catalogue, if one is found, and restarts the routine
 * that draws a new index into rand. open_link reads that same rand, so a press opens the promotion
 * drawn last.
 */
#include "game/promotion/native_icon_ad.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/native_promotions.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

namespace {
// Gives a default value outside the list, so callers need not check the index: in a list of 4
// entries, k = 5 gives an empty sprite or string.
template <class T>
T at(const std::vector<T>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : T{};
}
}  // namespace

void native_icon_ad::describe(TypeBuilder<native_icon_ad>& t) {
    t.field("icon", &native_icon_ad::icon)
        .field("game_name", &native_icon_ad::game_name)
        .field("game_images", &native_icon_ad::game_images)
        .field("game_names", &native_icon_ad::game_names)
        .field("games_links", &native_icon_ad::games_links)
        .field("rand", &native_icon_ad::rand)
        .op("open_link", &native_icon_ad::open_link)
        .op("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}

void native_icon_ad::onActivate() {
    if (deviceOffline(world())) {
        object().setActive(false);
        return;
    }
    server_script = Get_Data_From_Server::find(world());
    // Copied before the rotation starts, so that even its first draw uses the refreshed lists.
    if (server_script) copyNativePromotions(world(), *server_script, {game_images, game_names, games_links});
    // Ends a rotation that is still running; two at once would overwrite each other's rand and
    // shorten the time each icon stays.
    stopAllRoutines();
    startRoutine("rotation", rotation());
}

void native_icon_ad::onFirstFrame() {
    server_script = Get_Data_From_Server::find(world());
}

Routine native_icon_ad::rotation() {
    for (;;) {
        // Draws 1 to 5, the upper bound being left out; entry 0 is not drawn, just as
        // copyNativePromotions does not fill it.
        rand = Random::range(1, 6);
        if (icon && game_name) {
            icon->sprite = at(game_images, rand);
            game_name->setText(at(game_names, rand));
        } else if (isDevelopmentBuild(world())) {
            Log::error("PROMOTION", "Icon or game name " + object().name() + " is not assigned");
        }
        // The wait stands outside the branches: without it on every pass, an unassigned icon would
        // make this loop spin without end.
        co_await seconds(kRotationSeconds);
    }
}

void native_icon_ad::open_link() {
    openPromotionAddress(world(), at(games_links, rand));
}

void native_icon_ad::open_sponsored_link() {
    openPromotionAddress(world(), privacyPage(world()));
}

}  // namespace sb::promotion
