/*
 * Rotates through the scene's games, writing the drawn one to the icon, the name text and pkg_id.
 * The rotation and the button share pkg_id, which is how open_link knows which game is on display.
 * Activation starts the rotation only when the game lists can be used together.
 */
#include "game/promotion/custom_ad_static.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void custom_ad_static::describe(TypeBuilder<custom_ad_static>& t) {
    t.field("icon", &custom_ad_static::icon)
        .field("game_name", &custom_ad_static::game_name)
        .field("game_images", &custom_ad_static::game_images)
        .field("game_names", &custom_ad_static::game_names)
        .field("games_links", &custom_ad_static::games_links)
        .field("pkg_id", &custom_ad_static::pkg_id)
        .op("open_link", &custom_ad_static::open_link)
        .op("open_sponsored_link", &custom_ad_static::open_sponsored_link);
}

void custom_ad_static::onActivate() {
    if (game_images.empty()) {
        Log::warning("PROMOTION", object().path() + ": custom_ad_static has no games to show");
        return;
    }
    // One drawn index reads all three lists, so unequal lengths could send it past the end of the
    // shorter ones.
    if (game_names.size() != game_images.size() || games_links.size() != game_images.size()) {
        Log::warning("PROMOTION", object().path() +
                                      ": custom_ad_static's game_images, game_names and games_links differ "
                                      "in length; nothing shown");
        return;
    }
    // A rotation left from an earlier activation would otherwise keep changing the game alongside
    // the new one.
    stopAllRoutines();
    startRoutine("rotation", rotation());
}

Routine custom_ad_static::rotation() {
    for (;;) {
        // The upper bound is excluded, so with 3 games the index is 0, 1 or 2; the same game may
        // be drawn twice running.
        const size_t a = static_cast<size_t>(Random::range(0, static_cast<int>(game_images.size())));
        if (icon)
            if (Image* image = icon->getComponent<Image>()) image->sprite = game_images[a];
        if (game_name) game_name->setText(game_names[a]);
        // Set even when icon or game_name is missing, so the button follows the draw.
        pkg_id = games_links[a];
        co_await seconds(kRotationSeconds);
    }
}

void custom_ad_static::open_link() {
    openPromotionAddress(world(), storePageFor(world(), pkg_id));
}

void custom_ad_static::open_sponsored_link() {
    openPromotionAddress(world(), privacyPage(world()));
}

}  // namespace sb::promotion
