/*
 * Turns a package identifier into a store address and opens it. A malformed identifier gives an
 * empty address, which openPromotionAddress logs and does not open.
 */
#include "game/promotion/open_adv_games.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void open_adv_games::describe(TypeBuilder<open_adv_games>& t) {
    t.op("open_link", &open_adv_games::open_link);
}

void open_adv_games::open_link(const std::string& pkg_id) {
    // Without a default case, a compiler that warns about unhandled enum values can point here
    // when a platform kind is added.
    switch (world().system<Platform>().kind()) {
        case PlatformKind::Android:
        case PlatformKind::IPhone:
        case PlatformKind::Desktop:  // a desktop opens the store page in its browser
            openPromotionAddress(world(), storePageFor(world(), pkg_id));
            return;
        case PlatformKind::Headless:
        case PlatformKind::Web:
            return;
    }
}

}  // namespace sb::promotion
