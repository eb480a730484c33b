// The real level scene as a launch from the start-up scene reaches it: the promotion canvas of the
// start-up scene kept across the load (its catalogue's account code "sb"), the level chosen as the
// menus choose it, the interface laid out for a 1280x720 screen.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/hud/ingame_gui.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/promotion/custom_interstitial.hpp"

#include "tests/promotion/promotion_site.hpp"

namespace sb::test {

class LevelWithPromotion : public PromotionTest {
  protected:
    void openLevel(int level) {
        if (!world().findWithTag(tags::ads_obj)) {
            // The rotating banner shows only games the catalogue named.
            site.putCatalogue();
            useSite(site);
            ASSERT_NE(world().instantiate("PromotionCanvas"), nullptr);
            settle();
        }
        progression::game_data::Instance()->level_no = level;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }
    // Closes the game's own interstitial first when it shows, as a player does.
    void tapStart() {
        if (auto* own = world().findObjectOfType<promotion::Custom_Interstitial>()) own->close_btn();
        TouchDriver touch(world());
        const TouchResult tap = touch.press("StartPanel");
        ASSERT_TRUE(tap) << tap.message;
    }
    PromotionSite site;
    hud::IngameGui& gui() { return *world().findWithTag(tags::ingamegui)->getComponent<hud::IngameGui>(); }
    AdService& ads() { return world().system<Advertising>().service(); }
    // The names of the advertising calls from the `from`-th on.
    std::vector<std::string> callNames(size_t from = 0) {
        std::vector<std::string> names;
        for (size_t i = from; i < ads().calls().size(); ++i) {
            const AdCall& call = ads().calls()[i];
            names.push_back(call.arg.empty() ? call.name : call.name + " " + call.arg);
        }
        return names;
    }
};

}  // namespace sb::test
