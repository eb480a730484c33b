/*
 * Shows one banner out of the scene's list by switching scene objects on and off. A draw first
 * hides the whole list, so the previous banner never stays up beside the new one, and the same
 * banner can come up twice running. The two link operations leave the banners as they are and pass
 * an address to the shared promotion opener.
 */
#include "game/promotion/custom_banner.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/names/tags.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void custom_banner::describe(TypeBuilder<custom_banner>& t) {
    t.field("banners", &custom_banner::banners)
        .field("ads_Object", &custom_banner::ads_Object)
        .op("screen_change", &custom_banner::screen_change)
        .op("on_btn_banner", &custom_banner::on_btn_banner)
        .op("close_btn_banner", &custom_banner::close_btn_banner)
        .op("more_game_pressed_1", &custom_banner::more_game_pressed_1)
        .op("open_link", &custom_banner::open_link);
}

void custom_banner::onActivate() {
    object().setTag(tags::custom_banner);
    ads_Object = world().findWithTag(tags::ads_obj);
    close_btn_banner();
}

void custom_banner::on_btn_banner() {
    close_btn_banner();
    if (banners.empty()) return;
    // The upper bound is exclusive: three banners give 0, 1 or 2. The empty list has to be ruled
    // out first, as it has no index to draw.
    const size_t drawn = static_cast<size_t>(Random::range(0, static_cast<int>(banners.size())));
    // Drawing an unassigned entry leaves no banner showing until the next draw.
    if (banners[drawn]) banners[drawn]->setActive(true);
}

void custom_banner::close_btn_banner() {
    for (Ref<SceneObject>& banner : banners)
        if (banner) banner->setActive(false);
}

void custom_banner::more_game_pressed_1() {
    openPromotionAddress(world(), moreGamesAddress(world()));
}

void custom_banner::open_link(const std::string& pkg) {
    openPromotionAddress(world(), storePageFor(world(), pkg));
}

}  // namespace sb::promotion
