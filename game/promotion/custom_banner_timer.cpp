/*
 * Rotates one banner through the catalogue's native promotions. A single routine copies the
 * catalogue's lists, draws an entry, fills the picture and the text and then waits, while
 * open_link() later reads the same drawn index. Showing and hiding both stop the running routines
 * first, so a repeated request to show restarts the rotation instead of adding a second one beside
 * it. The advertising events lead to the same two methods as direct calls.
 */
#include "game/promotion/custom_banner_timer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/tags.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/native_promotions.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

namespace {
constexpr int kShownEntries = 5;

// An index outside the list gives an empty value, so a short or still empty list reads as no
// promotion. With 6 elements, k = 5 reads the last one and k = 6 gives T{}.
template <class T>
T at(const std::vector<T>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : T{};
}
}  // namespace

void custom_banner_timer::describe(TypeBuilder<custom_banner_timer>& t) {
    t.field("banner_obj", &custom_banner_timer::banner_obj)
        .field("icon", &custom_banner_timer::icon)
        .field("game_name", &custom_banner_timer::game_name)
        .field("game_images", &custom_banner_timer::game_images)
        .field("game_names", &custom_banner_timer::game_names)
        .field("games_links", &custom_banner_timer::games_links)
        .field("rand", &custom_banner_timer::rand)
        .op("open_link", &custom_banner_timer::open_link)
        .op("close_btn_banner", &custom_banner_timer::close_btn_banner)
        .op("on_btn_banner", &custom_banner_timer::on_btn_banner);
}

void custom_banner_timer::onCreate() {
    object().setTag(tags::custom_banner_timer);
    on_btn_banner();
}

void custom_banner_timer::onActivate() {
    server_script = Get_Data_From_Server::find(world());
    listening_.listen(world(), AdEvent::HideCustomBanner, [this] { close_btn_banner(); });
    listening_.listen(world(), AdEvent::ShowCustomBanner, [this] { on_btn_banner(); });
    on_btn_banner();
}

void custom_banner_timer::onDeactivate() {
    listening_.stop(world());
}

void custom_banner_timer::onFirstFrame() {
    if (deviceOffline(world())) {
        stopAllRoutines();
        hideBanner();
        return;
    }
    // Activation may have come before the catalogue could be found. The rotation tests
    // server_script on each turn, so a reference found here is used from the next turn on.
    if (!server_script) server_script = Get_Data_From_Server::find(world());
}

void custom_banner_timer::on_btn_banner() {
    stopAllRoutines();
    if (deviceOffline(world())) {
        hideBanner();
        return;
    }
    if (!server_script) server_script = Get_Data_From_Server::find(world());
    // With a banner_obj assigned, rotation() draws again before showing anything; without one,
    // this draw is the one that open_link() goes by.
    rand = Random::range(1, kShownEntries + 1);
    startRoutine("rotation", rotation());
}

Routine custom_banner_timer::rotation() {
    for (;;) {
        // A banner kept for the whole run sees no later scene: what the catalogue has downloaded
        // since the last turn reaches it at the next.
        if (server_script)
            copyNativePromotions(world(), *server_script, {game_images, game_names, games_links});
        if (banner_obj) {
            // The exclusive upper bound makes this 1 to 5, so element 0 is never shown. Picture,
            // name and link are all read at this one index, which keeps them on the same game.
            rand = Random::range(1, kShownEntries + 1);
            // An entry the catalogue has not filled (nothing downloaded yet, or a game left out)
            // promotes nothing: the banner stays hidden until a drawn entry names a game.
            const std::string name = at(game_names, rand);
            banner_obj->setActive(!name.empty());
            if (icon) icon->sprite = at(game_images, rand);
            if (game_name) game_name->setText(name);
        } else if (isDevelopmentBuild(world())) {
            Log::error("PROMOTION", "Banner obj not assigned");
        }
        co_await seconds(kRotationSeconds);
    }
}

void custom_banner_timer::close_btn_banner() {
    stopAllRoutines();
    hideBanner();
}

void custom_banner_timer::hideBanner() {
    if (banner_obj)
        banner_obj->setActive(false);
    else if (isDevelopmentBuild(world()))
        Log::error("PROMOTION", "Banner obj not assigned");
}

void custom_banner_timer::open_link() {
    openPromotionAddress(world(), at(games_links, rand));
}

}  // namespace sb::promotion
